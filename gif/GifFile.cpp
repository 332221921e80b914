#include "gif/GifFile.h"

#include "gif/FileErrors.h"
#include "gif/FileTarget.h"
#include "gif/Gif.h"
#include "gif/NewName.h"
#include "runtime/Signals.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr int FileBufferSize = 64 * 1024;

// Hidden temporary name beside the target: ".gif-" and six random letters.
// Kept short and independent of the target's own name, so a target name near
// the length limit still gets a temporary file.
constexpr char TempPrefix[] = ".gif-";
constexpr int TempRandomLength = 6;
constexpr int TempNameLength = sizeof TempPrefix - 1 + TempRandomLength;
constexpr int TempAttempts = 100;

unsigned char FileBuffer[FileBufferSize];
int FileFill = 0;
int FileHandle = -1;
// Written in place as it is (a device, a pipe, standard output), instead of
// through a temporary file.
bool Streaming = false;
bool TempExists = false;
char TempName[PATH_MAX];
// Mode bits an earlier file of the target's name had, to be carried over to
// its replacement; -1 when there is no earlier file to replace.
int KeptMode = -1;
// The name as given, for the messages; the file it stands for (the target
// of a link) is the one replaced.
const std::string* TargetName = nullptr;
std::string TargetPath;
// For a file that must replace nothing: the names it may take, and the
// first of them that was free when it began.
const std::vector<std::string>* NewNames = nullptr;
std::size_t NewIndex = 0;
std::uint64_t RandomState = 0;

// Raises the error for the current file.
[[noreturn]] void Fail(int errorNumber) {
    throw GifWriteError(*TargetName, errorNumber);
}

// Next pseudo-random number (splitmix64); seeded once per process from the
// clock and the process id, so parallel writers rarely pick the same name.
std::uint64_t NextRandom() {
    if (RandomState == 0) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        RandomState = static_cast<std::uint64_t>(now.tv_nsec) ^
                      (static_cast<std::uint64_t>(now.tv_sec) << 20) ^
                      (static_cast<std::uint64_t>(getpid()) << 40);
    }
    std::uint64_t z = (RandomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Puts a fresh random temporary name behind the folder part at TempName[start].
void ChooseTempName(int start) {
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::memcpy(TempName + start, TempPrefix, sizeof TempPrefix - 1);
    std::uint64_t bits = NextRandom();
    char* out = TempName + start + sizeof TempPrefix - 1;
    for (int i = 0; i < TempRandomLength; ++i) {
        out[i] = Letters[bits % (sizeof Letters - 1)];
        bits /= sizeof Letters - 1;
    }
    out[TempRandomLength] = '\0';
}

// A stream that takes nothing now (a pipe whose reader is slow): waits
// until it does, or until an end signal comes.
void WaitUntilWritable() {
    pollfd watched[2] = {{FileHandle, POLLOUT, 0}, {runtime::EndSignalDescriptor(), POLLIN, 0}};
    while (!runtime::EndSignalCame()) {
        if (poll(watched, watched[1].fd < 0 ? 1 : 2, -1) > 0 && watched[0].revents != 0) return;
    }
    Fail(EINTR);
}

// The one place that hands bytes to the system: writes the buffer out,
// going on after interruptions and short writes.
void FlushFileBuffer() {
    const unsigned char* next = FileBuffer;
    int left = FileFill;
    while (left > 0) {
        ssize_t written = write(FileHandle, next, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN && Streaming) {
                WaitUntilWritable();
                continue;
            }
            Fail(errno);
        }
        if (written == 0) Fail(EIO);  // no progress and no reason: do not spin
        next += written;
        left -= static_cast<int>(written);
    }
    FileFill = 0;
}

void Reset(const std::string& fileName) {
    TargetName = &fileName;
    FileFill = 0;
    FileHandle = -1;
    Streaming = false;
    TempExists = false;
    KeptMode = -1;
    NewNames = nullptr;
}

// Opens the temporary file beside TargetPath, which is replaced at Commit.
void CreateReplacing() {
    const std::string& fileName = *TargetName;
    // Renaming over a file needs only the folder's permission, writing into
    // it needs the file's own. A snapshot must not replace what writing in
    // place could not have changed (a file the user made read-only, another
    // user's file), so the earlier file is opened for writing first, without
    // truncating; its mode, and for root its owner, are carried over to
    // its replacement.
    struct stat earlier {};
    const bool replacing =
        NewNames == nullptr && lstat(TargetPath.c_str(), &earlier) == 0 && S_ISREG(earlier.st_mode);
    if (replacing) {
        int probe;
        do probe = open(TargetPath.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        while (probe < 0 && errno == EINTR);
        // EWOULDBLOCK: someone holds a lease on the file, which needs no permission to break.
        if (probe < 0 && errno != EWOULDBLOCK) Fail(errno);
        if (probe >= 0) close(probe);
        KeptMode = static_cast<int>(earlier.st_mode & 0777);
    }

    // The temporary file must live in the target's folder, so that the final
    // rename stays within one file system and replaces the target atomically.
    std::string::size_type slash = TargetPath.rfind('/');
    int folderLength = slash == std::string::npos ? 0 : static_cast<int>(slash) + 1;
    if (folderLength + TempNameLength >= PATH_MAX) Fail(ENAMETOOLONG);
    std::memcpy(TempName, TargetPath.data(), static_cast<size_t>(folderLength));

    for (int attempt = 0;;) {
        ChooseTempName(folderLength);
        FileHandle = open(TempName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (FileHandle >= 0) break;
        if (errno == EINTR) continue;
        if (errno == ENOENT) throw GifWriteError(fileName, ENOENT, NoNewFileReason(TargetPath));
        if (errno != EEXIST || ++attempt == TempAttempts) Fail(errno);
    }
    TempExists = true;

    // Only where they differ, so that a drive without owners and modes of its
    // own (FAT) is never asked for them; no caller's guard exists yet to
    // clean up. Root may give the file away and so keeps another user's file
    // that user's; the owner goes first, since a change of owner clears
    // set-id bits.
    struct stat made {};
    if (!replacing || fstat(FileHandle, &made) != 0) return;
    const bool keepOwner = geteuid() == 0 && (made.st_uid != earlier.st_uid || made.st_gid != earlier.st_gid);
    if ((keepOwner && fchown(FileHandle, earlier.st_uid, earlier.st_gid) != 0) ||
        ((keepOwner || static_cast<int>(made.st_mode & 0777) != KeptMode) &&
         fchmod(FileHandle, static_cast<mode_t>(KeptMode)) != 0)) {
        int errorNumber = errno;
        GifFileDiscard();
        Fail(errorNumber);
    }
}

// The finished temporary file goes under the first of the names, from the
// one free at the start on, that is still free and that the drive allows.
int CommitUnderNewName() {
    NewNameWays ways;
    for (std::size_t k = NewIndex; k < NewNames->size(); ++k) {
        TargetName = &(*NewNames)[k];
        switch (PlaceUnderNewName(TempName, *TargetName, ways)) {
            case NewNameResult::Placed: TempExists = false; return static_cast<int>(k);
            case NewNameResult::Taken:
            case NewNameResult::Refused: continue;
            case NewNameResult::Failed: Fail(errno);
        }
    }
    GifFileDiscard();
    return -1;
}

}  // namespace

void GifFileCreate(const std::string& fileName) {
    Reset(fileName);
    FileTarget target;
    if (const int errorNumber = ResolveFileTarget(fileName, target)) Fail(errorNumber);
    TargetPath = target.path;
    switch (target.kind) {
        case FileTarget::Descriptor:
            // A copy, so that closing it at the end leaves the descriptor open.
            Streaming = true;
            FileHandle = fcntl(target.descriptor, F_DUPFD_CLOEXEC, 0);
            if (FileHandle < 0) Fail(errno);
            return;
        case FileTarget::Drive:
            throw GifWriteError(fileName, ENOTBLK,
                                "Ist ein ganzes Laufwerk; darauf wird keine Datei geschrieben");
        case FileTarget::Stream: {
            bool regular = false;
            FileHandle = OpenStreamTarget(target, regular);
            if (FileHandle < 0) Fail(errno);
            if (!regular) {
                Streaming = true;
                return;
            }
            // A regular file has taken the name's place meanwhile: it is replaced as one.
            close(FileHandle);
            FileHandle = -1;
            break;
        }
        case FileTarget::Replace: break;
    }
    CreateReplacing();
}

bool GifFileCreateNew(const std::vector<std::string>& names) {
    std::size_t first = 0;
    struct stat there {};
    while (first < names.size() && lstat(names[first].c_str(), &there) == 0) ++first;
    if (first == names.size()) return false;
    const int looked = errno;
    Reset(names[first]);
    if (looked != ENOENT) Fail(looked);  // the folder cannot be looked into
    NewNames = &names;
    NewIndex = first;
    TargetPath = names[first];
    CreateReplacing();
    return true;
}

bool GifFileStreaming() {
    return Streaming;
}

void GifFileWrite(const unsigned char* bytes, int count) {
    while (count > 0) {
        if (FileFill == FileBufferSize) FlushFileBuffer();
        int part = FileBufferSize - FileFill;
        if (part > count) part = count;
        std::memcpy(FileBuffer + FileFill, bytes, static_cast<size_t>(part));
        FileFill += part;
        bytes += part;
        count -= part;
    }
}

void GifFileWriteByte(int value) {
    const unsigned char byte = static_cast<unsigned char>(value);
    GifFileWrite(&byte, 1);
}

void GifFileWriteWord(int value) {
    GifFileWriteByte(value & 0xFF);
    GifFileWriteByte((value >> 8) & 0xFF);
}

int GifFileCommit() {
    FlushFileBuffer();
    // Linux releases the descriptor even when close fails, so it is never
    // closed twice; an EINTR from close is no loss of data here.
    int handle = FileHandle;
    FileHandle = -1;
    if (close(handle) != 0 && errno != EINTR) Fail(errno);
    if (Streaming) return 0;
    if (NewNames != nullptr) return CommitUnderNewName();
    if (std::rename(TempName, TargetPath.c_str()) != 0) {
        int errorNumber = errno;
        // Some drives refuse a name with EPERM or EACCES instead (FAT through
        // FUSE). The temporary file was just made in the same folder; with a
        // character such drives refuse in the name and no file of that name
        // in the way, it is the name that was refused, not the folder.
        struct stat inTheWay {};
        if ((errorNumber == EPERM || errorNumber == EACCES) && RefusedCharacter(TargetPath) != 0 &&
            lstat(TargetPath.c_str(), &inTheWay) != 0 && errno == ENOENT)
            errorNumber = EINVAL;
        Fail(errorNumber);
    }
    TempExists = false;
    return 0;
}

void GifFileDiscard() noexcept {
    // The failure that brought us here is the one reported; if cleaning up
    // fails as well, there is nothing better to tell the user.
    if (FileHandle >= 0) {
        close(FileHandle);
        FileHandle = -1;
    }
    if (TempExists) {
        unlink(TempName);
        TempExists = false;
    }
}
