/*
 * Looks up one whole number in INI text in a single pass over its lines, and turns a Windows
 * drive-C path into one under a given home directory. The file lookup loads a bounded part of the
 * file and hands it to the text lookup, which finds the section, then the key, and leaves the
 * number itself to leadingInteger. A file that can't be opened and a key that isn't found both end
 * in the caller's fallback. Nothing is kept between calls.
 */
#include "core/store/ini_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/base/ascii_text.h"

namespace acesup {

namespace {

constexpr size_t MaxIniBytes = 1 << 20;

std::string_view trim(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

int digitValue(char c, int base)
{
    // One table serves both bases: 'a' is 10, which is refused in base 10 and accepted in base 16,
    // so "12ab" stops at 12.
    const int d = hexDigitValue(c);
    return d < base ? d : -1;
}

// The leading number of a value; digits beyond 32 bits wrap around.
int32_t leadingInteger(std::string_view s)
{
    s = trim(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        s = trim(s.substr(1, s.size() - 2));
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    // The prefix counts only with a hex digit behind it; "0xg" stays decimal and gives 0, the
    // digit before the x.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && digitValue(s[2], 16) >= 0) {
        base = 16;
        s.remove_prefix(2);
    }
    uint32_t value = 0;
    for (char c : s) {
        const int d = digitValue(c, base);
        if (d < 0)
            break;
        value = value * uint32_t(base) + uint32_t(d);
    }
    // Negating while unsigned avoids signed overflow: "-3" becomes 4294967293, which converts to
    // -3, and "-2147483648" comes out exactly.
    return int32_t(negative ? 0u - value : value);
}

}  // namespace

int32_t profileIntFromText(std::string_view text, std::string_view section, std::string_view key,
                           int32_t fallback)
{
    bool inSection = false;
    bool sectionSeen = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // Only the first section of that name is searched.
            if (sectionSeen)
                break;
            const size_t close = line.find(']');
            // close is an index into the whole line, but the name starts at 1, hence close - 1: in
            // "[Games]" close is 6 and the name has 5 characters. Without a bracket the rest of
            // the line is the name.
            const std::string_view name = trim(line.substr(1, close == std::string_view::npos ? close : close - 1));
            inSection = sameNameIgnoringCase(name, section);
            sectionSeen = inSection;
            continue;
        }
        const size_t eq = line.find('=');
        if (inSection && eq != std::string_view::npos && sameNameIgnoringCase(trim(line.substr(0, eq)), key))
            return leadingInteger(line.substr(eq + 1));
    }
    return fallback;
}

int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t fallback,
                             const std::string& path)
{
    // Only a regular file: a pipe of that name would block the start-up.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || !std::filesystem::is_regular_file(path, error))
        return fallback;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fallback;
    std::string text(std::min<uintmax_t>(size, MaxIniBytes), '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // The file may have shrunk since its size was taken; cutting to what was read keeps the zero
    // filler out of the parse.
    text.resize(size_t(in.gcount()));
    return profileIntFromText(text, section, key, fallback);
}

std::string mapWindowsPath(std::string_view path, const std::string& home)
{
    const bool driveC = path.size() >= 2 && (path[0] == 'c' || path[0] == 'C') && path[1] == ':';
    if (!driveC)
        return std::string(path);
    std::string rest(path.substr(2));
    for (char& c : rest)
        if (c == '\\')
            c = '/';
    while (!rest.empty() && rest.front() == '/')
        rest.erase(0, 1);
    std::string out = home;
    if (!rest.empty()) {
        if (out.empty() || out.back() != '/')
            out += '/';
        out += rest;
    }
    return out;
}

}  // namespace acesup
