/*
 * Checks a RIFF/WAVE image and copies its sample frames into a WaveSound. One walk over the chunks
 * notes the first format and the first data chunk, in either order. The checks follow, and out is
 * written only once they have passed, so a refused image leaves it untouched.
 */
#include "platform/sound/Sound.h"

#include <QSysInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

quint16 Le16(const uchar* p) {
    return qFromLittleEndian<quint16>(p);
}
quint32 Le32(const uchar* p) {
    return qFromLittleEndian<quint32>(p);
}

} // namespace

bool ParseWave(const QByteArray& image, WaveSound& out) {
    const auto* b = reinterpret_cast<const uchar*>(image.constData());
    const qint64 end = image.size(); // the RIFF size is not trusted: the real length bounds all
    if (end < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return false;

    bool haveFmt = false;
    int tag = 0, channels = 0, bits = 0;
    qint64 rate = 0;
    qint64 dataAt = -1, dataLen = 0;
    for (qint64 pos = 12; pos + 8 <= end;) {
        const uchar* id = b + pos;
        const qint64 size = Le32(b + pos + 4);
        const qint64 body = pos + 8;
        // A data chunk that claims 1000 bytes with 600 left in the image gets len 600, so a
        // cut-off file keeps what it has.
        const qint64 len = std::min(size, end - body);
        if (std::memcmp(id, "fmt ", 4) == 0 && !haveFmt) {
            if (len < 16) return false;
            tag = Le16(b + body);
            channels = Le16(b + body + 2);
            rate = Le32(b + body + 4);
            bits = Le16(b + body + 14);
            haveFmt = true;
        } else if (std::memcmp(id, "data", 4) == 0 && dataAt < 0) {
            dataAt = body;
            dataLen = len;
        }
        if (haveFmt && dataAt >= 0) break;
        // Steps by the claimed size, not len: a size of 5 moves 6 bytes on, and one past the end
        // finishes the loop.
        pos = body + size + (size & 1); // chunks are padded to an even size
    }
    if (!haveFmt || dataAt < 0) return false;
    if (tag != 1 /* PCM */ || (channels != 1 && channels != 2) || (bits != 8 && bits != 16))
        return false;
    // The lower bound also keeps DurationUs from dividing by zero.
    if (rate < 1000 || rate > 384000) return false;

    const qint64 frameBytes = channels * bits / 8;
    // Rounds down to whole frames: 1003 bytes of 16-bit stereo give 250 frames of 4 bytes, and 3
    // bytes are dropped.
    const qint64 frameCount = dataLen / frameBytes;
    if (frameCount == 0) return false;

    out.sampleRate = static_cast<int>(rate);
    out.channels = channels;
    out.bitsPerSample = bits;
    out.frames = image.mid(dataAt, frameCount * frameBytes);
    if (bits == 16 && QSysInfo::ByteOrder == QSysInfo::BigEndian) {
        auto* s = reinterpret_cast<qint16*>(out.frames.data());
        for (qint64 i = 0; i < out.frames.size() / 2; ++i)
            s[i] = qFromLittleEndian(s[i]);
    }
    return true;
}
