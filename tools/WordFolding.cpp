/*
 * Turns a line's bytes into A to Z in two steps, strict decoding and then folding, each telling of
 * a refusal through its return value.
 */
#include "tools/WordFolding.h"

#include <QStringDecoder>

std::optional<QString> DecodeUtf8(std::string_view s) {
    // Each line on its own: a sequence cut short at its end is an error.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // Converting to QString runs the decoder; with auto it would be put off until after the error
    // check.
    QString text = utf8(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
    if (utf8.hasError()) return std::nullopt;
    return text;
}

Fold FoldWord(const QString& word, std::string& out) {
    out.clear();
    QString spelt;
    spelt.reserve(word.size() + 2);
    for (const QChar c : word) {
        if (c.isUpper() || c.isTitleCase()) return Fold::Capital;
        switch (c.unicode()) {
        case u'œ':
            spelt += QLatin1String("oe");
            break;
        case u'æ':
            spelt += QLatin1String("ae");
            break;
        case u'ß':
            spelt += QLatin1String("ss");
            break;
        default:
            spelt += c;
        }
    }
    // Splits é into e and a combining accent, which the loop drops. Ligatures have no canonical
    // decomposition, hence their spelling out above: œuvre gives OEUVRE.
    const QString decomposed = spelt.normalized(QString::NormalizationForm_D);
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing) continue; // the accent of a letter
        if (c < u'a' || c > u'z') return Fold::OtherCharacter;
        out += static_cast<char>(c.unicode() - u'a' + 'A');
    }
    return Fold::Ok;
}
