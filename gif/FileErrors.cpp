/*
 * Turns an error number and a file name into the German sentence a GifWriteError carries. The
 * two-argument constructor takes its reason from FailureReason, which searches the name only for
 * EINVAL and EILSEQ; a caller that knows more, as with NoNewFileReason for ENOENT, passes its own
 * reason. Both ways end in GifFileErrorText.
 */
#include "gif/FileErrors.h"

#include "gif/Gif.h"
#include "gif/GifFile.h"
#include "runtime/Messages.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

// A drive that refuses a name answers EINVAL (FAT) or EILSEQ (names that are
// not valid in its encoding); which character it was helps the user most.
std::string RefusedNameText(const std::string& fileName) {
    unsigned char c = RefusedCharacter(fileName);
    if (c == 0) return "Dieses Laufwerk erlaubt diesen Dateinamen nicht";
    if (c < 0x20)
        return "Dieses Laufwerk erlaubt das Steuerzeichen Nr. " + std::to_string(c) + " in Dateinamen nicht";
    // Only ASCII characters get this far, so the single byte is a complete UTF-8 character.
    return "Dieses Laufwerk erlaubt das Zeichen „" + std::string(1, char(c)) + "“ in Dateinamen nicht";
}

}  // namespace

unsigned char RefusedCharacter(const std::string& fileName) {
    std::string::size_type slash = fileName.rfind('/');
    // Folder names are skipped: "a:b/c?.gif" gives '?', not ':'.
    for (std::string::size_type i = slash == std::string::npos ? 0 : slash + 1; i < fileName.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(fileName[i]);
        if (c < 0x20 || std::strchr("\"*:<>?\\|", c) != nullptr) return c;
    }
    return 0;
}

std::string FailureReason(int errorNumber, const std::string& fileName) {
    // GifFileCommit also turns a rename's EPERM or EACCES into EINVAL to get this text.
    if (errorNumber == EINVAL || errorNumber == EILSEQ) return RefusedNameText(fileName);
    return runtime::ErrorReason(errorNumber);
}

std::string NoNewFileReason(const std::string& fileName) {
    const std::string::size_type slash = fileName.rfind('/');
    // "a.gif" gives ".", "/a.gif" gives "/" (cutting at the slash would leave an empty path),
    // "x/y/a.gif" gives "x/y".
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : fileName.substr(0, slash);
    const std::string named =
        folder == "." ? "Das aktuelle Verzeichnis" : "Das Verzeichnis „" + runtime::Printable(folder) + "“";
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0) return named + " gibt es nicht";
    // A folder deleted while the program works in it stays, without a name.
    if (S_ISDIR(info.st_mode) && info.st_nlink == 0) return named + " wurde gelöscht";
    return "In diesem Verzeichnis lassen sich keine Dateien anlegen";
}

std::string GifFileErrorText(const std::string& fileName, const std::string& reason) {
    // Compares the name as given, so a file called "-" can still be named as "./-".
    if (fileName == StandardOutputName)
        return "Die Standardausgabe konnte nicht geschrieben werden: " + reason;
    return "Die Datei „" + runtime::Printable(fileName) + "“ konnte nicht geschrieben werden: " + reason;
}

GifWriteError::GifWriteError(const std::string& fileName, int errorNumber)
    : GifWriteError(fileName, errorNumber, FailureReason(errorNumber, fileName)) {}

GifWriteError::GifWriteError(const std::string& fileName, int errorNumber, const std::string& reason)
    : std::runtime_error(GifFileErrorText(fileName, reason)), errorNumber_(errorNumber) {}
