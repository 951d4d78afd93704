// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TDocumentWnd.h"
#include "app/ScreenFit.h"

#include "app/AppFonts.h"
#include "app/TFileEdit.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>

#include <algorithm>
#include <cassert>

namespace {

// `length` placed along [low, high] as near `wanted` as it fits.
int Within(int wanted, int length, int low, int high)
{
    return std::max(low, std::min(wanted, high - length + 1));
}

} // namespace

TDocumentWnd::TDocumentWnd(QWidget* owner, QSplitter* dock)
    : QMainWindow(owner, Qt::Window)
    , owner_(owner)
    , dock_(dock)
{
    assert(owner && dock && "the document window needs the main window and its splitter");
    setObjectName(QStringLiteral("Documents"));
    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("DocumentTabs"));
    Tabs->setTabsClosable(true);
    Tabs->setDocumentMode(true);
    setCentralWidget(Tabs);
    connect(Tabs, &QTabWidget::currentChanged, this, &TDocumentWnd::onCurrentChanged);
    connect(Tabs, &QTabWidget::tabCloseRequested, this, [this](int index) { Tabs->widget(index)->close(); });
    // Escape closes the window, as it does the program's other windows;
    // docked, the documents are closed tab by tab.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (isWindow())
            close();
    });
    // The status bar holds a viewer's notes only: shown while it has one,
    // so that docked it takes no line from the documents.
    statusBar()->setSizeGripEnabled(false);
    statusBar()->hide();
    connect(statusBar(), &QStatusBar::messageChanged, statusBar(),
            [bar = statusBar()](const QString& message) { bar->setVisible(!message.isEmpty()); });
}

TFileEdit* TDocumentWnd::Open(const std::string& path, bool english, Slot slot)
{
    auto* viewer = new TFileEdit(Tabs, english);
    if (!viewer->OpenFile(path.c_str())) {
        delete viewer;
        return nullptr;
    }
    viewer->setProperty("slot", int(slot));
    int at = 0;
    while (at < Tabs->count() && Tabs->widget(at)->property("slot").toInt() < slot)
        ++at;
    Tabs->insertTab(at, viewer, QFileInfo(viewer->windowTitle()).fileName());
    Tabs->setTabToolTip(at, viewer->windowTitle());
    connect(viewer, &TFileEdit::Closed, this, &TDocumentWnd::onClosed);
    connect(viewer, &TFileEdit::Asking, this, [this](TFileEdit* asking) {
        // The question is about this tab: it comes into view first.
        if (Holds(asking))
            Tabs->setCurrentWidget(asking);
        Present();
    });
    connect(viewer, &TFileEdit::Note, this, [this, viewer](const QString& note) {
        if (Current() == viewer)
            statusBar()->showMessage(note);
    });
    Tabs->setCurrentWidget(viewer);
    Present();
    return viewer;
}

bool TDocumentWnd::Holds(const TFileEdit* viewer) const
{
    return viewer && Tabs->indexOf(const_cast<TFileEdit*>(viewer)) >= 0;
}

TFileEdit* TDocumentWnd::Current() const
{
    return qobject_cast<TFileEdit*>(Tabs->currentWidget());
}

QRect TDocumentWnd::PlaceBeside(const QRect& mainFrame, const QRect& area, const QSize& wanted)
{
    const QSize size(std::max(wanted.width(), kMinimum.width()), std::max(wanted.height(), kMinimum.height()));
    const QRect right(mainFrame.right() + 1, area.top(), area.right() - mainFrame.right(), area.height());
    const QRect left(area.left(), area.top(), mainFrame.left() - area.left(), area.height());
    const QRect below(area.left(), mainFrame.bottom() + 1, area.width(), area.bottom() - mainFrame.bottom());
    const QRect above(area.left(), area.top(), area.width(), mainFrame.top() - area.top());
    auto fits = [](const QRect& room) {
        return room.width() >= kMinimum.width() && room.height() >= kMinimum.height();
    };
    // Beside first, on the side with more room: the documents are read
    // next to the grid, line for line.
    const QRect& side = right.width() >= left.width() ? right : left;
    if (fits(side)) {
        const int w = std::min(size.width(), side.width());
        const int h = std::min(size.height(), side.height());
        const int x = &side == &right ? side.left() : side.right() - w + 1;
        return QRect(x, Within(mainFrame.top(), h, side.top(), side.bottom()), w, h);
    }
    const QRect& strip = below.height() >= above.height() ? below : above;
    if (fits(strip)) {
        const int w = std::min(size.width(), strip.width());
        const int h = std::min(size.height(), strip.height());
        const int y = &strip == &below ? strip.top() : strip.bottom() - h + 1;
        return QRect(Within(mainFrame.left(), w, strip.left(), strip.right()), y, w, h);
    }
    return QRect();
}

void TDocumentWnd::Present()
{
    if (isVisible()) {
        if (isWindow()) {
            raise();
            activateWindow();
        }
        return;
    }
    const QRect area = ScreenFit::Area(owner_);
    const QRect mainFrame = owner_->frameGeometry();
    const QRect frame = PlaceBeside(mainFrame, area, kWanted);
    if (frame.isEmpty()) {
        // No room beside the main window: under its status pane, which
        // gives up height but keeps every column and the score line.
        if (isWindow()) {
            dock_->addWidget(this);
            dock_->setCollapsible(dock_->indexOf(this), false);
            // A larger window goes to the grid and the documents; the
            // status pane keeps its height.
            dock_->setStretchFactor(dock_->indexOf(this), 1);
        }
        // The main window gives the documents the screen's whole height.
        if (!owner_->isMaximized() && !owner_->isFullScreen() && !area.isEmpty()) {
            const QRect tall(mainFrame.left(), area.top(), mainFrame.width(), area.height());
            owner_->setGeometry(tall.marginsRemoved(ScreenFit::FrameMargins(owner_)));
        }
        show();
        const int total = std::max(0, dock_->height());
        QList<int> sizes = dock_->sizes();
        if (sizes.size() == 3) {
            const int documents = total / 2;
            const int above = sizes[0] + sizes[1];
            const int rest = total - documents;
            sizes[0] = above > 0 ? rest * sizes[0] / above : rest / 2;
            sizes[1] = rest - sizes[0];
            sizes[2] = documents;
            dock_->setSizes(sizes);
        }
        return;
    }
    if (!isWindow())
        setParent(owner_, Qt::Window);
    // The frame the window manager adds is taken to be the main window's.
    setGeometry(frame.marginsRemoved(ScreenFit::FrameMargins(owner_)));
    show();
    raise();
    activateWindow();
}

void TDocumentWnd::closeEvent(QCloseEvent* event)
{
    for (int i = 0; i < Tabs->count(); ++i) {
        auto* viewer = qobject_cast<TFileEdit*>(Tabs->widget(i));
        if (viewer && !viewer->ConfirmClose()) {
            event->ignore();
            return;
        }
    }
    // Nothing is left to ask about: each tab closes at once.
    QList<QWidget*> viewers;
    for (int i = 0; i < Tabs->count(); ++i)
        viewers << Tabs->widget(i);
    for (QWidget* viewer : viewers)
        viewer->close();
    event->accept();
}

void TDocumentWnd::onClosed(TFileEdit* viewer)
{
    const int index = Tabs->indexOf(viewer);
    if (index >= 0)
        Tabs->removeTab(index);
}

void TDocumentWnd::onCurrentChanged()
{
    menuBar()->clear();
    statusBar()->clearMessage();
    TFileEdit* viewer = Current();
    if (!viewer) {
        // The last tab went: so does the window (or the docked pane).
        hide();
        setWindowTitle(QString());
        return;
    }
    menuBar()->setFont(AppFonts::Window(viewer->English()));
    for (QMenu* menu : viewer->Menus())
        menuBar()->addMenu(menu);
    setWindowTitle(viewer->windowTitle());
}
