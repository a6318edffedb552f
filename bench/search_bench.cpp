// Times the computer's search over the real dictionary files of the program
// folder, beside the floor measured in the same run: reading the same six
// files into memory and cutting them into lines, nothing else. The floor is
// taken two ways, a plain read and memchr loop and the word list's own
// loading, and the lower of the two counts.
//
//   search_bench [program folder] [repetitions]
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/WordSearch.h"
#include "platform/system/SysUtils.h"

namespace {

using Clock = std::chrono::steady_clock;

// The floor: each file read whole into one reused buffer and cut at its
// line feeds into a reused list of offsets.
struct Floor {
    std::vector<char> buffer;
    std::vector<uint32_t> starts;
    size_t lines = 0;

    void Run(const std::string& dir) {
        lines = 0;
        for (int n = 8; n >= 3; --n) {
            const std::string path = dir + std::to_string(n) + "dico.dmp";
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            size_t size = 0;
            for (;;) {
                if (buffer.size() < size + 65536) buffer.resize(size + 65536);
                const ssize_t got = ::read(fd, buffer.data() + size, buffer.size() - size);
                if (got <= 0) break;
                size += static_cast<size_t>(got);
            }
            ::close(fd);
            starts.clear();
            const char* p = buffer.data();
            const char* end = p + size;
            while (p < end) {
                starts.push_back(static_cast<uint32_t>(p - buffer.data()));
                const void* lf = std::memchr(p, '\n', static_cast<size_t>(end - p));
                p = lf ? static_cast<const char*>(lf) + 1 : end;
            }
            lines += starts.size();
        }
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

template <typename F> double Micros(F f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// Draws the way the game does (its pools and its generator), with the player
// asking for three to five vowels.
std::vector<QString> TypicalDraws(int count) {
    const char* vowels = "AEIOEUYAEAEIEOEIAEUAEIAEOEIAE";
    const char* consonants = "BCDFGHJKLMNPQRSTVMWMXRZBDCLMNRTVMNLDCR";
    uint32_t seed = 20240601;
    auto below = [&](uint32_t n) {
        seed = seed * 134775813u + 1u;
        return static_cast<uint32_t>((static_cast<uint64_t>(seed) * n) >> 32);
    };
    std::vector<QString> draws;
    for (int d = 0; d < count; ++d) {
        const uint32_t nVowels = 3 + below(3);
        QString letters;
        for (uint32_t t = 0; t < 8; ++t) {
            // Vowels spread among the tiles as a player would ask for them.
            const bool vowel = (t * nVowels) / 8 != ((t + 1) * nVowels) / 8;
            letters += vowel ? QChar(vowels[below(29)]) : QChar(consonants[below(38)]);
        }
        draws.push_back(letters);
    }
    return draws;
}

} // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : LEXIDOR_PROGRAM_DIR;
    if (dir.empty() || dir.back() != '/') dir += '/';
    const int reps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 301;

    TRoundState state;
    state.ProgramDir = QString::fromStdString(dir);
    TStringList list;
    Floor floor;

    auto search = [&](const QString& letters) {
        state.Letters = letters;
        list.Clear();
        SearchDictionaries(state, list);
    };

    try {
        const QString worst = "QWXZKJQW";
        search(worst);
        if (state.WordFound) {
            std::printf("%s spells %s: not a worst case\n", qPrintable(worst),
                        qPrintable(state.ComputerWord));
            return 1;
        }

        // Floor and worst case taken in turn, so that both see the same machine.
        std::vector<double> plainTimes, loadTimes, worstTimes;
        TStringList loaded;
        for (int r = 0; r < reps; ++r) {
            plainTimes.push_back(Micros([&] { floor.Run(dir); }));
            loadTimes.push_back(Micros([&] {
                for (int n = 8; n >= 3; --n)
                    loaded.LoadFromFile(
                        QString::fromStdString(dir + std::to_string(n) + "dico.dmp"));
            }));
            worstTimes.push_back(Micros([&] { search(worst); }));
        }

        const std::vector<QString> draws = TypicalDraws(500);
        std::vector<double> drawTimes;
        int byLength[9] = {};
        for (const QString& d : draws) {
            search(d);
            ++byLength[state.ComputerLength];
            std::vector<double> t;
            for (int r = 0; r < 5; ++r)
                t.push_back(Micros([&] { search(d); }));
            drawTimes.push_back(Median(t));
        }

        const double floorMedian = std::min(Median(plainTimes), Median(loadTimes));
        const double worstMedian = Median(worstTimes);
        std::printf("files: %zu lines in the six files of %s\n", floor.lines, dir.c_str());
        std::printf("floor, read + memchr split:       median %8.1f us  p90 %8.1f us  (%d runs)\n",
                    Median(plainTimes), Percentile(plainTimes, 0.9), reps);
        std::printf("floor, word list loads only:      median %8.1f us  p90 %8.1f us\n",
                    Median(loadTimes), Percentile(loadTimes, 0.9));
        std::printf("worst case %s (six files):     median %8.1f us  p90 %8.1f us  ratio %.2f\n",
                    qPrintable(worst), worstMedian, Percentile(worstTimes, 0.9),
                    worstMedian / floorMedian);
        std::printf(
            "typical draws (%zu):                 median %8.1f us  p90 %8.1f us  max %.1f us\n",
            draws.size(), Median(drawTimes), Percentile(drawTimes, 0.9),
            *std::max_element(drawTimes.begin(), drawTimes.end()));
        std::printf("computer's length over these draws:");
        for (int n = 0; n <= 8; ++n)
            if (byLength[n]) std::printf(" %d: %d", n, byLength[n]);
        std::printf("\nsample draws:\n");
        for (size_t i = 0; i < 20 && i < draws.size(); ++i) {
            search(draws[i]);
            std::printf("  %s -> %s (%d)\n", qPrintable(draws[i]), qPrintable(state.ComputerWord),
                        state.ComputerLength);
        }
    } catch (const Exception& e) {
        std::printf("%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
