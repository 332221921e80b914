// The console's modal input prompt: one small dialog, reused for every
// question, sized to the prompt and the proposed answer and centred over the
// main window. The dialog itself is the window system's
// (console::Backend::askLine); its design and the layout for each question
// are here, the same for every window system.
#pragma once

#include <string>

// A control's place in the dialog's client area.
struct EingabeBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The design, in pixels at 96 dots per inch.
namespace console::eingabe {
constexpr int DesignedWidth = 344;  // outer width
constexpr int ClientWidth = 336;
constexpr int ClientHeight = 167;
constexpr EingabeBox Edit{108, 65, 121, 21};
constexpr EingabeBox OK{56, 108, 81, 29};
constexpr EingabeBox Esc{208, 108, 89, 29};
constexpr EingabeBox Label{0, 24, 104, 16};
// The label's font: "MS Sans Serif" bold at 15 pixels; the controls' at 11.
constexpr int LabelPixels = 15;
constexpr int ControlPixels = 11;
}  // namespace console::eingabe

// Where the controls go for one question. DialogWidth is the outer width,
// frame included; the other lefts are in the client area.
struct EingabeLayout {
    int DialogWidth = 0;
    int EditLeft = 0;
    int EditWidth = 0;
    int OKLeft = 0;
    int EscLeft = 0;
    int LabelLeft = 0;
    int LabelWidth = 0;
};

// promptWidth: the prompt's width in the label's font; answerLength: the
// proposed answer's number of characters; editWidthBefore: the edit box's
// width as the previous question left it.
EingabeLayout ComputeEingabeLayout(int promptWidth, int answerLength, int editWidthBefore);

// Shows the prompt (Windows-1252) with the answer proposed; on return the
// answer holds the edited text. Esc or "Abbruch" leave through
// console::ProgramEnd instead.
void AskString(const std::string& prompt, std::string& answer);
// The same for one character: the answer becomes the last character typed;
// an emptied edit box keeps the proposed one.
void AskChar(const std::string& prompt, char& answer);
