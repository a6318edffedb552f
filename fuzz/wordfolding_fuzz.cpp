// The dictionary builder's reading of a word list line: the UTF-8 test agrees
// with Qt's decoder, and a word that folds gives only A to Z, folds the same
// again once written in lower case, and never grows past two letters for one.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/WordFolding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const QString word = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    const bool valid = IsValidUtf8(line);
    const QByteArray back = word.toUtf8();
    if (valid != (std::string_view(back.constData(), static_cast<size_t>(back.size())) == line))
        std::abort();
    if (!valid) return 0;

    std::string folded;
    if (FoldWord(word, folded) != Fold::Ok) return 0;
    if (folded.size() > 2 * static_cast<size_t>(word.size())) std::abort();
    for (const char c : folded)
        if (c < 'A' || c > 'Z') std::abort();
    std::string again;
    if (FoldWord(QString::fromLatin1(folded.c_str()).toLower(), again) != Fold::Ok || again != folded)
        std::abort();
    return 0;
}
