#include "console/Backend.h"

#include <cstdio>

namespace console {

namespace {

int NoRun(void (*)()) {
    std::fprintf(stderr, "%s: kein Fenstersystem\n", ProgramName.c_str());
    return 1;
}
void NoFrame(bool) {}
bool AlwaysActive() {
    return true;
}
void PrintMessage(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", ProgramName.c_str(), text.c_str());
}
void KeepProposal(const std::string&, std::string&) {}
void NoHold(std::chrono::microseconds) {}
void NoOffer(const std::string&) {}
void NoLoops() {}
bool EveryName(const std::string&) {
    return true;
}

// The entries are matched by position, so their order must follow the fields of Backend.
const Backend None{NoRun, NoFrame, AlwaysActive, PrintMessage, KeepProposal, NoHold, NoOffer, NoLoops, EveryName};
const Backend* Installed = &None;

}  // namespace

const Backend& NoWindow() {
    return None;
}

// Keeps only the address, so the record must outlive its use.
void InstallBackend(const Backend& backend) {
    Installed = &backend;
}

const Backend& InstalledBackend() {
    return *Installed;
}

int RunWindow(void (*init)()) {
    return Installed->runWindow(init);
}

void OfferFile(const std::string& path) {
    Installed->offerFile(path);
}

bool KeepsFileName(const std::string& name) {
    return Installed->keepsFileName(name);
}

}  // namespace console
