// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program on a big contest log, as an entrant meets it: the load
// up to the three viewers on screen (the first time and again), Re-totalize,
// and paging through the grid. Offscreen, every message box answered.
//   bench_desktop LOG [RUNS]
#include "app/MainWndFixture.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Seconds until `action` has run and the window has drawn what it made.
template <typename Action>
double Timed(Action action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    QCoreApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_desktop LOG [RUNS]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string log = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    MainWndFixture f;
    f.boxes.AnswerAlways(IdNo);
    TMainWnd& w = *f.window;
    const double first = Timed([&] { f.Load(log); });
    const int32_t qsos = w.Totalizer.QsoCount();
    if (qsos == 0 || w.SummaryEdit == nullptr) {
        std::fprintf(stderr, "bench_desktop: '%s' gave no run with documents\n", log.c_str());
        return 1;
    }
    double again = 1e9, retotalize = 1e9, paging = 1e9;
    for (int i = 0; i < runs; ++i) {
        again = std::min(again, Timed([&] { f.Load(log); }));
        // As after the setup dialog: the documents' settings changed.
        w.Totalizer.SettingsChanged();
        retotalize = std::min(retotalize, Timed([&] { w.KFRClick(); }));
        // PageDown from the top to the bottom of the grid, each page drawn.
        w.Grid->setFocus();
        w.Grid->scrollToTop();
        paging = std::min(paging, Timed([&] {
            const int rows = w.Grid->model()->rowCount();
            w.Grid->setCurrentIndex(w.Grid->model()->index(0, 1));
            for (int shown = 0; w.Grid->currentIndex().row() < rows - 1 && shown < rows; ++shown) {
                QTest::keyClick(w.Grid, Qt::Key_PageDown);
                w.Grid->viewport()->repaint();
            }
        }));
    }
    std::printf("%d QSOs; best of %d runs\n", qsos, runs);
    std::printf("load, first time, to the viewers on screen  %6.2f s\n", first);
    std::printf("load again                                  %6.2f s\n", again);
    std::printf("Re-totalize                                 %6.2f s\n", retotalize);
    std::printf("PageDown through the whole grid             %6.2f s\n", paging);
    return 0;
}
