/*
 * Keeps one end flag: RequestEnd sets it before leaving the event loops, and EndProgramNow then
 * throws to unwind its caller.
 */
#include "console/ProgramEnd.h"

#include "console/Backend.h"

namespace console {

namespace {

bool EndRequested = false;

}  // namespace

void RequestEnd() {
    EndRequested = true;
    InstalledBackend().leaveEventLoops();
}

void EndProgramNow() {
    RequestEnd();
    throw ProgramEnd{};
}

bool Ending() {
    return EndRequested;
}

void ResetEnd() {
    EndRequested = false;
}

}  // namespace console
