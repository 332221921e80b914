// The GIF writer's output file, the one choke point through which the
// programs write files: every byte goes through GifFileWrite into a fixed
// buffer and from there to the system.
//
// What a name stands for decides how (gif/FileTarget.h): a regular file is
// written into a temporary file beside it, which GifFileCommit renames over
// it; an earlier file of that name is only replaced where it could have
// been written in place, and its replacement keeps its permission bits
// (and, for root, its owner). A device, a pipe or a socket is written as a
// stream and never replaced; "-" is standard output. All failures throw
// GifWriteError.
#pragma once

#include <string>
#include <vector>

// Starts a new file for fileName; call before anything is written. The name
// must stay alive until GifFileCommit or GifFileDiscard.
void GifFileCreate(const std::string& fileName);

// Starts a new file that replaces nothing: GifFileCommit puts it under the
// first of names that is free then, with no chance of replacing a file that
// appears meanwhile, and passes over names the drive does not allow. The
// names lie in one folder and stay alive until Commit or Discard; a failure
// names the first that was free at the start. False, and nothing begun,
// when none is free.
bool GifFileCreateNew(const std::vector<std::string>& names);

// Appends count bytes to the file.
void GifFileWrite(const unsigned char* bytes, int count);

// One byte, and a 16-bit number low byte first, as every number in a GIF file.
void GifFileWriteByte(int value);
void GifFileWriteWord(int value);

// Writes out what is buffered, closes the file and puts it in place. Returns
// which of GifFileCreateNew's names it took (0 after GifFileCreate), or -1
// when every one was taken or refused by then: then no file is left.
int GifFileCommit();

// Whether the current file is written as a stream: what was written of it
// before a failure has gone out already.
bool GifFileStreaming();

// The German sentence (UTF-8) of every failure of fileName, with the given
// reason; fileName "-" is standard output.
std::string GifFileErrorText(const std::string& fileName, const std::string& reason);

// After a failure: closes and removes the temporary file, if there is one.
// Never throws, so it is safe while an exception is on its way.
void GifFileDiscard() noexcept;

// Removes the temporary file unless the write got all the way to Commit.
class GifFileGuard {
public:
    GifFileGuard() = default;
    GifFileGuard(const GifFileGuard&) = delete;
    GifFileGuard& operator=(const GifFileGuard&) = delete;
    ~GifFileGuard() {
        if (!committed_) GifFileDiscard();
    }
    int Commit() {
        const int name = GifFileCommit();
        committed_ = true;
        return name;
    }

private:
    bool committed_ = false;
};
