// The cost of the scrolling banners in the idle game, on a real X server
// (run it through banner_bench.sh, which starts a private Xvfb). The game's
// windows are created as the program creates them and the main window is
// shown; the loop then runs idle for the same time in three phases:
//   scrolling     both banners run, as in the game (the About dialog's runs hidden)
//   main paused   the main window's banner paused, the hidden one still runs
//   all paused    both banners paused: the idle floor
// For each phase it gives the process's CPU time as a share of one core and
// the ticks taken. During the scrolling phase it records every paint the
// widgets receive, to show what a tick repaints.
//
//   banner_bench [seconds per phase]
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPaintEvent>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <map>

#include "controls/ScrollingLabel.h"
#include "game/Game.h"
#include "game/MainWindow.h"
#include "info/AboutDialog.h"
#include "platform/components/Forms.h"

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Every paint delivered, by widget, as regions in main-window coordinates.
class PaintLog : public QObject {
  public:
    bool on = false;
    std::map<QString, int> counts;
    std::map<QString, QRegion> painted;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!on || e->type() != QEvent::Paint) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->window() != Form1) return false;
        auto* control = dynamic_cast<TComponent*>(w);
        const QString name =
            control && (control->Name() == "DefileLabel1" || control->Name() == "base")
                ? control->Name()
                : QString::fromLatin1(w->metaObject()->className());
        counts[name]++;
        painted[name] +=
            static_cast<QPaintEvent*>(e)->region().translated(w->mapTo(Form1, QPoint()));
        return false;
    }
};

// Ticks taken by each banner, counted in front of its own tick handler.
int g_mainTicks = 0, g_aboutTicks = 0;

void CountTicks(TDefileLabel* l, int& counter) {
    TNotifyEvent tick = l->Timer->OnTimer();
    l->Timer->SetOnTimer([tick, &counter](TObject* s) {
        ++counter;
        tick(s);
    });
}

struct Phase {
    double cpu;
    int mainTicks, aboutTicks;
};

Phase RunIdle(int ms) {
    g_mainTicks = g_aboutTicks = 0;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    const double before = CpuSeconds();
    loop.exec();
    return {CpuSeconds() - before, g_mainTicks, g_aboutTicks};
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    InitApplication(argc, argv);
    Application->Initialize();
    CreateGameForms();
    Form1->Show();
    auto* mainBanner = dynamic_cast<TDefileLabel*>(Form1->FindComponent("DefileLabel1"));
    auto* aboutBanner = dynamic_cast<TDefileLabel*>(AboutBox->FindComponent("DefileLabel1"));

    CountTicks(mainBanner, g_mainTicks);
    CountTicks(aboutBanner, g_aboutTicks);
    // Settle: the first exposure and paints.
    RunIdle(1000);

    PaintLog log;
    qApp->installEventFilter(&log);
    log.on = true;
    const Phase scrolling = RunIdle(seconds * 1000);
    log.on = false;

    mainBanner->SetPause(true);
    const Phase mainPaused = RunIdle(seconds * 1000);
    aboutBanner->SetPause(true);
    const Phase allPaused = RunIdle(seconds * 1000);

    auto share = [&](const Phase& p) { return 100.0 * p.cpu / seconds; };
    std::printf("idle game on %s, %d s per phase\n", qPrintable(qApp->platformName()), seconds);
    std::printf("%-12s %10s %12s %14s %14s\n", "phase", "CPU s", "% of a core", "main ticks/s",
                "About ticks/s");
    for (auto [name, p] : {std::pair{"scrolling", scrolling}, std::pair{"main paused", mainPaused},
                           std::pair{"all paused", allPaused}})
        std::printf("%-12s %10.3f %12.2f %14.1f %14.1f\n", name, p.cpu, share(p),
                    double(p.mainTicks) / seconds, double(p.aboutTicks) / seconds);
    std::printf("the main banner costs %.2f %% of a core; both banners %.2f %%\n",
                share(scrolling) - share(mainPaused), share(scrolling) - share(allPaused));

    // Each widget's paints, the area they covered, and whether it lies within the banner.
    const QRect banner(mainBanner->mapTo(Form1, QPoint()), mainBanner->size());
    std::printf("the banner: (%d, %d) %d x %d; paints while scrolling:\n", banner.x(), banner.y(),
                banner.width(), banner.height());
    QRegion outside;
    for (const auto& [name, n] : log.counts) {
        const QRect r = log.painted[name].boundingRect();
        std::printf("  %-14s %6d paints over (%d, %d) %d x %d%s\n", qPrintable(name), n, r.x(),
                    r.y(), r.width(), r.height(), banner.contains(r) ? ", within the banner" : "");
    }
    const QRegion bannerPaints = log.painted["DefileLabel1"] + log.painted["base"];
    const bool confined = banner.contains(bannerPaints.boundingRect());
    std::printf("the banner and its panel beneath repaint %s\n",
                confined ? "only the banner's rectangle" : "OUTSIDE THE BANNER'S RECTANGLE");

    DestroyGameForms();
    DoneApplication();
    return confined ? 0 : 1;
}
