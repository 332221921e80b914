// The German texts of the GIF writer's file failures (see GifWriteError).
// Inside gif/ only: the writer's file and the snapshot use them.
#pragma once

#include <string>

// The name standing for standard output.
inline constexpr char StandardOutputName[] = "-";

// The first character of the name's last part that the drives of other
// systems (FAT, NTFS) refuse, or 0 if there is none.
unsigned char RefusedCharacter(const std::string& fileName);

// The reason for errorNumber as it failed for fileName: the system's reason
// in German, the refused character for a name a drive refuses.
std::string FailureReason(int errorNumber, const std::string& fileName);

// The reason when no file could be made in fileName's folder because
// something was not found (ENOENT): either the folder is missing, or it is
// one that takes no new files (/proc, /sys).
std::string NoNewFileReason(const std::string& fileName);
