#include "platform/system/TimeText.h"

#include <cmath>

#include "platform/system/SysUtils.h"

namespace {

constexpr double MsPerDay = 86400000.0;

// Reads a run of decimal digits at pos. The value saturates so that a long run
// of digits cannot overflow; it is then simply out of range.
bool ReadNumber(const QString& text, qsizetype& pos, int& value) {
    const qsizetype start = pos;
    value = 0;
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
        if (value < 1000000) value = value * 10 + (text[pos].unicode() - u'0');
        ++pos;
    }
    return pos > start;
}

void SkipSpaces(const QString& text, qsizetype& pos) {
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
}

// Reads an optional ':' followed by a number; false when the text has no ':'
// here, an error when the ':' has no number after it.
bool ReadPart(const QString& text, qsizetype& pos, int& value, bool& ok) {
    SkipSpaces(text, pos);
    if (pos >= text.size() || text[pos] != u':') return false;
    ++pos;
    SkipSpaces(text, pos);
    ok = ReadNumber(text, pos, value);
    return ok;
}

} // namespace

QString TimeToStr(TDateTime value) {
    // A value beyond any count of milliseconds shows as midnight rather than garbage.
    double ms = std::round(value * MsPerDay);
    if (!std::isfinite(ms)) ms = 0.0;
    ms = std::fmod(ms, MsPerDay);
    if (ms < 0) ms += MsPerDay;
    const long long seconds = static_cast<long long>(ms) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QChar(u'0'))
        .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

TDateTime StrToTime(const QString& text) {
    qsizetype pos = 0;
    int hours = 0, minutes = 0, seconds = 0;
    bool ok = true;
    SkipSpaces(text, pos);
    ok = ReadNumber(text, pos, hours);
    if (ok && ReadPart(text, pos, minutes, ok)) ReadPart(text, pos, seconds, ok);
    if (ok) SkipSpaces(text, pos);
    if (!ok || pos != text.size() || hours > 23 || minutes > 59 || seconds > 59)
        throw EConvertError(QStringLiteral("'%1' n'est pas une heure correcte").arg(text));
    return (hours * 3600000.0 + minutes * 60000.0 + seconds * 1000.0) / MsPerDay;
}
