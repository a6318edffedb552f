// Times what the information window costs: the memory tick that runs every
// second for the whole run (one memory reading, the gauge and two panels),
// the reading alone, the eight lines filled at an activation, and one paint
// of the gauge. Runs on whatever Qt platform is set (offscreen is enough).
//
//   system_info_bench [repetitions]
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "game/Game.h"
#include "info/SystemInfoDialog.h"
#include "platform/components/ExtCtrls.h"
#include "platform/components/Forms.h"
#include "platform/components/Gauges.h"
#include "platform/system/SystemFacts.h"

namespace {

// Mean and best time of one call, in microseconds.
void Time(const char* what, int repetitions, const std::function<void()>& call) {
    call(); // warm
    double total = 0, best = 1e18;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer t;
        t.start();
        call();
        const double us = double(t.nsecsElapsed()) / 1000.0;
        total += us;
        best = std::min(best, us);
    }
    std::printf("%-40s mean %9.1f us   best %9.1f us   (%d runs)\n", what, total / repetitions,
                best, repetitions);
}

} // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 2000;
    InitApplication(argc, argv);
    CreateGameForms();
    Forme->Show();
    QApplication::processEvents();
    // The window's own parts, found by their design names.
    TTimer* timer = dynamic_cast<TTimer*>(Forme->FindComponent("Timer1"));
    TGauge* gauge = dynamic_cast<TGauge*>(Forme->FindComponent("Gauge1"));
    if (!timer || !gauge) return 1;

    Time("memory reading (/proc/meminfo)", repetitions, [] { SystemFacts().MemoryStatus(); });
    Time("Timer1Timer (reading + gauge + panels)", repetitions, [timer] {
        timer->OnTimer()(timer);
        QApplication::processEvents();
    });
    Time("FormActivate (eight lines)", repetitions / 10, [] { Forme->OnActivate(Forme); });
    int percent = 0;
    Time("gauge paint (169 x 17, text inverted)", repetitions, [&] {
        gauge->SetMaxValue(100);
        gauge->SetProgress(percent = (percent + 1) % 101);
        gauge->repaint();
    });
    DoneApplication();
    return 0;
}
