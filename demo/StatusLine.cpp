#include "demo/StatusLine.h"

#include "console/Draw.h"
#include "console/Palette.h"
#include "console/Viewport.h"

// All four are 71 characters or more, so each one covers what another left
// in the fixed-pitch font.
const QString HelpLine =
    QStringLiteral(" \"p\": Pause, \"e\": Einzelschritt, \"Esc\": neue Eingabe, \"Ctrl C\": Abbruch");
const QString HelpLineLong = HelpLine + QString(10, QLatin1Char(' '));
const QString PauseText = QStringLiteral(" weiter mit Tastendruck !") + QString(46, QLatin1Char(' '));
const QString SingleStepText =
    QStringLiteral(" Einzelschritt: weiter mit Tastendruck (\"e\": kontinuierlich)!") +
    QString(10, QLatin1Char(' '));

void WriteStatus(const QString& text) {
    DrawText(0, ToScreenY(-3.0) - 5, text, DarkGray);
}
