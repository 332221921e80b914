#include "gif/GifFile.h"

#include "gif/Gif.h"
#include "platform/Cp1252.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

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
bool TempExists = false;
char TempName[PATH_MAX];
const std::string* TargetName = nullptr;
std::uint64_t RandomState = 0;

// Raises the error for the current file.
[[noreturn]] void Fail(int errorNumber) {
    throw GifWriteError(*TargetName, errorNumber);
}

// German text for the reasons a user is likely to meet; strerror for the rest.
const char* ReasonText(int errorNumber) {
    switch (errorNumber) {
        case EACCES:
        case EPERM: return "Zugriff verweigert";
        case ENOSPC: return "Kein Speicherplatz mehr auf dem Gerät";
        case EFBIG: return "Datei zu groß";
        case EROFS: return "Dateisystem ist nur lesbar";
        case EISDIR: return "Ist ein Verzeichnis";
        case ENOENT: return "Datei oder Verzeichnis nicht gefunden";
        case ENAMETOOLONG: return "Dateiname zu lang";
        case EDQUOT: return "Speicherkontingent überschritten";
        default: return std::strerror(errorNumber);
    }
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

// The one place that hands bytes to the system: writes the buffer out,
// going on after interruptions and short writes.
void FlushFileBuffer() {
    const unsigned char* next = FileBuffer;
    int left = FileFill;
    while (left > 0) {
        ssize_t written = write(FileHandle, next, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        if (written == 0) Fail(EIO);  // no progress and no reason: do not spin
        next += written;
        left -= static_cast<int>(written);
    }
    FileFill = 0;
}

}  // namespace

GifWriteError::GifWriteError(const std::string& fileName, int errorNumber)
    : std::runtime_error(platform::Utf8ToCp1252(
          "Die Datei „" + fileName + "“ konnte nicht geschrieben werden: " + ReasonText(errorNumber))),
      errorNumber_(errorNumber) {}

void GifFileCreate(const std::string& fileName) {
    TargetName = &fileName;
    FileFill = 0;
    FileHandle = -1;
    TempExists = false;

    // The temporary file must live in the target's folder, so that the final
    // rename stays within one file system and replaces the target atomically.
    std::string::size_type slash = fileName.rfind('/');
    int folderLength = slash == std::string::npos ? 0 : static_cast<int>(slash) + 1;
    if (folderLength + TempNameLength >= PATH_MAX) Fail(ENAMETOOLONG);
    std::memcpy(TempName, fileName.data(), static_cast<size_t>(folderLength));

    for (int attempt = 0;;) {
        ChooseTempName(folderLength);
        FileHandle = open(TempName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (FileHandle >= 0) break;
        if (errno == EINTR) continue;
        if (errno != EEXIST || ++attempt == TempAttempts) Fail(errno);
    }
    TempExists = true;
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

void GifFileCommit() {
    FlushFileBuffer();
    // Linux releases the descriptor even when close fails, so it is never
    // closed twice; an EINTR from close is no loss of data here.
    int handle = FileHandle;
    FileHandle = -1;
    if (close(handle) != 0 && errno != EINTR) Fail(errno);
    if (std::rename(TempName, TargetName->c_str()) != 0) Fail(errno);
    TempExists = false;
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
