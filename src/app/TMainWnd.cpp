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
#include "app/ScreenFit.h"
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
#include <QDialog>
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
#include <QTimer>

#include <cstdio>
#include <utility>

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
    watchNote_ = new QLabel(this);
    watchNote_->setObjectName(QStringLiteral("WatchNote"));
    watchNote_->setStyleSheet(QStringLiteral("color:#a00000;"));
    watchNote_->hide();
    statusBar()->addPermanentWidget(watchNote_);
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
    // A list of the user's own kept over a newer installed one: said in the
    // status pane until the first run's totals take its place.
    for (const Message& note : DxListNote(Settings))
        Memo->setPlainText(QString::fromStdString(MessageUtf8(note, Settings.Interface, {})));

    // The design's client area, between the menu bar and the score line as
    // their texts made them.
    // Never narrower than every grid column beside the scroll bar.
    int columns = 2 * Grid->frameWidth() + Grid->verticalScrollBar()->sizeHint().width();
    for (int width : QsoGridModel::kColumnWidths)
        columns += width;
    const int height = kGridHeight + kMemoHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
    ScreenFit::Place(this, QSize(std::max(kClientWidth, columns), height), nullptr);
    WidenForScoreLine();
}

TMainWnd::~TMainWnd()
{
    DestroyViewers();
}

void TMainWnd::BuildMenus()
{
    fileMenu_ = menuBar()->addMenu(QString());
    setupAction_ = fileMenu_->addAction(QString(), this, &TMainWnd::onSetup);
    loadLogAction_ = fileMenu_->addAction(QString(), this, &TMainWnd::onLoadLog);
    fileMenu_->addSeparator();
    retotalizeAction_ = fileMenu_->addAction(QString(), this, &TMainWnd::onRetotalize);
    watchLogAction_ = fileMenu_->addAction(QString());
    watchLogAction_->setCheckable(true);
    connect(watchLogAction_, &QAction::toggled, this, &TMainWnd::onWatchLog);
    fileMenu_->addSeparator();
    quitAction_ = fileMenu_->addAction(QString(), this, &QWidget::close);
    quitAction_->setShortcut(QKeySequence::Quit);
    connect(fileMenu_, &QMenu::aboutToShow, this, &TMainWnd::onFileMenuShow);

    viewMenu_ = menuBar()->addMenu(QString());
    logSheetAction_ = viewMenu_->addAction(QString(), this, &TMainWnd::onViewLogSheet);
    summaryAction_ = viewMenu_->addAction(QString(), this, &TMainWnd::onViewSummary);
    analysisAction_ = viewMenu_->addAction(QString(), this, &TMainWnd::onViewAnalysis);
    viewMenu_->addSeparator();
    chartsAction_ = viewMenu_->addAction(QString(), this, &TMainWnd::onCharts);
    boardAction_ = viewMenu_->addAction(QString(), this, &TMainWnd::onBoard);
    viewMenu_->addSeparator();
    handCorrectionsAction_ = viewMenu_->addAction(QString(), this, &TMainWnd::onHandCorrections);
    connect(viewMenu_, &QMenu::aboutToShow, this, &TMainWnd::onViewMenuShow);

    helpMenu_ = menuBar()->addMenu(QString());
    helpTextAction_ = helpMenu_->addAction(QStringLiteral("VELKORA.TXT"), this, &TMainWnd::onHelpText);
    helpMenu_->addSeparator();
    downloadAction_ = helpMenu_->addAction(QString(), this, &TMainWnd::onDownloadPage);
    reflectorAction_ = helpMenu_->addAction(QString(), this, &TMainWnd::onReflectorPage);
    homePageAction_ = helpMenu_->addAction(QString(), this, &TMainWnd::onHomePage);
    helpMenu_->addSeparator();
    aboutAction_ = helpMenu_->addAction(QString(), this, &TMainWnd::onAbout);
    connect(helpMenu_, &QMenu::aboutToShow, this, &TMainWnd::onHelpMenuShow);

    // The menu codes of the program's documentation, by which tests and
    // scripts find the commands.
    const std::pair<QObject*, const char*> codes[] = {
        {fileMenu_, "KF"}, {setupAction_, "KFS"}, {loadLogAction_, "KFL"},
        {retotalizeAction_, "KFR"}, {watchLogAction_, "KFW"}, {quitAction_, "KFX"},
        {viewMenu_, "KV"}, {logSheetAction_, "KVL"}, {summaryAction_, "KVS"},
        {analysisAction_, "KVA"}, {chartsAction_, "KVG"}, {boardAction_, "KVB"},
        {handCorrectionsAction_, "KVH"}, {helpMenu_, "KH"}, {helpTextAction_, "KHT"},
        {downloadAction_, "KHM"}, {reflectorAction_, "KHR"}, {homePageAction_, "KHW"},
        {aboutAction_, "KHA"}};
    for (const auto& [object, code] : codes)
        object->setObjectName(QLatin1String(code));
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
    for (QMenu* menu : {fileMenu_, viewMenu_, helpMenu_}) {
        menu->setFont(font);
        for (QAction* item : menu->actions())
            item->setFont(font);
    }
    fileMenu_->setTitle(Text(TextId::MenuFile, english));
    viewMenu_->setTitle(Text(TextId::MenuView, english));
    helpMenu_->setTitle(Text(TextId::MenuHelp, english));
    setupAction_->setText(Text(TextId::MenuSetup, english));
    loadLogAction_->setText(Text(TextId::MenuLoadLog, english));
    retotalizeAction_->setText(Text(TextId::MenuRetotalize, english));
    logSheetAction_->setText(Text(TextId::MenuLogSheet, english));
    summaryAction_->setText(Text(TextId::MenuSummarySheet, english));
    analysisAction_->setText(Text(TextId::MenuAnalysisFile, english));
    chartsAction_->setText(Text(TextId::MenuCharts, english));
    watchLogAction_->setText(Text(TextId::MenuWatchLog, english));
    boardAction_->setText(Text(TextId::MenuBoard, english));
    handCorrectionsAction_->setText(Text(TextId::MenuHandCorrections, english));
    downloadAction_->setText(Text(TextId::MenuDownload, english));
    reflectorAction_->setText(Text(TextId::MenuReflector, english));
    homePageAction_->setText(Text(TextId::MenuHomePage, english));
    quitAction_->setText(Text(TextId::MenuQuit, english));
    aboutAction_->setText(Text(TextId::MenuAbout, english));
    for (QMenu* menu : {fileMenu_, viewMenu_, helpMenu_})
        AppFonts::RoomForItems(menu);
    ScoreLine->setFont(font);
    watchNote_->setFont(font);
    UpdateScoreLine();
    UpdateCaption();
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
    if (!NoQuestions && !ConfirmViewersClose()) {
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

void TMainWnd::QuitWithoutQuestions()
{
    NoQuestions = true;
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // A box or dialog open now runs its own event loop inside a command:
    // it is cancelled, and the quit waits until that command has gone on
    // (cancelling whatever it opens next).
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        QTimer::singleShot(10, this, &TMainWnd::QuitWithoutQuestions);
        return;
    }
    close();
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
    // A run's score line, not a note about the log before it; the grid
    // is the log's again.
    statusBar()->clearMessage();
    watchBehind_ = false;
    UpdateScoreLine();
}

void TMainWnd::UpdateScoreLine()
{
    ScoreLine->setText(QString::fromStdString(ScoreLineUtf8(Totalizer, Settings.Interface)));
    // What the load took and what it passed over, and why.
    const std::string report =
        Totalizer.HasLoadedLog() ? Totalizer.Report().Text(Settings.Entrant.Year, Settings.Interface) : "";
    ScoreLine->setToolTip(QString::fromStdString(report));
    watchNote_->setText(Text(TextId::WatchBehind, Settings.English()));
    watchNote_->setVisible(watchBehind_);
    WidenForScoreLine();
}

void TMainWnd::WidenForScoreLine()
{
    // The whole score line in view: a window narrower than it grows, as far
    // as the screen allows; one the user maximised is left alone.
    if (isMaximized() || isFullScreen())
        return;
    constexpr int kStatusMargins = 24;
    int needed = ScoreLine->sizeHint().width() + kStatusMargins;
    if (watchBehind_)
        needed += watchNote_->sizeHint().width();
    if (needed <= width())
        return;
    resize(needed, height());
    if (isVisible())
        ScreenFit::KeepInside(this, nullptr);
    else
        ScreenFit::Place(this, size(), nullptr);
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
