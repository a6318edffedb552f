#pragma once
// TWAVPlayer: a non-visual component that plays a wave file through the
// platform's sound service.
#include <QString>

#include "platform/components/Classes.h"

enum TSoundType : unsigned char {
    stAsynchronous, // Play returns at once; a sound already playing is cut off
    stSynchronous,  // Play returns when the sound has ended
    stLoop,         // the sound repeats until another sound is played
    stAsyncNoInt,   // as the three above, but a sound already playing goes on
    stSyncNoInt,    //   and nothing new is played
    stLoopNoInt,
};

class TWAVPlayer : public TComponent {
  public:
    explicit TWAVPlayer(TComponent* AOwner);

    const QString& About() const { return FAbout; }

    // The name used is the text up to its first NUL (stored designs pad it with NULs).
    QString FileName() const;
    void SetFileName(const QString& v);

    // True when the machine has a sound output. Writing only repeats the
    // test: it can make the value True, never False. The test asks the sound
    // service, which is loaded for it: it is made when the value is read,
    // not when the component is created or written.
    bool WAVCapable() const;
    void SetWAVCapable(bool v);

    TSoundType SoundType() const { return FSoundType; }
    void SetSoundType(TSoundType v);

    // Plays the file (when it has no folder: looked for beside the program,
    // then in the program's data folder, never in the current directory)
    // the way SoundType says. Without a sound output or without the
    // file nothing happens; a failure of the service is ignored.
    void Play();

  private:
    QString FAbout;
    QString FFileName;
    TSoundType FSoundType = stAsynchronous;
    mutable bool FWavCapable = false;
    mutable bool FTestPending = false; // a test asked for and not made yet
};
