#include "demo/Tick.h"

#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/StatusLine.h"
#include "demo/Step.h"
#include "gif/Snapshot.h"
#include "platform/Cp1252.h"
#include "platform/Program.h"

#include <QString>

#include <climits>

namespace {

enum KeyCode {
    KeyLeftArrow = 13,
    KeyRightArrow = 14,
    KeyEsc = 27,
    KeyPlus = 43,
    KeyMinus = 45,
    KeyE = 101,
    KeyP = 112,
    KeyS = 115,
};

unsigned char SnapshotChar(int number) {
    return static_cast<unsigned char>((48 + number) & 0xFF);
}

void Restart() {
    if (HasParameter) platform::EndProgramNow();
    ClearScreen();
    SetupDone = false;
    SetupProcedure();
}

// The screen as the previous step left it; a failure leaves the tick
// through the writer's exception, before the number counts up.
void SaveSnapshot() {
    int used = SnapshotNumber;
    const std::string name = SnapshotFileName(SnapshotNumber, used);
    SaveScreenAsGif(name, 0, 0, MaxX(), MaxY());
    SnapshotNumber = used + 1;
}

}  // namespace

std::string SnapshotFileName(int number, int& used) {
    used = number;
    while (SnapshotChar(used) == 0 || SnapshotChar(used) == '/') ++used;
    const QString c = QString(QChar(char16_t(platform::FromCp1252(SnapshotChar(used)))));
    return ProgramName + c.toStdString() + ".gif";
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
        case KeyLeftArrow:
            // Slower; a doubling beyond the 32-bit range is not taken.
            if (StepDelay <= INT_MAX / 2) StepDelay *= 2;
            break;
        case KeyRightArrow:
            if (StepDelay >= 2) StepDelay /= 2;
            break;
        case KeyEsc: Restart(); break;
        case KeyPlus: Direction = 1.0; break;
        case KeyMinus: Direction = -1.0; break;
        case KeyE: ToggleSingleStep(); break;
        case KeyP:
            if (!SingleStep) StartPause();
            break;
        case KeyS: SaveSnapshot(); break;
        default: break;
    }
}

void Tick() {
    if (!SetupDone) SetupProcedure();
    if (!SetupDone) return;
    // The key that ends a pause is used up by it, whatever it is.
    if (KeyAvailable() && Paused) {
        EndPause();
        NextKey();
    }
    if (Paused) return;
    if (SingleStep && !KeyAvailable()) return;
    HandleKey(NextKey());
    if (StepCount == TraceLength) StepCount = 0;
    DrawStep();
}
