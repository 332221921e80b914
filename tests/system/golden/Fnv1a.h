// 64-bit FNV-1a: a checksum short enough to commit for every frame, and
// written here in a few lines rather than taken from a library.
#pragma once

#include <cstdint>
#include <string>

inline std::uint64_t Fnv1a(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}
