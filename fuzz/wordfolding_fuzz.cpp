// The dictionary builder's reading of a word list line: a line is decoded
// exactly when its bytes are strict UTF-8 (they come back unchanged from the
// text), and a word that folds gives only A to Z, folds the same again once
// written in lower case, and never grows past two letters for one.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "tools/WordFolding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::optional<QString> decoded = DecodeUtf8(line);
    const QString word = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    const QByteArray back = word.toUtf8();
    // A byte order mark in front is dropped, by both decoders.
    const std::string_view body = line.starts_with("\xEF\xBB\xBF") ? line.substr(3) : line;
    const bool strict =
        std::string_view(back.constData(), static_cast<size_t>(back.size())) == body;
    if (decoded.has_value() != strict) std::abort();
    if (!decoded) return 0;
    if (*decoded != word) std::abort();

    std::string folded;
    if (FoldWord(word, folded) != Fold::Ok) return 0;
    if (folded.size() > 2 * static_cast<size_t>(word.size())) std::abort();
    for (const char c : folded)
        if (c < 'A' || c > 'Z') std::abort();
    std::string again;
    if (FoldWord(QString::fromLatin1(folded.c_str()).toLower(), again) != Fold::Ok ||
        again != folded)
        std::abort();
    return 0;
}
