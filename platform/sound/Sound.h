#pragma once
// Wave sound playback and the output-device count, with the flags and the
// behaviour of the old sndPlaySound service: one sound at a time per program.
#include <QByteArray>
#include <QString>
#include <chrono>

// Flags of PlaySoundFile (the values of the old service).
constexpr unsigned SND_SYNC = 0x0000;   // return when the sound has ended
constexpr unsigned SND_ASYNC = 0x0001;  // return at once, the sound plays on its own
constexpr unsigned SND_LOOP = 0x0008;   // repeat until another sound is played
constexpr unsigned SND_NOSTOP = 0x0010; // leave a sound already playing alone

// Number of audio outputs (0 without a sound server).
int WaveOutDeviceCount();

// Plays a wave file (PCM, 8 or 16 bits, mono or stereo). A sound already
// playing is cut off, unless SND_NOSTOP is given: then it goes on and nothing
// new is played. SND_LOOP always plays asynchronously. An empty name stops
// the sound that is playing. No device, a missing or broken file: silence and
// false, and the sound already playing goes on.
bool PlaySoundFile(const QString& fileName, unsigned flags);

// Ends the process with that status. Once the sound module is loaded, the
// process ends without the libraries' exit-time destructors: Qt Multimedia's
// PulseAudio engine (Qt 6.4) is torn down then without its main loop's lock,
// and now and then the server's last message crashes the program on its way
// out (libpulse's assertion in pa_pdispatch_run, or a segmentation fault).
// Standard output and error are flushed, and a sanitized build's leak check
// runs, first.
[[noreturn]] void ExitProgram(int status);

// How long PlaySoundFile waits for a sound to start (3 s by default) before it
// gives up: silence and false, and that sound is then never heard.
void SetSoundStartTimeout(std::chrono::milliseconds timeout);

// A wave file taken apart: its format and its sample frames.
struct WaveSound {
    int sampleRate = 0;
    int channels = 0;      // 1 or 2
    int bitsPerSample = 0; // 8 (unsigned) or 16 (signed, native byte order)
    QByteArray frames;     // whole frames only, never empty

    int BytesPerFrame() const { return channels * bitsPerSample / 8; }
    qint64 FrameCount() const { return frames.size() / BytesPerFrame(); }
    qint64 DurationUs() const { return FrameCount() * 1000000 / sampleRate; }
};

// Reads a RIFF/WAVE image. False for anything but PCM 8/16-bit mono/stereo
// and for broken images; sizes in the header never reach past the image.
bool ParseWave(const QByteArray& image, WaveSound& out);
