/*
 * Converts text between UTF-8 and UTF-16LE, one character at a time, and checks UTF-8. isUtf8 and
 * utf16leFromText both decode through nextUtf8 and differ in whether a surrogate is accepted;
 * textFromUtf16le joins pairs itself and encodes through appendUtf8.
 */
#include "core/store/utf_text.h"

#include <cstdint>

namespace acesup {

namespace {

// Makes no check of c. The caller passes one UTF-16 unit or a joined pair, so c never exceeds
// 0x10FFFF; a lone surrogate falls in the three-byte branch.
void appendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

bool isSurrogate(uint32_t c)
{
    return c >= 0xD800 && c < 0xE000;
}

// One character of UTF-8 at s[i], advancing i; -1 (i unmoved) for a byte
// that starts no well-formed character. Surrogates count as well-formed only
// when allowed: they stand for unpaired halves of a UTF-16 file.
int32_t nextUtf8(std::string_view s, size_t& i, bool allowSurrogates)
{
    const auto lead = uint8_t(s[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // A lead of 0x80 to 0xBF is a continuation byte and gets length 0, which the next test rejects
    // together with a character cut off by the end of the text.
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > s.size())
        return -1;
    // Keeps the lead byte's payload bits: the mask is 0x1F for two bytes, 0x0F for three and 0x07
    // for four.
    uint32_t c = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const auto b = uint8_t(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return -1;
        c = c << 6 | (b & 0x3F);
    }
    // Smallest value that needs each length, indexed by length. C0 80 decodes to 0, below 0x80, so
    // it is refused as overlong.
    static constexpr uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < shortest[length] || c > 0x10FFFF || (isSurrogate(c) && !allowSurrogates))
        return -1;
    i += length;
    return int32_t(c);
}

}  // namespace

bool isUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        if (nextUtf8(s, i, false) < 0)
            return false;
    }
    return true;
}

std::optional<std::string> textFromUtf16le(std::string_view bytes)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    auto unit = [&](size_t i) { return uint32_t(uint8_t(bytes[i])) | uint32_t(uint8_t(bytes[i + 1])) << 8; };
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); i += 2) {
        uint32_t c = unit(i);
        // Only a high half with a complete unit after it can pair; any other unit goes out alone.
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
            const uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        appendUtf8(out, c);
    }
    return out;
}

std::string utf16leFromText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    auto put = [&](uint32_t unit) {
        out += char(unit & 0xFF);
        out += char(unit >> 8);
    };
    for (size_t i = 0; i < text.size();) {
        int32_t c = nextUtf8(text, i, true);
        if (c < 0) {
            c = 0xFFFD;  // never made by this program's own lines
            // nextUtf8 leaves i in place on failure, so the loop would never end without this
            // step.
            ++i;
        }
        if (c >= 0x10000) {
            put(0xD800 + ((uint32_t(c) - 0x10000) >> 10));
            put(0xDC00 + ((uint32_t(c) - 0x10000) & 0x3FF));
        } else {
            put(uint32_t(c));
        }
    }
    return out;
}

}  // namespace acesup
