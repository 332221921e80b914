// The status line below the scene: which keys there are and which mode is on.
#pragma once

#include <string>

// Windows-1252.
extern const std::string HelpLine;
extern const std::string HelpLineLong;
extern const std::string PauseText;
extern const std::string SingleStepText;

// Writes the text on the status line, five rows above world y = -3.
void WriteStatus(const std::string& text);
