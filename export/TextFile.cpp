/*
 * Passes the text's bytes unchanged to the GIF writer and commits them last.
 */
#include "export/TextFile.h"

#include "gif/GifFile.h"

void WriteTextFile(const std::string& fileName, const std::string& text) {
    GifFileCreate(fileName);
    GifFileGuard guard;
    GifFileWrite(reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    guard.Commit();
}
