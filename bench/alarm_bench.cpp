// What the first alarm of a run costs, now that the sound service is loaded
// on its first use rather than at start-up: the alarm player's first reading
// of WAVCapable (loading the sound module, Qt Multimedia and the sound
// server's client, and asking for the outputs), its first Play (opening a
// stream) and a later Play, each timed on the caller's thread, the way the
// countdown's end handler calls them. Needs a sound server; run it through
// alarm_bench.sh, which starts a private one.
//
//   alarm_bench [runs of the later Play]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

#include "countdown/AlarmPlayer.h"
#include "platform/sound/Sound.h"

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    QApplication app(argc, argv);
    QDir::setCurrent(QStringLiteral(LEXIDOR_PROGRAM_DIR)); // where Alarm.Wav is
    TWAVPlayer player(nullptr);
    player.SetFileName(QStringLiteral("Alarm.Wav"));

    QElapsedTimer t;
    t.start();
    const bool capable = player.WAVCapable();
    const double capableMs = t.nsecsElapsed() / 1e6;
    if (!capable) {
        std::printf("no sound output: is a sound server running?\n");
        return 1;
    }
    t.restart();
    player.Play();
    const double firstMs = t.nsecsElapsed() / 1e6;
    double later = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer p;
        p.start();
        player.Play();
        later += p.nsecsElapsed() / 1e6;
    }
    std::printf("first WAVCapable (module loaded, outputs counted) %8.1f ms\n", capableMs);
    std::printf("first Play (stream opened)                        %8.1f ms\n", firstMs);
    std::printf("later Play, mean of %-3d                           %8.1f ms\n", runs,
                later / runs);
    PlaySoundFile(QString(), SND_ASYNC); // silence before the end
    return 0;
}
