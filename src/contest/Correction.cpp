// The interactive side of a run that is not drawing: the closing step, the
// QSO named by a status-pane line, the grid's cell texts, and the
// multiplier correction with its re-totalising.
#include "contest/CTotalizer.h"

#include "contest/QsoTexts.h"
#include "logstore/BandMode.h"
#include "util/CFileReplace.h"
#include "util/Globals.h"
#include "util/MessageBox.h"
#include "util/PathUtil.h"
#include "util/TextUtil.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kStatusLineMax = 255;
constexpr size_t kEditTextMax = 8;

const char* const kGridHeadings[] = {"No", "Date", "UTC", "Band", "Call", "Sent", "Rcvd", "Multi", "Point"};
constexpr int32_t kGridColumns = 9;

const char kUnknownEn[] =
    "There are unknown DXCC entities.\r\nDouble click on [DXCC Unknown] in the status window, and then edit the multi.";
// "未確定のDXCCエンティティが存在します.\r\n「DXCC Unknown」をダブルクリックし修正して下さい."
const char kUnknownJa[] =
    "\x96\xa2\x8am\x92\xe8\x82\xcc" "DXCC\x83G\x83\x93\x83" "e\x83" "B\x83" "e\x83" "B\x82\xaa\x91\xb6\x8d\xdd\x82"
    "\xb5\x82\xdc\x82\xb7.\r\n\x81uDXCC Unknown\x81v\x82\xf0\x83_\x83u\x83\x8b\x83N\x83\x8a\x83" "b\x83N\x82\xb5\x8f"
    "C\x90\xb3\x82\xb5\x82\xc4\x89\xba\x82\xb3\x82\xa2.";

// Replaces the whole multiplier and continent fields of `target` with those
// of `source` (text, NUL and mark).
void CopyMultiFields(QSOREC& target, const QSOREC& source)
{
    std::memcpy(target.opt1, source.opt1, sizeof target.opt1);
    std::memcpy(target.opt2, source.opt2, sizeof target.opt2);
}

// Writes the corrected fields into every record of `log` whose indexed call
// is `call`. 0 when a record could not be written back.
int CorrectCall(CLogFile& log, const char* call, const QSOREC& edited)
{
    int result = 1;
    const int count = log.RecordCount();
    QSOREC record;
    for (int i = 0; i < count; ++i) {
        if (std::strncmp(log.IndexCall(i), call, sizeof record.call - 1) != 0)
            continue;
        if (!log.ReadRecord(i, record)) {
            result = 0;
            continue;
        }
        CopyMultiFields(record, edited);
        if (!log.WriteRecord(i, record))
            result = 0;
    }
    return result;
}

} // namespace

void CTotalizer::CloseRun()
{
    if (UnknownCount != 0) {
        WarningBox("%s", UseEnglish != 0 ? kUnknownEn : kUnknownJa);
        return;
    }
    View.OpenDocument(AnalysisPath);
    View.OpenDocument(LogSheetPath);
    View.OpenDocument(SummaryPath);
}

int32_t CTotalizer::StatusLineRecord(const char* text, size_t caret) const
{
    // Line number of the caret: the line feeds before it.
    size_t line = 0;
    for (size_t k = 0; k < caret && text[k] != '\0'; ++k)
        if (text[k] == '\n')
            ++line;

    // Start of that line, or of the last line when there are fewer.
    const char* start = text;
    for (size_t n = 0; n < line; ++n) {
        const char* next = std::strchr(start, '\n');
        if (next == nullptr)
            break;
        start = next + 1;
    }

    char content[kStatusLineMax + 1];
    size_t length = 0;
    while (length < kStatusLineMax && start[length] != '\0' && start[length] != '\n') {
        content[length] = start[length];
        ++length;
    }
    content[length] = '\0';

    // Only warning lines begin with a digit: their QSO number.
    if (!IsDigitChar(static_cast<unsigned char>(content[0])))
        return -1;
    const char* space = std::strchr(content, ' ');
    const int digits = space != nullptr ? static_cast<int>(space - content) : static_cast<int>(length);
    if (digits > 9)
        return -1;  // larger than any working log
    const int32_t qso = ParseDecimal(content, digits);
    if (qso < 1 || qso > WorkLog.RecordCount())
        return -1;
    return qso - 1;
}

bool CTotalizer::MemoClick(const char* text, size_t caret)
{
    LineSelected = false;
    if (text == nullptr || text[0] == '\0')
        return false;
    const int32_t record = StatusLineRecord(text, caret);
    if (record < 0)
        return false;
    SelectQSORow(record);
    LineSelected = true;
    return true;
}

int CTotalizer::ReadForEdit(int32_t n, QSOREC& record)
{
    if (LogPath[0] == '\0' || !WorkLog.IsOpen())
        return 0;
    if (n < 0 || n >= WorkLog.RecordCount())
        return 0;
    if (!WorkLog.ReadRecord(n, record))
        return 0;
    TerminateSlots(record);
    return 1;
}

void CTotalizer::StoreEditTexts(QSOREC& record, const char* multi, const char* cont)
{
    char text[kEditTextMax + 1];
    CopyN(text, multi, kEditTextMax);
    UpperCase(text);
    SetSlotText(record.opt1, sizeof record.opt1, text);
    CopyN(text, cont, kEditTextMax);
    UpperCase(text);
    SetSlotText(record.opt2, sizeof record.opt2, text);
}

int CTotalizer::WriteCorrection(const QSOREC& before, QSOREC& edited)
{
    edited.opt1[sizeof edited.opt1 - 1] = '\0';
    edited.opt2[sizeof edited.opt2 - 1] = '\0';
    TrimRight(edited.opt1);
    TrimRight(edited.opt2);
    if (std::strncmp(edited.opt1, before.opt1, sizeof edited.opt1) == 0
        && std::strncmp(edited.opt2, before.opt2, sizeof edited.opt2) == 0) {
        View.RedrawGrid();
        return 2;
    }
    // An 8-character text fills its field: it is stored without the mark.
    PutEditMark(edited.opt1);
    PutEditMark(edited.opt2);

    char call[sizeof edited.call];
    std::memcpy(call, edited.call, sizeof call);
    call[sizeof call - 1] = '\0';
    // The user's log first: the working log shows only what was kept.
    const int result = CorrectLoadedLog(call, edited);
    if (result) {
        Modified = true;
        CorrectCall(WorkLog, call, edited);
    }
    View.RedrawGrid();
    return result;
}

int CTotalizer::CorrectLoadedLog(const char* call, const QSOREC& edited)
{
    // The correction goes into a copy beside the log, which then takes the
    // log's place: a log is never left with some of a call's QSOs corrected.
    CLogFile loaded;
    // A missing log is not made anew, a read-only one not touched: the
    // open says why.
    if (!FileExists(LogPath) || IsReadOnlyFile(LogPath)) {
        loaded.OpenLog(LogPath, FileExists(LogPath));
        return 0;
    }
    CFileReplace replace(LogPath);
    if (!replace.Begin(true)) {
        UpdateFailedBox(LogPath, replace.Error(), replace.FolderRefused() ? replace.Folder().c_str() : nullptr);
        return 0;
    }
    if (!loaded.OpenLog(replace.NewPath(), true, LogPath))
        return 0;
    const int written = CorrectCall(loaded, call, edited);
    if (!loaded.CloseLog() || !written)
        return 0;
    if (!replace.Commit()) {
        UpdateFailedBox(LogPath, replace.Error());
        return 0;
    }
    return 1;
}

int CTotalizer::KFRClick()
{
    if (!Modified)
        return 0;
    return LoadLog(LogPath, false);
}

void CTotalizer::GridCellText(int32_t col, int32_t row, char* out, size_t size)
{
    out[0] = '\0';
    if (col < 0 || col >= kGridColumns || row < 0)
        return;
    if (row == 0) {
        std::snprintf(out, size, "%s", kGridHeadings[col]);
        return;
    }
    if (col == 0) {
        std::snprintf(out, size, "%u", static_cast<unsigned>(row));
        return;
    }
    QSOREC record;
    const int n = row - 1;
    if (!WorkLog.IsOpen() || n >= WorkLog.RecordCount() || !WorkLog.ReadRecord(n, record))
        return;
    TerminateSlots(record);
    switch (col) {
    case 1:
        std::snprintf(out, size, "%02u/%02u/%02u", static_cast<unsigned>(record.year), record.date / 100u,
                      record.date % 100u);
        break;
    case 2:
        std::snprintf(out, size, "%02u%02u", record.time_on / 1800u, record.time_on / 30u % 60u);
        break;
    case 3: std::snprintf(out, size, "%s", BandText(record.band)); break;
    case 4: std::snprintf(out, size, "%s", record.call); break;
    case 5: std::snprintf(out, size, "%s", record.his); break;
    case 6: std::snprintf(out, size, "%s", record.my); break;
    case 7: std::snprintf(out, size, "%s", record.opt1); break;
    default: std::snprintf(out, size, "%s", record.qsl); break;
    }
}
