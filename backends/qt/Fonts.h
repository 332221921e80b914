// The fonts that stand in for the families the program asks for.
#pragma once

#include <QFont>
#include <QString>

namespace backends::qt {

// A family installed with the program in place of one that Linux lacks, so
// that text measures the same on every machine ("Courier" would otherwise
// resolve to whatever fontconfig prefers).
QString FontFamilyFor(const QString& requested);
// The font of that family at a size meant at 96 dots per inch, never antialiased.
QFont MakeFont(const QString& requested, int pointSize, bool bold);
// The input dialog's font: "MS Sans Serif" bold at a pixel size, antialiased
// and kerned as the window system draws dialogs.
QFont MakeDialogFont(int pixels);

}  // namespace backends::qt
