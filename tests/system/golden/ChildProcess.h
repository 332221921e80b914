// Work in a process of its own: each golden run starts from the state a
// fresh program has, whatever ran before it.
#pragma once

#include <functional>
#include <string>

// Runs work in a forked child and returns what the child wrote to the
// descriptor it is handed. Throws when the child fails; its messages go to
// standard error. Call before this process has started Qt.
std::string InChildProcess(const std::function<void(int out)>& work);

// Writes all of text to the descriptor; throws on failure.
void WriteAll(int fd, const std::string& text);
