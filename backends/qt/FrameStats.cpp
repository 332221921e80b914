/*
 * Counts points at a private array until Open maps a file in its place, so Add needs no check and
 * a failed Open still leaves counting working.
 */
#include "backends/qt/FrameStats.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace backends::qt::frame_stats {

namespace {

std::uint64_t Unmapped[FieldCount] = {};
volatile std::uint64_t* Counts = Unmapped;

}  // namespace

void Open() {
    const char* path = std::getenv("PLANETEN_FRAME_STATS");
    if (path == nullptr || *path == '\0' || Counts != Unmapped) return;
    const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const std::size_t size = sizeof(std::uint64_t) * FieldCount;
    // The empty file must have its full size first: touching a mapped page beyond its end raises
    // SIGBUS.
    if (ftruncate(fd, off_t(size)) == 0) {
        void* map = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) Counts = static_cast<volatile std::uint64_t*>(map);
    }
    // The mapping outlives the descriptor.
    close(fd);
}

void Add(Field field, std::uint64_t amount) {
    Counts[field] = Counts[field] + amount;
}

}  // namespace backends::qt::frame_stats
