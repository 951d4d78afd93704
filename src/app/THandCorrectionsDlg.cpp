// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/THandCorrectionsDlg.h"
#include "app/ScreenFit.h"

#include "app/AppFonts.h"
#include "app/Cp932Edge.h"
#include "app/MessageBoxes.h"
#include "app/WindowText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cassert>
#include <set>

namespace {

// Column indices of the list; ColumnCount sizes the header and kColumnWidths.
enum Column { LogColumn, CallColumn, MultiColumn, ContColumn, MadeColumn, ColumnCount };

// The design's widths of the columns after the log's, which takes the rest.
constexpr int kColumnWidths[ColumnCount] = {0, 90, 80, 80, 140};
// The least size of the window; Execute enlarges it to the size hint where that is bigger.
const QSize kDesignSize(640, 320);

} // namespace

// Only builds the widgets; the corrections file is read in Execute, not here.
THandCorrectionsDlg::THandCorrectionsDlg(QWidget* owner, bool english, const std::string& file,
                                         const std::string& loadedLog)
    : QDialog(owner)
    , English(english)
    , Corrections(file)
    , LoadedLog(loadedLog)
{
    setWindowTitle(Text(TextId::HandCorrectionsTitle, English));
    setFont(AppFonts::Window(English));

    noteLabel_ = new QLabel(this);
    noteLabel_->setObjectName(QStringLiteral("Note"));
    noteLabel_->setWordWrap(true);
    noteLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("List"));
    list_->setColumnCount(ColumnCount);
    list_->setHeaderLabels({Text(TextId::ColumnLog, English), Text(TextId::ColumnCall, English),
                            Text(TextId::Multiplier, English), Text(TextId::Continent, English),
                            Text(TextId::ColumnMade, English)});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    // Several rows can be selected, so one Remove can take many corrections at once.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A long path keeps its file name in view.
    list_->setTextElideMode(Qt::ElideLeft);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(LogColumn, QHeaderView::Stretch);
    // Starts at CallColumn: the log column stretches, so its zero width in kColumnWidths is never
    // used.
    for (int c = CallColumn; c < ColumnCount; ++c)
        list_->setColumnWidth(c, kColumnWidths[c]);
    removeButton_ = new QPushButton(Text(TextId::Remove, English), this);
    removeButton_->setObjectName(QStringLiteral("RemoveBtn"));
    // Enter closes the window; it never removes.
    removeButton_->setAutoDefault(false);
    auto* closeButton = new QPushButton(Text(TextId::Close, English), this);
    closeButton->setObjectName(QStringLiteral("CloseBtn"));
    closeButton->setDefault(true);
    connect(removeButton_, &QPushButton::clicked, this, &THandCorrectionsDlg::RemoveSelected);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &THandCorrectionsDlg::UpdateButtons);
    // WidgetShortcut: Delete removes rows only while the list has the keyboard.
    auto* removeKey = new QShortcut(QKeySequence::Delete, list_);
    removeKey->setContext(Qt::WidgetShortcut);
    connect(removeKey, &QShortcut::activated, this, &THandCorrectionsDlg::RemoveSelected);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(noteLabel_);
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(removeButton_);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);

    setTabOrder(list_, removeButton_);
    setTabOrder(removeButton_, closeButton);
}

std::vector<HandCorrection> THandCorrectionsDlg::Execute()
{
    MessageList messages;
    // Messages are shown whether or not the read succeeded; after a failed read the dialog is
    // never shown and nothing is returned as removed.
    const bool read = Corrections.Read(messages);
    ShowMessages(messages);
    if (!read)
        return {};
    FillList();
    list_->setFocus();
    // For example, a size hint of 700x280 gives 700x320.
    resize(kDesignSize.expandedTo(sizeHint()));
    ScreenFit::Place(this, size(), parentWidget());
    exec();
    // Removed collects every successful removal of the whole session.
    return Removed;
}

void THandCorrectionsDlg::FillList()
{
    // Those of the loaded log first: they are the ones its grid shows.
    Shown.clear();
    // Row i of the list is always Shown[i]; RemoveSelected depends on this. The loaded log's
    // corrections come first, then the rest, with those of the loaded log skipped so none is
    // listed twice.
    if (!LoadedLog.empty())
        Shown = Corrections.Of(LoadedLog);
    // The number of leading rows set in bold: for example, 2 corrections of the loaded log and 3
    // others make rows 0 and 1 bold.
    const size_t loaded = Shown.size();
    for (const HandCorrection& c : Corrections.All())
        if (LoadedLog.empty() || c.log != LoadedLog)
            Shown.push_back(c);

    list_->clear();
    QFont bold = list_->font();
    bold.setBold(true);
    for (size_t i = 0; i < Shown.size(); ++i) {
        const HandCorrection& c = Shown[i];
        auto* item = new QTreeWidgetItem(list_);
        item->setText(LogColumn, Cp932Edge::PathToQt(c.log.c_str()));
        item->setToolTip(LogColumn, item->text(LogColumn));
        item->setText(CallColumn, Cp932Edge::ToQt(c.call));
        item->setText(MultiColumn, Cp932Edge::ToQt(c.multi));
        item->setText(ContColumn, Cp932Edge::ToQt(c.cont));
        item->setText(MadeColumn, Cp932Edge::ToQt(c.made));
        if (i < loaded)
            for (int column = 0; column < ColumnCount; ++column)
                item->setFont(column, bold);
    }
    QString note = Text(TextId::HandCorrectionsNote, English).arg(Cp932Edge::PathToQt(Corrections.Path().c_str()));
    if (Shown.empty())
        note += QLatin1Char('\n') + Text(TextId::HandCorrectionsNone, English);
    noteLabel_->setText(note);
    // A current row lets the arrow keys work at once.
    if (!Shown.empty())
        list_->setCurrentItem(list_->topLevelItem(0));
    UpdateButtons();
}

void THandCorrectionsDlg::UpdateButtons()
{
    removeButton_->setEnabled(!list_->selectedItems().isEmpty());
}

void THandCorrectionsDlg::RemoveSelected()
{
    // A set sorts and de-duplicates the rows, so begin() is the topmost selected row.
    std::set<int> rows;
    for (QTreeWidgetItem* item : list_->selectedItems())
        rows.insert(list_->indexOfTopLevelItem(item));
    if (rows.empty())
        return;
    // A copy of the corrections to roll back to if the write fails.
    const HandCorrections before = Corrections;
    std::vector<HandCorrection> gone;
    for (const int row : rows) {
        assert(row >= 0 && static_cast<size_t>(row) < Shown.size() && "a list row without its correction");
        const HandCorrection& c = Shown[static_cast<size_t>(row)];
        // Only corrections that Remove reports as removed go into the result.
        if (Corrections.Remove(c.log, c.call))
            gone.push_back(c);
    }
    MessageList messages;
    if (!Corrections.Write(messages)) {
        // The file is as it was: so are the list and the result.
        Corrections = before;
        ShowMessages(messages);
        return;
    }
    ShowMessages(messages);
    // Added only after a successful write, in ascending row order within one Remove.
    Removed.insert(Removed.end(), gone.begin(), gone.end());
    FillList();
    // The keyboard goes on from where the first removed row was.
    const int next = std::min(*rows.begin(), list_->topLevelItemCount() - 1);
    if (next >= 0) {
        list_->setCurrentItem(list_->topLevelItem(next));
        list_->setFocus();
    }
}
