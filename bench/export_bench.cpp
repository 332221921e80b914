// The export tool's film against what a user would otherwise do with the same
// frames: write each as a GIF of its own and join them with `gifsicle -O3` or
// with ImageMagick's `convert -layers Optimize`. All runs in one process,
// on the same frames, each timed several times (the median counts); the
// figures are ratios against the two tools.
//
// Usage: export_bench [WORD [WIDTHxHEIGHT [DAYS [RUNS]]]]
// Default: MarsgeozentrischexzNeigung 800x600 800 5 (the tool's defaults).
#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/TextLines.h"
#include "demo/Options.h"
#include "demo/Setup.h"
#include "demo/Step.h"
#include "gif/Animation.h"
#include "runtime/Program.h"
#include "surface/Surface.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifndef EXPORT_TOOL
#error "EXPORT_TOOL: path of planetenschleifen-export"
#endif

namespace {

using Clock = std::chrono::steady_clock;

// One palette serves the whole film, and each frame holds width * height indices into it, row by
// row from the top. An index is one byte, so the numbering holds as long as the film has at most
// 256 different colours.
struct Film {
    int width = 0, height = 0;
    std::vector<std::uint32_t> colors;               // 0xRRGGBB
    std::vector<std::vector<unsigned char>> frames;  // colour indices
};
// DrawFrames fills this once before anything is timed; Plan and FrameSource read it afterwards. It
// is global because FrameSource gets nothing but a frame number and a buffer.
Film Frames;

// The frames as the drawing code makes them, one per step from day 0.
void DrawFrames(const std::string& preset, int width, int height, int days) {
    // The argument array needs writable characters, so the words are copied into local strings
    // first.
    std::string program = "planetenschleifen", word = preset;
    char* argv[] = {program.data(), word.data(), nullptr};
    runtime::SetArguments(2, argv);
    StartConsole();
    CreateConsole(width, height);
    InitConsole("Courier", 10, 0);
    WaitHolds = false;
    SetupDone = false;
    RunSetup();
    Frames.width = width;
    Frames.height = height;
    // Both ends count: 800 days give 800 / 3 = 266 and so 267 frames, s = 0 to 266.
    for (int s = 0; s <= days / 3; ++s) {
        DrawStep();
        std::vector<unsigned char> f;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The mask drops the top byte, so pixels that differ only there count as one
                // colour.
                const std::uint32_t c = Canvas->Row(y)[x] & 0xFFFFFF;
                auto at = std::find(Frames.colors.begin(), Frames.colors.end(), c);
                // insert may move the vector's storage, so its returned iterator replaces the old
                // one; the subtraction below needs a valid position. New colours go at the end,
                // which keeps the indices of earlier frames right.
                if (at == Frames.colors.end()) at = Frames.colors.insert(at, c);
                f.push_back(static_cast<unsigned char>(at - Frames.colors.begin()));
            }
        Frames.frames.push_back(std::move(f));
    }
    DestroyConsole();
}

// Added to the frame number the writer asks for. A one-frame plan asks for frame 0, so an offset
// of 12 makes it write frame 12; for the whole film the offset must be 0.
int FrameOffset = 0;
void FrameSource(int k, unsigned char* indices) {
    // The caller's buffer must have room for width * height bytes, as the whole frame is copied at
    // once.
    const auto& f = Frames.frames[std::size_t(k + FrameOffset)];
    std::copy(f.begin(), f.end(), indices);
}

// The number of delays is the one place where the frame count enters the plan. The 10 matches the
// delay handed to gifsicle and convert below, so all films get the same figure. Even a single
// frame carries the palette of the whole film.
AnimationPlan Plan(int frames) {
    AnimationPlan plan;
    plan.Width = Frames.width;
    plan.Height = Frames.height;
    plan.Colors = Frames.colors;
    plan.Delays.assign(std::size_t(frames), 10);
    return plan;
}

// Runs a command, its output thrown away; seconds it took.
double Run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    std::vector<std::string> copy = command;
    // The pointers are taken once copy is complete and point into its strings, so copy must
    // neither change nor go away before execvp. The array has to end in a null pointer.
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Taken before fork, so starting the process is part of the measured time, as it is for
    // somebody who calls the tool.
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Just the standard output is discarded; a tool's messages on stderr still appear.
        if (!freopen("/dev/null", "w", stdout)) _exit(127);
        execvp(argv[0], argv.data());
        // Reached only if execvp fails, since on success it does not return. _exit leaves the
        // child without flushing the output buffers it inherited from the parent, which would
        // print their contents twice.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // A tool that was killed by a signal or returned non-zero ends the benchmark, since its time
    // would mean nothing.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "failed: %s\n", command[0].c_str());
        std::exit(1);
    }
    return seconds;
}

// Calls f runs times and takes the middle of the sorted results: index 2 of 5, and for an even 4
// also index 2, the upper of the two middle ones. runs must be at least 1.
template <class F>
double Median(int runs, F f) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) t.push_back(f());
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Gives -1 if the file can't be examined.
long FileSize(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? long(st.st_size) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string word = argc > 1 ? argv[1] : "MarsgeozentrischexzNeigung";
    const std::string size = argc > 2 ? argv[2] : "800x600";
    const int days = argc > 3 ? std::atoi(argv[3]) : 800;
    const int runs = argc > 4 ? std::atoi(argv[4]) : 5;
    // atoi stops at the "x", so "800x600" gives 800; find returns 3, and the text from position 4
    // on gives 600. The size must contain the "x".
    const int width = std::atoi(size.c_str()), height = std::atoi(size.c_str() + size.find('x') + 1);

    // Drawn ahead of all timing, so the writer's figure covers encoding and writing alone.
    DrawFrames(word, width, height, days);
    const int frames = int(Frames.frames.size());
    char folder[] = "/tmp/export_bench_XXXXXX";
    // mkdtemp replaces the X's in place, hence the writable array and the copy into dir
    // afterwards.
    if (mkdtemp(folder) == nullptr) return 1;
    const std::string dir = folder;

    // The single frames the other tools start from, written whole.
    std::vector<std::string> frameFiles;
    // Not timed: gifsicle and convert are measured from finished files on.
    for (int k = 0; k < frames; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame%05d.gif", k);
        frameFiles.push_back(dir + name);
        FrameOffset = k;
        WriteAnimation(frameFiles.back(), Plan(1), FrameSource);
    }
    // Back to the start, or the film below would begin at the last frame and read past the end of
    // Frames.
    FrameOffset = 0;

    const std::string ours = dir + "/ours.gif", tool = dir + "/tool.gif", gifsicle = dir + "/gifsicle.gif",
                      magick = dir + "/magick.gif";
    const double writer = Median(runs, [&] {
        const auto start = Clock::now();
        WriteAnimation(ours, Plan(frames), FrameSource);
        return std::chrono::duration<double>(Clock::now() - start).count();
    });
    // This one starts the tool as a process of its own, which draws the frames again, so its time
    // holds start-up and drawing as well as writing.
    const double whole = Median(runs, [&] {
        return Run({EXPORT_TOOL, word, "--tage", std::to_string(days), "--groesse", size, "--gif", tool});
    });
    std::vector<std::string> gs{"gifsicle", "-O3", "--delay", "10", "--loopcount=forever"};
    gs.insert(gs.end(), frameFiles.begin(), frameFiles.end());
    gs.insert(gs.end(), {"-o", gifsicle});
    const double gsTime = Median(runs, [&] { return Run(gs); });
    // ImageMagick itself, not a wrapper that may stand in front of it.
    const std::string convert = std::filesystem::exists("/usr/bin/convert") ? "/usr/bin/convert" : "convert";
    // The order matters to convert: -delay and -loop apply to the images read after them, while
    // -layers works on those already read. A loop count of 0 means forever, like gifsicle's option
    // above.
    std::vector<std::string> im{convert, "-delay", "10", "-loop", "0"};
    im.insert(im.end(), frameFiles.begin(), frameFiles.end());
    im.insert(im.end(), {"-layers", "Optimize", magick});
    const double imTime = Median(runs, [&] { return Run(im); });

    std::printf("%s, %s, %d frames, median of %d runs\n", word.c_str(), size.c_str(), frames, runs);
    std::printf("%-34s %10s %10s\n", "", "seconds", "bytes");
    std::printf("%-34s %10.3f %10ld\n", "our writer (frames in memory)", writer, FileSize(ours));
    std::printf("%-34s %10.3f %10ld\n", "planetenschleifen-export (drawing)", whole, FileSize(tool));
    std::printf("%-34s %10.3f %10ld\n", "gifsicle -O3", gsTime, FileSize(gifsicle));
    std::printf("%-34s %10.3f %10ld\n", "convert -layers Optimize", imTime, FileSize(magick));
    std::printf("size: ours / gifsicle = %.3f, ours / ImageMagick = %.3f\n",
                double(FileSize(ours)) / double(FileSize(gifsicle)),
                double(FileSize(ours)) / double(FileSize(magick)));
    std::printf("time, writer: ours / gifsicle = %.3f, ours / ImageMagick = %.3f\n", writer / gsTime,
                writer / imTime);
    std::printf("time, whole tool: ours / gifsicle = %.3f, ours / ImageMagick = %.3f\n", whole / gsTime,
                whole / imTime);
    // The sizes were read while printing, so the folder can go only now.
    std::filesystem::remove_all(dir);
    return 0;
}
