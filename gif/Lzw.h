// The GIF variant of LZW: variable-width codes of up to 12 bits, packed least
// significant bit first into data sub-blocks of at most 255 bytes. One image's
// data at a time: LzwStart, any number of LzwEncode calls, LzwFinish. Not
// reentrant; the snapshot and the animation writer take turns.
#pragma once

// Receives the encoded bytes in order: the code size byte, each sub-block with
// its length byte, and the block terminator.
using LzwSink = void (*)(const unsigned char* bytes, int count);

// Starts an image's data with minCodeSize bits per pixel (2 to 8): writes the
// LZW minimum code size and the first clear code.
void LzwStart(int minCodeSize, LzwSink sink);
// Feeds count pixel values below 2^minCodeSize; the string being matched
// carries over from one call to the next.
void LzwEncode(const unsigned char* pixels, int count);
// Ends the data after at least one pixel: the last string, the end code, the
// partial sub-block and the block terminator.
void LzwFinish();
