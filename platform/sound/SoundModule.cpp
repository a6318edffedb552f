// The program's side of the sound service: the service itself lives in a
// module (liblexsound.so, built from Sound.cpp) that is loaded on the first
// question about sound, so that Qt Multimedia and the sound server's client
// libraries are neither loaded nor connected while nobody has asked for a
// sound. The module lies beside the program in the build and in the
// program's own library folder once installed, both found from the program's
// folder. The build's tests and benchmarks lie in folders beside the
// program's own and find it in bin/ next to theirs; the library path is
// asked last.
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/sound/Sound.h"
#include "platform/system/System.h"

namespace {

constexpr char kModuleName[] = "liblexsound.so";
// Whether the module, and Qt Multimedia with it, is in the process.
std::atomic<bool> g_moduleLoaded = false;

struct SoundModule {
    int (*deviceCount)() = nullptr;
    bool (*play)(const QString&, unsigned) = nullptr;
    void (*setStartTimeout)(long long) = nullptr;
};

bool OpenModule(QLibrary& library) {
    const QString dir = ProgramDir();
    const QString places[] = {
        dir + kModuleName,
        QDir::cleanPath(dir + QStringLiteral(LEXIDOR_MODULES_FROM_PROGRAM)) + u'/' + kModuleName,
        QDir::cleanPath(dir + QStringLiteral(LEXIDOR_DEBIAN_MODULES_FROM_PROGRAM)) + u'/' +
            kModuleName,
        QDir::cleanPath(dir + QStringLiteral("../bin")) + u'/' + kModuleName,
    };
    for (const QString& path : places) {
        if (!FileExists(path)) continue;
        library.setFileName(path);
        return library.load();
    }
    library.setFileName(kModuleName);
    return library.load();
}

// Loaded once and kept for the whole run; without it there is no sound output.
const SoundModule* Module() {
    static const SoundModule module = [] {
        SoundModule m;
        // Never unloaded: a sound may still be playing when the program ends.
        static QLibrary library;
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!OpenModule(library)) {
            qWarning("no sound: %s", qPrintable(library.errorString()));
            return m;
        }
        g_moduleLoaded = true;
        m.deviceCount = reinterpret_cast<int (*)()>(library.resolve("LexSoundDeviceCount"));
        m.play =
            reinterpret_cast<bool (*)(const QString&, unsigned)>(library.resolve("LexSoundPlay"));
        m.setStartTimeout =
            reinterpret_cast<void (*)(long long)>(library.resolve("LexSoundSetStartTimeout"));
        if (!m.deviceCount || !m.play || !m.setStartTimeout) {
            qWarning("no sound: %s lacks its entry points", kModuleName);
            m = {};
        }
        return m;
    }();
    return module.play ? &module : nullptr;
}

} // namespace

int WaveOutDeviceCount() {
    if (!QCoreApplication::instance()) return 0;
    const SoundModule* m = Module();
    return m ? m->deviceCount() : 0;
}

bool PlaySoundFile(const QString& fileName, unsigned flags) {
    if (!QCoreApplication::instance()) return false;
    const SoundModule* m = Module();
    return m && m->play(fileName, flags);
}

void SetSoundStartTimeout(std::chrono::milliseconds timeout) {
    if (const SoundModule* m = Module()) m->setStartTimeout(timeout.count());
}

void ExitProgram(int status) {
    if (!g_moduleLoaded) std::exit(status);
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}
