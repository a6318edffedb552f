// The string list's loader on any file: its lines are exactly those of a
// plain reading of the line rules (CR, LF or CR LF end a line, a final line
// end adds no empty line, a NUL byte ends the text), whether the bytes come
// from a file or from a text.
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "platform/system/StringList.h"

namespace {

std::vector<std::string_view> Lines(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

void Compare(const TStringList& list, const std::vector<std::string_view>& expected) {
    if (list.Count() != static_cast<int>(expected.size())) std::abort();
    for (int i = 0; i < list.Count(); ++i)
        if (list.Bytes(i) != expected[static_cast<size_t>(i)]) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> expected = Lines(bytes);

    // The file as the game reads a dictionary: through its path.
    static const int fd = memfd_create("dico", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    static const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    static TStringList list; // kept from input to input, as the game keeps its word list
    list.LoadFromFile(path);
    Compare(list, expected);
    const TStringList copy = list;
    Compare(copy, expected);

    // The same bytes as a text of Latin-1 characters.
    TStringList fromText;
    fromText.SetText(QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())));
    Compare(fromText, expected);
    return 0;
}
