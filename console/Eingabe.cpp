#include "console/Eingabe.h"

#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/ProgramEnd.h"
#include "console/StepPace.h"
#include "runtime/Program.h"

#include <algorithm>

namespace {

// Room kept beside the prompt and beside the edit box.
constexpr int Room = 70;
// What one character of the answer is allowed, and the edit box's least width.
constexpr int CharAllowance = 15;
constexpr int MinEditWidth = 150;

}  // namespace

EingabeLayout ComputeEingabeLayout(int promptWidth, int answerLength, int editWidthBefore) {
    EingabeLayout l;
    const int answerWidth = CharAllowance * answerLength;
    l.DialogWidth = console::eingabe::DesignedWidth;
    if (l.DialogWidth - Room < promptWidth) l.DialogWidth = promptWidth + Room;
    // This width only sizes the dialog; the box gets its own below.
    int editWidth = editWidthBefore;
    if (answerWidth + Room > editWidth)
        editWidth = answerWidth + Room;
    else if (3 * answerWidth < editWidth)
        editWidth = 3 * answerWidth;
    if (editWidth + Room > l.DialogWidth) l.DialogWidth = editWidth + Room;
    // Three gaps of about equal width around the two buttons.
    l.OKLeft = (l.DialogWidth - console::eingabe::OK.width - console::eingabe::Esc.width) / 3;
    l.EscLeft = 2 * l.OKLeft + console::eingabe::OK.width;
    l.EditWidth = std::max(answerWidth, MinEditWidth);
    l.EditLeft = (l.DialogWidth - l.EditWidth) / 2;
    l.LabelWidth = promptWidth;
    l.LabelLeft = (l.DialogWidth - promptWidth) / 2;
    return l;
}

void AskString(const std::string& prompt, std::string& answer) {
    // The intro drawn in this tick goes on screen behind the dialog.
    FlushScreen();
    console::InstalledBackend().askLine(prompt, answer);
    console::pace::CountAnew(console::pace::Clock::now());
    // Cancelled: nothing of the caller may run on.
    if (console::Ending()) console::EndProgramNow();
}

void AskChar(const std::string& prompt, char& answer) {
    std::string s(1, answer);
    AskString(prompt, s);
    if (!s.empty()) answer = s.back();
}
