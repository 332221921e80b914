#include "backends/qt/Scale.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QtGlobal>

#include <cmath>

namespace backends::qt {

namespace {

// A factor as Qt reads it, rounded to the nearest whole number, at least 1;
// anything that is not a positive number is left for Qt to refuse.
QByteArray Whole(const QByteArray& factor) {
    bool ok = false;
    const double f = factor.trimmed().toDouble(&ok);
    if (!ok || !(f > 0) || !std::isfinite(f)) return factor;
    return QByteArray::number(qMax(1.0, std::floor(f + 0.5)), 'f', 0);
}

void RoundVariable(const char* name, char separator) {
    if (!qEnvironmentVariableIsSet(name)) return;
    QList<QByteArray> entries = qgetenv(name).split(separator);
    for (QByteArray& entry : entries) {
        // "1.5" or, for one screen by name, "HDMI-1=1.5".
        const qsizetype eq = entry.indexOf('=');
        entry = eq < 0 ? Whole(entry) : entry.left(eq + 1) + Whole(entry.mid(eq + 1));
    }
    qputenv(name, entries.join(separator));
}

}  // namespace

void UseWholeNumberScale() {
    // Rounds the factor Qt derives from the desktop's dpi (Xft.dpi 144 gives
    // 1.5); Qt's variable for the policy would take precedence over it.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    qunsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
    // Qt multiplies these in after the rounding.
    RoundVariable("QT_SCALE_FACTOR", ';');
    RoundVariable("QT_SCREEN_SCALE_FACTORS", ';');
}

}  // namespace backends::qt
