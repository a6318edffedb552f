#pragma once
// Small wave files for the sound tests: tones written on the spot, and the
// samples of a file read back.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "platform/sound/Sound.h"

namespace wavefixture {

constexpr int kRate = 44100;

// A 16-bit mono PCM image of the given samples.
inline QByteArray WaveImage(const std::vector<qint16>& samples, int rate = kRate) {
    QByteArray out;
    auto put16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    auto put32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    const auto bytes = static_cast<quint32>(samples.size() * 2);
    out.append("RIFF");
    put32(36 + bytes);
    out.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(static_cast<quint32>(rate));
    put32(static_cast<quint32>(rate * 2));
    put16(2);
    put16(16);
    out.append("data");
    put32(bytes);
    for (qint16 s : samples)
        put16(static_cast<quint16>(s));
    return out;
}

// A tone of a few partials at the given frequencies, with 5 ms ramps at both ends.
inline std::vector<qint16> Tone(int ms, std::initializer_list<double> freqs) {
    const int n = kRate * ms / 1000;
    const int ramp = kRate * 5 / 1000;
    std::vector<qint16> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double v = 0;
        for (double f : freqs)
            v += std::sin(2 * M_PI * f * i / kRate);
        v /= static_cast<double>(freqs.size());
        const double env =
            std::min({1.0, static_cast<double>(i) / ramp, static_cast<double>(n - 1 - i) / ramp});
        s[static_cast<size_t>(i)] = static_cast<qint16>(std::lround(12000 * env * v));
    }
    return s;
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The samples of a 16-bit mono file (empty when it is anything else).
inline std::vector<qint16> SamplesOf(const QString& path) {
    QFile f(path);
    WaveSound w;
    if (!f.open(QIODevice::ReadOnly) || !ParseWave(f.readAll(), w) || w.channels != 1 ||
        w.bitsPerSample != 16)
        return {};
    const auto* p = reinterpret_cast<const qint16*>(w.frames.constData());
    return std::vector<qint16>(p, p + w.frames.size() / 2);
}

} // namespace wavefixture
