// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/internal/CLogADX.h"

#include "util/Texts.h"
#include "util/FileSystem.h"
#include "util/Message.h"
#include "util/TextUtil.h"

#include <expat.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>

namespace {

// Bytes read from the file per parse: records are queued a block at a time.
constexpr int kBlock = 64 * 1024;
// Text kept of one field element: enough for CAdifFields::kDataMax bytes
// once its line breaks have become spaces.
constexpr std::size_t kRawMax = 2 * CAdifFields::kDataMax + 2;

bool IsName(const char* name, const char* upper)
{
    for (; *name && *upper; ++name, ++upper) {
        int c = static_cast<unsigned char>(*name);
        if (c >= 'a' && c <= 'z')
            c -= 'a' - 'A';
        if (c != *upper)
            return false;
    }
    return *name == *upper;
}

CLogADX& Reader(void* data)
{
    return *static_cast<CLogADX*>(data);
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** /*attributes*/)
{
    Reader(data).StartElement(name);
}

void XMLCALL OnEnd(void* data, const XML_Char* /*name*/)
{
    Reader(data).EndElement();
}

void XMLCALL OnText(void* data, const XML_Char* text, int length)
{
    Reader(data).Text(text, length);
}

void XMLCALL OnEntityDecl(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                          const XML_Char*, const XML_Char*)
{
    Reader(data).RefuseEntity();
}

bool IsCut(XML_Error code)
{
    return code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN || code == XML_ERROR_PARTIAL_CHAR ||
           code == XML_ERROR_UNCLOSED_CDATA_SECTION;
}

} // namespace

CLogADX::CLogADX(CLogFile& modeLog)
    : Fields(modeLog)
{
    // Expat gives every text as UTF-8, whatever encoding is asked for.
    Used = TextEncoding::Utf8;
    Fields.SetEncoding(Used);
}

CLogADX::~CLogADX()
{
    FreeParser();
    if (File)
        std::fclose(File);
}

void CLogADX::FreeParser()
{
    if (Parser)
        XML_ParserFree(Parser);
    Parser = nullptr;
}

bool CLogADX::Open(const char* path)
{
    Close();
    File = OpenFile(path, "rb");
    if (!File) {
        Tell(Message::Error(TextId::CannotOpen, path));
        return false;
    }
    CopyN(FileName, path, sizeof FileName - 1);
    Parser = XML_ParserCreate(nullptr); // the file's own declaration or byte-order mark decides
    if (!Parser) {
        std::fclose(File);
        File = nullptr;
        Tell(Message::Error(TextId::CannotOpen, path));
        return false;
    }
    XML_SetUserData(Parser, this);
    XML_SetElementHandler(Parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(Parser, OnText);
    // An ADIF file needs no entity of its own: a declaration ends the
    // reading before anything could be expanded (expat 2.4 and later also
    // stop a runaway expansion themselves).
    XML_SetEntityDeclHandler(Parser, OnEntityDecl);
    Status = Reading;
    RootSeen = false;
    EntityRefused = false;
    Depth = 0;
    InRecords = false;
    InRecord = false;
    FieldNow = CAdifFields::Other;
    Unplaced.clear();
    UnknownBand = false;
    // A file that is not ADIF XML is refused here, before anything is
    // converted.
    while (!RootSeen && ParseBlock()) {
    }
    if (Status == Failed || !RootSeen) {
        if (Status != Failed)
            Tell(Message::Error(TextId::NotAdx, FileName));
        FreeParser();
        std::fclose(File);
        File = nullptr;
        Ready.clear();
        return false;
    }
    return true;
}

bool CLogADX::Close()
{
    FreeParser();
    Ready.clear();
    if (!File)
        return true;
    const int failed = std::fclose(File);
    File = nullptr;
    if (failed) {
        Tell(Message::Error(TextId::CloseFailed, FileName));
        return false;
    }
    return true;
}

CLogConv::ReadStep CLogADX::Read(QSOREC& record)
{
    if (!File)
        return ReadStep::End;
    while (Ready.empty() && Status == Reading)
        ParseBlock();
    if (Status == Failed)
        return ReadStep::Broken;
    if (Ready.empty())
        return ReadStep::End;
    record = Ready.front().record;
    Unplaced = Ready.front().unplaced;
    UnknownBand = Ready.front().unknownBand;
    Ready.pop_front();
    return ReadStep::Record;
}

bool CLogADX::ParseBlock()
{
    assert(Parser && Status == Reading && "a block is parsed only while reading");
    void* buffer = XML_GetBuffer(Parser, kBlock);
    if (!buffer) {
        ReportFault();
        return false;
    }
    // A read error ends the input like the end of the file; the parse then
    // finds the document cut.
    const std::size_t got = std::fread(buffer, 1, kBlock, File);
    const bool last = got == 0;
    if (XML_ParseBuffer(Parser, static_cast<int>(got), last) != XML_STATUS_OK) {
        ReportFault();
        return false;
    }
    if (last)
        Status = Ended;
    return !last;
}

void CLogADX::ReportFault()
{
    Status = Failed;
    Ready.clear();
    const XML_Error code = XML_GetErrorCode(Parser);
    if (!RootSeen && !EntityRefused) {
        Tell(Message::Error(TextId::NotAdx, FileName));
        return;
    }
    TextId reason = TextId::AdxMalformed;
    if (EntityRefused || code == XML_ERROR_AMPLIFICATION_LIMIT_BREACH)
        reason = TextId::AdxEntity;
    else if (IsCut(code))
        reason = TextId::AdxCut;
    Tell(Message::Error(TextId::AdxFault, FileName, static_cast<unsigned long>(XML_GetCurrentLineNumber(Parser)),
             static_cast<unsigned long>(XML_GetCurrentColumnNumber(Parser)) + 1, reason));
}

void CLogADX::StartElement(const char* name)
{
    ++Depth;
    switch (Depth) {
    case 1:
        if (!IsName(name, "ADX")) {
            XML_StopParser(Parser, XML_FALSE); // another kind of XML file
            return;
        }
        RootSeen = true;
        break;
    case 2: InRecords = IsName(name, "RECORDS"); break;
    case 3:
        InRecord = InRecords && IsName(name, "RECORD");
        if (InRecord) {
            std::memset(&Building, 0, sizeof Building);
            Fields.StartRecord();
        }
        break;
    case 4:
        if (InRecord) {
            FieldNow = CAdifFields::FieldOf(name);
            Raw.clear();
        }
        break;
    default: break; // inside a field: passed over
    }
}

void CLogADX::EndElement()
{
    if (Depth == 4 && InRecord && FieldNow != CAdifFields::Other) {
        char data[CAdifFields::kDataMax + 1];
        CAdifFields::TakeData(data, Raw.data(), Raw.size());
        // EOR and EOH are no fields of ADIF XML: Apply passes them over.
        Fields.Apply(Building, FieldNow, data);
        FieldNow = CAdifFields::Other;
    } else if (Depth == 3 && InRecord) {
        Fields.Complete(Building);
        Ready.push_back({Building, Fields.UnplacedBand(), Fields.BandUnknown()});
        InRecord = false;
    } else if (Depth == 2) {
        InRecords = false;
    }
    --Depth;
}

void CLogADX::Text(const char* text, int length)
{
    if (Depth != 4 || !InRecord || FieldNow == CAdifFields::Other || Raw.size() >= kRawMax)
        return;
    Raw.append(text, std::min(static_cast<std::size_t>(length), kRawMax - Raw.size()));
}

void CLogADX::RefuseEntity()
{
    EntityRefused = true;
    XML_StopParser(Parser, XML_FALSE);
}
