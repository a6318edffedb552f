// Writes the program's alarm: a short, bright two-note chime struck four
// times, about a second and a half of 16-bit mono PCM at 44 100 Hz. The same
// program always writes the same bytes.
//
// usage: alarmsynth OUTPUT.wav
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kLength = 1.5; // seconds
constexpr double kPi = 3.14159265358979323846;

struct Partial {
    double ratio; // to the note's fundamental
    double gain;
    double decay; // time constant, seconds
};

// A bell-like note: a strong fundamental with quieter, faster-dying
// overtones, one of them slightly off the harmonic series for the metal's ring.
constexpr Partial kPartials[] = {
    {1.0, 1.0, 0.38}, {2.0, 0.45, 0.22}, {3.0, 0.22, 0.14}, {4.16, 0.12, 0.08}};

struct Strike {
    double at;   // seconds
    double freq; // Hz
    double gain;
};

// E6, C6, E6, C6: a doorbell's two notes, rung twice.
constexpr Strike kStrikes[] = {
    {0.00, 1318.51, 1.0}, {0.20, 1046.50, 0.9}, {0.40, 1318.51, 1.0}, {0.60, 1046.50, 0.9}};

void Put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: alarmsynth OUTPUT.wav\n");
        return 2;
    }

    const int count = static_cast<int>(kLength * kRate);
    std::vector<double> signal(static_cast<size_t>(count), 0.0);
    for (const Strike& s : kStrikes) {
        const int first = static_cast<int>(s.at * kRate);
        for (int i = first; i < count; ++i) {
            const double t = static_cast<double>(i - first) / kRate;
            const double attack = std::min(1.0, t / 0.003); // no click at the strike
            double v = 0;
            for (const Partial& p : kPartials)
                v += p.gain * std::exp(-t / p.decay) * std::sin(2 * kPi * s.freq * p.ratio * t);
            signal[static_cast<size_t>(i)] += s.gain * attack * v;
        }
    }
    // The last 60 ms fade out, so that the sound does not end on a click.
    const int fade = kRate * 60 / 1000;
    for (int i = count - fade; i < count; ++i)
        signal[static_cast<size_t>(i)] *= static_cast<double>(count - i) / fade;

    double peak = 0;
    for (double v : signal)
        peak = std::max(peak, std::fabs(v));
    const double scale = 0.7 * 32767 / peak;

    std::vector<unsigned char> out;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(count) * 2;
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, kRate);
    Put32(out, kRate * 2); // bytes per second
    Put16(out, 2);         // bytes per frame
    Put16(out, 16);        // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (double v : signal) {
        const long s = std::lround(v * scale);
        Put16(out, static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(s))));
    }

    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    if (std::fclose(f) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
