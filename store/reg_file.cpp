/*
 * Turns the text form of the settings key into values and back. parseRegFile cuts the text into
 * lines, joins continued ones into one entry, then reads the name with readQuoted and the data
 * with parseData; the first error ends the parse, and no partial result is returned. writeRegFile
 * picks for each value a form that parseData turns back into the same type and bytes.
 */
#include "store/reg_file.h"

#include <cstdio>

#include "store/ascii_text.h"
#include "store/settings_store.h"

namespace acesup {

namespace {

// Also takes off the \r of CRLF line ends, and blanks after a closing backslash, which would
// otherwise hide the continuation from parseRegFile.
std::string_view trimRight(std::string_view s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A quoted text with \\ and \" escapes, starting at s[pos] == '"'. Advances pos
// past the closing quote.
bool readQuoted(std::string_view s, size_t& pos, std::string& out)
{
    if (pos >= s.size() || s[pos] != '"')
        return false;
    for (++pos; pos < s.size(); ++pos) {
        const char c = s[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        // Only a backslash or a quote may follow a backslash: a\\b reads as a\b, while a\b is
        // refused.
        if (c == '\\') {
            if (++pos >= s.size() || (s[pos] != '\\' && s[pos] != '"'))
                return false;
        }
        out += s[pos];
    }
    return false;
}

// Reads two-digit bytes parted by commas, with blanks allowed around them: "41, 0a" gives 0x41 and
// 0x0A. Empty text is valid and gives no bytes, and a comma at the end is accepted.
bool readHexBytes(std::string_view s, std::vector<uint8_t>& out)
{
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        if (i == s.size())
            break;
        if (i + 1 >= s.size() || hexDigitValue(s[i]) < 0 || hexDigitValue(s[i + 1]) < 0)
            return false;
        out.push_back(uint8_t(hexDigitValue(s[i]) * 16 + hexDigitValue(s[i + 1])));
        i += 2;
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        if (i < s.size()) {
            if (s[i] != ',')
                return false;
            ++i;
        }
    }
    return true;
}

// The data after "name"=. Empty reason on success.
std::string parseData(std::string_view s, RegValue& v)
{
    if (s.size() >= 2 && s.front() == '"') {
        size_t pos = 0;
        std::string text;
        if (!readQuoted(s, pos, text) || pos != s.size())
            return "malformed text value";
        // The data of a REG_SZ includes its terminating zero, which the text form leaves out: "ab"
        // becomes three bytes.
        v.type = REG_SZ;
        v.data.assign(text.begin(), text.end());
        v.data.push_back(0);
        return {};
    }
    if (s.substr(0, 6) == "dword:") {
        std::string_view digits = s.substr(6);
        if (digits.size() != 8)
            return "a dword needs eight hexadecimal digits";
        uint32_t n = 0;
        for (char c : digits) {
            if (hexDigitValue(c) < 0)
                return "a dword needs eight hexadecimal digits";
            n = n * 16 + uint32_t(hexDigitValue(c));
        }
        v.type = REG_DWORD;
        // Least significant byte first: dword:00000102 gives n = 258, stored as 02 01 00 00.
        v.data = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
        return {};
    }
    if (s.substr(0, 4) == "hex:") {
        v.type = REG_BINARY;
        return readHexBytes(s.substr(4), v.data) ? "" : "malformed hex data";
    }
    if (s.substr(0, 4) == "hex(") {
        const size_t close = s.find("):");
        // close is the place of the parenthesis: 5 in hex(7):, which leaves one digit. At 4 there
        // is no digit, and 12 allows eight, the most that fit the 32 bits of type.
        if (close == std::string_view::npos || close == 4 || close > 12)
            return "malformed hex type";
        uint32_t type = 0;
        for (char c : s.substr(4, close - 4)) {
            if (hexDigitValue(c) < 0)
                return "malformed hex type";
            type = type * 16 + uint32_t(hexDigitValue(c));
        }
        v.type = type;
        return readHexBytes(s.substr(close + 2), v.data) ? "" : "malformed hex data";
    }
    return "unknown value data";
}

}  // namespace

std::optional<std::vector<RegValue>> parseRegFile(std::string_view text, RegParseError* error)
{
    auto fail = [&](int line, std::string what) -> std::optional<std::vector<RegValue>> {
        if (error)
            *error = {line, std::move(what)};
        return std::nullopt;
    };
    // A UTF-8 byte order mark is skipped, since the header line must match exactly.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);

    std::vector<RegValue> values;
    bool headerSeen = false;
    bool inOurKey = false;
    bool anySection = false;
    int lineNo = 0;
    size_t start = 0;
    std::string pending;  // a value whose hex data goes on over several lines
    int pendingLine = 0;
    // With <= a last line without a newline is read like the others, and a final newline yields
    // one more empty line. In both cases end becomes text.size(), which moves start past it and
    // ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = trimRight(text.substr(start, end - start));
        start = end + 1;
        ++lineNo;

        if (!pending.empty()) {
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
                line.remove_prefix(1);
            // A continuation must bring data. The error names the line where the value began, not
            // the blank one.
            if (line.empty())
                return fail(pendingLine, "hex data goes on past the end of the value");
            pending += line;
        } else {
            if (line.empty() || line.front() == ';')
                continue;
            if (!headerSeen) {
                if (line != "REGEDIT4" && line != "Windows Registry Editor Version 5.00")
                    return fail(lineNo, "the file does not start with REGEDIT4");
                headerSeen = true;
                continue;
            }
            if (line.front() == '[') {
                if (line.back() != ']')
                    return fail(lineNo, "unterminated key name");
                anySection = true;
                inOurKey = sameNameIgnoringCase(line.substr(1, line.size() - 2), SettingsKeyPath);
                continue;
            }
            pending = line;
            pendingLine = lineNo;
        }
        if (!pending.empty() && pending.back() == '\\') {
            pending.pop_back();
            if (start > text.size())
                return fail(pendingLine, "hex data goes on past the end of the file");
            continue;
        }
        // The swap empties pending, so the next line starts a new entry. entry has at least one
        // character here, which entry[0] relies on.
        std::string entry;
        entry.swap(pending);
        if (!anySection)
            return fail(pendingLine, "a value stands outside any key");
        RegValue v;
        size_t pos = 0;
        if (entry[0] == '@') {
            pos = 1;  // the key's default value: kept like any other
        } else if (!readQuoted(entry, pos, v.name)) {
            return fail(pendingLine, "malformed value name");
        }
        if (pos >= entry.size() || entry[pos] != '=')
            return fail(pendingLine, "expected = after the value name");
        std::string_view data = std::string_view(entry).substr(pos + 1);
        if (data == "-")
            continue;  // a deletion mark: nothing to keep
        const std::string why = parseData(data, v);
        if (!why.empty())
            return fail(pendingLine, why);
        // Checked only after parsing, so a malformed value under another key still fails the whole
        // text.
        if (!inOurKey)
            continue;
        // Of several values with the same name, ignoring case, the last one wins but takes the
        // first one's place in the order.
        bool replaced = false;
        for (auto& old : values) {
            if (sameNameIgnoringCase(old.name, v.name)) {
                old = v;
                replaced = true;
            }
        }
        if (!replaced)
            values.push_back(std::move(v));
    }
    if (!headerSeen)
        return fail(1, "the file does not start with REGEDIT4");
    return values;
}

namespace {

// Tells whether the quoted form can hold the value: a REG_SZ that ends in a zero byte and has no
// control characters before it. A newline would split the entry when read back, and an inner zero
// counts as a control character too. Values refused here are written as hex, which keeps their
// bytes exactly.
bool writableAsText(const RegValue& v)
{
    if (v.type != REG_SZ || v.data.empty() || v.data.back() != 0)
        return false;
    for (size_t i = 0; i + 1 < v.data.size(); ++i) {
        if (v.data[i] < 0x20 || v.data[i] == 0x7F)
            return false;
    }
    return true;
}

std::string quoted(std::string_view s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out + '"';
}

}  // namespace

std::string writeRegFile(const std::vector<RegValue>& values)
{
    std::string out = "REGEDIT4\n\n[";
    out += SettingsKeyPath;
    out += "]\n";
    // Room for the longest pieces: dword: with eight digits and hex(ffffffff): each take 14
    // characters and a terminating zero.
    char buf[16];
    for (const RegValue& v : values) {
        out += v.name.empty() ? std::string("@") : quoted(v.name);
        out += '=';
        if (v.type == REG_DWORD && v.data.size() == 4) {
            // The reverse of parseData's byte order: 02 01 00 00 becomes dword:00000102. A
            // REG_DWORD that is not four bytes long goes out as hex(4): instead.
            const uint32_t n = uint32_t(v.data[0]) | uint32_t(v.data[1]) << 8 |
                               uint32_t(v.data[2]) << 16 | uint32_t(v.data[3]) << 24;
            std::snprintf(buf, sizeof buf, "dword:%08x", n);
            out += buf;
        } else if (writableAsText(v)) {
            out += quoted(std::string_view(reinterpret_cast<const char*>(v.data.data()), v.data.size() - 1));
        } else {
            if (v.type == REG_BINARY) {
                out += "hex:";
            } else {
                std::snprintf(buf, sizeof buf, "hex(%x):", v.type);
                out += buf;
            }
            for (size_t i = 0; i < v.data.size(); ++i) {
                std::snprintf(buf, sizeof buf, i ? ",%02x" : "%02x", v.data[i]);
                out += buf;
            }
        }
        out += '\n';
    }
    return out;
}

}  // namespace acesup
