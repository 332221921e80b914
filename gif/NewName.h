// Puts a finished temporary file under a name where nothing is, without
// any chance of replacing a file that appears there meanwhile. Inside gif/
// only: GifFileCommit's way for files that must replace nothing.
#pragma once

#include <string>

// Which ways the file system of a folder has been found to refuse; they are
// tried in order, and a refused one is not tried again for that folder.
struct NewNameWays {
    bool renameNoReplace = true;  // renameat2(RENAME_NOREPLACE)
    bool hardLink = true;         // link(2), then the temporary name removed
};

enum class NewNameResult {
    Placed,   // the file has the name now; the temporary name is gone
    Taken,    // something has the name already
    Refused,  // the drive allows no such name
    Failed,   // errno says why; the temporary file is as it was
};

// Where neither way works (FAT: no hard links, and through FUSE no
// RENAME_NOREPLACE either), the name is claimed by creating it exclusively
// and the temporary file renamed over that empty claim, which no other
// program has reason to touch.
NewNameResult PlaceUnderNewName(const char* temporary, const std::string& name, NewNameWays& ways);
