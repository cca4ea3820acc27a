// Little-endian numbers in byte buffers, for tests that read or build binary
// files by hand (bitmaps, PE images, Write documents, registry values). The
// readers take any buffer of bytes or chars (std::vector, std::string,
// QByteArray) and throw, naming the byte, when the number runs past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace acesup::bytes {

template <class Bytes>
uint8_t get8(const Bytes& b, size_t at)
{
    if (at >= size_t(b.size()))
        throw std::out_of_range("read past the end at byte " + std::to_string(at));
    return uint8_t(b[at]);
}

template <class Bytes>
uint16_t get16(const Bytes& b, size_t at)
{
    return uint16_t(get8(b, at) | get8(b, at + 1) << 8);
}

template <class Bytes>
uint32_t get24(const Bytes& b, size_t at)
{
    return uint32_t(get16(b, at)) | uint32_t(get8(b, at + 2)) << 16;
}

template <class Bytes>
uint32_t get32(const Bytes& b, size_t at)
{
    return uint32_t(get16(b, at)) | uint32_t(get16(b, at + 2)) << 16;
}

// Overwrites the bytes at `at`, which must already be there.
inline void set16(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    b.at(at) = uint8_t(v);
    b.at(at + 1) = uint8_t(v >> 8);
}

inline void set32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    set16(b, at, v);
    set16(b, at + 2, v >> 16);
}

// Appends to the end.
inline void put16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

inline void put32(std::vector<uint8_t>& b, uint32_t v)
{
    put16(b, v);
    put16(b, v >> 16);
}

}  // namespace acesup::bytes
