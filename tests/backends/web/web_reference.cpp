// What the desktop shows, for the browser tests to compare with: the same
// core on the windowless platform, fed the key codes the desktop's keyboard
// gives.
//
//   web_reference frame WIDTH HEIGHT WORD HEXCODES DIR [ANSWERS]
//       Runs the preset WORD on a WIDTH x HEIGHT screen; an empty WORD is a
//       start without one, the questions answered with the characters of
//       ANSWERS in turn, or as proposed. The codes (two hex
//       digits each) go into the key buffer as it empties, all before the
//       first tick that finds it empty. Writes DIR/frame.rgba (the screen
//       at the end, RGBA bytes) and the snapshots (web_reference0.gif ...) there.
//   web_reference layout PROMPT ANSWER
//       Prints the input dialog's layout for the prompt and proposed answer
//       (UTF-8) as JSON.
#include "backends/headless/Headless.h"
#include "console/Backend.h"
#include "console/Eingabe.h"
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "console/ProgramEnd.h"
#include "console/TextLines.h"
#include "demo/Setup.h"
#include "demo/Tick.h"
#include "runtime/Cp1252.h"
#include "runtime/Program.h"
#include "surface/DialogFont.h"
#include "surface/Surface.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Key codes only go into an empty buffer, a buffer-full at most, as fast as
// a person could not type them; the program takes one per tick either way.
constexpr std::size_t CodesAtOnce = 200;

std::string CodesFromHex(const std::string& hex) {
    std::string codes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        codes.push_back(char(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16)));
    return codes;
}

int Frame(int width, int height, const std::string& codes, const char* dir) {
    if (chdir(dir) != 0) {
        std::perror(dir);
        return 2;
    }
    WaitHolds = false;
    CreateConsole(width, height);
    InitConsole("Courier", 10, 0);
    SetupProcedure = RunSetup;
    TickProcedure = Tick;
    std::size_t next = 0;
    while (!console::Ending()) {
        if (KeyBuffer.empty() && next < codes.size()) {
            KeyBuffer = codes.substr(next, CodesAtOnce);
            next += KeyBuffer.size();
        } else if (KeyBuffer.empty() && WaitingForKey) {
            break;
        }
        RunTick();
    }
    std::FILE* f = std::fopen("frame.rgba", "wb");
    if (f == nullptr) return 2;
    for (int y = 0; y < Canvas->Height(); ++y)
        for (int x = 0; x < Canvas->Width(); ++x) {
            const surface::ColorValue c = Canvas->Pixel(x, y);
            const unsigned char rgba[4] = {static_cast<unsigned char>(c & 0xFF),
                                           static_cast<unsigned char>((c >> 8) & 0xFF),
                                           static_cast<unsigned char>((c >> 16) & 0xFF), 0xFF};
            std::fwrite(rgba, 1, 4, f);
        }
    const bool ok = std::fclose(f) == 0;
    DestroyConsole();
    return ok ? 0 : 2;
}

int Layout(const std::string& prompt, const std::string& answer) {
    const std::string p = runtime::Utf8ToCp1252(prompt), a = runtime::Utf8ToCp1252(answer);
    const EingabeLayout l = ComputeEingabeLayout(surface::DialogTextWidth(p), int(a.size()), console::eingabe::Edit.width);
    std::printf(
        "{\"dialogWidth\":%d,\"editLeft\":%d,\"editWidth\":%d,\"okLeft\":%d,\"escLeft\":%d,"
        "\"labelLeft\":%d,\"labelWidth\":%d}\n",
        l.DialogWidth, l.EditLeft, l.EditWidth, l.OKLeft, l.EscLeft, l.LabelLeft, l.LabelWidth);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "frame" && (argc == 7 || argc == 8)) {
        char* args[] = {argv[0], argv[4], nullptr};
        runtime::SetArguments(argv[4][0] != '\0' ? 2 : 1, args);
        if (argc == 8) backends::headless::SetHeadlessAnswers(argv[7]);
        StartConsole();
        console::InstallBackend(console::LinkedBackend());
        return Frame(std::atoi(argv[2]), std::atoi(argv[3]), CodesFromHex(argv[5]), argv[6]);
    }
    if (mode == "layout" && argc == 4) return Layout(argv[2], argv[3]);
    std::fprintf(stderr, "usage: %s frame WIDTH HEIGHT WORD HEXCODES DIR [ANSWERS] | layout PROMPT ANSWER\n", argv[0]);
    return 2;
}
