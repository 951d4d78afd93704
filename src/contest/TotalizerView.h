#pragma once

#include <cstdint>

// What the totaliser needs of the windows. The main window, velkora-cli and
// the tests each implement it; the totaliser never sees more of the user
// interface than this. Texts are CP932 bytes.
class TotalizerView {
public:
    virtual ~TotalizerView() = default;

    // Replace the whole text of the status pane.
    virtual void SetStatusText(const char* text) = 0;
    // Set the grid's row count (heading row included) and redraw it.
    virtual void SetGridRowCount(int32_t rows) = 0;
    // Select grid row `row` (record number + 1) and scroll it into view
    // the way the totaliser asks (top row when it was out of view).
    virtual void SelectGridRow(int32_t row) = 0;
    // Redraw the grid from the working log.
    virtual void RedrawGrid() = 0;
    // Open a written document in a viewer window.
    virtual void OpenDocument(const char* path) = 0;
};
