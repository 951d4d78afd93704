// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its layout and menus, start-up, settings, language,
// caption, shut-down, and what the totaliser asks of it.
#include "app/TMainWnd.h"

#include "app/AppFonts.h"
#include "app/BilingualText.h"
#include "app/Cp932Edge.h"
#include "app/GridCellDelegate.h"
#include "app/LogWatchTimer.h"
#include "app/QsoGridModel.h"
#include "app/StatusPane.h"
#include "app/TFileEdit.h"
#include "contest/SettingsFile.h"
#include "util/MessageBox.h"
#include "util/ProgramFolder.h"

#include "VelkoraVersion.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdio>

const char* const TMainWnd::TitleText = "VELKORA Ver " VELKORA_VERSION;

namespace {

constexpr int kClientWidth = 632;
constexpr int kGridHeight = 230;
constexpr int kMemoHeight = 98;
constexpr int kRowHeight = 24;

const BilingualText kKF = {"&File", "ファイル(&F)"};
const BilingualText kKV = {"&View", "表示(&V)"};
const BilingualText kKH = {"&Help", "ヘルプ(&H)"};
const BilingualText kKFS = {"&Setup...", "セットアップ(&S)..."};
const BilingualText kKFL = {"&Load log...", "ログファイルのロード(&L)..."};
const BilingualText kKFR = {"&Re-totalize", "再集計(&R)"};
const BilingualText kKVL = {"Log sheet...", "ログシート..."};
const BilingualText kKVS = {"Summary sheet...", "サマリシート..."};
const BilingualText kKVA = {"Analysis file...", "分析ファイル..."};
const BilingualText kKVG = {"Charts...", "グラフ..."};
const BilingualText kKFW = {"&Watch log", "ログを監視(&W)"};
const BilingualText kKVB = {"Multiplier board...", "マルチ表..."};
const BilingualText kKHM = {"Download latest version...", "最新版のダウンロード..."};
const BilingualText kKHR = {"Reflector...", "メーリングリスト..."};
const BilingualText kKHW = {"KIRPA Home page...", "KIRPAのホームページ..."};

} // namespace

TMainWnd::TMainWnd(const char* programFile)
    : Totalizer(*this, Settings)
{
    // The form as designed: menus, grid, status pane.
    BuildMenus();
    LogWatch = new LogWatchTimer(this);
    connect(LogWatch, &LogWatchTimer::Changed, this, &TMainWnd::WatchRun);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Grid = new QTableView(central);
    GridModel = new QsoGridModel(Totalizer, Grid);
    Grid->setModel(GridModel);
    Grid->setItemDelegate(new GridCellDelegate(Grid));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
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
    Memo = new StatusPane(central);
    Memo->setFixedHeight(kMemoHeight);
    layout->addWidget(Grid, 1);
    layout->addWidget(Memo, 0);
    setCentralWidget(central);
    Grid->selectRow(0);
    setAcceptDrops(true);

    connect(Grid, &QTableView::doubleClicked, this, [this] { GridDblClick(); });
    connect(Memo, &StatusPane::Clicked, this, &TMainWnd::MemoClick);
    connect(Memo, &StatusPane::DoubleClicked, this, &TMainWnd::MemoDblClick);

    // Defaults, then the settings file over them.
    StartUpSettings(Settings, programFile);
    setWindowTitle(QString::fromLatin1(TitleText));
    ApplyLanguage();

    Settings.Dxcc->Load(Settings.ProgramFile(kArrlDxFile).c_str());

    // The design's client area, below the menu bar as the captions made it.
    resize(kClientWidth, kGridHeight + kMemoHeight + menuBar()->sizeHint().height());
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
    connect(KF, &QMenu::aboutToShow, this, &TMainWnd::KFClick);

    KV = menuBar()->addMenu(QString());
    KVL = KV->addAction(QString(), this, &TMainWnd::KVLClick);
    KVS = KV->addAction(QString(), this, &TMainWnd::KVSClick);
    KVA = KV->addAction(QString(), this, &TMainWnd::KVAClick);
    KV->addSeparator();
    KVG = KV->addAction(QString(), this, &TMainWnd::KVGClick);
    KVB = KV->addAction(QString(), this, &TMainWnd::KVBClick);
    connect(KV, &QMenu::aboutToShow, this, &TMainWnd::KVClick);

    KH = menuBar()->addMenu(QString());
    KHT = KH->addAction(QStringLiteral("VELKORA.TXT"), this, &TMainWnd::KHTClick);
    KH->addSeparator();
    KHM = KH->addAction(QString(), this, &TMainWnd::KHMClick);
    KHR = KH->addAction(QString(), this, &TMainWnd::KHRClick);
    KHW = KH->addAction(QString(), this, &TMainWnd::KHWClick);
    connect(KH, &QMenu::aboutToShow, this, &TMainWnd::KHClick);
}

void TMainWnd::ReadSettings()
{
    ::ReadSettings(Settings);
}

void TMainWnd::WriteSettings()
{
    ::WriteSettings(Settings);
}

void TMainWnd::ApplyLanguage()
{
    const bool english = Settings.English();
    SetMessageLanguage(english);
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
    KF->setTitle(Text(kKF, english));
    KV->setTitle(Text(kKV, english));
    KH->setTitle(Text(kKH, english));
    KFS->setText(Text(kKFS, english));
    KFL->setText(Text(kKFL, english));
    KFR->setText(Text(kKFR, english));
    KVL->setText(Text(kKVL, english));
    KVS->setText(Text(kKVS, english));
    KVA->setText(Text(kKVA, english));
    KVG->setText(Text(kKVG, english));
    KFW->setText(Text(kKFW, english));
    KVB->setText(Text(kKVB, english));
    KHM->setText(Text(kKHM, english));
    KHR->setText(Text(kKHR, english));
    KHW->setText(Text(kKHW, english));
    for (QMenu* menu : {KF, KV, KH})
        AppFonts::RoomForItems(menu);
}

void TMainWnd::UpdateCaption()
{
    const QString title = QString::fromLatin1(TitleText);
    if (Totalizer.LoadedLog()[0] == '\0') {
        setWindowTitle(title);
        return;
    }
    setWindowTitle(QStringLiteral("%1 [%2]").arg(title, Cp932Edge::PathToQt(Totalizer.LoadedLog())));
}

void TMainWnd::closeEvent(QCloseEvent* event)
{
    Totalizer.CloseWorkLog();
    WriteSettings();
    DestroyViewers();
    event->accept();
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

void TMainWnd::OpenDocument(const char* path)
{
    const RunTotals& totals = Totalizer.Totals();
    if (totals.AnalysisPath == path)
        KVAClick();
    else if (totals.LogSheetPath == path)
        KVLClick();
    else if (totals.SummaryPath == path)
        KVSClick();
}
