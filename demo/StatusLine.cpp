#include "demo/StatusLine.h"

#include "console/Draw.h"
#include "console/Palette.h"
#include "console/Viewport.h"

// All four are 71 characters or more, so each one covers what another left
// in the fixed-pitch font.
const std::string HelpLine =
    " \"p\": Pause, \"e\": Einzelschritt, \"Esc\": neue Eingabe, \"Ctrl C\": Abbruch";
const std::string HelpLineLong = HelpLine + std::string(10, ' ');
const std::string PauseText = " weiter mit Tastendruck !" + std::string(46, ' ');
const std::string SingleStepText =
    " Einzelschritt: weiter mit Tastendruck (\"e\": kontinuierlich)!" + std::string(10, ' ');

void WriteStatus(const std::string& text) {
    DrawText(0, ToScreenY(-3.0) - 5, text, DarkGray);
}
