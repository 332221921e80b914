// A command line for the duration of a test: the test binaries themselves
// run without one. args[0] stands for the program's own path.
#pragma once

#include "runtime/Program.h"

#include <string>
#include <vector>

class FakeArguments {
public:
    explicit FakeArguments(std::vector<std::string> args) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        runtime::SetArguments(int(argv.size()), argv.data());
    }
    ~FakeArguments() { runtime::SetArguments(0, nullptr); }
    FakeArguments(const FakeArguments&) = delete;
    FakeArguments& operator=(const FakeArguments&) = delete;
};
