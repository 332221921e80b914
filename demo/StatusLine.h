// The status line below the scene: which keys there are and which mode is on.
#pragma once

#include <QString>

extern const QString HelpLine;
extern const QString HelpLineLong;
extern const QString PauseText;
extern const QString SingleStepText;

// Writes the text on the status line, five rows above world y = -3.
void WriteStatus(const QString& text);
