#include "runtime/StandardStreams.h"

#include "runtime/Messages.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace runtime {

void OpenMissingStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lower descriptors are taken by now, so open gives this one.
        // Without /dev/null (a bare chroot) the root folder holds the place:
        // reading and writing it fail, which is as good as nothing there.
        if (open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) < 0) open("/", O_RDONLY | O_DIRECTORY);
    }
}

bool PrintToStandardOutput(std::string_view text, const std::string& program) {
    while (!text.empty()) {
        const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
        if (written > 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno == EAGAIN) {  // a descriptor someone else made non-blocking
            pollfd out{STDOUT_FILENO, POLLOUT, 0};
            poll(&out, 1, -1);
            continue;
        }
        const int errorNumber = written < 0 ? errno : EIO;
        std::fprintf(stderr, "%s: Die Standardausgabe konnte nicht geschrieben werden: %s\n", program.c_str(),
                     ErrorReason(errorNumber).c_str());
        return false;
    }
    return true;
}

}  // namespace runtime
