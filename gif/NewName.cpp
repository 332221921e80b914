#include "gif/NewName.h"

#include "gif/FileErrors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// A name the drive refused: FAT answers EINVAL, a drive that cannot hold
// the name's encoding EILSEQ, and FAT through FUSE EPERM or EACCES for a
// character it does not allow (the folder itself took the temporary file).
bool Refusal(int errorNumber, const std::string& name) {
    return errorNumber == EINVAL || errorNumber == EILSEQ ||
           ((errorNumber == EPERM || errorNumber == EACCES) && RefusedCharacter(name) != 0);
}

}  // namespace

NewNameResult PlaceUnderNewName(const char* temporary, const std::string& name, NewNameWays& ways) {
#if defined(__GLIBC__)
    if (ways.renameNoReplace) {
        if (renameat2(AT_FDCWD, temporary, AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0)
            return NewNameResult::Placed;
        const int error = errno;
        if (error == EEXIST) return NewNameResult::Taken;
        // EINVAL is also a file system without the flag (FUSE without
        // rename2): for a name without a character that drives refuse, it
        // can only be that.
        if (error == EINVAL && RefusedCharacter(name) == 0)
            ways.renameNoReplace = false;
        else if (error == ENOSYS || error == EOPNOTSUPP)
            ways.renameNoReplace = false;
        else if (Refusal(error, name))
            return NewNameResult::Refused;
        else
            return NewNameResult::Failed;
    }
#else
    ways.renameNoReplace = false;
#endif
    if (ways.hardLink) {
        if (link(temporary, name.c_str()) == 0) {
            unlink(temporary);
            return NewNameResult::Placed;
        }
        const int error = errno;
        if (error == EEXIST) return NewNameResult::Taken;
        // No hard links on this drive (FAT, the browser's memory).
        if (error == EPERM || error == EMLINK || error == ENOSYS || error == EOPNOTSUPP)
            ways.hardLink = false;
        else if (Refusal(error, name))
            return NewNameResult::Refused;
        else
            return NewNameResult::Failed;
    }
    const int claim = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (claim < 0) {
        if (errno == EEXIST) return NewNameResult::Taken;
        return Refusal(errno, name) ? NewNameResult::Refused : NewNameResult::Failed;
    }
    close(claim);
    if (std::rename(temporary, name.c_str()) == 0) return NewNameResult::Placed;
    const int error = errno;
    unlink(name.c_str());
    errno = error;
    return NewNameResult::Failed;
}
