// GIF writer: exact bytes of small files, the file layout, the code stream's
// widths and clear codes (read back with a small LZW reader of our own), and
// round trips through giflib and, where Qt is built, Qt's GIF reader.
#include "gif/Gif.h"
#include "support/FileBytes.h"
#include "support/ScratchFolder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#ifdef PLANETEN_QT_READER
#include <QImage>
#include <QString>
#endif

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

struct Image {
    int width = 0;
    int height = 0;
    Bytes pixels;  // row by row
    std::uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The image that ImagePixel serves, placed with its top-left at (0, 0).
const Image* Served = nullptr;

int ImagePixel(int x, int y) {
    if (x < 0 || y < 0 || x >= Served->width || y >= Served->height) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") asked outside the image";
        return 0;
    }
    return Served->At(x, y);
}

// A colour table whose 256 entries all differ, so a colour names its index.
void FillColorTable(unsigned seed) {
    std::mt19937 random(seed);
    for (int i = 0; i < 256; ++i) {
        GifColorTable[3 * i] = static_cast<unsigned char>(i);
        GifColorTable[3 * i + 1] = static_cast<unsigned char>(random());
        GifColorTable[3 * i + 2] = static_cast<unsigned char>(random());
    }
}

Bytes WriteImage(const Image& image, const std::string& path) {
    Served = &image;
    GifPixelSource = ImagePixel;
    WriteGifRect(path, 0, 0, image.width - 1, image.height - 1);
    return ReadAll(path);
}

// --- Test images ---

enum class Kind { Noise256, Noise4, SingleColour, TwoColourRuns, Stripes, Diagonal };

Image MakeImage(Kind kind, int width, int height, unsigned seed) {
    Image image{width, height, Bytes(static_cast<size_t>(width) * height)};
    std::mt19937 random(seed);
    std::uint8_t a = static_cast<std::uint8_t>(random());
    std::uint8_t b = static_cast<std::uint8_t>(a + 1 + random() % 255);
    std::uint8_t run = a;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t& p = image.pixels[static_cast<size_t>(y) * width + x];
            switch (kind) {
                case Kind::Noise256: p = static_cast<std::uint8_t>(random()); break;
                case Kind::Noise4: p = static_cast<std::uint8_t>(200 + random() % 4); break;
                case Kind::SingleColour: p = a; break;
                case Kind::TwoColourRuns:
                    if (random() % 23 == 0) run = run == a ? b : a;
                    p = run;
                    break;
                case Kind::Stripes: p = ((x / 3 + y / 5) % 2) ? a : b; break;
                case Kind::Diagonal: p = static_cast<std::uint8_t>((31 * x + 17 * y) % 256); break;
            }
        }
    }
    return image;
}

// The number of codes a string table generation holds: 258 .. 4095.
constexpr int CodesPerTable = 3838;

// width x height pixels whose LZW codes are known in advance. Each pixel after
// the first forms a pair with its predecessor that the current table does not
// hold yet, so it costs exactly one code; except that, early on, `doubles`
// times the table's first pair is repeated and two pixels share one code. So
// the stream has width x height - doubles codes, in generations of 3838.
Image PlannedCodes(int width, int height, int doubles = 0) {
    static bool pairUsed[256][256];
    static bool afterFirstUsed[256];  // colours already entered after the first pair
    const size_t count = static_cast<size_t>(width) * height;
    Image image{width, height, {0}};
    Bytes& p = image.pixels;
    int last = 0;
    int codes = 0;
    int first = 0, second = -1;  // the generation's first pair, code 258
    auto newTable = [&] {
        std::fill(&pairUsed[0][0], &pairUsed[0][0] + 256 * 256, false);
        std::fill(afterFirstUsed, afterFirstUsed + 256, false);
        first = last;
        second = -1;
        codes = 0;
    };
    // Scanning from a wandering start spreads the walk over all colours, so
    // no colour runs out of unused successors.
    auto unused = [&](const bool* used) {
        int c = static_cast<int>((last * 7 + p.size()) % 256);
        while (used[c]) c = (c + 1) % 256;
        return c;
    };
    auto append = [&](int c) {
        p.push_back(static_cast<std::uint8_t>(c));
        last = c;
        if (++codes == CodesPerTable) newTable();
    };
    newTable();
    while (p.size() < count) {
        if (doubles > 0 && second >= 0 && codes + 2 < CodesPerTable && !pairUsed[last][first] &&
            p.size() + 3 <= count) {
            pairUsed[last][first] = true;
            append(first);                                   // code for the previous colour
            p.push_back(static_cast<std::uint8_t>(second));  // matched: code 258 so far
            int z = unused(afterFirstUsed);
            afterFirstUsed[z] = true;
            append(z);  // code 258, two pixels
            --doubles;
            continue;
        }
        int next = unused(pairUsed[last]);
        pairUsed[last][next] = true;
        if (second < 0) second = next;
        append(next);
    }
    return image;
}

// --- An LZW reader of our own ---

struct Code {
    int value;
    int width;
};

struct GifContents {
    std::string error;  // empty if the file is well formed
    int screenWidth = 0, screenHeight = 0;
    int left = -1, top = -1, width = 0, height = 0;
    std::vector<int> blockLengths;
    std::vector<Code> codes;  // every code of the stream, clear and end codes too
    Bytes pixels;
    int ClearCodes() const {
        return static_cast<int>(
            std::count_if(codes.begin(), codes.end(), [](Code c) { return c.value == 256; }));
    }
};

// Width of the code that the decoder reads when `entries` codes have been given
// out: the encoder widens right after it gives out 512, 1024 and 2048.
int WidthFor(int entries) {
    return entries <= 512 ? 9 : entries <= 1024 ? 10 : entries <= 2048 ? 11 : 12;
}

// Reads the whole file, checking its structure, and decodes the code stream.
GifContents ReadGif(const Bytes& file) {
    GifContents gif;
    auto word = [&](size_t at) { return file[at] | (file[at + 1] << 8); };
    if (file.size() < 795 || std::string(file.begin(), file.begin() + 6) != "GIF87a") {
        gif.error = "no GIF87a header";
        return gif;
    }
    gif.screenWidth = word(6);
    gif.screenHeight = word(8);
    if (file[10] != 0xF7 || file[11] != 0 || file[12] != 0 || file[781] != 0x2C || file[790] != 0 ||
        file[791] != 8) {
        gif.error = "unexpected fixed field";
        return gif;
    }
    gif.left = word(782);
    gif.top = word(784);
    gif.width = word(786);
    gif.height = word(788);

    Bytes stream;
    size_t at = 792;
    while (at < file.size() && file[at] != 0) {
        int length = file[at];
        if (at + 1 + length > file.size()) {
            gif.error = "sub-block runs past the end";
            return gif;
        }
        gif.blockLengths.push_back(length);
        stream.insert(stream.end(), file.begin() + at + 1, file.begin() + at + 1 + length);
        at += 1 + length;
    }
    if (at + 2 != file.size() || file[at + 1] != 0x3B) {
        gif.error = "no terminator and trailer at the end";
        return gif;
    }
    for (size_t i = 0; i + 1 < gif.blockLengths.size(); ++i)
        if (gif.blockLengths[i] != 255) {
            gif.error = "short sub-block before the last";
            return gif;
        }

    // Codes are read least significant bit first; three zero bytes behind the
    // stream let a code be taken from three bytes at once.
    const size_t streamBytes = stream.size();
    stream.insert(stream.end(), 3, 0);
    size_t bit = 0;
    auto readCode = [&](int width) {
        size_t at = std::min(bit / 8, streamBytes);
        std::uint32_t window = stream[at] | stream[at + 1] << 8 | stream[at + 2] << 16;
        int value = static_cast<int>(window >> (bit % 8) & ((1u << width) - 1));
        bit += static_cast<size_t>(width);
        gif.codes.push_back({value, width});
        return value;
    };

    const size_t expected = static_cast<size_t>(gif.width) * gif.height;
    std::vector<int> prefixOf(4096), lastOf(4096), firstOf(4096), lengthOf(4096);
    for (int i = 0; i < 256; ++i) prefixOf[i] = -1, lastOf[i] = firstOf[i] = i, lengthOf[i] = 1;
    // Strings are written back to front into place; `filled` pixels are done.
    gif.pixels.resize(expected);
    size_t filled = 0;
    bool overrun = false;
    auto appendString = [&](int code) {
        size_t length = static_cast<size_t>(lengthOf[code]);
        overrun = filled + length > expected;
        if (overrun) return;
        size_t at = filled + length;
        for (int c = code; c >= 0; c = prefixOf[c]) gif.pixels[--at] = static_cast<std::uint8_t>(lastOf[c]);
        filled += length;
    };

    if (readCode(9) != 256) {
        gif.error = "stream does not begin with a clear code";
        return gif;
    }
    int given = 0;  // data codes read since the last clear code
    int previous = -1;
    for (;;) {
        if (bit > streamBytes * 8) {
            gif.error = "stream ends without an end code";
            return gif;
        }
        // After the last pixel's code no string is entered, so the end code
        // keeps the width of the code before it.
        bool complete = filled == expected;
        int code = readCode(WidthFor(complete ? 257 + given : 258 + given));
        if (code == 257) {
            if (!complete) {
                gif.error = "end code before the last pixel";
                return gif;
            }
            break;
        }
        if (complete) {
            gif.error = "code after the last pixel";
            return gif;
        }
        if (code == 256) {
            given = 0;
            previous = -1;
            continue;
        }
        int entry = 257 + given;  // the string that this code completes
        if (previous >= 0 && entry > 4095) {
            gif.error = "string table overflows without a clear code";
            return gif;
        }
        if (previous < 0) {
            if (code > 255) {
                gif.error = "table code right after a clear code";
                return gif;
            }
            appendString(code);
        } else if (code < entry) {
            appendString(code);
            prefixOf[entry] = previous, lastOf[entry] = firstOf[code], firstOf[entry] = firstOf[previous];
            lengthOf[entry] = lengthOf[previous] + 1;
        } else if (code == entry) {
            prefixOf[entry] = previous, lastOf[entry] = firstOf[previous], firstOf[entry] = firstOf[previous];
            lengthOf[entry] = lengthOf[previous] + 1;
            appendString(code);
        } else {
            gif.error = "code " + std::to_string(code) + " not yet in the table";
            return gif;
        }
        if (overrun) {
            gif.error = "more pixels than the image holds";
            return gif;
        }
        previous = code;
        ++given;
    }
    if ((bit + 7) / 8 != streamBytes) {
        gif.error = "bytes after the end code";
        return gif;
    }
    for (size_t b = bit; b < streamBytes * 8; ++b)
        if (stream[b / 8] >> (b % 8) & 1) {
            gif.error = "padding bits are not zero";
            return gif;
        }
    return gif;
}

// --- The two outside readers ---

// Empty if giflib reads the file as exactly this image and colour table.
std::string CheckWithGiflib(const std::string& path, const Image& image) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) return std::string("giflib cannot open: ") + GifErrorString(error);
    std::string problem;
    if (DGifSlurp(gif) != GIF_OK)
        problem = std::string("giflib cannot read: ") + GifErrorString(gif->Error);
    else if (gif->SWidth != image.width || gif->SHeight != image.height || gif->ImageCount != 1)
        problem = "screen size or image count differ";
    else if (gif->SColorMap == nullptr || gif->SColorMap->ColorCount != 256)
        problem = "no global colour table of 256 entries";
    else {
        for (int i = 0; i < 256 && problem.empty(); ++i) {
            const GifColorType& c = gif->SColorMap->Colors[i];
            if (c.Red != GifColorTable[3 * i] || c.Green != GifColorTable[3 * i + 1] ||
                c.Blue != GifColorTable[3 * i + 2])
                problem = "colour " + std::to_string(i) + " differs";
        }
        const SavedImage& saved = gif->SavedImages[0];
        const GifImageDesc& d = saved.ImageDesc;
        if (problem.empty() && (d.Left != 0 || d.Top != 0 || d.Width != image.width ||
                                d.Height != image.height || d.Interlace || d.ColorMap != nullptr))
            problem = "image descriptor differs";
        for (size_t i = 0; problem.empty() && i < image.pixels.size(); ++i)
            if (saved.RasterBits[i] != image.pixels[i]) problem = "pixel " + std::to_string(i) + " differs";
    }
    DGifCloseFile(gif, &error);
    return problem;
}

// Empty if Qt reads the file as this image, compared by colour (Qt gives
// RGB32); a build without Qt has only the other two readers.
std::string CheckWithQt(const std::string& path, const Image& image) {
#ifndef PLANETEN_QT_READER
    (void)path;
    (void)image;
    return "";
#else
    QImage read(QString::fromStdString(path));
    if (read.isNull()) return "Qt cannot read the file";
    if (read.width() != image.width || read.height() != image.height) return "Qt reads another size";
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            int i = image.At(x, y);
            QRgb want = qRgb(GifColorTable[3 * i], GifColorTable[3 * i + 1], GifColorTable[3 * i + 2]);
            if ((read.pixel(x, y) & 0xFFFFFFu) != (want & 0xFFFFFFu))
                return "Qt: pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs";
        }
    return "";
#endif
}

// Writes the image and checks it with all three readers; gives back what ours read.
GifContents ExpectRoundTrip(const Image& image, const std::string& path) {
    GifContents gif = ReadGif(WriteImage(image, path));
    EXPECT_EQ(gif.error, "");
    EXPECT_EQ(gif.width, image.width);
    EXPECT_EQ(gif.height, image.height);
    EXPECT_TRUE(gif.pixels == image.pixels) << "our reader decodes other pixels";
    EXPECT_EQ(CheckWithGiflib(path, image), "");
    EXPECT_EQ(CheckWithQt(path, image), "");
    return gif;
}

// --- Exact bytes ---

TEST(GifBytes, SinglePixelFile) {
    ScratchFolder folder;
    FillColorTable(1);
    Image image{1, 1, {5}};
    Bytes file = WriteImage(image, folder.File("a.gif"));

    ASSERT_EQ(file.size(), 799u);
    const Bytes head{'G', 'I', 'F', '8', '7', 'a', 0x01, 0x00, 0x01, 0x00, 0xF7, 0x00, 0x00};
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 13), head);
    EXPECT_EQ(Bytes(file.begin() + 13, file.begin() + 781), Bytes(GifColorTable, GifColorTable + 768));
    const Bytes tail{0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,
                     0x00, 0x08, 0x04, 0x00, 0x0B, 0x04, 0x04, 0x00, 0x3B};
    EXPECT_EQ(Bytes(file.begin() + 781, file.end()), tail);
}

TEST(GifBytes, FourPixelsOfOneColour) {
    ScratchFolder folder;
    Image image{4, 1, {1, 1, 1, 1}};
    Bytes file = WriteImage(image, folder.File("a.gif"));

    const Bytes data{0x08, 0x06, 0x00, 0x03, 0x08, 0x0C, 0x10, 0x10, 0x00, 0x3B};
    EXPECT_EQ(Bytes(file.begin() + 791, file.end()), data);
    GifContents gif = ReadGif(file);
    ASSERT_EQ(gif.error, "");
    std::vector<int> codes;
    for (Code c : gif.codes) {
        codes.push_back(c.value);
        EXPECT_EQ(c.width, 9);
    }
    EXPECT_EQ(codes, (std::vector<int>{256, 1, 258, 1, 257}));
}

// Both sizes appear twice, little-endian; the image sits at (0, 0).
TEST(GifBytes, SizeFieldsAndColourTable) {
    ScratchFolder folder;
    const int sizes[][2] = {{300, 200}, {257, 3}, {1, 1024}, {1280, 1}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]));
        FillColorTable(static_cast<unsigned>(size[0]));
        Bytes file = WriteImage(MakeImage(Kind::Stripes, size[0], size[1], 2), folder.File("a.gif"));
        ASSERT_GT(file.size(), 795u);
        const Bytes w{static_cast<std::uint8_t>(size[0] & 0xFF), static_cast<std::uint8_t>(size[0] >> 8)};
        const Bytes h{static_cast<std::uint8_t>(size[1] & 0xFF), static_cast<std::uint8_t>(size[1] >> 8)};
        EXPECT_EQ(Bytes(file.begin() + 6, file.begin() + 8), w);
        EXPECT_EQ(Bytes(file.begin() + 8, file.begin() + 10), h);
        EXPECT_EQ(Bytes(file.begin() + 782, file.begin() + 786), Bytes(4, 0));
        EXPECT_EQ(Bytes(file.begin() + 786, file.begin() + 788), w);
        EXPECT_EQ(Bytes(file.begin() + 788, file.begin() + 790), h);
        EXPECT_EQ(Bytes(file.begin() + 13, file.begin() + 781), Bytes(GifColorTable, GifColorTable + 768));
        EXPECT_EQ(ReadGif(file).error, "");
    }
}

// The encoder starts from scratch for every file: the same picture gives the
// same bytes whatever was written before it.
TEST(GifBytes, EveryFileStartsAfresh) {
    ScratchFolder folder;
    Image small = MakeImage(Kind::TwoColourRuns, 37, 11, 3);
    Bytes first = WriteImage(small, folder.File("first.gif"));
    WriteImage(MakeImage(Kind::Noise256, 900, 700, 4), folder.File("big.gif"));
    EXPECT_EQ(WriteImage(small, folder.File("again.gif")), first);
}

// --- Rectangle, clamp and pixel function ---

struct RectCase {
    int left, top, right, bottom;
    int width, height;  // in the file
};

// The pixel function checks that it is asked row by row, left to right, for
// (left + c, top + r) and nothing else; its value depends on x and y unevenly
// so that a swapped or shifted position shows.
struct Asked {
    int left, top, width, height;
    long long calls = 0;
    long long outOfOrder = 0;
} asked;

// Unsigned, so that the far corners of the int range do not overflow.
int PositionValue(int x, int y) {
    return static_cast<int>((7u * static_cast<unsigned>(x) + 31u * static_cast<unsigned>(y)) & 0xFFu);
}

int PositionPixel(int x, int y) {
    long long c = asked.calls % asked.width, r = asked.calls / asked.width;
    if (x != asked.left + c || y != asked.top + r) ++asked.outOfOrder;
    ++asked.calls;
    return PositionValue(x, y);
}

TEST(GifRectangle, PositionClampAndOrderOfPixels) {
    const RectCase cases[] = {
        {100, 50, 163, 81, 64, 32},                        // offset, no clamp
        {5, 7, 1284, 9, 1280, 3},                          // exactly the widest
        {-3, 0, 1277, 2, 1280, 3},                         // one column too many
        {0, 5, 2, 1028, 3, 1024},                          // exactly the highest
        {9, -4, 11, 1020, 3, 1024},                        // one row too many
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1280, 1024},  // no overflow in the size
    };
    ScratchFolder folder;
    FillColorTable(5);
    for (const RectCase& t : cases) {
        SCOPED_TRACE("rectangle " + std::to_string(t.left) + ", " + std::to_string(t.top));
        asked = {t.left, t.top, t.width, t.height};
        GifPixelSource = PositionPixel;
        std::string path = folder.File("r.gif");
        WriteGifRect(path, t.left, t.top, t.right, t.bottom);

        EXPECT_EQ(asked.calls, static_cast<long long>(t.width) * t.height);
        EXPECT_EQ(asked.outOfOrder, 0);
        EXPECT_EQ(GifLeft, t.left);
        EXPECT_EQ(GifTop, t.top);
        EXPECT_EQ(GifWidth, t.width);
        EXPECT_EQ(GifHeight, t.height);

        GifContents gif = ReadGif(ReadAll(path));
        ASSERT_EQ(gif.error, "");
        EXPECT_EQ(gif.screenWidth, t.width);
        EXPECT_EQ(gif.screenHeight, t.height);
        EXPECT_EQ(gif.width, t.width);
        EXPECT_EQ(gif.height, t.height);
        EXPECT_EQ(gif.left, 0);
        EXPECT_EQ(gif.top, 0);
        Bytes expected(static_cast<size_t>(t.width) * t.height);
        for (int r = 0; r < t.height; ++r)
            for (int c = 0; c < t.width; ++c)
                expected[static_cast<size_t>(r) * t.width + c] =
                    static_cast<std::uint8_t>(PositionValue(t.left + c, t.top + r));
        EXPECT_TRUE(gif.pixels == expected);
    }
}

int ConstantValue;
int ConstantPixel(int, int) {
    return ConstantValue;
}

TEST(GifRectangle, OnlyTheLowByteOfAPixelCounts) {
    const int cases[][2] = {{300, 44}, {256, 0}, {-1, 255}, {0x12345, 0x45}, {INT_MIN, 0}, {INT_MAX, 255}};
    ScratchFolder folder;
    for (const auto& t : cases) {
        SCOPED_TRACE("pixel value " + std::to_string(t[0]));
        ConstantValue = t[0];
        GifPixelSource = ConstantPixel;
        std::string path = folder.File("v.gif");
        WriteGifRect(path, 0, 0, 2, 1);
        GifContents gif = ReadGif(ReadAll(path));
        ASSERT_EQ(gif.error, "");
        EXPECT_EQ(gif.pixels, Bytes(6, static_cast<std::uint8_t>(t[1])));
    }
}

TEST(GifRectangle, EmptyRectangleIsRefusedBeforeAnyFileIsTouched) {
    ScratchFolder folder;
    std::string path = folder.File("old.gif");
    std::ofstream(path) << "earlier";
    ConstantValue = 1;
    GifPixelSource = ConstantPixel;
    EXPECT_THROW(WriteGifRect(path, 10, 0, 9, 0), std::invalid_argument);
    EXPECT_THROW(WriteGifRect(path, 0, 5, 0, 4), std::invalid_argument);
    EXPECT_THROW(WriteGif(0, 3, path), std::invalid_argument);
    EXPECT_EQ(ReadAll(path), Bytes({'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.substr(0, path.rfind('/'))),
                            std::filesystem::directory_iterator()),
              1);
}

// --- The code stream ---

// Sub-blocks are 255 bytes long but for the last; a stream that fills its last
// block exactly is followed directly by the terminator. N planned pixels give
// N + 2 codes of 9 bits: 223, 224, 225 pixels give 254, 255, 256 bytes.
TEST(GifCodeStream, SubBlockBoundary) {
    const struct {
        int pixels;
        std::vector<int> blocks;
    } cases[] = {{223, {254}}, {224, {255}}, {225, {255, 1}}};
    ScratchFolder folder;
    for (const auto& t : cases) {
        SCOPED_TRACE(std::to_string(t.pixels) + " pixels");
        Image image = PlannedCodes(t.pixels, 1);
        Bytes file = WriteImage(image, folder.File("s.gif"));
        GifContents gif = ReadGif(file);
        ASSERT_EQ(gif.error, "");
        EXPECT_EQ(gif.blockLengths, t.blocks);
        EXPECT_TRUE(gif.pixels == image.pixels);
    }
}

TEST(GifCodeStream, DiagonalPatternHasElevenClearCodes) {
    ScratchFolder folder;
    Image image = MakeImage(Kind::Diagonal, 640, 480, 0);
    GifContents gif = ReadGif(WriteImage(image, folder.File("d.gif")));
    ASSERT_EQ(gif.error, "");
    EXPECT_TRUE(gif.pixels == image.pixels);

    // Each table is cleared right after it gives out code 4095, its 3838th.
    std::vector<int> clearWidths;
    size_t lastClear = 0;
    for (size_t i = 0; i < gif.codes.size(); ++i)
        if (gif.codes[i].value == 256) {
            if (!clearWidths.empty()) {
                EXPECT_EQ(i - lastClear - 1, static_cast<size_t>(CodesPerTable))
                    << "table " << clearWidths.size();
            }
            clearWidths.push_back(gif.codes[i].width);
            lastClear = i;
            ASSERT_LT(i + 1, gif.codes.size());
            EXPECT_EQ(gif.codes[i + 1].width, 9) << "code after clear code " << clearWidths.size();
        }
    std::vector<int> expected(11, 12);
    expected[0] = 9;
    EXPECT_EQ(clearWidths, expected);
}

TEST(GifCodeStream, SingleColourScreenNeverClearsTheTable) {
    ScratchFolder folder;
    Image image = MakeImage(Kind::SingleColour, 1280, 1024, 6);
    GifContents gif = ReadGif(WriteImage(image, folder.File("one.gif")));
    ASSERT_EQ(gif.error, "");
    EXPECT_TRUE(gif.pixels == image.pixels);
    EXPECT_EQ(gif.ClearCodes(), 1);
    int widest = 0;
    for (Code c : gif.codes) widest = std::max(widest, c.width);
    EXPECT_EQ(widest, 11);
}

// The width grows only when NextCode passes the limit, so a stream whose last
// new string leaves NextCode at exactly 512, 1024 or 2048 ends with its final
// code and end code still at the narrower width; one string more and both are
// one bit wider. Those codes are below 512 either way, so a wrong width shows
// only in the stream's length. Each case is therefore built so that the right
// widths end the stream exactly on a byte boundary, where one bit too many
// costs a byte: the full tables before the last add 43255 bits each (7 mod 8),
// and the stream's length in bits is fixed by how many there are and by the
// number of codes after the last clear code.
TEST(GifCodeStream, FinalCodesUseTheWidthInForce) {
    auto streamBits = [](int fullTables, int lastCodes) {
        long long bits = 9 + 43255LL * fullTables + WidthFor(257 + lastCodes);
        for (int j = 1; j <= lastCodes; ++j) bits += WidthFor(257 + j);
        return bits;
    };
    ScratchFolder folder;
    for (int nextCode : {512, 513, 1024, 1025, 2048, 2049}) {
        SCOPED_TRACE("NextCode ends at " + std::to_string(nextCode));
        const int lastCodes = nextCode - 257;  // codes after the last clear, the final one included
        int fullTables = 0;
        while (streamBits(fullTables, lastCodes) % 8 != 0) ++fullTables;
        // A few doubled pixels make the pixel count fit a rectangle.
        const int codes = CodesPerTable * fullTables + lastCodes;
        int width = 0, height = 0, doubles = 0;
        for (; width == 0; ++doubles)
            for (int h = 1; h <= 1024 && width == 0; ++h)
                if ((codes + doubles) % h == 0 && (codes + doubles) / h <= 1280)
                    width = (codes + doubles) / h, height = h;
        --doubles;

        Image image = PlannedCodes(width, height, doubles);
        std::string path = folder.File("w.gif");
        GifContents gif = ReadGif(WriteImage(image, path));
        ASSERT_EQ(gif.error, "");  // exactly as long as the widths require
        ASSERT_TRUE(gif.pixels == image.pixels);
        // The construction holds: the tables and the codes after the last clear.
        ASSERT_EQ(gif.ClearCodes(), fullTables + 1);
        ASSERT_EQ(gif.codes.end() - std::find_if(gif.codes.rbegin(), gif.codes.rend(),
                                                 [](Code c) { return c.value == 256; })
                                        .base(),
                  lastCodes + 1);
        long long bits = 0;
        for (Code c : gif.codes) bits += c.width;
        ASSERT_EQ(bits % 8, 0);
        size_t n = gif.codes.size();
        EXPECT_EQ(gif.codes[n - 2].width, WidthFor(nextCode)) << "final code";
        EXPECT_EQ(gif.codes[n - 1].width, WidthFor(nextCode)) << "end code";
        EXPECT_EQ(CheckWithGiflib(path, image), "");
        EXPECT_EQ(CheckWithQt(path, image), "");
    }
}

// --- Round trips through giflib and Qt ---

struct RoundTrip {
    const char* name;
    Kind kind;
    int width, height;
    int minClearCodes;
};

// How a test's name shows its parameter.
void PrintTo(const RoundTrip& t, std::ostream* os) {
    *os << t.width << " x " << t.height;
}

class GifRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(GifRoundTrip, AllReadersSeeThePicture) {
    const RoundTrip& t = GetParam();
    ScratchFolder folder;
    FillColorTable(static_cast<unsigned>(t.width * 7 + t.height));
    Image image = MakeImage(t.kind, t.width, t.height, static_cast<unsigned>(t.width + 3 * t.height));
    EXPECT_GE(ExpectRoundTrip(image, folder.File("rt.gif")).ClearCodes(), t.minClearCodes);
}

const RoundTrip RoundTrips[] = {
    {"OnePixel", Kind::Noise256, 1, 1, 1},
    {"TwoAcross", Kind::Noise256, 2, 1, 1},
    {"TwoDown", Kind::Noise256, 1, 2, 1},
    {"Tiny", Kind::Noise256, 3, 7, 1},
    {"OddNoise", Kind::Noise256, 17, 13, 1},
    {"OneRowNoise", Kind::Noise256, 1280, 1, 1},
    {"OneColumnNoise", Kind::Noise256, 1, 1024, 1},
    {"SquareFewColours", Kind::Noise4, 64, 64, 1},
    {"FewColours", Kind::Noise4, 333, 222, 1},
    {"FewColoursScreen", Kind::Noise4, 1280, 1024, 20},
    {"NoiseMedium", Kind::Noise256, 640, 480, 50},
    {"NoiseScreen", Kind::Noise256, 1280, 1024, 300},
    {"SingleColourRow", Kind::SingleColour, 1280, 1, 1},
    {"SingleColourScreen", Kind::SingleColour, 1280, 1024, 1},
    {"TwoColourRuns", Kind::TwoColourRuns, 500, 300, 1},
    {"TwoColourScreen", Kind::TwoColourRuns, 1280, 1024, 5},
    {"StripesOdd", Kind::Stripes, 255, 3, 1},
    {"StripesScreen", Kind::Stripes, 1280, 1024, 1},
    {"Diagonal", Kind::Diagonal, 1000, 77, 1},
};

INSTANTIATE_TEST_SUITE_P(Images, GifRoundTrip, testing::ValuesIn(RoundTrips),
                         [](const testing::TestParamInfo<RoundTrip>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
