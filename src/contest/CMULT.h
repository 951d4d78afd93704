#pragma once

#include <cstdint>

// A set of distinct texts, each with a count: multipliers worked, calls of
// the current day, and every table of the analysis file. Linear search,
// growth by doubling from 256 entries, two sort orders.
class CMULT {
public:
    struct Entry {
        char* name;
        int32_t count;
    };

    CMULT() = default;
    ~CMULT();
    CMULT(const CMULT&) = delete;
    CMULT& operator=(const CMULT&) = delete;

    // 1 when the name was new (appended with count 1), 0 when its count grew.
    int Add(const char* name);
    // 1 when the name was new (appended with count value), 0 when replaced.
    int SetCount(const char* name, int32_t value);
    // 0 when the name is absent.
    int32_t GetCount(const char* name) const;
    int32_t GetTotal() const;
    void SortByName();
    void SortByCount();
    void Reset();

    int32_t Count() const { return count_; }
    int32_t Capacity() const { return capacity_; }
    // Entry access: outside 0..Count()-1 gives no name (nullptr) and count 0.
    const char* Name(int32_t index) const;
    int32_t CountAt(int32_t index) const;

private:
    int32_t Find(const char* name) const;
    void Append(const char* name, int32_t value);

    int32_t count_ = 0;
    int32_t capacity_ = 0;
    Entry* entries_ = nullptr;
};
