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

constexpr int HashSize = 5101; // a prime, so every probe path reaches every slot
constexpr int HashShift = 4;
constexpr int EmptySlot = -1;
constexpr int ClearCode = 256;
constexpr int EndCode = 257;
constexpr int InitCodeWidth = 9;
constexpr int MaxCodeWidth = 12;
constexpr int MaxBlockLength = 255;

// String table: slot s holds string SlotCode[s] = SlotPrefix[s] + SlotChar[s].
std::int32_t SlotCode[HashSize + 1];
std::int32_t SlotPrefix[HashSize + 1];
std::int32_t SlotChar[HashSize + 1];

int CodeWidth;
int NextCode;
int CodeLimit;
int Prefix;
bool PrefixStarted;

// Code bits not yet written, least significant first; BitMask is the bit that
// the next code bit fills. BitBuffer holds up to 7 + 12 bits between bytes.
std::uint32_t BitBuffer;
std::uint32_t BitMask;

unsigned char BlockBuffer[MaxBlockLength];
int BlockLength;

unsigned char Row[MaxWidth];

// Writes one byte of the file's structure.
void WriteByte(int value)
{
    unsigned char byte = static_cast<unsigned char>(value);
    GifFileWrite(&byte, 1);
}

// Writes a 16-bit number, low byte first, as every number in a GIF file.
void WriteWord(int value)
{
    WriteByte(value & 0xFF);
    WriteByte((value >> 8) & 0xFF);
}

// Writes the length byte and the bytes of the current data sub-block.
void WriteBlock()
{
    WriteByte(BlockLength);
    GifFileWrite(BlockBuffer, BlockLength);
    BlockLength = 0;
}

// Empties the string table and starts again at 9-bit codes; at the start of
// the image and after each clear code.
void ResetCodeTable()
{
    CodeWidth = InitCodeWidth;
    NextCode = EndCode + 1;
    CodeLimit = 1 << CodeWidth;
    for (std::int32_t& code : SlotCode)
        code = EmptySlot;
}

// Slot holding the string prefix + character, or the first empty slot on its
// probe path, where that string belongs.
int FindSlot(int prefix, int character)
{
    int h = (character << HashShift) ^ prefix;
    int step = h == 0 ? 1 : HashSize - h;
    for (;;) {
        if (SlotCode[h] == EmptySlot)
            return h;
        if (SlotPrefix[h] == prefix && SlotChar[h] == character)
            return h;
        h -= step;
        if (h < 0)
            h += HashSize;
    }
}

// Appends a byte to the code stream, sending each full sub-block of 255 on.
void PutByte(unsigned char byte)
{
    BlockBuffer[BlockLength++] = byte;
    if (BlockLength == MaxBlockLength)
        WriteBlock();
}

// Appends code with CodeWidth bits, least significant bit first. Whole code
// at once rather than bit by bit; the bytes are the same.
void PutCode(int code)
{
    BitBuffer |= static_cast<std::uint32_t>(code) * BitMask;
    BitMask <<= CodeWidth;
    while (BitMask > 128) {
        PutByte(static_cast<unsigned char>(BitBuffer));
        BitBuffer >>= 8;
        BitMask >>= 8;
    }
}

// Ends the code stream: the partial byte (high bits zero), then the partial
// sub-block. A stream that fills its last sub-block exactly adds nothing.
void FlushCodes()
{
    if (BitMask != 1) {
        PutByte(static_cast<unsigned char>(BitBuffer));
        BitBuffer = 0;
        BitMask = 1;
    }
    if (BlockLength > 0)
        WriteBlock();
}

// Feeds count colour indices through the LZW encoder. The string being matched
// carries over from one row to the next.
void EncodeRow(const unsigned char* row, int count)
{
    int i = 0;
    if (!PrefixStarted) {
        Prefix = row[0];
        PrefixStarted = true;
        i = 1;
    }
    for (; i < count; ++i) {
        int c = row[i];
        int s = FindSlot(Prefix, c);
        if (SlotCode[s] != EmptySlot) {
            Prefix = SlotCode[s];
            continue;
        }
        SlotCode[s] = NextCode;
        SlotPrefix[s] = Prefix;
        SlotChar[s] = c;
        PutCode(Prefix);
        Prefix = c;
        ++NextCode;
        if (NextCode > CodeLimit) {
            if (CodeWidth == MaxCodeWidth) {
                PutCode(ClearCode);
                ResetCodeTable();
            } else {
                ++CodeWidth;
                CodeLimit *= 2;
                if (CodeWidth == MaxCodeWidth)
                    --CodeLimit; // 4095: the clear code must still fit in 12 bits
            }
        }
    }
}

// Resets the whole encoder for a new file and writes the signature and the
// screen descriptor.
void WriteGifHeader()
{
    PrefixStarted = false;
    Prefix = 0;
    BitBuffer = 0;
    BitMask = 1;
    BlockLength = 0;
    ResetCodeTable();

    static const unsigned char Signature[] = {'G', 'I', 'F', '8', '7', 'a'};
    GifFileWrite(Signature, sizeof Signature); // Signature and version
    WriteWord(GifWidth);                        // Logical Screen Width
    WriteWord(GifHeight);                       // Logical Screen Height
    // Packed fields: global colour table, colour resolution, table size 256
    WriteByte(((BitsPerPixel - 1) << 4) | 0x80 | 0x00 | (BitsPerPixel - 1));
    WriteByte(0);                               // Background Colour Index
    WriteByte(0);                               // Pixel Aspect Ratio
}

// Writes the image descriptor; the image always sits at (0, 0) of its screen.
void WriteImageDescriptor()
{
    WriteByte(0x2C);      // Image Separator
    WriteWord(0);         // Image Left Position
    WriteWord(0);         // Image Top Position
    WriteWord(GifWidth);  // Image Width
    WriteWord(GifHeight); // Image Height
    WriteByte(0x00);      // Packed fields: no local colour table, not interlaced
}

// Writes the LZW minimum code size and encodes every pixel, row by row.
void WriteImageData()
{
    WriteByte(MinCodeSize); // LZW Minimum Code Size
    PutCode(ClearCode);
    for (int r = 0; r < GifHeight; ++r) {
        for (int c = 0; c < GifWidth; ++c)
            Row[c] = static_cast<unsigned char>(GifPixelSource(GifLeft + c, GifTop + r));
        EncodeRow(Row, GifWidth);
    }
}

// Removes the temporary file unless the write got all the way to the end.
class FileGuard {
public:
    FileGuard() = default;
    FileGuard(const FileGuard&) = delete;
    FileGuard& operator=(const FileGuard&) = delete;
    ~FileGuard()
    {
        if (!committed_)
            GifFileDiscard();
    }
    void Commit()
    {
        GifFileCommit();
        committed_ = true;
    }

private:
    bool committed_ = false;
};

// Size cut to 1 .. limit, or 0 for an empty side.
int ClampSize(long long size, int limit)
{
    if (size < 1)
        return 0;
    return static_cast<int>(size < limit ? size : limit);
}

} // namespace

// Entry point: fixes the geometry from the rectangle and writes the file.
void WriteGifRect(const std::string& fileName, int left, int top, int right, int bottom)
{
    GifLeft = left;
    GifTop = top;
    // In 64 bits, so that no rectangle can overflow the size.
    GifWidth = ClampSize(static_cast<long long>(right) - left + 1, MaxWidth);
    GifHeight = ClampSize(static_cast<long long>(bottom) - top + 1, MaxHeight);
    WriteGif(GifWidth, GifHeight, fileName);
}

// Writes the whole file for GifLeft, GifTop and the given size; through
// WriteGifRect, which sets them.
void WriteGif(int width, int height, const std::string& fileName)
{
    if (width < 1 || height < 1)
        throw std::invalid_argument("GIF image without pixels");
    GifFileCreate(fileName);
    FileGuard guard;
    GifWidth = ClampSize(width, MaxWidth);
    GifHeight = ClampSize(height, MaxHeight);
    WriteGifHeader();
    GifFileWrite(GifColorTable, sizeof GifColorTable); // Global Colour Table
    WriteImageDescriptor();
    WriteImageData();
    PutCode(Prefix);
    PutCode(EndCode);
    FlushCodes();
    WriteByte(0x00); // Block Terminator
    WriteByte(0x3B); // Trailer
    guard.Commit();
}
