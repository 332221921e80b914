/*
 * Makes and removes a test's temporary folder, and switches the current folder for a while. Both
 * destructors ignore errors, since throwing there would end the program.
 */
#include "support/ScratchFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

ScratchFolder::ScratchFolder() {
    // mkdtemp replaces the six X in place, so the string holds the real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "planeten_test_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    // mkdtemp gives access to the owner alone.
    chmod(path_.c_str(), 0755);
}

ScratchFolder::~ScratchFolder() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    // A test may have locked folders in it; open them again to remove them.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    // The iterator enters a folder only on the increment, after the body has opened it.
    for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored))
        if (it->is_directory(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

std::string ScratchFolder::SubFolder(const std::string& name, unsigned mode) const {
    const std::string folder = File(name);
    mkdir(folder.c_str(), mode);
    // mkdir's mode is cut by the umask: 0777 under 022 would become 0755.
    chmod(folder.c_str(), mode);
    return folder;
}

std::size_t ScratchFolder::FileCount() const {
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) n += entry.is_regular_file();
    return n;
}

WorkingFolder::WorkingFolder(const std::filesystem::path& folder)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

WorkingFolder::~WorkingFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}
