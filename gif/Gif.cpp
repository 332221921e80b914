#include "gif/Gif.h"

#include "gif/GifFile.h"

#include <cstdint>

unsigned char GifColorTable[768];
GifPixelFunction GifPixelSource = nullptr;
int GifLeft = 0;
int GifTop = 0;
int GifWidth = 0;
int GifHeight = 0;

namespace {

constexpr int BitsPerPixel = 8;
constexpr int MinCodeSize = 8;
constexpr int MaxWidth = 1280;
constexpr int MaxHeight = 1024;

constexpr int HashSize = 5101;  // a prime, so every probe path reaches every slot
constexpr int HashShift = 4;
constexpr int EmptySlot = -1;
constexpr int ClearCode = 256;
constexpr int EndCode = 257;
constexpr int InitCodeWidth = 9;
constexpr int MaxCodeWidth = 12;
constexpr int CodeCount = 1 << MaxCodeWidth;  // codes 0 .. 4095
constexpr int MaxBlockLength = 255;

// String table: slot s holds string SlotCode[s] = SlotPrefix[s] + SlotChar[s].
std::int32_t SlotCode[HashSize + 1];
std::int32_t SlotPrefix[HashSize + 1];
std::int32_t SlotChar[HashSize + 1];

// For each code, the character and the string that last followed it. Most
// strings of a drawing go on as they did the time before (runs of one colour
// row after row), so EncodeRow looks here first and spares itself the hash
// probe, whose branches are hard to predict. Emptied with the string table.
constexpr std::uint16_t NoFollower = 0xFFFF;
std::uint16_t FollowChar[CodeCount];
std::uint16_t FollowCode[CodeCount];

int CodeWidth;
int NextCode;
int CodeLimit;
int Prefix;
bool PrefixStarted;

// Code bits not yet written, least significant first; BitMask is the bit that
// the next code bit fills. Bytes leave four at a time, so BitBuffer holds up
// to 31 + 12 bits.
std::uint64_t BitBuffer;
std::uint64_t BitMask;

unsigned char BlockBuffer[MaxBlockLength];
int BlockLength;

unsigned char Row[MaxWidth];

// Writes one byte of the file's structure.
void WriteByte(int value) {
    unsigned char byte = static_cast<unsigned char>(value);
    GifFileWrite(&byte, 1);
}

// Writes a 16-bit number, low byte first, as every number in a GIF file.
void WriteWord(int value) {
    WriteByte(value & 0xFF);
    WriteByte((value >> 8) & 0xFF);
}

// Writes the length byte and the bytes of the current data sub-block.
void WriteBlock() {
    WriteByte(BlockLength);
    GifFileWrite(BlockBuffer, BlockLength);
    BlockLength = 0;
}

// Empties the string table and starts again at 9-bit codes; at the start of
// the image and after each clear code.
void ResetCodeTable() {
    CodeWidth = InitCodeWidth;
    NextCode = EndCode + 1;
    CodeLimit = 1 << CodeWidth;
    for (std::int32_t& code : SlotCode) code = EmptySlot;
    for (std::uint16_t& character : FollowChar) character = NoFollower;
}

// Slot holding the string prefix + character, or the first empty slot on its
// probe path, where that string belongs. Unsigned throughout, which spares
// the sign extensions on the way from one slot to the next.
unsigned FindSlot(unsigned prefix, unsigned character) {
    auto endsSearch = [&](unsigned slot) {
        return SlotCode[slot] == EmptySlot || (static_cast<unsigned>(SlotPrefix[slot]) == prefix &&
                                               static_cast<unsigned>(SlotChar[slot]) == character);
    };
    unsigned h = (character << HashShift) ^ prefix;
    if (endsSearch(h))  // most searches end at the first slot: keep that path short
        return h;
    unsigned step = h == 0 ? 1 : HashSize - h;
    do h = h >= step ? h - step : h + HashSize - step;
    while (!endsSearch(h));
    return h;
}

// Appends a byte to the code stream, sending each full sub-block of 255 on.
void PutByte(unsigned char byte) {
    BlockBuffer[BlockLength++] = byte;
    if (BlockLength == MaxBlockLength) WriteBlock();
}

// Appends code with CodeWidth bits, least significant bit first. The whole
// code goes in at once and whole bytes leave four at a time, rather than bit
// by bit; the bytes are the same.
void PutCode(int code) {
    BitBuffer |= static_cast<std::uint64_t>(code) * BitMask;
    BitMask <<= CodeWidth;
    if (BitMask >= std::uint64_t{1} << 32) {
        for (int i = 0; i < 4; ++i) PutByte(static_cast<unsigned char>(BitBuffer >> (8 * i)));
        BitBuffer >>= 32;
        BitMask >>= 32;
    }
}

// Ends the code stream: the partial byte (high bits zero), then the partial
// sub-block. A stream that fills its last sub-block exactly adds nothing.
void FlushCodes() {
    while (BitMask != 1) {
        PutByte(static_cast<unsigned char>(BitBuffer));
        BitBuffer >>= 8;
        BitMask = BitMask > 256 ? BitMask >> 8 : 1;
    }
    if (BlockLength > 0) WriteBlock();
}

// Feeds count colour indices through the LZW encoder. The string being matched
// carries over from one row to the next. Kept out of line: inlined into its
// caller under link-time optimisation, the loop loses registers to the
// pixel calls around it and runs a quarter slower.
[[gnu::noinline]] void EncodeRow(const unsigned char* row, int count) {
    int i = 0;
    if (!PrefixStarted) {
        Prefix = row[0];
        PrefixStarted = true;
        i = 1;
    }
    unsigned prefix = static_cast<unsigned>(Prefix);  // in a register for the row
    for (; i < count; ++i) {
        unsigned c = row[i];
        if (FollowChar[prefix] == c) {  // the string is in the table, at FollowCode
            prefix = FollowCode[prefix];
            continue;
        }
        unsigned s = FindSlot(prefix, c);
        if (SlotCode[s] != EmptySlot) {
            FollowChar[prefix] = static_cast<std::uint16_t>(c);
            FollowCode[prefix] = static_cast<std::uint16_t>(SlotCode[s]);
            prefix = static_cast<unsigned>(SlotCode[s]);
            continue;
        }
        SlotCode[s] = NextCode;
        SlotPrefix[s] = static_cast<std::int32_t>(prefix);
        SlotChar[s] = static_cast<std::int32_t>(c);
        PutCode(static_cast<int>(prefix));
        prefix = c;
        ++NextCode;
        if (NextCode > CodeLimit) {
            if (CodeWidth == MaxCodeWidth) {
                PutCode(ClearCode);
                ResetCodeTable();
            } else {
                ++CodeWidth;
                CodeLimit *= 2;
                if (CodeWidth == MaxCodeWidth) --CodeLimit;  // 4095: the clear code must still fit in 12 bits
            }
        }
    }
    Prefix = static_cast<int>(prefix);
}

// Resets the whole encoder for a new file and writes the signature and the
// screen descriptor.
void WriteGifHeader() {
    PrefixStarted = false;
    Prefix = 0;
    BitBuffer = 0;
    BitMask = 1;
    BlockLength = 0;
    ResetCodeTable();

    static const unsigned char Signature[] = {'G', 'I', 'F', '8', '7', 'a'};
    GifFileWrite(Signature, sizeof Signature);  // Signature and version
    WriteWord(GifWidth);                        // Logical Screen Width
    WriteWord(GifHeight);                       // Logical Screen Height
    // Packed fields: global colour table, colour resolution, table size 256
    WriteByte(((BitsPerPixel - 1) << 4) | 0x80 | 0x00 | (BitsPerPixel - 1));
    WriteByte(0);  // Background Colour Index
    WriteByte(0);  // Pixel Aspect Ratio
}

// Writes the image descriptor; the image always sits at (0, 0) of its screen.
void WriteImageDescriptor() {
    WriteByte(0x2C);       // Image Separator
    WriteWord(0);          // Image Left Position
    WriteWord(0);          // Image Top Position
    WriteWord(GifWidth);   // Image Width
    WriteWord(GifHeight);  // Image Height
    WriteByte(0x00);       // Packed fields: no local colour table, not interlaced
}

// Writes the LZW minimum code size and encodes every pixel, row by row.
void WriteImageData() {
    WriteByte(MinCodeSize);  // LZW Minimum Code Size
    PutCode(ClearCode);
    // Copies, so that the calls do not force a reload of each on every pixel.
    const GifPixelFunction source = GifPixelSource;
    const int left = GifLeft;
    const int width = GifWidth;
    for (int r = 0; r < GifHeight; ++r) {
        const int y = GifTop + r;
        for (int c = 0; c < width; ++c) Row[c] = static_cast<unsigned char>(source(left + c, y));
        EncodeRow(Row, width);
    }
}

// Removes the temporary file unless the write got all the way to the end.
class FileGuard {
public:
    FileGuard() = default;
    FileGuard(const FileGuard&) = delete;
    FileGuard& operator=(const FileGuard&) = delete;
    ~FileGuard() {
        if (!committed_) GifFileDiscard();
    }
    void Commit() {
        GifFileCommit();
        committed_ = true;
    }

private:
    bool committed_ = false;
};

// Size cut to 1 .. limit, or 0 for an empty side.
int ClampSize(long long size, int limit) {
    if (size < 1) return 0;
    return static_cast<int>(size < limit ? size : limit);
}

}  // namespace

// Entry point: fixes the geometry from the rectangle and writes the file.
void WriteGifRect(const std::string& fileName, int left, int top, int right, int bottom) {
    GifLeft = left;
    GifTop = top;
    // In 64 bits, so that no rectangle can overflow the size.
    GifWidth = ClampSize(static_cast<long long>(right) - left + 1, MaxWidth);
    GifHeight = ClampSize(static_cast<long long>(bottom) - top + 1, MaxHeight);
    WriteGif(GifWidth, GifHeight, fileName);
}

// Writes the whole file for GifLeft, GifTop and the given size; through
// WriteGifRect, which sets them.
void WriteGif(int width, int height, const std::string& fileName) {
    if (width < 1 || height < 1)
        throw std::invalid_argument(GifFileErrorText(fileName, "Das Bild hat keine Bildpunkte"));
    GifFileCreate(fileName);
    FileGuard guard;
    GifWidth = ClampSize(width, MaxWidth);
    GifHeight = ClampSize(height, MaxHeight);
    WriteGifHeader();
    GifFileWrite(GifColorTable, sizeof GifColorTable);  // Global Colour Table
    WriteImageDescriptor();
    WriteImageData();
    PutCode(Prefix);
    PutCode(EndCode);
    FlushCodes();
    WriteByte(0x00);  // Block Terminator
    WriteByte(0x3B);  // Trailer
    guard.Commit();
}
