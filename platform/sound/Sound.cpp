// The sound service on Qt Multimedia, built as a module of its own that the
// program loads on its first use of sound (see SoundModule.cpp): Qt
// Multimedia, PulseAudio and their codecs cost a fifth of the program's
// start-up and memory, and most runs never ring the alarm.
#include "platform/sound/Sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>

// ---------------------------------------------------------------------------
// Playback
//
// Each sound gets a fresh QAudioSink fed from the samples in memory: a sink
// reused from play to play (as QSoundEffect does) ends up silent after a few
// plays. The sinks live on a thread of their own, so a synchronous play can
// hold the UI thread without starving the audio, and an asynchronous sound
// plays on while the UI thread is busy.
//
// Closing a stream runs the sound thread's pending events (Qt's PulseAudio
// sink does so as it is destroyed). Work that arrives meanwhile waits until
// the stream is closed: run there, a new sound would start in the middle of
// stopping the last one, and be marked ended or lose its samples.

namespace {

// A sound is read whole into memory; anything bigger than this is no alarm.
constexpr qint64 kMaxWaveFile = qint64(64) * 1024 * 1024;

// The samples of a sound as a device the sink pulls from, over and over when looping.
class WaveSource : public QIODevice {
  public:
    WaveSource(std::shared_ptr<const WaveSound> sound, bool loop)
        : FSound(std::move(sound)), FLoop(loop) {}
    bool isSequential() const override { return true; }
    bool atEnd() const override { return !FLoop && FPos >= FSound->frames.size(); }
    qint64 bytesAvailable() const override {
        const qint64 left = FSound->frames.size() - FPos;
        return (FLoop ? std::max<qint64>(left, FSound->frames.size()) : left) +
               QIODevice::bytesAvailable();
    }

  protected:
    qint64 readData(char* data, qint64 maxlen) override {
        const QByteArray& f = FSound->frames;
        qint64 done = 0;
        while (done < maxlen) {
            if (FPos >= f.size()) {
                if (!FLoop) break;
                FPos = 0;
            }
            const qint64 n = std::min(maxlen - done, f.size() - FPos);
            std::memcpy(data + done, f.constData() + FPos, static_cast<size_t>(n));
            done += n;
            FPos += n;
        }
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    std::shared_ptr<const WaveSound> FSound;
    bool FLoop;
    qint64 FPos = 0;
};

// One call of PlaySoundFile. The flags are written under the service's mutex.
struct Request {
    std::shared_ptr<const WaveSound> sound;
    QAudioDevice device;
    bool loop = false;
    bool started = false; // the sound thread has tried to start it
    bool ok = false;      // ... and it plays
    bool finished = false;
    bool abandoned = false; // the caller gave up waiting: it must never be heard
};

std::atomic<int> startTimeoutMs{3000};

// Time allowed after the last sample has been handed to the server for it to
// be heard (the stream's latency).
constexpr int kTailMs = 100;

// The stream buffer asked for (the server grants about half of it).
constexpr qint64 kBufferUs = 1000000;

class SoundService {
  public:
    // Created on the first play; the thread ends with the application.
    static SoundService* Instance() {
        if (!FInstance && QCoreApplication::instance()) {
            FInstance = new SoundService;
            qAddPostRoutine(&SoundService::Shutdown);
        }
        return FInstance;
    }

    bool Playing() {
        std::lock_guard lock(FMutex);
        return FCurrent && !FCurrent->finished;
    }

    bool Play(const std::shared_ptr<Request>& r, bool sync) {
        {
            std::lock_guard lock(FMutex);
            FCurrent = r;
        }
        Post([this, r] { Start(r); });
        std::unique_lock lock(FMutex);
        // Opening a stream takes a few tens of milliseconds; a server that
        // does not answer gives silence rather than a frozen program. The
        // start is still queued: it must find the request abandoned, or the
        // sound reported as failed would be heard later all the same.
        if (!FCv.wait_for(lock, std::chrono::milliseconds(startTimeoutMs.load()),
                          [&] { return r->started; })) {
            r->abandoned = true;
            r->finished = true;
            if (FCurrent == r) FCurrent.reset();
            return false;
        }
        if (!r->ok) return false;
        if (sync && !r->loop) {
            const auto limit =
                std::chrono::microseconds(r->sound->DurationUs()) + std::chrono::seconds(3);
            if (!FCv.wait_for(lock, limit, [&] { return r->finished; })) {
                lock.unlock();
                Stop();
            }
        }
        return true;
    }

    void Stop() {
        {
            std::lock_guard lock(FMutex);
            FCurrent.reset();
        }
        Post([this] { StopActive(); });
    }

  private:
    SoundService() {
        FThread.setObjectName("sound");
        FContext = new QObject;
        FContext->moveToThread(&FThread);
        FThread.start();
    }

    static void Shutdown() {
        SoundService* s = FInstance;
        if (!s) return;
        QMetaObject::invokeMethod(
            s->FContext,
            [s] {
                s->StopActive();
                delete s->FEndTimer;
                s->FEndTimer = nullptr;
            },
            Qt::BlockingQueuedConnection);
        s->FThread.quit();
        s->FThread.wait();
        delete s->FContext;
        delete s;
        FInstance = nullptr;
    }

    // Runs work on the sound thread, once no stream is being closed there.
    void Post(std::function<void()> work) {
        QMetaObject::invokeMethod(
            FContext,
            [this, work = std::move(work)]() mutable {
                if (FClosing)
                    Post(std::move(work)); // handled on the next turn of the loop
                else
                    work();
            },
            Qt::QueuedConnection);
    }

    // --- on the sound thread ---

    void Start(const std::shared_ptr<Request>& r) {
        if (Abandoned(r)) return; // the sound playing, if any, goes on
        StopActive();             // one sound at a time: the one playing is cut off
        const WaveSound& w = *r->sound;
        QAudioFormat format;
        format.setSampleRate(w.sampleRate);
        format.setChannelCount(w.channels);
        format.setSampleFormat(w.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);

        if (!FEndTimer) {
            FEndTimer = new QTimer;
            FEndTimer->setSingleShot(true);
            QObject::connect(FEndTimer, &QTimer::timeout, FContext, [this] { StopActive(); });
        }
        FActive = r;
        FSink = std::make_unique<QAudioSink>(r->device, format);
        FSource = std::make_unique<WaveSource>(r->sound, r->loop);
        FSource->open(QIODevice::ReadOnly);
        QObject::connect(FSink.get(), &QAudioSink::stateChanged, FContext,
                         [this](QAudio::State s) { OnState(s); });
        // A generous stream buffer: the samples are in memory, and a busy
        // machine must not open gaps in the sound (the default is ~100 ms).
        FSink->setBufferSize(format.bytesForDuration(kBufferUs));
        FSink->start(FSource.get());
        if (FSink->error() != QAudio::NoError || FSink->state() == QAudio::StoppedState) {
            Report(r, false);
            StopActive();
            return;
        }
        FIdle = false;
        if (!Report(r, true)) {
            StopActive(); // given up while the stream opened
            return;
        }
        // A sink that never reports its end is not allowed to hold the sound for ever.
        if (!r->loop) FEndTimer->start(static_cast<int>(w.DurationUs() / 1000) + 3000);
    }

    void OnState(QAudio::State s) {
        if (!FSink || !FActive) return;
        if (s == QAudio::IdleState && FSource->atEnd() && !FIdle) {
            // Every sample has been handed over; what remains is in the stream's
            // buffer, which holds no more than its size, and a sound shorter
            // than that starts only now that it is all there. Counting from the
            // stream's start instead would cut the sound short whenever this
            // thread was kept waiting.
            FIdle = true;
            // (a stream buffer is a second or so: far within an int)
            const qint64 bufferedUs =
                FSink->format().durationForBytes(static_cast<qint32>(FSink->bufferSize()));
            const qint64 durationUs = FActive->sound->DurationUs();
            const qint64 leftUs = bufferedUs > 0 ? std::min(durationUs, bufferedUs) : durationUs;
            FEndTimer->start(static_cast<int>(leftUs / 1000) + kTailMs);
        } else if (s == QAudio::StoppedState && FSink->error() != QAudio::NoError) {
            StopActive(); // the device has gone
        }
    }

    void StopActive() {
        if (FEndTimer) FEndTimer->stop();
        // Taken out of the members first: closing the stream runs other events.
        std::unique_ptr<QAudioSink> sink = std::move(FSink);
        std::unique_ptr<WaveSource> source = std::move(FSource);
        std::shared_ptr<Request> active = std::move(FActive);
        if (sink) {
            QObject::disconnect(sink.get(), nullptr, FContext, nullptr);
            const bool outer = !FClosing;
            FClosing = true;
            sink->stop();
            sink.reset();
            if (outer) FClosing = false;
        }
        source.reset(); // after the sink that reads it
        if (active) {
            std::lock_guard lock(FMutex);
            active->finished = true;
        }
        FCv.notify_all();
    }

    bool Abandoned(const std::shared_ptr<Request>& r) {
        std::lock_guard lock(FMutex);
        return r->abandoned;
    }

    // Tells the waiting caller how the start went; false when it has given up.
    bool Report(const std::shared_ptr<Request>& r, bool ok) {
        bool wanted = false;
        {
            std::lock_guard lock(FMutex);
            wanted = !r->abandoned;
            r->started = true;
            r->ok = ok && wanted;
            if (!r->ok) r->finished = true;
        }
        FCv.notify_all();
        return wanted;
    }

    static inline SoundService* FInstance = nullptr;

    QThread FThread;
    QObject* FContext = nullptr;
    std::mutex FMutex;
    std::condition_variable FCv;
    std::shared_ptr<Request> FCurrent; // the latest sound asked for (UI side, under FMutex)

    // Owned by the sound thread.
    std::unique_ptr<QAudioSink> FSink;
    std::unique_ptr<WaveSource> FSource;
    std::shared_ptr<Request> FActive;
    QTimer* FEndTimer = nullptr;
    bool FIdle = false;
    bool FClosing = false; // a stream is being closed
};

} // namespace

void SetSoundStartTimeout(std::chrono::milliseconds timeout) {
    startTimeoutMs = static_cast<int>(timeout.count());
}

int WaveOutDeviceCount() {
    if (!QCoreApplication::instance()) return 0;
    return static_cast<int>(QMediaDevices::audioOutputs().size());
}

bool PlaySoundFile(const QString& fileName, unsigned flags) {
    SoundService* service = SoundService::Instance();
    if (!service) return false;
    if (fileName.isEmpty()) {
        service->Stop();
        return true;
    }
    if ((flags & SND_NOSTOP) && service->Playing()) return false;

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxWaveFile) return false;
    auto sound = std::make_shared<WaveSound>();
    if (!ParseWave(file.readAll(), *sound)) return false;

    auto r = std::make_shared<Request>();
    r->device = QMediaDevices::defaultAudioOutput();
    if (r->device.isNull()) return false;
    r->sound = std::move(sound);
    r->loop = (flags & SND_LOOP) != 0;
    return service->Play(r, (flags & SND_ASYNC) == 0);
}

// The module's entry points, looked up by name by the program.
extern "C" __attribute__((visibility("default"))) int LexSoundDeviceCount() {
    return WaveOutDeviceCount();
}

extern "C" __attribute__((visibility("default"))) bool LexSoundPlay(const QString& fileName,
                                                                    unsigned flags) {
    return PlaySoundFile(fileName, flags);
}

extern "C" __attribute__((visibility("default"))) void LexSoundSetStartTimeout(long long ms) {
    SetSoundStartTimeout(std::chrono::milliseconds(ms));
}
