/*
 * Parses a registry export and edits it in place. The text in text_ is the master copy; scan()
 * derives from it the values, the byte span of each entry and the place for new ones. Loading
 * strips the byte-order mark, converts to text and scans; set() and remove() work out new text
 * from the spans and pass it to replaceText(), which scans again because every edit moves offsets.
 * Text that fails the scan is rolled back, so a document that was loaded stays readable. bytes()
 * turns the text back into the encoding it came in.
 */
#include "core/store/reg_file.h"

#include <cstdio>

#include "core/base/ascii_text.h"
#include "core/store/settings_store.h"
#include "core/store/utf_text.h"

namespace acesup {

namespace {

constexpr std::string_view Version4Header = "REGEDIT4";
constexpr std::string_view Version5Header = "Windows Registry Editor Version 5.00";
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16Bom = "\xFF\xFE";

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
        if (c == '\\') {
            if (++pos >= s.size() || (s[pos] != '\\' && s[pos] != '"'))
                return false;
        }
        out += s[pos];
    }
    return false;
}

// Appends comma-separated byte pairs to out: "41,00,00" gives three bytes. A comma at the very end
// is accepted, and empty input is a success with no bytes, so an empty value can be written as
// "hex:".
bool readHexBytes(std::string_view s, std::vector<uint8_t>& out)
{
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        if (i == s.size())
            break;
        // Two digits are required for each byte, so "4,00" fails here on the comma.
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
Status parseData(std::string_view s, RegValue& v)
{
    if (s.size() >= 2 && s.front() == '"') {
        size_t pos = 0;
        std::string text;
        // Anything after the closing quote makes the value malformed; only then is pos short of
        // the end.
        if (!readQuoted(s, pos, text) || pos != s.size())
            return Error{"malformed text value", {}};
        v.type = REG_SZ;
        v.data.assign(text.begin(), text.end());
        // The quoted form leaves out the terminating zero that the stored data carries;
        // writableAsText and formatEntry take it off again on the way out.
        v.data.push_back(0);
        return {};
    }
    if (s.substr(0, 6) == "dword:") {
        std::string_view digits = s.substr(6);
        if (digits.size() != 8)
            return Error{"a dword needs eight hexadecimal digits", {}};
        uint32_t n = 0;
        for (char c : digits) {
            if (hexDigitValue(c) < 0)
                return Error{"a dword needs eight hexadecimal digits", {}};
            n = n * 16 + uint32_t(hexDigitValue(c));
        }
        v.type = REG_DWORD;
        // Registry data is little-endian: dword:00000102 is stored as 02 01 00 00.
        v.data = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
        return {};
    }
    if (s.substr(0, 4) == "hex:") {
        v.type = REG_BINARY;
        if (!readHexBytes(s.substr(4), v.data))
            return Error{"malformed hex data", {}};
        return {};
    }
    if (s.substr(0, 4) == "hex(") {
        const size_t close = s.find("):");
        // The digits run from index 4 up to close, so close == 4 means none and close == 12 means
        // eight. More than eight would overflow the 32-bit type.
        if (close == std::string_view::npos || close == 4 || close > 12)
            return Error{"malformed hex type", {}};
        uint32_t type = 0;
        for (char c : s.substr(4, close - 4)) {
            if (hexDigitValue(c) < 0)
                return Error{"malformed hex type", {}};
            type = type * 16 + uint32_t(hexDigitValue(c));
        }
        v.type = type;
        if (!readHexBytes(s.substr(close + 2), v.data))
        return Error{"malformed hex data", {}};
    return {};
    }
    return Error{"unknown value data", {}};
}

// ---------------------------------------------------------------------------
// Writing one value

bool writableAsText(const RegValue& v, bool unicode)
{
    // Text form is chosen only if reading it back gives the same bytes. Without the final zero,
    // parseData would add one that was never there; such data goes out as hex instead.
    if (v.type != REG_SZ || v.data.empty() || v.data.back() != 0)
        return false;
    // The loop leaves out the terminator. A zero further in is below 0x20 and so forces hex, as
    // does a line break, which would split the entry's line.
    for (size_t i = 0; i + 1 < v.data.size(); ++i) {
        if (v.data[i] < 0x20 || v.data[i] == 0x7F)
            return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(v.data.data()), v.data.size() - 1);
    // In a Unicode file, bytes that aren't UTF-8 can't stand as text; in a code-page file any byte
    // from 0x80 up may.
    return !unicode || isUtf8(text);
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

// The value's line, without its line end.
std::string formatEntry(const RegValue& v, bool unicode)
{
    std::string out = v.name.empty() ? std::string("@") : quoted(v.name);
    out += '=';
    char buf[16];
    // A REG_DWORD of another length can't be given as eight digits and falls through to hex(4),
    // which keeps its exact bytes.
    if (v.type == REG_DWORD && v.data.size() == 4) {
        const uint32_t n = uint32_t(v.data[0]) | uint32_t(v.data[1]) << 8 | uint32_t(v.data[2]) << 16 |
                           uint32_t(v.data[3]) << 24;
        std::snprintf(buf, sizeof buf, "dword:%08x", n);
        return out + buf;
    }
    if (writableAsText(v, unicode))
        return out + quoted(std::string_view(reinterpret_cast<const char*>(v.data.data()), v.data.size() - 1));
    if (v.type == REG_BINARY) {
        out += "hex:";
    } else {
        std::snprintf(buf, sizeof buf, "hex(%x):", v.type);
        out += buf;
    }
    for (size_t i = 0; i < v.data.size(); ++i) {
        // Each byte but the first brings its own comma, so the list has none at the end and stays
        // on one line.
        std::snprintf(buf, sizeof buf, i ? ",%02x" : "%02x", v.data[i]);
        out += buf;
    }
    return out;
}

// The line end a span finishes with, or nothing when the span is the file's last line and has
// none; set() reuses it so that replacing a value leaves it unchanged.
std::string_view lineEndOf(std::string_view lines)
{
    if (lines.ends_with("\r\n"))
        return "\r\n";
    if (lines.ends_with("\n"))
        return "\n";
    return "";
}

}  // namespace

RegDocument::RegDocument()
    : text_(std::string(Version4Header) + "\n\n[" + SettingsKeyPath + "]\n")
{
    (void)scan();
}

std::string RegParseError::message() const
{
    return "line " + std::to_string(line) + ": " + what;
}

Result<RegDocument, RegParseError> RegDocument::parse(std::string_view bytes)
{
    RegDocument doc;
    if (bytes.starts_with(Utf16Bom)) {
        auto text = textFromUtf16le(bytes.substr(Utf16Bom.size()));
        if (!text)
            return RegParseError{1, "UTF-16 text with an odd number of bytes"};
        // The encoding has to be set before scan(), which reads it to decide whether strings are
        // UTF-8.
        doc.encoding_ = RegEncoding::Utf16le;
        doc.text_ = std::move(*text);
    } else if (bytes.starts_with(Utf8Bom)) {
        doc.encoding_ = RegEncoding::Utf8WithBom;
        doc.text_ = bytes.substr(Utf8Bom.size());
    } else {
        doc.encoding_ = RegEncoding::Bytes;
        doc.text_ = bytes;
    }
    const size_t newline = doc.text_.find('\n');
    // The first line's end is taken for lines added later. Existing lines keep theirs, even in a
    // file that mixes both.
    if (newline != std::string::npos)
        doc.lineEnd_ = newline > 0 && doc.text_[newline - 1] == '\r' ? "\r\n" : "\n";
    else
        doc.lineEnd_ = doc.encoding_ == RegEncoding::Utf16le ? "\r\n" : "\n";
    if (auto scanned = doc.scan(); !scanned)
        return scanned.error();
    return doc;
}

// Results gather in locals and reach the members only at the end, so a failed scan leaves the
// previous values, spans and insertion point as they were. Spans are offsets into text_ and hold
// only until its next change.
Result<void, RegParseError> RegDocument::scan()
{
    auto fail = [](int line, std::string what) { return RegParseError{line, std::move(what)}; };
    const std::string_view text = text_;
    std::vector<RegValue> values;
    std::vector<Span> spans;
    size_t insertAt = std::string::npos;
    bool unicode = encoding_ != RegEncoding::Bytes;
    bool headerSeen = false;
    bool inOurKey = false;
    bool anySection = false;
    int lineNo = 0;
    size_t start = 0;
    bool continued = false;  // the value's hex data goes on over several lines
    std::string pending;
    int pendingLine = 0;
    size_t pendingBegin = 0;
    // With <=, text ending in a newline gets one more, empty line, which is where a continuation
    // left open by the last line is noticed. Empty text also passes once and then fails for want
    // of a header.
    while (start <= text.size()) {
        const size_t lineBegin = start;
        const size_t newline = text.find('\n', start);
        const size_t contentEnd = newline == std::string_view::npos ? text.size() : newline;
        const size_t lineEnd = newline == std::string_view::npos ? text.size() : newline + 1;
        std::string_view line = trimRight(text.substr(lineBegin, contentEnd - lineBegin));
        start = contentEnd + 1;
        ++lineNo;

        if (continued) {
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
                line.remove_prefix(1);
            // A blank line inside a continued value is an error, reported at the line where the
            // value began.
            if (line.empty())
                return fail(pendingLine, "hex data goes on past the end of the value");
            pending += line;
        } else {
            if (line.empty() || line.front() == ';')
                continue;
            if (!headerSeen) {
                if (line == Version5Header)
                    unicode = true;
                else if (line != Version4Header)
                    return fail(lineNo, "the file does not start with REGEDIT4 or " + std::string(Version5Header));
                headerSeen = true;
                continue;
            }
            if (line.front() == '[') {
                if (line.back() != ']')
                    return fail(lineNo, "unterminated key name");
                anySection = true;
                inOurKey = sameNameIgnoringCase(line.substr(1, line.size() - 2), SettingsKeyPath);
                // A later section of the same key moves the insertion point on, so new values go
                // to the last one. Until a value follows, that is right after the header line.
                if (inOurKey)
                    insertAt = lineEnd;
                continue;
            }
            pending = line;
            pendingLine = lineNo;
            pendingBegin = lineBegin;
        }
        // A finished quoted text ends in a quote and finished hex data in a digit or comma, so a
        // backslash at the end means the value goes on in the next line.
        continued = !pending.empty() && pending.back() == '\\';
        if (continued) {
            pending.pop_back();
            // start passes the end only if this line had no newline, so no line is left to
            // continue with.
            if (start > text.size())
                return fail(pendingLine, "hex data goes on past the end of the file");
            continue;
        }
        if (!anySection)
            return fail(pendingLine, "a value stands outside any key");
        RegValue v;
        size_t pos = 0;
        if (pending[0] == '@') {
            pos = 1;  // the key's default value: kept like any other
        } else if (!readQuoted(pending, pos, v.name)) {
            return fail(pendingLine, "malformed value name");
        }
        if (pos >= pending.size() || pending[pos] != '=')
            return fail(pendingLine, "expected = after the value name");
        const std::string_view data = std::string_view(pending).substr(pos + 1);
        if (data == "-")
            continue;  // a deletion mark: nothing to keep
        // Values of other keys are parsed too, before they are dropped, so a malformed line
        // anywhere in the file fails the whole scan.
        if (const Status parsed = parseData(data, v); !parsed)
            return fail(pendingLine, parsed.error().what);
        if (!inOurKey)
            continue;
        // The span runs from the first line of the value through the line end of its last,
        // covering all continuation lines. Every occurrence of a repeated name gets its own span,
        // while values holds the name once.
        spans.push_back({v.name, pendingBegin, lineEnd});
        insertAt = lineEnd;
        bool replaced = false;
        for (auto& old : values) {
            if (sameNameIgnoringCase(old.name, v.name)) {
                // The later data takes the earlier one's place in the order, along with the later
                // spelling of the name.
                old = v;
                replaced = true;
            }
        }
        if (!replaced)
            values.push_back(std::move(v));
    }
    if (!headerSeen)
        return fail(1, "the file does not start with REGEDIT4 or " + std::string(Version5Header));
    values_ = std::move(values);
    spans_ = std::move(spans);
    insertAt_ = insertAt;
    unicode_ = unicode;
    return {};
}

const RegValue* RegDocument::find(std::string_view name) const
{
    for (const RegValue& v : values_) {
        if (sameNameIgnoringCase(v.name, name))
            return &v;
    }
    return nullptr;
}

// The offsets come by value because scan() replaces spans_, where callers take them from. True
// means the new text was accepted; on false the old text and its values are back.
bool RegDocument::replaceText(size_t begin, size_t end, const std::string& with)
{
    std::string before = text_;
    text_.replace(begin, end - begin, with);
    if (scan())
        return true;
    text_ = std::move(before);  // a line that would not read back: nothing changes
    (void)scan();
    return false;
}

bool RegDocument::set(const RegValue& value)
{
    if (const RegValue* old = find(value.name); old && old->type == value.type && old->data == value.data)
        return false;
    // From the back, because of a repeated name the last entry is the one that counts; changing an
    // earlier one would have no effect on what is read.
    for (auto span = spans_.rbegin(); span != spans_.rend(); ++span) {
        if (!sameNameIgnoringCase(span->name, value.name))
            continue;
        RegValue named = value;
        named.name = span->name;
        const std::string_view old = std::string_view(text_).substr(span->begin, span->end - span->begin);
        return replaceText(span->begin, span->end, formatEntry(named, unicode_) + std::string(lineEndOf(old)));
    }
    const std::string line = formatEntry(value, unicode_) + lineEnd_;
    if (insertAt_ != std::string::npos) {
        // If the line before has no line end, one is put in first; otherwise the new entry would
        // be glued to it.
        const bool endsLine = insertAt_ == 0 || text_[insertAt_ - 1] == '\n';
        return replaceText(insertAt_, insertAt_, (endsLine ? "" : lineEnd_) + line);
    }
    // No section of the settings key yet: one at the end.
    std::string section = !text_.empty() && text_.back() != '\n' ? lineEnd_ : "";
    // The leading line end leaves a blank line between the new section and what stands before it.
    section += lineEnd_ + "[" + SettingsKeyPath + "]" + lineEnd_ + line;
    return replaceText(text_.size(), text_.size(), section);
}

bool RegDocument::remove(std::string_view name)
{
    std::string text = text_;
    bool found = false;
    // Erasing from the back keeps the offsets of the spans still to come valid. The work is done
    // on a copy, so text_ changes once, through replaceText, after all occurrences are gone.
    for (auto span = spans_.rbegin(); span != spans_.rend(); ++span) {
        if (sameNameIgnoringCase(span->name, name)) {
            text.erase(span->begin, span->end - span->begin);
            found = true;
        }
    }
    return found && replaceText(0, text_.size(), text);
}

std::string RegDocument::bytes() const
{
    switch (encoding_) {
    case RegEncoding::Utf16le:
        return std::string(Utf16Bom) + utf16leFromText(text_);
    case RegEncoding::Utf8WithBom:
        return std::string(Utf8Bom) + text_;
    case RegEncoding::Bytes:
        break;
    }
    // Text that came without a mark goes out without one, byte for byte.
    return text_;
}

Result<std::vector<RegValue>, RegParseError> parseRegFile(std::string_view bytes)
{
    auto doc = RegDocument::parse(bytes);
    if (!doc)
        return doc.error();
    return doc->values();
}

}  // namespace acesup
