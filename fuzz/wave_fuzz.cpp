// The wave file reader on any image: it refuses it or gives a playable sound
// whose samples lie inside the image.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "platform/sound/Sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray image =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    WaveSound w;
    if (!ParseWave(image, w)) return 0;
    if ((w.channels != 1 && w.channels != 2) || (w.bitsPerSample != 8 && w.bitsPerSample != 16))
        std::abort();
    if (w.sampleRate <= 0 || w.frames.isEmpty() || w.frames.size() > image.size() ||
        w.frames.size() % w.BytesPerFrame() != 0 || !image.contains(w.frames) ||
        w.DurationUs() < 0)
        std::abort();
    return 0;
}
