#include "platform/system/StringList.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/system/SysUtils.h"

namespace {

// Offsets are 32-bit: a text of 4 GiB or more is refused as unreadable.
constexpr size_t kMaxBytes = std::numeric_limits<uint32_t>::max();

[[noreturn]] void ThrowOpenError(const QString& path) {
    const QString full = QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path);
    throw EFOpenError(QString("Ne peut ouvrir le fichier %1").arg(full));
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

} // namespace

TStringList::TStringList(const TStringList& other) {
    *this = other;
}

TStringList& TStringList::operator=(const TStringList& other) {
    if (this == &other) return *this;
    Clear();
    Reserve(other.size_);
    if (other.size_ > 0) std::memcpy(data_.get(), other.data_.get(), other.size_);
    size_ = other.size_;
    lines_ = other.lines_;
    return *this;
}

void TStringList::Reserve(size_t bytes) {
    if (bytes <= capacity_) return;
    size_t cap = capacity_ == 0 ? 4096 : capacity_;
    while (cap < bytes)
        cap *= 2;
    // No zero-filling: every byte up to size_ is written before it is read.
    std::unique_ptr<char[]> fresh(new char[cap]);
    if (size_ > 0) std::memcpy(fresh.get(), data_.get(), size_);
    data_ = std::move(fresh);
    capacity_ = cap;
}

void TStringList::LoadFromFile(const QString& path) {
    Clear();
    const QByteArray name = QFile::encodeName(path);
    FileDescriptor fd(::open(name.constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) ThrowOpenError(path);

    struct stat st {};
    size_t expected = 0;
    if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        expected = static_cast<size_t>(st.st_size);
    if (expected > kMaxBytes) ThrowOpenError(path);
    // One byte more than the size, so that the end of the file is seen by
    // the first read that returns 0 rather than by a second buffer growth.
    Reserve(expected + 1);

    for (;;) {
        if (size_ == capacity_) {
            if (capacity_ > kMaxBytes) {
                size_ = 0;
                ThrowOpenError(path);
            }
            Reserve(capacity_ + 1);
        }
        const ssize_t got = ::read(fd.get(), data_.get() + size_, capacity_ - size_);
        if (got < 0) {
            if (errno == EINTR) continue;
            size_ = 0;
            ThrowOpenError(path);
        }
        if (got == 0) break;
        size_ += static_cast<size_t>(got);
    }
    if (size_ > kMaxBytes) {
        size_ = 0;
        ThrowOpenError(path);
    }
    SplitLines();
}

void TStringList::SplitLines() {
    lines_.clear();
    // A NUL byte ends the text. A list that never held a byte has no buffer,
    // and memchr must not be given a null pointer, even for no bytes.
    if (size_ == 0) return;
    if (const void* nul = std::memchr(data_.get(), 0, size_))
        size_ = static_cast<size_t>(static_cast<const char*>(nul) - data_.get());

    const char* p = data_.get();
    const size_t n = size_;
    size_t start = 0;
    // Ends the line at the break found at pos; a CR followed by LF is one break.
    auto take = [&](size_t pos) {
        if (pos < start) return; // the LF of a CR LF already taken
        lines_.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(pos)});
        start = (p[pos] == '\r' && pos + 1 < n && p[pos + 1] == '\n') ? pos + 2 : pos + 1;
    };

    size_t i = 0;
#ifdef __SSE2__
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
    if (start < n) lines_.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(n)});
}

QString TStringList::Strings(int i) const {
    if (i < 0 || i >= Count()) throw Exception(QString("Index de liste hors limites (%1)").arg(i));
    const std::string_view b = Bytes(i);
    return QString::fromLatin1(b.data(), static_cast<qsizetype>(b.size()));
}

void TStringList::Clear() {
    size_ = 0;
    lines_.clear();
}

void TStringList::Add(const QString& s) {
    const QByteArray bytes = s.toLatin1();
    const size_t len = static_cast<size_t>(bytes.size());
    if (size_ + len > kMaxBytes) throw std::length_error("TStringList: text too long");
    Reserve(size_ + len);
    if (len > 0) std::memcpy(data_.get() + size_, bytes.constData(), len);
    lines_.push_back({static_cast<uint32_t>(size_), static_cast<uint32_t>(size_ + len)});
    size_ += len;
}

QString TStringList::Text() const {
    QString text;
    text.reserve(static_cast<qsizetype>(size_ + lines_.size()));
    for (int i = 0; i < Count(); ++i) {
        text += Strings(i);
        text += QLatin1Char('\n');
    }
    return text;
}

void TStringList::SetText(const QString& text) {
    Clear();
    const QByteArray bytes = text.toLatin1();
    const size_t len = static_cast<size_t>(bytes.size());
    Reserve(len);
    if (len > 0) std::memcpy(data_.get(), bytes.constData(), len);
    size_ = len;
    SplitLines();
}
