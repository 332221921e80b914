/*
 * Decides whether output names collide, with each other or with standard output, by comparing
 * device and inode rather than spelling. Names that do not exist yet have no inode, so their
 * folders are compared instead, together with the last part of the name.
 */
#include "export/Targets.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a name leads to, following links; false if it leads nowhere yet.
bool Identity(const std::string& name, struct stat& info) {
    return name == "-" ? fstat(STDOUT_FILENO, &info) == 0 : stat(name.c_str(), &info) == 0;
}

// An inode number is unique only within its device, so both must match.
bool SameNode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A name where nothing is yet: its folder and its last part.
bool FolderAndLast(const std::string& name, struct stat& folder, std::string& last) {
    const std::string::size_type slash = name.rfind('/');
    last = name.substr(slash == std::string::npos ? 0 : slash + 1);
    // "a/b.csv" gives folder "a", "b.csv" the current folder, and "/b.csv" the root, whose slash
    // must stay.
    const std::string path = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    return stat(path.c_str(), &folder) == 0;
}

}  // namespace

bool SameTarget(const std::string& first, const std::string& second) {
    if (first == second) return true;
    // The names differ here, so exactly one is "-" and the other is the one to test.
    if (first == "-" || second == "-") return ReachesStandardOutput(first == "-" ? second : first);
    struct stat a {};
    struct stat b {};
    const bool haveFirst = Identity(first, a), haveSecond = Identity(second, b);
    if (haveFirst && haveSecond) return SameNode(a, b) && !S_ISCHR(a.st_mode);
    // A file that exists and a name that leads nowhere yet cannot be one file.
    if (haveFirst || haveSecond) return false;
    std::string lastFirst, lastSecond;
    // This catches "b.csv" and "./b.csv" before either exists.
    return FolderAndLast(first, a, lastFirst) && FolderAndLast(second, b, lastSecond) && SameNode(a, b) &&
           lastFirst == lastSecond;
}

bool ReachesStandardOutput(const std::string& name) {
    if (name == "-") return true;
    struct stat target {};
    struct stat out {};
    return Identity(name, target) && fstat(STDOUT_FILENO, &out) == 0 && SameNode(target, out);
}

std::string OneFileTwice(const std::vector<OutputFile>& files) {
    // Each pair is compared once, and the message names the options in list order.
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t k = i + 1; k < files.size(); ++k)
            if (SameTarget(files[i].name, files[k].name))
                return files[i].option + " und " + files[k].option + " nennen dieselbe Datei („" +
                       files[i].name + "“); jede braucht eine eigene.";
    return "";
}

bool AnyToStandardOutput(const std::vector<OutputFile>& files) {
    for (const OutputFile& file : files)
        if (ReachesStandardOutput(file.name)) return true;
    return false;
}
