// What a name given to the GIF writer's file stands for, and how it is
// opened when it is not a file to be replaced. Inside gif/ only.
//
// A regular file, or a name where nothing is yet, is replaced as a whole
// (a temporary file renamed over it). A link is followed: to a regular file
// or to nothing, that file is the one replaced and the link stays. Anything
// else (a device, a pipe, a socket, or a link to one) is opened as it is and
// written as a stream, never replaced: "--csv /dev/null" as root must not
// leave an ordinary file in /dev. The process's own descriptors
// (/dev/stdout, /dev/fd/N, /proc/self/fd/N) stand for a file that is open
// already, not for a name: they are written through that descriptor, as the
// shell opened it (its ">>" appends, a file it could open for a user who
// could not is written all the same). "-" is standard output.
#pragma once

#include <string>

struct FileTarget {
    enum Kind {
        Replace,     // path: the regular file to put in place
        Stream,      // path: what to open and write as it is
        Descriptor,  // descriptor: one of the process's own, written as it is
        Drive,       // a block device: a whole drive, never written on
    };
    Kind kind = Replace;
    std::string path;
    int descriptor = -1;
    // A stream that reaches a regular file through another process's
    // descriptor: written at its end, as that process's ">" or ">>" left it.
    bool append = false;
};

// The target fileName stands for; 0, or the error number that stood in the way.
int ResolveFileTarget(const std::string& fileName, FileTarget& target);

// Opens a Stream target for writing, non-blocking; a pipe without a reader
// is waited for until one comes or an end signal does (EINTR). The
// descriptor, or -1 with errno set. regular tells whether it turned out to
// be a regular file after all (put there since the name was looked at).
int OpenStreamTarget(const FileTarget& target, bool& regular);
