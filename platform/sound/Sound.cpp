// The sound service on Qt Multimedia, built as a module of its own that the
// program loads on its first use of sound (see SoundModule.cpp): Qt
// Multimedia, PulseAudio and their codecs cost a fifth of the program's
// start-up and memory, and most runs never ring the alarm.
#include "platform/sound/Sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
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

namespace {

using Clock = std::chrono::steady_clock;

// A sound is read whole into memory; anything bigger than this is no alarm.
constexpr qint64 kMaxWaveFile = 64 * 1024 * 1024;

// The samples of a sound as a device the sink pulls from, over and over when looping.
class WaveSource : public QIODevice {
  public:
    WaveSource(std::shared_ptr<const WaveSound> sound, bool loop)
        : sound_(std::move(sound)), loop_(loop) {}
    bool isSequential() const override { return true; }
    bool atEnd() const override { return !loop_ && pos_ >= sound_->frames.size(); }
    qint64 bytesAvailable() const override {
        const qint64 left = sound_->frames.size() - pos_;
        return (loop_ ? std::max<qint64>(left, sound_->frames.size()) : left) +
               QIODevice::bytesAvailable();
    }

  protected:
    qint64 readData(char* data, qint64 maxlen) override {
        const QByteArray& f = sound_->frames;
        qint64 done = 0;
        while (done < maxlen) {
            if (pos_ >= f.size()) {
                if (!loop_) break;
                pos_ = 0;
            }
            const qint64 n = std::min(maxlen - done, f.size() - pos_);
            std::memcpy(data + done, f.constData() + pos_, static_cast<size_t>(n));
            done += n;
            pos_ += n;
        }
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    std::shared_ptr<const WaveSound> sound_;
    bool loop_;
    qint64 pos_ = 0;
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
        if (!instance_ && QCoreApplication::instance()) {
            instance_ = new SoundService;
            qAddPostRoutine(&SoundService::Shutdown);
        }
        return instance_;
    }

    bool Playing() {
        std::lock_guard lock(mutex_);
        return current_ && !current_->finished;
    }

    bool Play(const std::shared_ptr<Request>& r, bool sync) {
        {
            std::lock_guard lock(mutex_);
            current_ = r;
        }
        QMetaObject::invokeMethod(
            context_, [this, r] { Start(r); }, Qt::QueuedConnection);
        std::unique_lock lock(mutex_);
        // Opening a stream takes a few tens of milliseconds; a server that
        // does not answer gives silence rather than a frozen program. The
        // start is still queued: it must find the request abandoned, or the
        // sound reported as failed would be heard later all the same.
        if (!cv_.wait_for(lock, std::chrono::milliseconds(startTimeoutMs.load()),
                          [&] { return r->started; })) {
            r->abandoned = true;
            r->finished = true;
            if (current_ == r) current_.reset();
            return false;
        }
        if (!r->ok) return false;
        if (sync && !r->loop) {
            const auto limit =
                std::chrono::microseconds(r->sound->DurationUs()) + std::chrono::seconds(3);
            if (!cv_.wait_for(lock, limit, [&] { return r->finished; })) {
                lock.unlock();
                Stop();
            }
        }
        return true;
    }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            current_.reset();
        }
        QMetaObject::invokeMethod(
            context_, [this] { StopActive(); }, Qt::QueuedConnection);
    }

  private:
    SoundService() {
        thread_.setObjectName("sound");
        context_ = new QObject;
        context_->moveToThread(&thread_);
        thread_.start();
    }

    static void Shutdown() {
        SoundService* s = instance_;
        if (!s) return;
        QMetaObject::invokeMethod(
            s->context_,
            [s] {
                s->StopActive();
                delete s->endTimer_;
                s->endTimer_ = nullptr;
            },
            Qt::BlockingQueuedConnection);
        s->thread_.quit();
        s->thread_.wait();
        delete s->context_;
        delete s;
        instance_ = nullptr;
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

        if (!endTimer_) {
            endTimer_ = new QTimer;
            endTimer_->setSingleShot(true);
            QObject::connect(endTimer_, &QTimer::timeout, context_, [this] { StopActive(); });
        }
        active_ = r;
        sink_ = std::make_unique<QAudioSink>(r->device, format);
        source_ = std::make_unique<WaveSource>(r->sound, r->loop);
        source_->open(QIODevice::ReadOnly);
        QObject::connect(sink_.get(), &QAudioSink::stateChanged, context_,
                         [this](QAudio::State s) { OnState(s); });
        // A generous stream buffer: the samples are in memory, and a busy
        // machine must not open gaps in the sound (the default is ~100 ms).
        sink_->setBufferSize(format.bytesForDuration(kBufferUs));
        sink_->start(source_.get());
        if (sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
            Report(r, false);
            StopActive();
            return;
        }
        started_ = Clock::now();
        idle_ = false;
        if (!Report(r, true)) {
            StopActive(); // given up while the stream opened
            return;
        }
        // A sink that never reports its end is not allowed to hold the sound for ever.
        if (!r->loop) endTimer_->start(static_cast<int>(w.DurationUs() / 1000) + 3000);
    }

    void OnState(QAudio::State s) {
        if (!sink_ || !active_) return;
        if (s == QAudio::IdleState && source_->atEnd() && !idle_) {
            // Every sample has been handed over; what remains is still in the
            // stream's buffer. The sound has ended once its length has passed.
            idle_ = true;
            const auto played =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started_);
            const qint64 left = active_->sound->DurationUs() / 1000 - played.count();
            endTimer_->start(static_cast<int>(std::max<qint64>(0, left) + kTailMs));
        } else if (s == QAudio::StoppedState && sink_->error() != QAudio::NoError) {
            StopActive(); // the device has gone
        }
    }

    void StopActive() {
        if (endTimer_) endTimer_->stop();
        if (sink_) {
            QObject::disconnect(sink_.get(), nullptr, context_, nullptr);
            sink_->stop();
            sink_.reset();
        }
        source_.reset();
        if (active_) {
            std::lock_guard lock(mutex_);
            active_->finished = true;
            active_.reset();
        }
        cv_.notify_all();
    }

    bool Abandoned(const std::shared_ptr<Request>& r) {
        std::lock_guard lock(mutex_);
        return r->abandoned;
    }

    // Tells the waiting caller how the start went; false when it has given up.
    bool Report(const std::shared_ptr<Request>& r, bool ok) {
        bool wanted;
        {
            std::lock_guard lock(mutex_);
            wanted = !r->abandoned;
            r->started = true;
            r->ok = ok && wanted;
            if (!r->ok) r->finished = true;
        }
        cv_.notify_all();
        return wanted;
    }

    static inline SoundService* instance_ = nullptr;

    QThread thread_;
    QObject* context_ = nullptr;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::shared_ptr<Request> current_; // the latest sound asked for (UI side, under mutex_)

    // Owned by the sound thread.
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<WaveSource> source_;
    std::shared_ptr<Request> active_;
    QTimer* endTimer_ = nullptr;
    Clock::time_point started_;
    bool idle_ = false;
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
