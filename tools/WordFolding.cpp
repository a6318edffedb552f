#include "tools/WordFolding.h"

bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        unsigned cp;
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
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
    const QString decomposed = spelt.normalized(QString::NormalizationForm_D);
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing) continue; // the accent of a letter
        if (c < u'a' || c > u'z') return Fold::OtherCharacter;
        out += static_cast<char>(c.unicode() - u'a' + 'A');
    }
    return Fold::Ok;
}

