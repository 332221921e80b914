#include "gif/Lzw.h"

#include <cstdint>

namespace {

constexpr int HashSize = 5101;  // a prime, so every probe path reaches every slot
constexpr int HashShift = 4;
constexpr int EmptySlot = -1;
constexpr int MaxCodeWidth = 12;
constexpr int CodeCount = 1 << MaxCodeWidth;  // codes 0 .. 4095
constexpr int MaxBlockLength = 255;

// String table: slot s holds string SlotCode[s] = SlotPrefix[s] + SlotChar[s].
std::int32_t SlotCode[HashSize + 1];
std::int32_t SlotPrefix[HashSize + 1];
std::int32_t SlotChar[HashSize + 1];

// For each code, the character and the string that last followed it. Most
// strings of a drawing go on as they did the time before (runs of one colour
// row after row), so LzwEncode looks here first and spares itself the hash
// probe, whose branches are hard to predict. Emptied with the string table.
constexpr std::uint16_t NoFollower = 0xFFFF;
std::uint16_t FollowChar[CodeCount];
std::uint16_t FollowCode[CodeCount];

LzwSink Sink = nullptr;
// Set by the minimum code size: the two special codes and the first width.
int ClearCode;
int EndCode;
int InitCodeWidth;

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

unsigned char BlockBuffer[MaxBlockLength + 1];  // length byte first
int BlockLength;

// Hands the current data sub-block on, its length byte first.
void WriteBlock() {
    BlockBuffer[0] = static_cast<unsigned char>(BlockLength);
    Sink(BlockBuffer, BlockLength + 1);
    BlockLength = 0;
}

// Empties the string table and starts again at the first code width; at the
// start of the image and after each clear code.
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
    BlockBuffer[++BlockLength] = byte;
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

}  // namespace

// Kept out of line: inlined into its caller under link-time optimisation, the
// loop loses registers to the pixel calls around it and runs a quarter slower.
[[gnu::noinline]] void LzwEncode(const unsigned char* row, int count) {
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

void LzwStart(int minCodeSize, LzwSink sink) {
    Sink = sink;
    ClearCode = 1 << minCodeSize;
    EndCode = ClearCode + 1;
    InitCodeWidth = minCodeSize + 1;
    PrefixStarted = false;
    Prefix = 0;
    BitBuffer = 0;
    BitMask = 1;
    BlockLength = 0;
    ResetCodeTable();
    const unsigned char size = static_cast<unsigned char>(minCodeSize);
    Sink(&size, 1);  // LZW Minimum Code Size
    PutCode(ClearCode);
}

void LzwFinish() {
    PutCode(Prefix);
    PutCode(EndCode);
    FlushCodes();
    const unsigned char terminator = 0x00;  // Block Terminator
    Sink(&terminator, 1);
}
