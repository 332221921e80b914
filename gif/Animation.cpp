#include "gif/Animation.h"

#include "gif/Gif.h"
#include "gif/GifFile.h"
#include "gif/Lzw.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int MaxSide = 65535;
constexpr int MaxColors = 255;
constexpr int MaxDelay = 65535;
constexpr int MinCodeSizeFloor = 2;  // the smallest that GIF allows
// Graphic control: leave the frame in place, so the next one is drawn over it.
constexpr int LeaveInPlace = 1;
// The gap lengths tried for each frame (see MaskUnchanged); the smallest result wins.
constexpr int MaskGaps[] = {0, 8, 32};

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
};

std::vector<unsigned char>* Encoded = nullptr;

void ToEncoded(const unsigned char* bytes, int count) {
    Encoded->insert(Encoded->end(), bytes, bytes + count);
}

// Bits needed for values 0 .. count - 1; at least one.
int BitsFor(int count) {
    int bits = 1;
    while ((1 << bits) < count) ++bits;
    return bits;
}

// The smallest box holding every pixel in which the two frames differ;
// width 0 if they are the same.
Box ChangedBox(const unsigned char* before, const unsigned char* now, int width, int height) {
    const std::size_t w = std::size_t(width);
    auto rowDiffers = [&](int y) { return !std::equal(now + y * w, now + (y + 1) * w, before + y * w); };
    int top = 0;
    while (top < height && !rowDiffers(top)) ++top;
    if (top == height) return {};
    int bottom = height - 1;
    while (!rowDiffers(bottom)) --bottom;
    int left = width, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const unsigned char* a = before + y * w;
        const unsigned char* b = now + y * w;
        int x = 0;
        while (x < left && a[x] == b[x]) ++x;
        left = std::min(left, x);
        x = width - 1;
        while (x > right && a[x] == b[x]) --x;
        right = std::max(right, x);
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

// The box's pixels (a frame's rows of width pixels) as image data, with the
// smallest code size that holds the largest value in them.
void EncodeBox(const unsigned char* pixels, int width, const Box& box, std::vector<unsigned char>& out) {
    int largest = 0;
    for (int y = box.top; y < box.top + box.height; ++y) {
        const unsigned char* row = pixels + std::size_t(y) * std::size_t(width) + box.left;
        largest = std::max(largest, int(*std::max_element(row, row + box.width)));
    }
    out.clear();
    Encoded = &out;
    LzwStart(std::max(MinCodeSizeFloor, BitsFor(largest + 1)), ToEncoded);
    for (int y = box.top; y < box.top + box.height; ++y)
        LzwEncode(pixels + std::size_t(y) * std::size_t(width) + box.left, box.width);
    LzwFinish();
}

// Unchanged pixels of the box become transparent, except in gaps shorter
// than gap between two changed pixels of a row: a short gap in the colour it
// has may continue a run and cost less than a break to transparent and back.
void MaskUnchanged(const unsigned char* before, const unsigned char* now, int width, const Box& box, int gap,
                   int transparent, unsigned char* masked) {
    for (int y = box.top; y < box.top + box.height; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(width);
        int lastChanged = -1;
        for (int x = box.left; x < box.left + box.width; ++x) {
            const std::size_t i = row + std::size_t(x);
            if (now[i] == before[i]) {
                masked[i] = static_cast<unsigned char>(transparent);
                continue;
            }
            masked[i] = now[i];
            if (lastChanged >= 0 && x - lastChanged - 1 < gap)
                for (int g = lastChanged + 1; g < x; ++g)
                    masked[row + std::size_t(g)] = now[row + std::size_t(g)];
            lastChanged = x;
        }
    }
}

void WriteHeader(const AnimationPlan& plan, int tableBits) {
    static const unsigned char Signature[] = {'G', 'I', 'F', '8', '9', 'a'};
    GifFileWrite(Signature, sizeof Signature);
    GifFileWriteWord(plan.Width);   // Logical Screen Width
    GifFileWriteWord(plan.Height);  // Logical Screen Height
    // Packed fields: global colour table, 8 bits of colour resolution, its size.
    GifFileWriteByte(0x80 | (7 << 4) | (tableBits - 1));
    GifFileWriteByte(0);  // Background Colour Index
    GifFileWriteByte(0);  // Pixel Aspect Ratio
    for (int i = 0; i < (1 << tableBits); ++i) {
        const std::uint32_t c = i < int(plan.Colors.size()) ? plan.Colors[std::size_t(i)] : 0;
        GifFileWriteByte(int(c >> 16) & 0xFF);
        GifFileWriteByte(int(c >> 8) & 0xFF);
        GifFileWriteByte(int(c) & 0xFF);
    }
    // The application extension that browsers and viewers read as "loop".
    static const unsigned char Loop[] = {
        0x21, 0xFF, 11,  'N', 'E', 'T', 'S', 'C', 'A', 'P',
        'E',  '2',  '.', '0', 3,   1,   0,   0,   0};  // sub-block 1: loop count 0, for ever
    GifFileWrite(Loop, sizeof Loop);
}

void WriteFrame(const Box& box, int delay, bool transparent, int transparentIndex,
                const std::vector<unsigned char>& data) {
    GifFileWriteByte(0x21);  // Extension Introducer
    GifFileWriteByte(0xF9);  // Graphic Control Label
    GifFileWriteByte(4);     // Block Size
    GifFileWriteByte((LeaveInPlace << 2) | (transparent ? 1 : 0));
    GifFileWriteWord(delay);
    GifFileWriteByte(transparentIndex);
    GifFileWriteByte(0);     // Block Terminator
    GifFileWriteByte(0x2C);  // Image Separator
    GifFileWriteWord(box.left);
    GifFileWriteWord(box.top);
    GifFileWriteWord(box.width);
    GifFileWriteWord(box.height);
    GifFileWriteByte(0x00);  // no local colour table, not interlaced
    GifFileWrite(data.data(), int(data.size()));
}

void CheckPlan(const AnimationPlan& plan) {
    if (plan.Width < 1 || plan.Width > MaxSide || plan.Height < 1 || plan.Height > MaxSide)
        throw std::invalid_argument("GIF animation: size out of range");
    if (plan.Colors.empty() || plan.Colors.size() > MaxColors)
        throw std::invalid_argument("GIF animation: 1 to 255 colours");
    if (plan.Delays.empty()) throw std::invalid_argument("GIF animation without frames");
    for (int d : plan.Delays)
        if (d < 0 || d > MaxDelay) throw std::invalid_argument("GIF animation: delay out of range");
}

}  // namespace

void WriteAnimation(const std::string& fileName, const AnimationPlan& plan, AnimationFrameSource source) {
    CheckPlan(plan);
    const std::size_t pixels = std::size_t(plan.Width) * std::size_t(plan.Height);
    std::vector<unsigned char> before(pixels), now(pixels), masked(pixels);
    std::vector<unsigned char> opaqueData, maskedData, bestMasked;
    const int transparent = TransparentIndex(plan);

    GifFileCreate(fileName);
    GifFileGuard guard;
    WriteHeader(plan, BitsFor(transparent + 1));
    const int frames = int(plan.Delays.size());
    for (int k = 0; k < frames; ++k) {
        source(k, now.data());
        const int delay = plan.Delays[std::size_t(k)];
        if (k == 0) {
            const Box whole{0, 0, plan.Width, plan.Height};
            EncodeBox(now.data(), plan.Width, whole, opaqueData);
            WriteFrame(whole, delay, false, transparent, opaqueData);
        } else {
            Box box = ChangedBox(before.data(), now.data(), plan.Width, plan.Height);
            if (box.width == 0) {
                // Nothing changed: one transparent pixel keeps the frame and its delay.
                masked[0] = static_cast<unsigned char>(transparent);
                box = {0, 0, 1, 1};
                EncodeBox(masked.data(), plan.Width, box, maskedData);
                WriteFrame(box, delay, true, transparent, maskedData);
            } else {
                EncodeBox(now.data(), plan.Width, box, opaqueData);
                bool useMask = false;
                for (int gap : MaskGaps) {
                    MaskUnchanged(before.data(), now.data(), plan.Width, box, gap, transparent,
                                  masked.data());
                    EncodeBox(masked.data(), plan.Width, box, maskedData);
                    const std::vector<unsigned char>& best = useMask ? bestMasked : opaqueData;
                    if (maskedData.size() < best.size()) {
                        bestMasked.swap(maskedData);
                        useMask = true;
                    }
                }
                WriteFrame(box, delay, useMask, transparent, useMask ? bestMasked : opaqueData);
            }
        }
        before.swap(now);
    }
    GifFileWriteByte(0x3B);  // Trailer
    guard.Commit();
}
