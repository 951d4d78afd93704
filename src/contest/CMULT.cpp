#include "contest/CMULT.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

#include "util/TextUtil.h"

namespace {

// Names compare as unsigned bytes, so Shift-JIS characters sort after ASCII.
int CompareNames(const char* a, const char* b)
{
    return std::strcmp(a, b);  // strcmp compares as unsigned char
}

int ByName(const void* a, const void* b)
{
    return CompareNames(static_cast<const CMULT::Entry*>(a)->name, static_cast<const CMULT::Entry*>(b)->name);
}

int ByCount(const void* a, const void* b)
{
    const auto* x = static_cast<const CMULT::Entry*>(a);
    const auto* y = static_cast<const CMULT::Entry*>(b);
    if (x->count != y->count)
        return x->count > y->count ? -1 : 1;
    return CompareNames(x->name, y->name);
}

} // namespace

CMULT::~CMULT()
{
    Reset();
}

int32_t CMULT::Find(const char* name) const
{
    for (int32_t i = 0; i < count_; ++i) {
        if (!std::strcmp(entries_[i].name, name))
            return i;
    }
    return -1;
}

void CMULT::Append(const char* name, int32_t value)
{
    if (count_ == capacity_) {
        const int32_t capacity = capacity_ ? capacity_ * 2 : 256;
        Entry* grown = new Entry[capacity];
        // The entries keep their name pointers; only the array moves.
        if (count_)
            std::memcpy(grown, entries_, sizeof(Entry) * count_);
        delete[] entries_;
        entries_ = grown;
        capacity_ = capacity;
    }
    entries_[count_].name = DuplicateText(name);
    entries_[count_].count = value;
    ++count_;
}

int CMULT::Add(const char* name)
{
    const int32_t i = Find(name);
    if (i >= 0) {
        ++entries_[i].count;
        return 0;
    }
    Append(name, 1);
    return 1;
}

int CMULT::SetCount(const char* name, int32_t value)
{
    const int32_t i = Find(name);
    if (i >= 0) {
        entries_[i].count = value;
        return 0;
    }
    Append(name, value);
    return 1;
}

int32_t CMULT::GetCount(const char* name) const
{
    const int32_t i = Find(name);
    return i >= 0 ? entries_[i].count : 0;
}

int32_t CMULT::GetTotal() const
{
    // Unsigned addition wraps where 32-bit signed overflow would be undefined.
    uint32_t total = 0;
    for (int32_t i = 0; i < count_; ++i)
        total += static_cast<uint32_t>(entries_[i].count);
    return static_cast<int32_t>(total);
}

void CMULT::SortByName()
{
    if (count_ >= 2)
        std::qsort(entries_, static_cast<size_t>(count_), sizeof(Entry), ByName);
}

void CMULT::SortByCount()
{
    if (count_ >= 2)
        std::qsort(entries_, static_cast<size_t>(count_), sizeof(Entry), ByCount);
}

void CMULT::Reset()
{
    for (int32_t i = 0; i < count_; ++i)
        delete[] entries_[i].name;
    delete[] entries_;
    entries_ = nullptr;
    count_ = 0;
    capacity_ = 0;
}

const char* CMULT::Name(int32_t index) const
{
    return index >= 0 && index < count_ ? entries_[index].name : nullptr;
}

int32_t CMULT::CountAt(int32_t index) const
{
    return index >= 0 && index < count_ ? entries_[index].count : 0;
}
