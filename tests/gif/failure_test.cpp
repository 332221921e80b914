// GIF writer, file failures for real: a read-only file system, a folder
// without write permission, a full disk, the file-size limit, and names that
// cannot be created or replaced. Each must leave an earlier file of that name
// as it was, leave no temporary file behind, report the file and the reason
// in German, and not disturb the next file.
//
// Tests run as root in CI, where permission bits stop nothing. The situations
// that need privileges are therefore made in a forked child: a tmpfs mounted
// in a private mount namespace (made read-only, or small enough to fill), or
// a child that has dropped to the unprivileged user nobody.
#include "gif/Gif.h"
#include "support/FileBytes.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const Bytes Earlier{'e', 'a', 'r', 'l', 'i', 'e', 'r', ' ', 'G', 'I', 'F', 0, 1, 2};

void WriteAll(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Message(const std::string& name, const std::string& reason) {
    return "Die Datei „" + name + "“ konnte nicht geschrieben werden: " + reason;
}

// --- Pictures ---

Bytes NoisePixels;
int NoiseWidth = 1;

int NoisePixel(int x, int y) {
    return NoisePixels[static_cast<size_t>(y) * NoiseWidth + x];
}

// Noise compresses badly, so a large picture makes a file of about 1.4 MB.
void UseNoise(int width, int height) {
    std::mt19937 random(static_cast<unsigned>(width * 31 + height));
    NoiseWidth = width;
    NoisePixels.resize(static_cast<size_t>(width) * height);
    for (std::uint8_t& p : NoisePixels) p = static_cast<std::uint8_t>(random());
    for (int i = 0; i < 768; ++i) GifColorTable[i] = static_cast<unsigned char>(i * 7);
    GifPixelSource = NoisePixel;
}

void WriteNoise(const std::string& path) {
    WriteGifRect(path, 0, 0, NoiseWidth - 1, static_cast<int>(NoisePixels.size()) / NoiseWidth - 1);
}

// The small picture written after every failure; it must come out exactly as
// when it is written first.
const int SmallWidth = 40, SmallHeight = 30;

Bytes ReferenceSmall(const ScratchFolder& folder) {
    UseNoise(SmallWidth, SmallHeight);
    std::string path = folder.File("reference.gif");
    WriteNoise(path);
    Bytes bytes = ReadAll(path);
    fs::remove(path);
    return bytes;
}

// --- One failing write and what it left ---

struct Outcome {
    std::string skip;     // why the situation could not be made
    std::string message;  // what() of the GifWriteError; empty if none came
    int errorNumber = 0;
    std::vector<std::string> files;  // the folder's names afterwards
    bool earlierIntact = false;
};

// Writes a large noise picture to folder/name, over an earlier file if one is
// there, and then the small picture to afterPath.
Outcome Attempt(const std::string& folder, const std::string& name, const std::string& afterPath) {
    Outcome outcome;
    std::string path = folder + "/" + name;
    Bytes before = ReadAll(path);
    UseNoise(1280, 1024);
    try {
        WriteNoise(path);
    } catch (const GifWriteError& error) {
        outcome.message = error.what();
        outcome.errorNumber = error.ErrorNumber();
    }
    outcome.files = Listing(folder);
    outcome.earlierIntact = !before.empty() && ReadAll(path) == before;
    UseNoise(SmallWidth, SmallHeight);
    WriteNoise(afterPath);
    return outcome;
}

// Runs body in a forked child, which may change its privileges, limits and
// mounts freely, and brings its outcome back through a pipe.
Outcome InChild(const std::function<Outcome()>& body) {
    Outcome outcome;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        outcome.message = std::string("pipe: ") + std::strerror(errno);
        return outcome;
    }
    pid_t child = fork();
    if (child < 0) {
        outcome.message = std::string("fork: ") + std::strerror(errno);
        return outcome;
    }
    if (child == 0) {
        close(pipeEnds[0]);
        std::ostringstream text;
        try {
            Outcome o = body();
            text << o.skip << '\n' << o.message << '\n' << o.errorNumber << '\n' << o.earlierIntact << '\n';
            for (const std::string& f : o.files) text << f << '\n';
        } catch (const std::exception& e) {
            text << "\nunexpected exception: " << e.what() << "\n0\n0\n";
        }
        std::string all = text.str();
        for (size_t done = 0; done < all.size();) {
            ssize_t n = write(pipeEnds[1], all.data() + done, all.size() - done);
            if (n <= 0) _exit(2);
            done += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string all;
    char chunk[4096];
    ssize_t n;
    while ((n = read(pipeEnds[0], chunk, sizeof chunk)) > 0) all.append(chunk, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        outcome.message = "child process died, status " + std::to_string(status);
        return outcome;
    }
    std::istringstream lines(all);
    std::string number, intact, file;
    std::getline(lines, outcome.skip);
    std::getline(lines, outcome.message);
    std::getline(lines, number);
    std::getline(lines, intact);
    outcome.errorNumber = std::atoi(number.c_str());
    outcome.earlierIntact = intact == "1";
    while (std::getline(lines, file)) outcome.files.push_back(file);
    return outcome;
}

// --- Privileged situations, inside the child ---

bool WriteText(const char* path, const std::string& text) {
    int fd = open(path, O_WRONLY);
    if (fd < 0) return false;
    bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

// Mounts a tmpfs on folder, visible to this process only. As real root a new
// mount namespace is enough; otherwise a user namespace makes us its root.
std::string MountPrivateTmpfs(const std::string& folder, const char* options) {
    if (unshare(CLONE_NEWNS) != 0) {
        uid_t uid = getuid();
        gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("no private mount namespace: ") + std::strerror(errno);
        if (!WriteText("/proc/self/setgroups", "deny") ||
            !WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "cannot map the user namespace";
    }
    // Keep our mounts from propagating back into the parent's namespace.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("cannot make mounts private: ") + std::strerror(errno);
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options) != 0)
        return std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    return "";
}

// --- The tests ---

class GifFailure : public testing::Test {
protected:
    void SetUp() override { reference_ = ReferenceSmall(folder_); }

    // The common verdict: the named error, the earlier file untouched, no
    // temporary file left, and the next file correct.
    void ExpectCleanFailure(const Outcome& outcome, const std::string& path, int errorNumber,
                            const std::string& reason) {
        EXPECT_EQ(outcome.message, Message(path, reason));
        EXPECT_EQ(outcome.errorNumber, errorNumber);
        EXPECT_EQ(outcome.files, std::vector<std::string>{"bild.gif"});
        EXPECT_TRUE(outcome.earlierIntact);
        EXPECT_EQ(ReadAll(AfterPath()), reference_) << "the file after the failure is not right";
    }

    std::string AfterPath() const { return folder_.File("after.gif"); }

    ScratchFolder folder_;
    Bytes reference_;
};

TEST_F(GifFailure, ReadOnlyFileSystem) {
    std::string folder = folder_.SubFolder("readonly");
    std::string path = folder + "/bild.gif";
    Outcome outcome = InChild([&] {
        Outcome failed;
        failed.skip = MountPrivateTmpfs(folder, "size=256k");
        if (!failed.skip.empty()) return failed;
        WriteAll(path, Earlier);
        if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            failed.skip = std::string("cannot remount read-only: ") + std::strerror(errno);
            return failed;
        }
        return Attempt(folder, "bild.gif", AfterPath());
    });
    if (!outcome.skip.empty()) GTEST_SKIP() << outcome.skip;
    ExpectCleanFailure(outcome, path, EROFS, "Dateisystem ist nur lesbar");
}

TEST_F(GifFailure, FolderWithoutWritePermission) {
    std::string folder = folder_.SubFolder("locked");
    std::string path = folder + "/bild.gif";
    WriteAll(path, Earlier);
    chmod(folder.c_str(), 0555);
    folder_.SubFolder("open", 0777);
    std::string after = folder_.File("open/after.gif");
    Outcome outcome = InChild([&] {
        Outcome failed;
        // Root ignores permission bits; as nobody they hold.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
            failed.skip = std::string("cannot become nobody: ") + std::strerror(errno);
            return failed;
        }
        return Attempt(folder, "bild.gif", after);
    });
    if (!outcome.skip.empty()) GTEST_SKIP() << outcome.skip;
    EXPECT_EQ(outcome.message, Message(path, "Zugriff verweigert"));
    EXPECT_EQ(outcome.errorNumber, EACCES);
    EXPECT_EQ(outcome.files, std::vector<std::string>{"bild.gif"});
    EXPECT_TRUE(outcome.earlierIntact);
    EXPECT_EQ(ReadAll(after), reference_);
}

// 64 KiB of tmpfs hold the earlier file but not a 1.4 MB picture: the write
// fails midway, after the encoder and the buffer are well under way.
TEST_F(GifFailure, FullDisk) {
    std::string folder = folder_.SubFolder("full");
    std::string path = folder + "/bild.gif";
    Outcome outcome = InChild([&] {
        Outcome failed;
        failed.skip = MountPrivateTmpfs(folder, "size=64k");
        if (!failed.skip.empty()) return failed;
        WriteAll(path, Earlier);
        return Attempt(folder, "bild.gif", AfterPath());
    });
    if (!outcome.skip.empty()) GTEST_SKIP() << outcome.skip;
    ExpectCleanFailure(outcome, path, ENOSPC, "Kein Speicherplatz mehr auf dem Gerät");
}

// The limit falls inside the first buffer, so write(2) first writes short and
// then fails; SIGXFSZ is ignored so that the failure comes back as EFBIG.
TEST_F(GifFailure, FileSizeLimit) {
    std::string folder = folder_.SubFolder("limited");
    std::string path = folder + "/bild.gif";
    WriteAll(path, Earlier);
    Outcome outcome = InChild([&] {
        Outcome failed;
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{20000, 20000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            failed.skip = std::string("cannot limit the file size: ") + std::strerror(errno);
            return failed;
        }
        return Attempt(folder, "bild.gif", AfterPath());
    });
    ASSERT_EQ(outcome.skip, "");
    ExpectCleanFailure(outcome, path, EFBIG, "Datei zu groß");
}

// Names that cannot be created or replaced fail in this process; none of them
// may leave anything in its folder.
TEST_F(GifFailure, NamesThatCannotBeWritten) {
    folder_.SubFolder("work");
    fs::create_directory(folder_.File("work/empty.gif"));
    fs::create_directories(folder_.File("work/full.gif/inside"));
    WriteAll(folder_.File("work/plain"), Earlier);
    std::string longFolder = folder_.File("work");
    while (longFolder.size() < PATH_MAX) longFolder += "/x";

    const struct {
        const char* what;
        std::string path;
        int errorNumber;
        std::string reason;
    } cases[] = {
        {"existing empty folder", folder_.File("work/empty.gif"), EISDIR, "Ist ein Verzeichnis"},
        {"existing folder with contents", folder_.File("work/full.gif"), EISDIR, "Ist ein Verzeichnis"},
        {"missing folder", folder_.File("work/nowhere/bild.gif"), ENOENT,
         "Das Verzeichnis „" + folder_.File("work/nowhere") + "“ gibt es nicht"},
        {"file used as folder", folder_.File("work/plain/bild.gif"), ENOTDIR,
         "Ein Teil des Pfades ist kein Verzeichnis"},
        {"name too long", folder_.File("work/" + std::string(300, 'n') + ".gif"), ENAMETOOLONG,
         "Dateiname zu lang"},
        {"path too long", longFolder + "/bild.gif", ENAMETOOLONG, "Dateiname zu lang"},
    };
    const std::vector<std::string> before = Listing(folder_.File("work"));
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        UseNoise(300, 200);
        int errorNumber = -1;
        try {
            WriteNoise(t.path);
            ADD_FAILURE() << "no error";
        } catch (const GifWriteError& error) {
            errorNumber = error.ErrorNumber();
            EXPECT_EQ(error.what(), Message(t.path, t.reason));
        }
        EXPECT_EQ(errorNumber, t.errorNumber);
        EXPECT_EQ(Listing(folder_.File("work")), before);
        EXPECT_TRUE(fs::is_empty(folder_.File("work/empty.gif")));
        EXPECT_TRUE(fs::is_directory(folder_.File("work/full.gif/inside")));
        EXPECT_EQ(ReadAll(folder_.File("work/plain")), Earlier);

        UseNoise(SmallWidth, SmallHeight);
        WriteNoise(AfterPath());
        EXPECT_EQ(ReadAll(AfterPath()), reference_);
    }
}

int Thrown(int, int y) {
    if (y == 500) throw std::runtime_error("pixel source gave up");
    return 1;
}

TEST_F(GifFailure, ExceptionFromThePixelSourceLeavesNothingBehind) {
    std::string folder = folder_.SubFolder("work");
    std::string path = folder + "/bild.gif";
    WriteAll(path, Earlier);
    GifPixelSource = Thrown;
    EXPECT_THROW(WriteGifRect(path, 0, 0, 1279, 1023), std::runtime_error);
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"bild.gif"});
    EXPECT_EQ(ReadAll(path), Earlier);
    UseNoise(SmallWidth, SmallHeight);
    WriteNoise(AfterPath());
    EXPECT_EQ(ReadAll(AfterPath()), reference_);
}

// --- Short writes and interruptions ---

// A regular file hardly ever takes less than asked, or is interrupted, so the
// test binary is linked with -Wl,--wrap=write and, while Unsteady is set,
// every third call fails with EINTR and the others take at most ~1000 bytes.
bool Unsteady = false;
int UnsteadyCalls = 0;

extern "C" ssize_t __real_write(int fd, const void* buffer, size_t count);

extern "C" ssize_t __wrap_write(int fd, const void* buffer, size_t count) {
    if (!Unsteady) return __real_write(fd, buffer, count);
    if (++UnsteadyCalls % 3 == 1) {
        errno = EINTR;
        return -1;
    }
    return __real_write(fd, buffer, std::min<size_t>(count, 1000 + UnsteadyCalls % 7));
}

TEST_F(GifFailure, ShortAndInterruptedWritesLoseNothing) {
    UseNoise(1280, 1024);
    std::string steady = folder_.File("steady.gif");
    WriteNoise(steady);
    std::string path = folder_.File("unsteady.gif");
    struct Steadied {
        ~Steadied() { Unsteady = false; }  // also when the write throws
    } steadied;
    Unsteady = true;
    UnsteadyCalls = 0;
    EXPECT_NO_THROW(WriteNoise(path));
    Unsteady = false;
    EXPECT_GT(UnsteadyCalls, 1000);
    EXPECT_EQ(ReadAll(path), ReadAll(steady));
}

// --- Success: replacement and permissions ---

TEST_F(GifFailure, CompleteFileReplacesTheEarlierOne) {
    std::string folder = folder_.SubFolder("work");
    std::string path = folder + "/bild.gif";
    const mode_t masks[] = {022, 077, 0};
    for (mode_t mask : masks) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        mode_t old = umask(mask);
        UseNoise(SmallWidth, SmallHeight);
        // A new file takes the mode from the mask, a replaced one keeps its own.
        fs::remove(path);
        WriteNoise(path);
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask);
        WriteAll(path, Earlier);
        chmod(path.c_str(), 0600);
        WriteNoise(path);
        umask(old);
        EXPECT_EQ(ReadAll(path), reference_);
        EXPECT_EQ(Listing(folder), std::vector<std::string>{"bild.gif"});
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600);
    }
}

// A name without a folder goes into the current folder, temporary file too.
TEST_F(GifFailure, NameWithoutFolderUsesTheCurrentFolder) {
    std::string folder = folder_.SubFolder("here");
    std::string previous = fs::current_path().string();
    fs::current_path(folder);
    UseNoise(SmallWidth, SmallHeight);
    WriteNoise("bild.gif");
    fs::current_path(previous);
    EXPECT_EQ(ReadAll(folder + "/bild.gif"), reference_);
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"bild.gif"});
}

// The reasons that have no real failure above, and the fallback for the rest.
TEST(GifWriteErrorText, GermanReasons) {
    const struct {
        int errorNumber;
        std::string reason;
    } cases[] = {
        {EACCES, "Zugriff verweigert"},
        {EPERM, "Zugriff verweigert"},
        {ENOSPC, "Kein Speicherplatz mehr auf dem Gerät"},
        {EDQUOT, "Speicherkontingent überschritten"},
        {EXDEV, "Liegt auf einem anderen Laufwerk"},
        {EBUSY, "Wird gerade benutzt (zum Beispiel als eingehängtes Laufwerk)"},
        {ENOTEMPTY, "Das Verzeichnis ist nicht leer"},
    };
    for (const auto& t : cases) {
        GifWriteError error("Bild 3.gif", t.errorNumber);
        EXPECT_EQ(error.what(), Message("Bild 3.gif", t.reason));
        EXPECT_EQ(error.ErrorNumber(), t.errorNumber);
    }
}

}  // namespace
