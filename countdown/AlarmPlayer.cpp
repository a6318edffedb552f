#include "countdown/AlarmPlayer.h"

#include "platform/sound/Sound.h"
#include "platform/system/System.h"

namespace {

unsigned FlagsOf(TSoundType t) {
    switch (t) {
    case stAsynchronous:
        return SND_ASYNC;
    case stSynchronous:
        return SND_SYNC;
    case stLoop:
        return SND_ASYNC | SND_LOOP;
    case stAsyncNoInt:
        return SND_ASYNC | SND_NOSTOP;
    case stSyncNoInt:
        return SND_NOSTOP;
    case stLoopNoInt:
        return SND_ASYNC | SND_LOOP | SND_NOSTOP;
    }
    // Reached only by a value that is none of the enumerators.
    return SND_ASYNC;
}

} // namespace

TWAVPlayer::TWAVPlayer(TComponent* AOwner) : TComponent(AOwner) {
    SetWAVCapable(true);
    FFileName.clear();
}

QString TWAVPlayer::FileName() const {
    const qsizetype nul = FFileName.indexOf(QChar(0));
    return nul < 0 ? FFileName : FFileName.left(nul);
}

void TWAVPlayer::SetFileName(const QString& v) {
    if (v != FFileName) FFileName = v;
}

void TWAVPlayer::SetWAVCapable(bool) {
    // The argument is ignored; once an output is found, no write asks again.
    if (!FWavCapable) FTestPending = true;
}

bool TWAVPlayer::WAVCapable() const {
    if (FTestPending) {
        // Cleared whatever the answer, so without an output the service is asked once per write,
        // not at each Play.
        FTestPending = false;
        if (WaveOutDeviceCount() > 0) FWavCapable = true;
    }
    return FWavCapable;
}

void TWAVPlayer::SetSoundType(TSoundType v) {
    if (v != FSoundType) FSoundType = v;
}

void TWAVPlayer::Play() {
    if (!WAVCapable()) return;
    QString name = FileName();
    // A bare name is the program's own file: beside the program, or in its
    // data folder when it is installed; never one planted in the folder the
    // game was started from.
    if (!name.isEmpty() && !name.contains(u'/')) name = ProgramFileIn(ProgramDir(), name);
    if (!FileExists(name)) return;
    PlaySoundFile(name, FlagsOf(FSoundType));
}
