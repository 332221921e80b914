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
#include "runtime/Messages.h"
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
#include <cstdarg>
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

// --- A played file system ---

// The test binary wraps the calls that make and name files (-Wl,--wrap=...)
// to play, inside PlayedFolder only, what a real drive or another program
// would do there; elsewhere they are the real ones.
//
// A FAT drive refuses names with ":" and a few other characters: the kernel
// answers EINVAL, FAT through FUSE EPERM, both when such a file is made and
// when one is renamed to such a name. Through FUSE (fusefat) it has neither
// hard links (EPERM) nor rename without replacing (EINVAL). PlayFat plays
// that drive, with FatAnswer as its answer to a name.
//
// Intruder plays another program: right before the call that would give a
// file a snapshot's name, it puts a file of its own under that name.
std::string PlayedFolder;
bool PlayFat = false;
int FatAnswer = EINVAL;
bool Intruder = false;
std::vector<std::string> Intruded;

// The name's last part if path lies in PlayedFolder, else "".
std::string PlayedName(const char* path) {
    if (PlayedFolder.empty()) return "";
    const fs::path target = fs::absolute(path);
    if (target.parent_path().string() != PlayedFolder) return "";
    return target.filename().string();
}

bool FatRefuses(const std::string& name) {
    return PlayFat && (name.find_first_of("\"*:<>?\\|") != std::string::npos ||
                       std::any_of(name.begin(), name.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
}

extern "C" int __real_open(const char* path, int flags, ...);
extern "C" int __real_rename(const char* from, const char* to);
extern "C" int __real_renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                                unsigned flags);
extern "C" int __real_link(const char* from, const char* to);

// Before a file is put under name: the other program's file is there first.
void Intrude(const std::string& name, const char* path) {
    if (!Intruder || name.empty() || name.rfind(".gif-", 0) == 0) return;
    Intruder = false;
    const int fd = __real_open(path, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return;
    [[maybe_unused]] ssize_t n = write(fd, "fremd", 5);
    close(fd);
    Intruded.push_back(name);
}

extern "C" int __wrap_open(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = (flags & O_CREAT) != 0 ? static_cast<mode_t>(va_arg(rest, int)) : 0;
    va_end(rest);
    const std::string name = PlayedName(path);
    if ((flags & O_CREAT) != 0) {
        if (FatRefuses(name)) {
            errno = FatAnswer;
            return -1;
        }
        Intrude(name, path);
    }
    return __real_open(path, flags, mode);
}

extern "C" int __wrap_rename(const char* from, const char* to) {
    const std::string name = PlayedName(to);
    if (FatRefuses(name)) {
        errno = FatAnswer;
        return -1;
    }
    Intrude(name, to);
    return __real_rename(from, to);
}

extern "C" int __wrap_renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                                unsigned flags) {
    const std::string name = PlayedName(to);
    if (PlayFat && !name.empty() && flags != 0) {
        errno = EINVAL;
        return -1;
    }
    Intrude(name, to);
    return __real_renameat2(fromFolder, from, toFolder, to, flags);
}

extern "C" int __wrap_link(const char* from, const char* to) {
    const std::string name = PlayedName(to);
    if (PlayFat && !name.empty()) {
        errno = EPERM;
        return -1;
    }
    Intrude(name, to);
    return __real_link(from, to);
}

// A folder of its own, the current folder while the test runs, with the
// file system played in it.
class PlayedDrive : public testing::Test {
protected:
    void SetUp() override {
        PlayedFolder = fs::canonical(folder_.Path()).string();
        PlayFat = false;
        FatAnswer = EINVAL;
        Intruder = false;
        Intruded.clear();
        previous_ = fs::current_path();
        fs::current_path(PlayedFolder);
    }
    void TearDown() override {
        fs::current_path(previous_);
        PlayedFolder.clear();
        PlayFat = false;
        Intruder = false;
    }
    // The program's console without a window, a run preset by "MarsBerechnung"
    // (single step: a key, a step), the set-up done.
    void StartRun() {
        static char program[] = "planetenschleifen", word[] = "MarsBerechnung";
        static char* arguments[] = {program, word, nullptr};
        runtime::SetArguments(2, arguments);
        StartConsole();
        CreateConsole(320, 240);
        InitConsole("Courier", 10, 0);
        NewSetUp();
    }
    void NewSetUp() {
        SetupProcedure = RunSetup;
        TickProcedure = Tick;
        SetupDone = false;
        Tick();  // the set-up, from the preset word
        ASSERT_TRUE(SetupDone);
        StepDelay = 1;
    }
    void TearDownRun() {
        DestroyConsole();
        ShutDownConsole();
    }
    // Presses "s" and returns the message of a failure, or "".
    std::string Snapshot() {
        KeyBuffer = "s";
        try {
            Tick();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    std::string Name(const std::string& middle) const { return ProgramName + middle + ".gif"; }
    Folder folder_;
    fs::path previous_;
};

using FatDrive = PlayedDrive;
using NothingReplaced = PlayedDrive;

// --- Nothing replaced ---

// Yesterday's snapshots, and those of the last set-up, stay: a snapshot
// takes the next name that no file has.
TEST_F(NothingReplaced, EarlierSnapshotsStayAfterANewStartAndANewSetUp) {
    StartRun();
    for (const char* c : {"0", "1", "3"}) WriteAll(Name(c), "gestern");
    for (int press = 0; press < 3; ++press) EXPECT_EQ(Snapshot(), "");
    EXPECT_EQ(SnapshotNumber, 3);
    NewSetUp();  // as after Esc: the number starts again at 0
    ASSERT_EQ(SnapshotNumber, 0);
    EXPECT_EQ(Snapshot(), "");
    std::vector<std::string> expected;
    for (const char* c : {"0", "1", "2", "3", "4", "5", "6"}) expected.push_back(Name(c));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(PlayedFolder), expected);
    for (const char* c : {"0", "1", "3"})
        EXPECT_EQ(ReadAll(Name(c)), Bytes({'g', 'e', 's', 't', 'e', 'r', 'n'})) << c;
    for (const char* c : {"2", "4", "5", "6"}) EXPECT_EQ(ReadAll(Name(c)).size() > 800, true) << c;
    TearDownRun();
}

// Another program puts a file under the name a snapshot is about to take,
// after the snapshot found it free: whichever way the drive lets the
// snapshot take its name, that file stays and the snapshot takes the next.
TEST_F(NothingReplaced, AFileThatAppearsMeanwhileStays) {
    StartRun();
    for (bool fat : {false, true}) {
        SCOPED_TRACE(fat ? "a drive without hard links and without rename2" : "a drive with both");
        for (const std::string& name : Listing(PlayedFolder)) fs::remove(name);
        PlayFat = fat;
        Intruder = true;
        Intruded.clear();
        SnapshotNumber = 0;
        EXPECT_EQ(Snapshot(), "");
        EXPECT_EQ(Intruded, std::vector<std::string>{Name("0")}) << "the other program came in time";
        EXPECT_EQ(ReadAll(Name("0")), Bytes({'f', 'r', 'e', 'm', 'd'}));
        EXPECT_EQ(Listing(PlayedFolder), (std::vector<std::string>{Name("0"), Name("1")}));
        EXPECT_EQ(SnapshotNumber, 1);
    }
    TearDownRun();
}

// Every name of the scheme in use: the next "s" says so, and no file is
// replaced; the names hold no control character.
TEST_F(NothingReplaced, WhenEveryNameIsTakenTheMessageSaysSo) {
    StartRun();
    std::string message;
    int snapshots = 0;
    for (; snapshots < 300 && message.empty(); ++snapshots) message = Snapshot();
    EXPECT_EQ(message, "Kein Name für das Bild ist mehr frei: „" + Name("0") +
                           "“ und alle anderen Namen dieser Art sind schon vergeben. Bitte ältere Bilder löschen "
                           "oder in einen anderen Ordner verschieben.");
    // Bytes 32 to 255 but for DEL, "/" and the five Windows-1252 leaves undefined.
    EXPECT_EQ(snapshots, 218) << "the press that found no name";
    const std::vector<std::string> names = Listing(PlayedFolder);
    EXPECT_EQ(names.size(), 217u);
    for (const std::string& name : names) {
        EXPECT_EQ(name.rfind(ProgramName, 0), 0u) << name;
        EXPECT_EQ(runtime::Printable(name), name) << "a control character in the name";
    }
    const Bytes first = ReadAll(Name("0"));
    EXPECT_NE(first, ReadAll(Name("1")));
    EXPECT_NE(Snapshot(), "");
    EXPECT_EQ(ReadAll(Name("0")), first);
    EXPECT_EQ(Listing(PlayedFolder), names);
    TearDownRun();
}

// Two programs in one folder, taking snapshots at the same time, each a
// picture of its own: every snapshot keeps its own file.
TEST_F(NothingReplaced, TwoProgramsInOneFolderKeepEachOthersSnapshots) {
    constexpr int Snapshots = 40;
    const char* const words[] = {"Marsgeozentrisch", "heliozentrischexzNeigung"};
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
        children[k] = fork();
        ASSERT_GE(children[k], 0);
        if (children[k] == 0) {
            close(go[1]);
            static char program[] = "planetenschleifen";
            static std::string word;
            word = words[k];
            static char* arguments[] = {program, word.data(), nullptr};
            runtime::SetArguments(2, arguments);
            StartConsole();
            CreateConsole(320, 240);
            InitConsole("Courier", 10, 0);
            SetupProcedure = RunSetup;
            TickProcedure = Tick;
            Tick();  // the set-up and the first step; the screen stays as it is
            char byte;
            [[maybe_unused]] ssize_t n = read(go[0], &byte, 1);  // both start together
            int failures = 0;
            for (int i = 0; i < Snapshots; ++i) {
                try {
                    HandleKey('s');
                } catch (const std::exception&) {
                    ++failures;
                }
            }
            _exit(failures);
        }
    }
    close(go[0]);
    close(go[1]);  // both read end of file: go
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    }
    const std::vector<std::string> names = Listing(PlayedFolder);
    EXPECT_EQ(names.size(), 2u * Snapshots);
    std::vector<Bytes> pictures;
    std::vector<int> counts;
    for (const std::string& name : names) {
        const Bytes picture = ReadAll(name);
        const auto at = std::find(pictures.begin(), pictures.end(), picture);
        if (at == pictures.end()) {
            pictures.push_back(picture);
            counts.push_back(1);
        } else {
            ++counts[std::size_t(at - pictures.begin())];
        }
    }
    EXPECT_EQ(counts, (std::vector<int>{Snapshots, Snapshots}))
        << "each program's picture as often as it took it";
}

// --- Names a drive refuses ---

// The 11th snapshot name is "<program>:.gif": the drive refuses it, and
// the snapshot takes the next name the drive allows, ";". Later ones pass
// over the refused names as well; no message, no hidden file.
TEST_F(FatDrive, RefusedNamesArePassedOver) {
    StartRun();
    std::vector<std::string> written;
    for (const char* c : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ";", "=", "@"})
        written.push_back(Name(c));
    std::sort(written.begin(), written.end());
    PlayFat = true;
    for (int answer : {EINVAL, EPERM, EACCES}) {
        SCOPED_TRACE("the drive answers " + std::string(std::strerror(answer)));
        FatAnswer = answer;
        for (const std::string& name : Listing(PlayedFolder)) fs::remove(name);
        NewSetUp();
        std::vector<std::string> messages;
        for (int press = 0; press < 13; ++press) {
            const std::string message = Snapshot();
            if (!message.empty()) messages.push_back(message);
        }
        EXPECT_EQ(messages, std::vector<std::string>());
        EXPECT_EQ(SnapshotNumber, 13);
        EXPECT_EQ(Listing(PlayedFolder), written);
    }
    TearDownRun();
}

// Where the folder itself refuses, or a file stands in the way, the drive's
// EPERM stays what it is.
TEST_F(FatDrive, APermissionRefusalStaysOne) {
    PlayFat = true;
    FatAnswer = EPERM;
    WriteAll("bild:.gif", "earlier");  // rename onto it: refused, though not for the name
    std::string message;
    try {
        WritePicture("bild:.gif");
    } catch (const GifWriteError& error) {
        message = error.what();
    }
    EXPECT_EQ(message, Message("bild:.gif", "Zugriff verweigert"));
    EXPECT_EQ(Listing(PlayedFolder), std::vector<std::string>{"bild:.gif"});
    EXPECT_EQ(ReadAll("bild:.gif"), Bytes({'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
}

// Every text a failed snapshot can show is German and names the file.
TEST_F(FatDrive, ReasonsReadGerman) {
    PlayFat = true;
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
        EXPECT_TRUE(Listing(PlayedFolder).empty()) << "no file and no temporary file";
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
