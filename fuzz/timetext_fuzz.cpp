// The countdown's time text parser on any text: it either refuses the text
// with its conversion error or gives a time of day whose text reads back as
// the same time.
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/system/SysUtils.h"
#include "platform/system/TimeText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data),
                                           static_cast<qsizetype>(size));
    try {
        const TDateTime t = StrToTime(text);
        if (!(t >= 0.0 && t < 1.0)) std::abort();
        const QString shown = TimeToStr(t);
        if (shown.size() != 8 || StrToTime(shown) != t) std::abort();
    } catch (const EConvertError& e) {
        if (!e.Message().endsWith(QStringLiteral("' n'est pas une heure correcte"))) std::abort();
    }
    // Any value, even one that is no number, shows as eight characters.
    if (size >= sizeof(double)) {
        double v;
        std::memcpy(&v, data, sizeof v);
        if (TimeToStr(v).size() != 8) std::abort();
    }
    return 0;
}
