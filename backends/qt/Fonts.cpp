/*
 * Replaces known family names with installed ones and builds fonts sized in pixels, so that the
 * screen's own resolution does not change them.
 */
#include "backends/qt/Fonts.h"

#include <algorithm>
#include <cmath>

namespace backends::qt {

QString FontFamilyFor(const QString& requested) {
    if (requested.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0 ||
        requested.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    if (requested.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    // Any other family passes through unchanged.
    return requested;
}

QFont MakeFont(const QString& requested, int pointSize, bool bold) {
    QFont font(FontFamilyFor(requested));
    // 10 points give 13.33, rounded to 13 pixels; zero or less becomes 1, as Qt accepts only
    // positive pixel sizes.
    font.setPixelSize(std::max(1, int(std::lround(pointSize * 96.0 / 72.0))));
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setKerning(false);
    return font;
}

QFont MakeDialogFont(int pixels) {
    QFont font(FontFamilyFor(QStringLiteral("MS Sans Serif")));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

}  // namespace backends::qt
