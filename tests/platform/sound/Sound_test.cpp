// Reading wave files: the formats the alarm service plays, and broken or
// lying headers that must be refused (or cut to the real data) without harm.
#include <gtest/gtest.h>

#include <QtEndian>

#include <random>

#include "platform/sound/Sound.h"

namespace {

// Stores the low byte first whatever the host's byte order, so U16(1) gives 01 00. The explicit
// length keeps zero bytes, which would otherwise end the string.
QByteArray U16(quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    return QByteArray(b, 2);
}
QByteArray U32(quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

// A chunk; its declared size defaults to the real one, and odd bodies are padded.
QByteArray Chunk(const char* tag, const QByteArray& body, qint64 declared = -1) {
    // A negative size means "use the real one", so a declared 0 is written as 0. The parameter is
    // 64 bits wide so that 0xFFFFFFFF stays positive and is not taken for the default -1.
    QByteArray c = QByteArray(tag, 4) +
                   U32(static_cast<quint32>(declared < 0 ? body.size() : declared)) + body;
    // The pad byte is not counted in the size field: "odd" declares 3 but takes 8 + 3 + 1 = 12
    // bytes.
    if (body.size() % 2) c.append('\0');
    return c;
}

QByteArray Fmt(quint16 tag, quint16 channels, quint32 rate, quint16 bits, int size = 16) {
    // Byte rate and frame size are derived from the other fields: 2 channels of 16 bits at 22050
    // Hz give 88200 bytes a second and 4 bytes a frame.
    QByteArray b = U16(tag) + U16(channels) + U32(rate) + U32(rate * channels * bits / 8) +
                   U16(static_cast<quint16>(channels * bits / 8)) + U16(bits);
    // The fields above fill 16 bytes; a larger size adds zeros, so 18 ends in a zero extension
    // length.
    b.resize(size, '\0');
    return Chunk("fmt ", b);
}

// The RIFF size also counts the four bytes of "WAVE", hence the + 4. Passing 0 writes a real zero,
// as the "left at zero" case needs.
QByteArray Riff(const QByteArray& chunks, qint64 declared = -1) {
    return "RIFF" + U32(static_cast<quint32>(declared < 0 ? chunks.size() + 4 : declared)) +
           "WAVE" + chunks;
}

// Eight bytes make whole frames at 1, 2 or 4 bytes each, so a case that expects all of kPcm loses
// nothing to rounding.
const QByteArray kPcm = QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8);

TEST(ParseWave, ReadsPcmFilesAndCutsDataToTheRealLength) {
    struct Case {
        const char* what;
        QByteArray image;
        int rate, channels, bits;
        QByteArray frames;
    };
    // In the last case a frame takes 4 bytes, so of 7 bytes only the first 4 are kept.
    const Case cases[] = {
        {"16-bit mono", Riff(Fmt(1, 1, 44100, 16) + Chunk("data", kPcm)), 44100, 1, 16, kPcm},
        {"8-bit stereo", Riff(Fmt(1, 2, 8000, 8) + Chunk("data", kPcm)), 8000, 2, 8, kPcm},
        {"extended fmt, other chunks around",
         Riff(Chunk("LIST", "odd") + Fmt(1, 2, 22050, 16, 18) + Chunk("fact", U32(2)) +
              Chunk("data", kPcm)),
         22050, 2, 16, kPcm},
        {"data before fmt", Riff(Chunk("data", kPcm) + Fmt(1, 1, 11025, 8)), 11025, 1, 8, kPcm},
        {"RIFF size left at zero", Riff(Fmt(1, 1, 44100, 16) + Chunk("data", kPcm), 0), 44100, 1,
         16, kPcm},
        {"data size past the end of the file",
         Riff(Fmt(1, 1, 44100, 16) + Chunk("data", kPcm, 1000000)), 44100, 1, 16, kPcm},
        {"half a frame at the end", Riff(Fmt(1, 2, 44100, 16) + Chunk("data", kPcm.left(7))), 44100,
         2, 16, kPcm.left(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaveSound w;
        ASSERT_TRUE(ParseWave(c.image, w));
        EXPECT_EQ(w.sampleRate, c.rate);
        EXPECT_EQ(w.channels, c.channels);
        EXPECT_EQ(w.bitsPerSample, c.bits);
        EXPECT_EQ(w.frames, c.frames);
    }
    WaveSound w;
    // 32000 bytes at 4 a frame are 8000 frames, one second at 8000 Hz.
    ASSERT_TRUE(ParseWave(Riff(Fmt(1, 2, 8000, 16) + Chunk("data", QByteArray(32000, 'x'))), w));
    EXPECT_EQ(w.DurationUs(), 1000000);
}

TEST(ParseWave, RefusesAnythingElse) {
    const QByteArray data = Chunk("data", kPcm);
    // Each image is meant to break one thing. The short fmt body has 14 bytes instead of 16;
    // left(30) keeps the 12-byte RIFF header, the 8-byte chunk header and 10 bytes of the body.
    const struct {
        const char* what;
        QByteArray image;
    } cases[] = {
        {"empty", QByteArray()},
        {"RIFF alone", "RIFF"},
        {"not WAVE", "RIFF" + U32(100) + "AVI " + Fmt(1, 1, 8000, 8) + data},
        {"no fmt", Riff(data)},
        {"no data", Riff(Fmt(1, 1, 8000, 8))},
        {"empty data", Riff(Fmt(1, 1, 8000, 8) + Chunk("data", ""))},
        {"less than a frame", Riff(Fmt(1, 2, 8000, 16) + Chunk("data", "abc"))},
        {"float", Riff(Fmt(3, 1, 8000, 32) + data)},
        {"extensible", Riff(Fmt(0xFFFE, 1, 8000, 16, 40) + data)},
        {"24-bit", Riff(Fmt(1, 1, 8000, 24) + data)},
        {"no bits", Riff(Fmt(1, 1, 8000, 0) + data)},
        {"no channel", Riff(Fmt(1, 0, 8000, 8) + data)},
        {"three channels", Riff(Fmt(1, 3, 8000, 8) + data)},
        {"rate 0", Riff(Fmt(1, 1, 0, 8) + data)},
        {"absurd rate", Riff(Fmt(1, 1, 0xFFFFFFFF, 8) + data)},
        {"short fmt", Riff(Chunk("fmt ", U16(1) + U16(1) + U32(8000) + U32(8000) + U16(1)) + data)},
        {"fmt cut by the end of the file", Riff(Fmt(1, 1, 8000, 8)).left(30)},
        {"a chunk claiming 4 GB hides the data",
         Riff(Chunk("junk", "xx", 0xFFFFFFFF) + Fmt(1, 1, 8000, 8) + data)},
    };
    for (const auto& c : cases) {
        WaveSound w;
        EXPECT_FALSE(ParseWave(c.image, w)) << c.what;
    }
}

// Damaged copies of a good file: each is read or refused, and what is read
// lies within the image.
TEST(ParseWave, SurvivesDamagedImages) {
    const QByteArray good =
        Riff(Chunk("LIST", "info") + Fmt(1, 2, 22050, 16) + Chunk("data", QByteArray(400, '\x11')));
    // The fixed seed repeats the same damage on every run, so a failure can be reproduced.
    std::mt19937 rng(12345);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        QByteArray img = good;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e)
            img[static_cast<qsizetype>(rng() % static_cast<unsigned>(img.size()))] =
                static_cast<char>(rng());
        // About one image in three is also cut, to between 0 and size - 1 bytes.
        if (rng() % 3 == 0)
            img.truncate(static_cast<qsizetype>(rng() % static_cast<unsigned>(img.size())));
        WaveSound w;
        if (!ParseWave(img, w)) continue;
        ++accepted;
        ASSERT_GT(w.FrameCount(), 0);
        ASSERT_LE(w.frames.size(), img.size());
        ASSERT_EQ(w.frames.size() % w.BytesPerFrame(), 0);
    }
    // Without this the test would pass even if every image were refused and the checks in the loop
    // never ran.
    EXPECT_GT(accepted, 0);
}

} // namespace
