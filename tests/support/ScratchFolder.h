// A folder of its own for a test, open to every user (so that a child
// running as nobody can reach into it), removed with everything in it
// afterwards, whatever permissions a test left; WorkingFolder makes it the
// current folder for a while (snapshots are written there).
#pragma once

#include <filesystem>
#include <string>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // Makes a folder in it with exactly these permissions; gives its path.
    std::string SubFolder(const std::string& name, unsigned mode = 0755) const;
    // How many plain files it holds, hidden ones included.
    std::size_t FileCount() const;

private:
    std::filesystem::path path_;
};

class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path previous_;
};
