// Frame dump: every frame of the golden runs as a binary PPM and as the
// snapshot GIF of the same screen, with a checksum of each file's bytes.
//
//   frame_dump --out DIR             writes NAME.ppm, NAME.gif and DIR/frames.fnv
//   frame_dump --check TABLE COLUMN  compares with one column of the committed
//                                    table; lists every file that differs
#include "ChildProcess.h"
#include "console/FensterGraf.h"
#include "Fnv1a.h"
#include "Frames.h"
#include "gif/Snapshot.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string Ppm(const Frame& f) {
    std::string out = "P6\n" + std::to_string(f.width) + " " + std::to_string(f.height) + "\n255\n";
    out.reserve(out.size() + f.pixels.size() * 3);
    for (std::uint32_t p : f.pixels) {
        out.push_back(char((p >> 16) & 0xFF));
        out.push_back(char((p >> 8) & 0xFF));
        out.push_back(char(p & 0xFF));
    }
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

std::string Hex(std::uint64_t h) {
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(h));
    return s;
}

// File name -> checksum, in name order.
using Sums = std::map<std::string, std::string>;

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// One column of a table of file names and checksums: comments start with
// '#', the first other line names the columns, the first column is the file.
Sums ParseColumn(const std::string& text, const std::string& column) {
    Sums sums;
    std::istringstream in(text);
    std::string line;
    std::size_t index = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> words = Words(line);
        if (index == 0) {
            for (std::size_t i = 1; i < words.size() && index == 0; ++i)
                if (words[i] == column) index = i;
            if (index == 0) throw std::runtime_error("the table has no column " + column);
            continue;
        }
        if (words.size() <= index) throw std::runtime_error("short table line: " + line);
        sums[words[0]] = words[index];
    }
    if (index == 0) throw std::runtime_error("the table names no columns");
    return sums;
}

Sums ParseSums(const std::string& text) {
    return ParseColumn("file sum\n" + text, "sum");
}

// Dumps every frame, each run in a process of its own; with keep the files
// stay in dir, else dir only holds each snapshot until it is summed.
Sums Dump(char* program, const std::string& dir, bool keep) {
    Sums sums;
    for (const Run& run : Runs()) {
        const std::string lines = InChildProcess([&](int out) {
            RunFrames(program, run, [&](const Frame& f) {
                const std::string ppm = Ppm(f);
                const std::string gifPath = dir + "/" + f.name + ".gif";
                SaveScreenAsGif(gifPath, 0, 0, MaxX(), MaxY());
                const std::string gif = ReadFile(gifPath);
                if (keep)
                    WriteFile(dir + "/" + f.name + ".ppm", ppm);
                else
                    std::remove(gifPath.c_str());
                WriteAll(out, f.name + ".ppm " + Hex(Fnv1a(ppm)) + "\n" + f.name + ".gif " + Hex(Fnv1a(gif)) +
                                  "\n");
            });
        });
        sums.merge(ParseSums(lines));
    }
    return sums;
}

std::string SumLines(const Sums& sums) {
    std::string out = "# FNV-1a (64 bit) of every golden frame file\n";
    for (const auto& [name, sum] : sums) out += name + " " + sum + "\n";
    return out;
}

// Number of files that differ, are missing or are new; each one is listed.
int Differences(const Sums& expected, const Sums& actual) {
    int n = 0;
    for (const auto& [name, sum] : expected) {
        const auto it = actual.find(name);
        if (it == actual.end()) {
            std::cout << "missing: " << name << "\n";
            ++n;
        } else if (it->second != sum) {
            std::cout << "changed: " << name << " (" << sum << " -> " << it->second << ")\n";
            ++n;
        }
    }
    for (const auto& [name, sum] : actual)
        if (!expected.count(name)) {
            std::cout << "new: " << name << "\n";
            ++n;
        }
    return n;
}

// A private folder for the snapshots of a run that keeps no files.
std::string TemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/frame_dump.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    return pattern;
}

int Usage() {
    std::cerr << "usage: frame_dump --out DIR | --check TABLE COLUMN\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string mode = argv[1];
    try {
        if (mode == "--out" && argc == 3) {
            WriteFile(std::string(argv[2]) + "/frames.fnv", SumLines(Dump(argv[0], argv[2], true)));
            return 0;
        }
        if (mode == "--check" && argc == 4) {
            const Sums expected = ParseColumn(ReadFile(argv[2]), argv[3]);
            const std::string dir = TemporaryFolder();
            const Sums sums = Dump(argv[0], dir, false);
            rmdir(dir.c_str());
            const int n = Differences(expected, sums);
            std::cout << n << " of " << sums.size() << " frame files differ\n";
            return n == 0 ? 0 : 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "frame_dump: " << e.what() << "\n";
        return 1;
    }
    return Usage();
}
