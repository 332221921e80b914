// Snapshot files against what the user set up around them: files the user
// protected, names a drive refuses, and the end signals of a session
// arriving while snapshots are written.
//
// The tests run as root, whom permission bits do not stop; what an ordinary
// user meets is tried in a forked child that has become the user nobody.
#include "backends/headless/Headless.h"
#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/Setup.h"
#include "demo/Tick.h"
#include "gif/Gif.h"
#include "runtime/Program.h"
#include "runtime/Signals.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<char>;

Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The message as the user reads it, in UTF-8.
std::string Message(const std::string& name, const std::string& reason) {
    return "Die Datei „" + name + "“ konnte nicht geschrieben werden: " + reason;
}

// A folder of its own per test, open to every user and without the sticky
// bit, so that anyone may rename over anything in it.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "snapshot_files_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        chmod(path_.c_str(), 0777);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string Path(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

int Stripes(int x, int y) {
    return (x / 7 + y / 5) % 16;
}

// A small picture in the folder; its bytes never depend on the run.
void WritePicture(const std::string& path) {
    for (int i = 0; i < 768; ++i) GifColorTable[i] = static_cast<unsigned char>(i * 5);
    GifPixelSource = Stripes;
    WriteGifRect(path, 0, 0, 63, 47);
}

// Writes the picture to path, as the user nobody when we are root, in a
// forked child; returns the message of the failure, or "" if it was written.
std::string WriteAsOrdinaryUser(const std::string& path) {
    int ends[2];
    if (pipe(ends) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        std::string result;
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
            result = "cannot become nobody";
        } else {
            try {
                WritePicture(path);
            } catch (const std::exception& e) {
                result = e.what();
            }
        }
        [[maybe_unused]] ssize_t n = write(ends[1], result.data(), result.size());
        _exit(0);
    }
    close(ends[1]);
    std::string result;
    char chunk[512];
    for (ssize_t n; (n = read(ends[0], chunk, sizeof chunk)) > 0;) result.append(chunk, static_cast<size_t>(n));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return "the child died";
    return result;
}

uid_t OrdinaryUser() {
    return geteuid() == 0 ? 65534 : geteuid();
}

// --- Files the user protected ---

// Renaming over a file needs only the folder's permission; a snapshot must
// still not replace what writing in place could not have changed, and a file
// it does replace keeps its permission bits.
TEST(ProtectedFiles, ReplacedOnlyWhereWritingInPlaceWouldWork) {
    constexpr uid_t Self = 0, Other = 4242;  // Self: the writer itself
    const struct {
        const char* what;
        bool asRoot;  // written by root (who may write any file in place) or by an ordinary user
        uid_t owner;
        mode_t mode;
        bool replaced;
    } cases[] = {
        {"own file made read-only", false, Self, 0400, false},
        {"own file, nothing allowed", false, Self, 0000, false},
        {"another user's file", false, Other, 0644, false},
        {"another user's file, group-writable only", false, Other, 0664, false},
        {"own private file", false, Self, 0600, true},
        {"own file, open to all", false, Self, 0666, true},
        {"another user's file, writable by all", false, Other, 0646, true},
        {"read-only file, written by root", true, Self, 0444, true},
        {"another user's read-only file, written by root", true, Other, 0400, true},
    };
    Folder folder;
    const std::string path = folder.Path("bild.gif");
    WritePicture(path);
    const Bytes picture = ReadAll(path);
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        if (t.asRoot && geteuid() != 0) continue;
        const uid_t owner = t.owner == Other ? Other : t.asRoot ? 0 : OrdinaryUser();
        if (owner != geteuid() && geteuid() != 0) continue;  // only root can give a file away
        fs::remove(path);
        WriteAll(path, "earlier");
        ASSERT_EQ(chown(path.c_str(), owner, owner), 0);
        ASSERT_EQ(chmod(path.c_str(), t.mode), 0);

        const std::string message = t.asRoot ? [&] {
            try {
                WritePicture(path);
            } catch (const std::exception& e) {
                return std::string(e.what());
            }
            return std::string();
        }()
                                             : WriteAsOrdinaryUser(path);

        struct stat after {};
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & 07777, t.mode) << "the file's permission bits";
        EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"bild.gif"}) << "no temporary file left";
        if (t.replaced) {
            EXPECT_EQ(message, "");
            EXPECT_EQ(ReadAll(path), picture);
        } else {
            EXPECT_EQ(message, Message(path, "Zugriff verweigert"));
            EXPECT_EQ(ReadAll(path), Bytes({'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
            EXPECT_EQ(after.st_uid, owner);
        }
    }
}

// --- Names a drive refuses ---

// A FAT drive refuses names with ":" and a few other characters: the kernel
// answers EINVAL, FAT through FUSE answers EPERM, both when such a file is
// made and when one is renamed to such a name. The test binary wraps
// rename(2) (-Wl,--wrap=rename) to play that drive inside FatFolder, with
// FatAnswer as its answer; elsewhere rename is the real one.
std::string FatFolder;
int FatAnswer = EINVAL;

extern "C" int __real_rename(const char* from, const char* to);

extern "C" int __wrap_rename(const char* from, const char* to) {
    const std::string target = fs::absolute(to).string();
    if (!FatFolder.empty() && target.rfind(FatFolder + "/", 0) == 0) {
        const std::string name = fs::path(target).filename().string();
        if (name.find_first_of("\"*:<>?\\|") != std::string::npos ||
            std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
            errno = FatAnswer;
            return -1;
        }
    }
    return __real_rename(from, to);
}

class FatDrive : public testing::Test {
protected:
    void SetUp() override {
        FatFolder = fs::canonical(folder_.Path()).string();
        FatAnswer = EINVAL;
        previous_ = fs::current_path();
        fs::current_path(FatFolder);
    }
    void TearDown() override {
        fs::current_path(previous_);
        FatFolder.clear();
    }
    Folder folder_;
    fs::path previous_;
};

// The 11th snapshot name is "<program>:.gif": the drive refuses it. The
// message says which name and why; the number stays, so every later "s"
// tries the same name and says so again.
TEST_F(FatDrive, TheRefusedNameIsNamedAndTheNumberStays) {
    static char program[] = "planetenschleifen", word[] = "MarsBerechnung";
    static char* arguments[] = {program, word, nullptr};
    runtime::SetArguments(2, arguments);
    StartConsole();
    CreateConsole(320, 240);
    InitConsole("Courier", 10, 0);
    const std::string refused = ProgramName + ":.gif";
    const std::string expected = Message(refused, "Dieses Laufwerk erlaubt das Zeichen „:“ in Dateinamen nicht");
    std::vector<std::string> written;
    for (char c = '0'; c <= '9'; ++c) written.push_back(ProgramName + c + ".gif");
    std::sort(written.begin(), written.end());

    for (int answer : {EINVAL, EPERM, EACCES}) {
        SCOPED_TRACE("the drive answers " + std::string(std::strerror(answer)));
        FatAnswer = answer;
        for (const std::string& name : written) fs::remove(name);
        SetupProcedure = RunSetup;
        TickProcedure = Tick;
        SetupDone = false;
        Tick();  // the set-up, from the preset word
        ASSERT_TRUE(SetupDone);
        StepDelay = 1;

        std::vector<std::string> messages;
        for (int press = 0; press < 13; ++press) {
            KeyBuffer = "s";
            try {
                Tick();
            } catch (const GifWriteError& error) {
                EXPECT_EQ(error.ErrorNumber(), EINVAL);
                messages.push_back(error.what());
            }
        }
        EXPECT_EQ(messages, std::vector<std::string>(3, expected));
        EXPECT_EQ(SnapshotNumber, 10);
        EXPECT_EQ(Listing(FatFolder), written);
    }
    DestroyConsole();
    ShutDownConsole();
}

// Where the folder itself refuses, or a file stands in the way, the drive's
// EPERM stays what it is.
TEST_F(FatDrive, APermissionRefusalStaysOne) {
    FatAnswer = EPERM;
    WriteAll("bild:.gif", "earlier");  // rename onto it: refused, though not for the name
    std::string message;
    try {
        WritePicture("bild:.gif");
    } catch (const GifWriteError& error) {
        message = error.what();
    }
    EXPECT_EQ(message, Message("bild:.gif", "Zugriff verweigert"));
    EXPECT_EQ(Listing(FatFolder), std::vector<std::string>{"bild:.gif"});
    EXPECT_EQ(ReadAll("bild:.gif"), Bytes({'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
}

// Every text a failed snapshot can show is German and names the file.
TEST_F(FatDrive, ReasonsReadGerman) {
    const std::string name = "bild?.gif";
    const struct {
        const char* what;
        std::function<void()> write;
        std::string message;
    } cases[] = {
        {"a character the drive refuses", [&] { WritePicture(name); },
         Message(name, "Dieses Laufwerk erlaubt das Zeichen „?“ in Dateinamen nicht")},
        // The name is quoted with the control character shown, not rung.
        {"a control character", [] { WritePicture("bild\x07.gif"); },
         Message("bild\\x07.gif", "Dieses Laufwerk erlaubt das Steuerzeichen Nr. 7 in Dateinamen nicht")},
        {"a name refused for its encoding", [] { throw GifWriteError("bild.gif", EILSEQ); },
         Message("bild.gif", "Dieses Laufwerk erlaubt diesen Dateinamen nicht")},
        {"a picture without pixels", [] { WriteGifRect("leer.gif", 10, 0, 9, 0); },
         Message("leer.gif", "Das Bild hat keine Bildpunkte")},
        {"a drive pulled out while writing", [] { throw GifWriteError("bild.gif", EIO); },
         Message("bild.gif", "Ein-/Ausgabefehler (wurde das Laufwerk entfernt?)")},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        std::string message;
        try {
            t.write();
        } catch (const std::exception& e) {
            message = e.what();
        }
        EXPECT_EQ(message, t.message);
        EXPECT_TRUE(Listing(FatFolder).empty()) << "no file and no temporary file";
    }
}

// --- End signals while snapshots are written ---

// A child runs the program loop without a window, writing one snapshot per
// tick, and is sent an end signal at a random moment: it must end with exit
// code 0, as every other end, and leave no temporary file; the file stays a
// whole picture.
TEST(EndSignals, EndTheProgramInOrderDuringSnapshots) {
    constexpr int Rounds = 60;
    const int signals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
    Folder folder;
    const std::string path = folder.Path("bild.gif");
    for (int i = 0; i < 768; ++i) GifColorTable[i] = static_cast<unsigned char>(i * 5);
    GifPixelSource = Stripes;
    WriteGifRect(path, 0, 0, 1279, 1023);
    const Bytes picture = ReadAll(path);
    static std::string Target;
    Target = path;

    std::mt19937 random(12345);
    for (int round = 0; round < Rounds; ++round) {
        const int signal = signals[round % std::size(signals)];
        SCOPED_TRACE("round " + std::to_string(round) + ", signal " + std::to_string(signal));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            static int Ready;
            Ready = ready[1];
            runtime::CatchEndSignals();
            backends::headless::SetHeadlessScreen(1280, 1024);
            console::InstallBackend(backends::headless::Windowless());
            _exit(console::RunWindow([] {
                TickProcedure = [] {
                    WriteGifRect(Target, 0, 0, 1279, 1023);
                    if (Ready >= 0) {  // the first snapshot is done: from now on any moment
                        close(Ready);
                        Ready = -1;
                    }
                };
            }));
        }
        close(ready[1]);
        char byte;
        [[maybe_unused]] ssize_t n = read(ready[0], &byte, 1);
        close(ready[0]);
        usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
        kill(child, signal);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"bild.gif"}) << "no temporary file left";
        EXPECT_EQ(ReadAll(path), picture);
        if (HasFailure()) break;
    }
}

}  // namespace
