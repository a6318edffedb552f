#include "platform/system/StringList.h"

#include <QDir>
#include <QFile>
#include <limits>
#include <stdexcept>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/system/SysUtils.h"

namespace {

// Offsets are 32-bit: a text of 4 GiB or more is refused as unreadable.
constexpr qint64 kMaxBytes = std::numeric_limits<uint32_t>::max();

[[noreturn]] void ThrowOpenError(const QString& path) {
    const QString full = QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path);
    throw EFOpenError(QString("Ne peut ouvrir le fichier %1").arg(full));
}

} // namespace

void TStringList::LoadFromFile(const QString& path) {
    if (!TryLoadFromFile(path)) ThrowOpenError(path);
}

bool TStringList::TryLoadFromFile(const QString& path) {
    Clear();
    QFile file(path);
    // Qt opens no folder; a file too big for the offsets is refused unread.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file.size() > kMaxBytes)
        return false;
    // Into the memory the last file left: a round reads several files, and
    // fresh memory for each costs more than the reading.
    FData.resize(file.size());
    const qint64 got = file.read(FData.data(), FData.size());
    FData.resize(qMax<qint64>(got, 0));
    // What a file that grew, or one that tells no size (a pipe), still holds.
    FData += file.readAll();
    if (got < 0 || file.error() != QFileDevice::NoError || FData.size() > kMaxBytes) {
        Clear();
        return false;
    }
    SplitLines();
    return true;
}

void TStringList::SplitLines() {
    FLines.clear();
    // A NUL byte ends the text.
    if (const qsizetype nul = FData.indexOf('\0'); nul >= 0) FData.truncate(nul);

    const char* const p = FData.constData();
    const size_t n = static_cast<size_t>(FData.size());
    size_t start = 0;
    // Ends the line at the break found at pos; a CR followed by LF is one break.
    auto take = [&](size_t pos) {
        if (pos < start) return; // the LF of a CR LF already taken
        FLines.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(pos)});
        start = (p[pos] == '\r' && pos + 1 < n && p[pos + 1] == '\n') ? pos + 2 : pos + 1;
    };

    size_t i = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time: the words are short, and memchr called once a
    // line makes the loading of the dictionaries three times slower.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        while (mask != 0) {
            take(i + static_cast<size_t>(__builtin_ctz(mask)));
            mask &= mask - 1;
        }
    }
#endif
    for (; i < n; ++i)
        if (p[i] == '\r' || p[i] == '\n') take(i);
    // A line end at the very end adds no empty line.
    if (start < n) FLines.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(n)});
}

QString TStringList::Strings(int i) const {
    if (i < 0 || i >= Count()) throw Exception(QString("Index de liste hors limites (%1)").arg(i));
    const std::string_view b = Bytes(i);
    return QString::fromLatin1(b.data(), static_cast<qsizetype>(b.size()));
}

void TStringList::Clear() {
    // The memory stays for the next file.
    FData.resize(0);
    FLines.clear();
}

void TStringList::Add(const QString& s) {
    const QByteArray bytes = s.toLatin1();
    if (FData.size() + bytes.size() > kMaxBytes)
        throw std::length_error("TStringList: text too long");
    FLines.push_back(
        {static_cast<uint32_t>(FData.size()), static_cast<uint32_t>(FData.size() + bytes.size())});
    FData += bytes;
}

QString TStringList::Text() const {
    QString text;
    text.reserve(FData.size() + static_cast<qsizetype>(FLines.size()));
    for (int i = 0; i < Count(); ++i) {
        text += Strings(i);
        text += QLatin1Char('\n');
    }
    return text;
}

void TStringList::SetText(const QString& text) {
    FData = text.toLatin1();
    SplitLines();
}
