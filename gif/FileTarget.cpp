#include "gif/FileTarget.h"

#include "runtime/Signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

constexpr int MaxLinks = 40;        // as the kernel follows them
constexpr long ProcMagic = 0x9fa0;  // PROC_SUPER_MAGIC, the type of /proc
constexpr int ReaderWaitMs = 20;

// Whether the link at path lives in /proc: there a link is one of a
// process's descriptors, whatever its text says.
bool IsProcLink(const std::string& path) {
    const int fd = open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct statfs fs {};
    const bool proc = fstatfs(fd, &fs) == 0 && fs.f_type == ProcMagic;
    close(fd);
    return proc;
}

// Whether the link at path in /proc is one of this process's descriptors
// (its folder is /proc/self/fd, under whichever name), and which.
bool OwnDescriptor(const std::string& path, int& descriptor) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return false;
    const std::string number = path.substr(slash + 1);
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
        return false;
    struct stat folder {};
    struct stat own {};
    if (stat(slash == 0 ? "/" : path.substr(0, slash).c_str(), &folder) != 0 ||
        stat("/proc/self/fd", &own) != 0 || folder.st_dev != own.st_dev || folder.st_ino != own.st_ino)
        return false;
    descriptor = std::stoi(number);
    return true;
}

// The text of the link at path, as a path of its own (relative to the link's folder).
int FollowLink(std::string& path) {
    char text[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), text, sizeof text);
    if (n < 0) return errno;
    if (n == sizeof text) return ENAMETOOLONG;
    std::string next(text, std::size_t(n));
    const std::string::size_type slash = path.rfind('/');
    if (next[0] != '/' && slash != std::string::npos) next = path.substr(0, slash + 1) + next;
    path = next;
    return 0;
}

}  // namespace

int ResolveFileTarget(const std::string& fileName, FileTarget& target) {
    target = FileTarget{};
    if (fileName == "-") {
        target.kind = FileTarget::Descriptor;
        target.descriptor = STDOUT_FILENO;
        return 0;
    }
    std::string path = fileName;
    for (int links = 0;; ++links) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) return errno;
            target.kind = FileTarget::Replace;  // nothing there yet: a new file
            target.path = path;
            return 0;
        }
        if (S_ISLNK(info.st_mode)) {
            // The kernel's own walk first, so that its rules for links hold
            // here as well (no link of another user in /tmp is followed).
            struct stat reached {};
            if (links == 0 && stat(fileName.c_str(), &reached) != 0 && errno != ENOENT) return errno;
            if (links == MaxLinks) return ELOOP;
            if (IsProcLink(path)) {
                if (OwnDescriptor(path, target.descriptor)) {
                    target.kind = FileTarget::Descriptor;
                    return 0;
                }
                if (stat(path.c_str(), &reached) != 0) return errno;
                target.kind = S_ISBLK(reached.st_mode) ? FileTarget::Drive : FileTarget::Stream;
                target.path = path;
                target.append = S_ISREG(reached.st_mode);
                return 0;
            }
            if (const int error = FollowLink(path)) return error;
            continue;
        }
        target.path = path;
        target.kind = S_ISREG(info.st_mode)   ? FileTarget::Replace
                      : S_ISBLK(info.st_mode) ? FileTarget::Drive
                                              : FileTarget::Stream;
        return 0;
    }
}

int OpenStreamTarget(const FileTarget& target, bool& regular) {
    regular = false;
    struct stat info {};
    if (stat(target.path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (target.path.size() >= sizeof address.sun_path) {
            errno = ENAMETOOLONG;
            return -1;
        }
        std::memcpy(address.sun_path, target.path.c_str(), target.path.size() + 1);
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            fcntl(fd, F_SETFL, O_NONBLOCK) != 0) {
            const int error = errno;
            close(fd);
            errno = error;
            return -1;
        }
        return fd;
    }
    const int flags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | (target.append ? O_APPEND : 0);
    for (;;) {
        const int fd = open(target.path.c_str(), flags);
        if (fd >= 0) {
            if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && !target.append) regular = true;
            return fd;
        }
        // A pipe nobody reads yet: its reader may still come, as for the
        // shell's "cat > pipe"; an end signal stops the wait.
        const bool waitForReader =
            errno == ENXIO && stat(target.path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
        if (errno != EINTR && !waitForReader) return -1;
        if (runtime::EndSignalCame()) {
            errno = EINTR;
            return -1;
        }
        if (waitForReader) runtime::SleepUnlessEndSignal(std::chrono::milliseconds(ReaderWaitMs));
    }
}
