#include "demo/Tick.h"

#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "console/KeyCodes.h"
#include "console/ProgramEnd.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/StatusLine.h"
#include "demo/Step.h"
#include "gif/Snapshot.h"
#include "runtime/Cp1252.h"
#include "runtime/Messages.h"
#include "runtime/Program.h"

#include <algorithm>

namespace {

bool NewLayoutDue = false;

// The slowest pace, the start's 200 ms doubled four times: a step every
// 3.2 s still answers the keys. Doubling on, a held arrow key would stop
// the program for days.
constexpr int SlowestStepDelay = 3200;

unsigned char SnapshotChar(int number) {
    return static_cast<unsigned char>((48 + number) & 0xFF);
}

// A character a snapshot's name can hold: no control character (C0, DEL,
// and the five bytes Windows-1252 leaves undefined, which stand for C1
// controls), no "/".
bool NameCharacter(unsigned char c) {
    return c >= 0x20 && c != 0x7F && c != '/' && c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 &&
           c != 0x9D;
}

void Restart() {
    if (HasParameter) console::EndProgramNow();
    ClearScreen();
    SetupDone = false;
    SetupProcedure();
}

// The screen as the previous step left it, under the first of the names
// from the number's on that is free; a failure leaves the tick through the
// writer's exception, before the number counts up.
void SaveSnapshot() {
    const std::vector<std::string> names = SnapshotFileNames(SnapshotNumber);
    const int taken = SaveScreenAsNewGif(names, 0, 0, MaxX(), MaxY());
    if (taken < 0)
        throw SnapshotNamesUsedUp(
            "Kein Name für das Bild ist mehr frei: „" + runtime::Printable(SnapshotFileName(0)) +
            "“ und alle anderen Namen dieser Art sind schon vergeben. Bitte ältere Bilder "
            "löschen oder in einen anderen Ordner verschieben.");
    ++SnapshotNumber;
    console::OfferFile(names[std::size_t(taken)]);
}

}  // namespace

std::string SnapshotFileName(int number) {
    const unsigned char c = SnapshotChar(number);
    if (!NameCharacter(c)) return std::string();
    return ProgramName + runtime::Cp1252ToUtf8(std::string(1, char(c))) + ".gif";
}

std::vector<std::string> SnapshotFileNames(int number) {
    std::vector<std::string> names;
    for (int k = 0; k < 256; ++k) {
        std::string name = SnapshotFileName(number + k);
        // A name the user would get changed (a download's) is passed over,
        // as one the drive refuses is.
        if (!name.empty() && console::KeepsFileName(name)) names.push_back(std::move(name));
    }
    return names;
}

void StartPause() {
    Paused = true;
    WriteStatus(PauseText);
}

void EndPause() {
    WriteStatus(HelpLine);
    Paused = false;
}

void ToggleSingleStep() {
    SingleStep = !SingleStep;
    WriteStatus(SingleStep ? SingleStepText : HelpLineLong);
}

void HandleKey(int code) {
    switch (code) {
        case console::keys::CodeLeftArrow:
            if (StepDelay < SlowestStepDelay) StepDelay = std::min(StepDelay * 2, SlowestStepDelay);
            break;
        case console::keys::CodeRightArrow:
            if (StepDelay >= 2) StepDelay /= 2;
            break;
        case console::keys::CodeEsc: Restart(); break;
        case console::keys::CodePlus: Direction = 1.0; break;
        case console::keys::CodeMinus: Direction = -1.0; break;
        case console::keys::CodeE: ToggleSingleStep(); break;
        case console::keys::CodeP:
            if (!SingleStep) StartPause();
            break;
        case console::keys::CodeS: SaveSnapshot(); break;
        default: break;
    }
}

void RequestNewLayout() {
    NewLayoutDue = true;
}

void Tick() {
    // Taken at a tick's start, where no step is half drawn.
    if (NewLayoutDue) {
        NewLayoutDue = false;
        if (SetupDone) {
            InitScene();
            Paused = false;
        }
    }
    if (!SetupDone) SetupProcedure();
    if (!SetupDone) return;
    // The key that ends a pause is used up by it, whatever it is.
    if (KeyAvailable() && Paused) {
        EndPause();
        NextKey();
    }
    // Nothing changes until a key comes: the platform may sleep till then.
    if (Paused || (SingleStep && !KeyAvailable())) {
        WaitingForKey = true;
        return;
    }
    HandleKey(NextKey());
    if (StepCount == TraceLength) StepCount = 0;
    DrawStep();
}
