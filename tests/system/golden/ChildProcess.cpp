/*
 * Carries bytes from a forked child to its parent through a pipe. An exception in the child
 * becomes exit status 1. The parent reads to the end before it waits, since a child blocked on a
 * full pipe would never exit.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // One write may take only part of the text, so each pass resumes at done.
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("cannot write to the parent process");
        done += std::size_t(n);
    }
}

std::string InChildProcess(const std::function<void(int out)>& work) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe");
    // Text still buffered here would be copied into the child and come out twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("no child process");
    if (pid == 0) {
        close(fds[0]);
        int status = 0;
        try {
            work(fds[1]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "frame_dump: %s\n", e.what());
            status = 1;
        } catch (...) {
            std::fprintf(stderr, "frame_dump: the program ended during a run\n");
            status = 1;
        }
        close(fds[1]);
        std::fflush(nullptr);
        // Leaves without the parent's exit handlers and static destructors.
        _exit(status);
    }
    // While this copy stays open, the read loop below never meets end of file.
    close(fds[1]);
    std::string out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buffer, std::size_t(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal counts as failure too, and the collected output is dropped.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("a child process failed");
    return out;
}
