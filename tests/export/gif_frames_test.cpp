// The export tool's GIF, decoded by giflib and by Qt's reader, holds exactly
// the frames the demonstration's drawing code makes for those steps: every
// pixel of every frame, for every combination of view, planet and orbit shape,
// without the texts that speak of keys or, with --tasten, as the program
// draws them; and each frame stands as long as the pace asks.
#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/TextLines.h"
#include "demo/Options.h"
#include "demo/Setup.h"
#include "demo/Step.h"
#include "runtime/Program.h"
#include "surface/Surface.h"
#include "tests/export/GifDecode.h"

#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* word;
    int width, height;
    int days, every;
    bool keys = false;  // --tasten
    int tempo = 0;      // --tempo, 0: not given
};

// Shown as the test's name.
std::string Name(const Case& c) {
    return std::string(c.word) + "_" + std::to_string(c.width) + "x" + std::to_string(c.height) + "_every" +
           std::to_string(c.every) + (c.keys ? "_tasten" : "") +
           (c.tempo ? "_tempo" + std::to_string(c.tempo) : "");
}

// The frames as the drawing code makes them: a run preset by the word, a
// frame after every `every` steps, the first step included.
std::vector<Frame> DrawnFrames(const Case& c) {
    std::string program = "planetenschleifen", word = c.word;
    char* argv[] = {program.data(), word.data(), nullptr};
    runtime::SetArguments(2, argv);
    StartConsole();
    CreateConsole(c.width, c.height);
    InitConsole("Courier", 10, 0);
    WaitHolds = false;
    KeyTexts = c.keys;
    // The tool draws each film in a process of its own, where the
    // construction points start at the origin; heliocentric runs keep
    // them from any geocentric case drawn before in this process.
    EpicycleX = EpicycleY = EccentricCentreX = EccentricCentreY = 0;
    SetupDone = false;
    RunSetup();
    std::vector<Frame> frames;
    const int steps = c.days / 3 + 1;
    for (int s = 0; s < steps; ++s) {
        DrawStep();
        if (s % c.every != 0) continue;
        Frame f;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) f.push_back(Canvas->Row(y)[x] & 0xFFFFFF);
        frames.push_back(f);
    }
    DestroyConsole();
    runtime::SetArguments(0, nullptr);
    KeyTexts = true;
    return frames;
}

// Runs the export tool; its exit status.
int RunTool(const std::vector<std::string>& args) {
    const char* tool = std::getenv("PLANETEN_EXPORT");
    if (tool == nullptr) return -1;
    std::vector<std::string> all{tool};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // The table goes nowhere; only the file counts here.
        if (!freopen("/dev/null", "w", stdout)) _exit(127);
        execv(tool, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<Frame> DecodeWithQt(const std::string& path) {
    std::vector<Frame> frames;
    QImageReader reader(QString::fromStdString(path));
    EXPECT_TRUE(reader.supportsAnimation());
    EXPECT_EQ(reader.loopCount(), -1) << "Qt reports -1 for a film that loops for ever";
    for (QImage image = reader.read(); !image.isNull(); image = reader.read()) {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        Frame f;
        for (int y = 0; y < rgb.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width(); ++x) f.push_back(row[x] & 0xFFFFFF);
        }
        frames.push_back(f);
    }
    return frames;
}

// The first pixel that differs, for the message; "" if the frames agree.
std::string FirstDifference(const Frame& drawn, const Frame& decoded, int width) {
    if (drawn.size() != decoded.size()) return "size " + std::to_string(decoded.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i] != decoded[i])
            return "pixel (" + std::to_string(int(i) % width) + ", " + std::to_string(int(i) / width) + ")";
    return "";
}

// A step is three days; without --tempo the film shows thirty a second.
// Frame k starts within half a hundredth of k frame lengths, so no delay is
// more than one off that length and the pace holds over the whole film; a
// frame stands at least 2 hundredths, which browsers show as meant. The last
// frame stands at least two seconds.
void ExpectPace(const std::vector<int>& delays, const Case& c) {
    const double length = 100.0 * 3 * c.every / (c.tempo ? c.tempo : 30);
    double start = 0;
    for (std::size_t k = 0; k + 1 < delays.size(); ++k) {
        EXPECT_GE(delays[k], 2) << k;
        EXPECT_GE(delays[k], std::floor(length)) << k;
        EXPECT_LE(delays[k], std::ceil(length)) << k;
        start += delays[k];
        EXPECT_LE(std::fabs(start - length * double(k + 1)), 0.5 + 1e-9) << k;
    }
    const int last = delays.back();
    EXPECT_TRUE(last == std::max(200.0, std::floor(length)) || last == std::max(200.0, std::ceil(length)))
        << last;
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << Name(c);
}

class GifFrames : public ::testing::TestWithParam<Case> {};

TEST_P(GifFrames, EqualTheDrawnFramesInGiflibAndQt) {
    const Case& c = GetParam();
    char folder[] = "/tmp/export_gif_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/film.gif";
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    std::vector<std::string> args{c.word, "--tage",  std::to_string(c.days), "--gif", path, "--groesse",
                                  size,   "--jeder", std::to_string(c.every)};
    if (c.keys) args.push_back("--tasten");
    if (c.tempo) args.insert(args.end(), {"--tempo", std::to_string(c.tempo)});
    ASSERT_EQ(RunTool(args), 0);
    const std::vector<Frame> drawn = DrawnFrames(c);
    const Decoded giflib = DecodeWithGiflib(path);
    const std::vector<Frame> qt = DecodeWithQt(path);
    std::remove(path.c_str());
    rmdir(folder);

    ASSERT_EQ(giflib.frames.size(), drawn.size());
    ASSERT_EQ(qt.size(), drawn.size());
    EXPECT_TRUE(giflib.loops);
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        EXPECT_EQ(FirstDifference(drawn[k], giflib.frames[k], c.width), "") << "giflib, frame " << k;
        EXPECT_EQ(FirstDifference(drawn[k], qt[k], c.width), "") << "Qt, frame " << k;
    }
    ExpectPace(giflib.delays, c);
    // Something moves: the frames are not all alike.
    EXPECT_NE(drawn.front(), drawn.back());
}

INSTANTIATE_TEST_SUITE_P(Combinations, GifFrames,
                         ::testing::Values(Case{"Marsgeozentrisch", 240, 180, 60, 1},
                                           Case{"MarsgeozentrischexzNeigung", 240, 180, 60, 1},
                                           Case{"geozentrisch", 240, 180, 60, 1},
                                           Case{"geozentrischexzNeigung", 240, 180, 60, 1},
                                           Case{"Marsheliozentrisch", 240, 180, 60, 1},
                                           Case{"MarsheliozentrischexzNeigung", 240, 180, 60, 1},
                                           Case{"heliozentrisch", 240, 180, 60, 1},
                                           Case{"heliozentrischexzNeigung", 240, 180, 60, 1},
                                           // The other world window, fewer frames than steps, a larger
                                           // picture that the strip's longitude crosses.
                                           Case{"Berechnung", 320, 200, 45, 1},
                                           Case{"MarsgeozentrischexzNeigung", 400, 300, 240, 7}),
                         [](const auto& info) { return Name(info.param); });

// With the keys' texts, the frames the program shows; another pace: a
// frame's length a fraction of hundredths (46 2/3), the fastest one (2), a
// slow one (128 4/7).
INSTANTIATE_TEST_SUITE_P(KeysAndPace, GifFrames,
                         ::testing::Values(Case{"Marsgeozentrisch", 240, 180, 60, 1, true},
                                           Case{"Berechnung", 320, 200, 45, 1, true},
                                           Case{"MarsgeozentrischexzNeigung", 400, 300, 240, 7, true, 45},
                                           Case{"heliozentrischexzNeigung", 240, 180, 60, 1, false, 150},
                                           Case{"geozentrisch", 240, 180, 60, 3, false, 7}),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
