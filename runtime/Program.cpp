/*
 * Keeps its own copy of the command line, which the parameter queries and the path lookup's
 * fallback read, so SetArguments has to run first.
 */
#include "runtime/Program.h"

#include <unistd.h>

#include <vector>

namespace runtime {

namespace {

std::vector<std::string> Arguments;

}  // namespace

void SetArguments(int argc, char** argv) {
    Arguments.assign(argv, argv + argc);
}

int ParamCount() {
    return Arguments.empty() ? 0 : int(Arguments.size()) - 1;
}

std::string ParamStr(int i) {
    if (i < 0 || std::size_t(i) >= Arguments.size()) return std::string();
    return Arguments[std::size_t(i)];
}

std::string ExecutablePath() {
    std::vector<char> buf(4096);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return Arguments.empty() ? std::string() : Arguments[0];
        // readlink truncates silently, so a completely filled buffer counts as too small and is
        // doubled.
        if (std::size_t(n) < buf.size()) return std::string(buf.data(), std::size_t(n));
        buf.resize(buf.size() * 2);
    }
}

}  // namespace runtime
