// A long soak of whole rounds through the real windows (run it through
// soak_bench.sh, which starts a private Xvfb and a PulseAudio null sink). The
// game's windows are created and shown as the program does, and its message
// loop runs; from inside that loop each round is played as a player plays it:
// the eight draw buttons clicked, the countdown run out to the alarm, a length
// claimed, a word typed (every other round an empty one, refused by a message
// box that is answered), the result dialog's NOUVEAU MOT clicked. The
// countdown is set to 2 seconds so that every round rings the alarm.
//
// After round 1 and after the last round it gives the resident memory, the
// windows and widgets, the timers (the components' and the QTimers in the
// object tree) with those running, the objects in the object tree, and the
// sound streams the sound server holds for the program.
//
//   soak_bench [rounds, default 100]
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unistd.h>

#include "countdown/CountdownLabel.h"
#include "game/Game.h"
#include "platform/components/ExtCtrls.h"
#include "platform/components/Forms.h"

namespace {

// The visible control that shows name: by its accessible name or its text.
// A push button inside a wrapper of the same name is the one to click.
QWidget* Shown(const QString& name) {
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::allWidgets()) {
        if (!w->isVisible()) continue;
        const auto* b = qobject_cast<QAbstractButton*>(w);
        if (b && (b->text() == name || b->accessibleName() == name)) return w;
        if (!found && w->accessibleName() == name) found = w;
    }
    return found;
}

// The one edit field shown: the name field, later the word field.
QLineEdit* ShownEdit() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isVisible()) return e;
    return nullptr;
}

bool WaitFor(const std::function<bool()>& cond, int timeoutMs = 20000) {
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > timeoutMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return true;
}

bool Click(const QString& name) {
    // What was just uncovered paints first, as a player sees it before clicking.
    QTest::qWait(30);
    QWidget* w = nullptr;
    if (!WaitFor([&] { return (w = Shown(name)) != nullptr; })) {
        std::fprintf(stderr, "soak_bench: no visible control %s\n", qPrintable(name));
        return false;
    }
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    return true;
}

long ResidentKb() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

struct Census {
    long rssKb = 0;
    int windows = 0, shownWindows = 0, widgets = 0;
    int timers = 0, activeTimers = 0, objects = 0;
    int streams = 0;
};

// The game's own timers are components, each holding a QTimer of its own.
void CountComponents(const TComponent* owner, Census& c) {
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        const TComponent* child = owner->Components(i);
        if (const auto* t = dynamic_cast<const TTimer*>(child)) {
            ++c.timers;
            c.activeTimers += t->Enabled() && t->Interval() > 0;
        }
        CountComponents(child, c);
    }
}

void CountObjects(QObject* o, Census& c) {
    ++c.objects;
    if (auto* t = qobject_cast<QTimer*>(o)) {
        ++c.timers;
        c.activeTimers += t->isActive();
    }
    for (QObject* child : o->children())
        CountObjects(child, c);
}

// The playback streams the sound server holds for this process.
int SoundStreams() {
    QProcess p;
    p.start("pactl", {"list", "sink-inputs"});
    if (!p.waitForFinished(5000)) return -1;
    const QByteArray pid = "application.process.id = \"" + QByteArray::number(getpid()) + "\"";
    return int(p.readAllStandardOutput().count(pid));
}

Census Take() {
    QApplication::processEvents();
    Census c;
    c.rssKb = ResidentKb();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        ++c.windows;
        c.shownWindows += w->isVisible();
        if (!w->parent()) CountObjects(w, c);
    }
    CountObjects(qApp, c);
    CountComponents(Application, c);
    c.widgets = int(QApplication::allWidgets().size());
    c.streams = SoundStreams();
    return c;
}

void Print(const char* when, const Census& c) {
    std::printf("%-14s resident %6ld kB | windows %2d (%d shown), widgets %3d | timers %3d "
                "(%d running) | objects %4d | sound streams %d\n",
                when, c.rssKb, c.windows, c.shownWindows, c.widgets, c.timers, c.activeTimers,
                c.objects, c.streams);
}

// Answers every message box with its first button, as soon as it is up.
void AnswerBoxes() {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible() && !box->buttons().isEmpty())
            QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    poll->start(50);
}

bool PlayRound(int round) {
    for (int i = 0; i < 8; ++i)
        if (!Click(i % 2 ? "CONSONNE" : "VOYELLE")) return false;
    // The countdown runs out; the alarm rings and the claim opens.
    if (!Click("Mot de 3 lettres") || !Click("VALIDEZ")) return false;
    QString word;
    if (round % 2) {
        // Three letters of the tiles: spelt from them, so no box.
        const auto tiles = Application->MainForm()->findChildren<TControl*>();
        for (int n = 1; n <= 3; ++n)
            for (const TControl* tile : tiles)
                if (tile->Name() == QStringLiteral("Pl%1").arg(n)) word += tile->Caption();
    }
    QLineEdit* edit = nullptr;
    if (!WaitFor([&] { return (edit = ShownEdit()) != nullptr; })) return false;
    QTest::keyClicks(edit, word);
    if (!Click("VALIDEZ") || !Click("NOUVEAU MOT")) return false;
    return WaitFor([] { return Shown("VOYELLE") != nullptr; });
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    // The alarm is looked for in the current folder, as the player starts the game there.
    QDir::setCurrent(LEXIDOR_PROGRAM_DIR);
    InitApplication(argc, argv);
    Application->Initialize();
    CreateGameForms();

    int status = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* countdown = w->findChild<TRebours*>()) countdown->SetTemps("00:00:02");
        AnswerBoxes();
        // The round buttons take presses only once they have drawn their face.
        if (!QTest::qWaitForWindowExposed(Application->MainForm()))
            std::fprintf(stderr, "soak_bench: the main window was never shown\n");
        QTest::qWait(300);
        if (QLineEdit* name = ShownEdit()) QTest::keyClicks(name, "Zoe");
        Click("VALIDEZ");
        QElapsedTimer clock;
        clock.start();
        for (int round = 1; round <= rounds && status == 0; ++round) {
            if (!PlayRound(round)) {
                std::fprintf(stderr, "soak_bench: round %d did not end\n", round);
                status = 1;
                break;
            }
            if (round == 1) Print("after round 1", Take());
        }
        if (status == 0) {
            const QByteArray label = "after round " + QByteArray::number(rounds);
            Print(label.constData(), Take());
            std::printf("%d rounds in %.0f s\n", rounds, clock.elapsed() / 1000.0);
        }
        Application->Terminate();
    });
    Application->Run();
    DoneApplication();
    return status;
}
