// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its layout and menus, start-up, settings, language,
// caption, shut-down, and what the totaliser asks of it.
#include "app/TMainWnd.h"

#include "app/AppFonts.h"
#include "app/Cp932Edge.h"
#include "app/GridCellDelegate.h"
#include "app/LogWatchTimer.h"
#include "app/QsoGridModel.h"
#include "app/QtOwnTranslations.h"
#include "app/StatusPane.h"
#include "app/TChartWnd.h"
#include "app/TFileEdit.h"
#include "app/WindowText.h"
#include "contest/ScoreLine.h"
#include "contest/SettingsFile.h"
#include "util/Globals.h"
#include "app/MessageBoxes.h"
#include "util/ProgramFolder.h"

#include "VelkoraVersion.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>

#include <cstdio>

const char* const TMainWnd::TitleText = "VELKORA Ver " VELKORA_VERSION;

namespace {

constexpr int kClientWidth = 632;
constexpr int kGridHeight = 230;
constexpr int kMemoHeight = 98;
constexpr int kRowHeight = 24;

} // namespace

TMainWnd::TMainWnd(const char* programFile)
    : Totalizer(*this, Settings)
{
    // The form as designed: menus, grid, status pane, and below them the
    // score line, always in view.
    BuildMenus();
    LogWatch = new LogWatchTimer(this);
    connect(LogWatch, &LogWatchTimer::Changed, this, &TMainWnd::WatchRun);
    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(QStringLiteral("GridAndStatus"));
    Splitter->setChildrenCollapsible(false);
    Grid = new QTableView(Splitter);
    Grid->setObjectName(QStringLiteral("Grid"));
    GridModel = new QsoGridModel(Totalizer, Grid);
    Grid->setModel(GridModel);
    Grid->setItemDelegate(new GridCellDelegate(Grid));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the status pane; the arrows move in it.
    Grid->setTabKeyNavigation(false);
    Grid->setShowGrid(true);
    Grid->setWordWrap(false);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Grid->horizontalHeader()->setFixedHeight(kRowHeight);
    Grid->horizontalHeader()->setHighlightSections(false);
    Grid->horizontalHeader()->setSectionsClickable(false);
    for (int c = 0; c < QsoGridModel::kColumns; ++c)
        Grid->setColumnWidth(c, QsoGridModel::kColumnWidths[c]);
    Grid->setMinimumHeight(kGridHeight / 2);
    // The chosen row stays marked while the status pane has the keyboard.
    QPalette gridColours = Grid->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        gridColours.setColor(QPalette::Inactive, role, gridColours.color(QPalette::Active, role));
    Grid->setPalette(gridColours);
    Grid->installEventFilter(this);
    Grid->viewport()->installEventFilter(this);
    Memo = new StatusPane(Splitter);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setMinimumHeight(kMemoHeight / 2);
    Splitter->addWidget(Grid);
    Splitter->addWidget(Memo);
    // A larger window goes to the grid; the pane keeps its height until the
    // user moves the divider.
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    Splitter->setSizes({kGridHeight, kMemoHeight});
    setCentralWidget(Splitter);
    ScoreLine = new QLabel(this);
    ScoreLine->setObjectName(QStringLiteral("ScoreLine"));
    ScoreLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(ScoreLine, 1);
    statusBar()->setSizeGripEnabled(false);
    Grid->selectRow(0);
    setAcceptDrops(true);

    connect(Grid, &QTableView::doubleClicked, this, [this] { GridDblClick(); });
    connect(Memo, &StatusPane::Clicked, this, &TMainWnd::MemoClick);
    connect(Memo, &StatusPane::DoubleClicked, this, &TMainWnd::MemoDblClick);

    // Defaults, then the settings file over them.
    StartUpSettings(Settings, programFile);
    setWindowTitle(QString::fromLatin1(TitleText));
    // Only a folder of the user's own: one that the user cannot write (no
    // per-user folder could be made) may hold anybody's settings, so its
    // settings file is not taken.
    FolderUnwritable = !QFileInfo(Cp932Edge::PathToQt(Settings.ProgramFolder.c_str())).isWritable();
    if (FolderUnwritable) {
        const LOCALTIME start = Settings.StartTime;
        ApplyStartupDefaults(Settings, ThreadLocaleLanguage(), start);
    }
    ApplyLanguage();

    ShowMessages(Settings.Dxcc->Load(Settings.ProgramFile(kArrlDxFile).c_str()));

    // The design's client area, between the menu bar and the score line as
    // their texts made them.
    resize(kClientWidth, kGridHeight + kMemoHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TMainWnd::~TMainWnd()
{
    DestroyViewers();
}

void TMainWnd::BuildMenus()
{
    KF = menuBar()->addMenu(QString());
    KFS = KF->addAction(QString(), this, &TMainWnd::KFSClick);
    KFL = KF->addAction(QString(), this, &TMainWnd::KFLClick);
    KF->addSeparator();
    KFR = KF->addAction(QString(), this, &TMainWnd::KFRClick);
    KFW = KF->addAction(QString());
    KFW->setCheckable(true);
    connect(KFW, &QAction::toggled, this, &TMainWnd::KFWClick);
    KF->addSeparator();
    KFX = KF->addAction(QString(), this, &QWidget::close);
    KFX->setShortcut(QKeySequence::Quit);
    connect(KF, &QMenu::aboutToShow, this, &TMainWnd::KFClick);

    KV = menuBar()->addMenu(QString());
    KVL = KV->addAction(QString(), this, &TMainWnd::KVLClick);
    KVS = KV->addAction(QString(), this, &TMainWnd::KVSClick);
    KVA = KV->addAction(QString(), this, &TMainWnd::KVAClick);
    KV->addSeparator();
    KVG = KV->addAction(QString(), this, &TMainWnd::KVGClick);
    KVB = KV->addAction(QString(), this, &TMainWnd::KVBClick);
    KV->addSeparator();
    KVH = KV->addAction(QString(), this, &TMainWnd::KVHClick);
    KVH->setObjectName(QStringLiteral("KVH"));
    connect(KV, &QMenu::aboutToShow, this, &TMainWnd::KVClick);

    KH = menuBar()->addMenu(QString());
    KHT = KH->addAction(QStringLiteral("VELKORA.TXT"), this, &TMainWnd::KHTClick);
    KH->addSeparator();
    KHM = KH->addAction(QString(), this, &TMainWnd::KHMClick);
    KHR = KH->addAction(QString(), this, &TMainWnd::KHRClick);
    KHW = KH->addAction(QString(), this, &TMainWnd::KHWClick);
    KH->addSeparator();
    KHA = KH->addAction(QString(), this, &TMainWnd::KHAClick);
    connect(KH, &QMenu::aboutToShow, this, &TMainWnd::KHClick);
}

void TMainWnd::TellFolderUnwritable()
{
    if (!FolderUnwritable)
        return;
    char user[256];
    const QString own =
        UserDataFolder(user, sizeof user) ? Cp932Edge::PathToQt(user) : QStringLiteral("~/.local/share/velkora/");
    const QString text = Text(TextId::NoFolderOfYourOwn, Settings.English())
                             .arg(Cp932Edge::PathToQt(Settings.ProgramFolder.c_str()), own);
    ErrorBox("%s", Cp932Edge::ToCp932(text).c_str());
}

void TMainWnd::ReadSettings()
{
    ::ReadSettings(Settings);
}

void TMainWnd::WriteSettings()
{
    // Nothing of this user can be kept there (told at start-up).
    if (FolderUnwritable)
        return;
    MessageList messages;
    ::WriteSettings(Settings, messages);
    ShowMessages(messages);
}

void TMainWnd::ApplyLanguage()
{
    const bool english = Settings.English();
    SetMessageLanguage(english);
    QtOwnTranslations::Apply(english);
    const QFont font = AppFonts::Window(english);
    // Popup menus measure their items with the application's font: it
    // follows the main window's language.
    QApplication::setFont(font);
    setFont(font);
    Memo->setFont(AppFonts::StatusPane(english));
    menuBar()->setFont(font);
    for (QMenu* menu : {KF, KV, KH}) {
        menu->setFont(font);
        for (QAction* item : menu->actions())
            item->setFont(font);
    }
    KF->setTitle(Text(TextId::MenuFile, english));
    KV->setTitle(Text(TextId::MenuView, english));
    KH->setTitle(Text(TextId::MenuHelp, english));
    KFS->setText(Text(TextId::MenuSetup, english));
    KFL->setText(Text(TextId::MenuLoadLog, english));
    KFR->setText(Text(TextId::MenuRetotalize, english));
    KVL->setText(Text(TextId::MenuLogSheet, english));
    KVS->setText(Text(TextId::MenuSummarySheet, english));
    KVA->setText(Text(TextId::MenuAnalysisFile, english));
    KVG->setText(Text(TextId::MenuCharts, english));
    KFW->setText(Text(TextId::MenuWatchLog, english));
    KVB->setText(Text(TextId::MenuBoard, english));
    KVH->setText(Text(TextId::MenuHandCorrections, english));
    KHM->setText(Text(TextId::MenuDownload, english));
    KHR->setText(Text(TextId::MenuReflector, english));
    KHW->setText(Text(TextId::MenuHomePage, english));
    KFX->setText(Text(TextId::MenuQuit, english));
    KHA->setText(Text(TextId::MenuAbout, english));
    for (QMenu* menu : {KF, KV, KH})
        AppFonts::RoomForItems(menu);
    ScoreLine->setFont(font);
    UpdateScoreLine();
    // The charts window follows; the viewers keep the language they were
    // made in.
    if (ChartWnd)
        ChartWnd->ApplyLanguage();
}

void TMainWnd::UpdateCaption()
{
    const QString title = QString::fromLatin1(TitleText);
    if (Totalizer.LoadedLog()[0] == '\0') {
        setWindowTitle(title);
        return;
    }
    // The file the user chose; for a converted log, also the file that
    // corrections go into.
    const std::string opened = OpenedPath.empty() ? std::string(Totalizer.LoadedLog()) : OpenedPath;
    QString shown = Cp932Edge::PathToQt(opened.c_str());
    if (opened != Totalizer.LoadedLog())
        shown += Text(TextId::Converted, Settings.English())
                     .arg(QFileInfo(Cp932Edge::PathToQt(Totalizer.LoadedLog())).fileName());
    setWindowTitle(QStringLiteral("%1 [%2]").arg(title, shown));
}

void TMainWnd::closeEvent(QCloseEvent* event)
{
    // Unsaved edits in a viewer are saved or dropped as the user answers;
    // Cancel keeps the program running.
    if (!ConfirmViewersClose()) {
        event->ignore();
        return;
    }
    // No watched run may make the working log again after it is gone.
    LogWatch->Stop();
    MessageList messages;
    Totalizer.CloseWorkLog(messages);
    ShowMessages(messages);
    WriteSettings();
    DestroyViewers();
    event->accept();
}

bool TMainWnd::ConfirmViewersClose()
{
    // Through the members: a viewer may go while another one asks.
    for (TFileEdit* const* viewer : {&LogSheetEdit, &SummaryEdit, &AnalysisEdit})
        if (*viewer && !(*viewer)->ConfirmClose())
            return false;
    return true;
}

void TMainWnd::DestroyViewers()
{
    for (TFileEdit** viewer : {&LogSheetEdit, &SummaryEdit, &AnalysisEdit}) {
        delete *viewer;
        *viewer = nullptr;
    }
}

void TMainWnd::SetStatusText(const char* text)
{
    QString shown = Cp932Edge::ToQtMixed(text);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Memo->setPlainText(shown);
    // A run's score line, not a note about the log before it.
    statusBar()->clearMessage();
    UpdateScoreLine();
}

void TMainWnd::UpdateScoreLine()
{
    ScoreLine->setText(QString::fromStdString(ScoreLineUtf8(Totalizer, Settings.Interface)));
    // What the load took and what it passed over, and why.
    const std::string report =
        Totalizer.HasLoadedLog() ? Totalizer.Report().Text(Settings.Entrant.Year, Settings.Interface) : "";
    ScoreLine->setToolTip(QString::fromStdString(report));
}

bool TMainWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid->viewport() && event->type() == QEvent::Resize)
        FitColumns();
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        // Enter and F2 on a row open its correction, as a double click does.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) {
            GridDblClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainWnd::FitColumns()
{
    // The design's widths, widened in proportion when the grid is wider.
    int designWidth = 0;
    for (int width : QsoGridModel::kColumnWidths)
        designWidth += width;
    const int available = Grid->viewport()->width();
    if (available <= designWidth) {
        for (int c = 0; c < QsoGridModel::kColumns; ++c)
            Grid->setColumnWidth(c, QsoGridModel::kColumnWidths[c]);
        return;
    }
    int used = 0;
    for (int c = 0; c < QsoGridModel::kColumns - 1; ++c) {
        const int width = QsoGridModel::kColumnWidths[c] * available / designWidth;
        Grid->setColumnWidth(c, width);
        used += width;
    }
    Grid->setColumnWidth(QsoGridModel::kColumns - 1, available - used);
}

void TMainWnd::SetQsoCount(int32_t count)
{
    const int32_t selected = SelectedRecord();
    GridModel->SetQsoCount(count);
    Grid->selectRow(selected >= 0 && selected < GridModel->rowCount() ? selected : 0);
}

void TMainWnd::SelectQso(int32_t record)
{
    if (record < 0 || record >= GridModel->rowCount())
        return;
    // The grid moves only when the row is out of view: then it becomes the
    // top row.
    const int32_t top = TopRecord();
    const int32_t shown = Grid->viewport()->height() / kRowHeight;
    const bool outOfView = record < top || record >= top + (shown > 0 ? shown : 1);
    Grid->selectRow(record);
    Grid->verticalScrollBar()->setValue(outOfView ? record : top);
}

int32_t TMainWnd::SelectedRecord() const
{
    const QModelIndex current = Grid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int32_t TMainWnd::TopRecord() const
{
    return Grid->verticalScrollBar()->value();
}

void TMainWnd::RedrawGrid()
{
    GridModel->Redraw();
    Grid->viewport()->update();
}
