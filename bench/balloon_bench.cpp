// Times the balloon hint: the drawing alone (shadow pixel by pixel with a
// region test each, box, pointer, text) on an off-screen bitmap, and a whole
// showing (placement, screen copy, window shown and painted) on the display
// the program runs on (Xvfb or a desktop; offscreen gives no real copy).
//
//   balloon_bench [repetitions]
#include <QApplication>
#include <QCursor>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "controls/BalloonHint.h"
#include "platform/components/Forms.h"
#include "resources/Design.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename F> double MedianMicroseconds(int reps, F&& f) {
    std::vector<double> t;
    t.reserve(size_t(reps));
    for (int i = 0; i < reps; ++i) {
        auto start = Clock::now();
        f();
        t.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    InitApplication(argc, argv);
    TBulHint hints(nullptr);
    const TFont font = SansFont(-13, 0, clBlue);

    struct Size {
        const char* what;
        int w, h;
        const char* text;
    } sizes[] = {{"\"Votre score\" (100 x 40)", 100, 40, "Votre score"},
                 {"two lines (300 x 60)", 300, 60, "Une bulle plus large\nsur deux lignes"}};
    for (const Size& s : sizes) {
        TBitmap bmp(s.w, s.h);
        bmp.SetAlphaFormat(afPremultiplied);
        double us = MedianMicroseconds(reps, [&] {
            bmp.SetSize(s.w, s.h);
            PaintBalloon(bmp.Canvas(), s.w, s.h, hdUpRight,
                         {.Fill = clHintGround, .Shadow = clPurple}, font,
                         QString::fromUtf8(s.text));
        });
        std::printf("paint %-28s median %8.1f us\n", s.what, us);
    }

    THintWindow* window = Application->HintWindow();
    QCursor::setPos(400, 300);
    double us = MedianMicroseconds(reps / 4 + 1, [&] {
        window->ShowBalloon(QRect(0, 0, 84, 20), QStringLiteral("Votre score"));
        window->HideHint();
    });
    std::printf("show and hide on %-15s median %8.1f us\n",
                qPrintable(QGuiApplication::platformName()), us);
    DoneApplication();
    return 0;
}
