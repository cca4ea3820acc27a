// The text form of the settings key, in the registry-export syntax:
//   REGEDIT4
//   [HKEY_CURRENT_USER\Software\Halvek\AcesUp]
//   "NoHints"=dword:00000001
//   "DeckDLL"="/home/me/Cards/x.car"
//   "Other"=hex(7):41,00,00
// Files exported on Windows start with "Windows Registry Editor Version 5.00"
// and come in UTF-16LE with a byte-order mark, or in UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/result.h"

namespace acesup {

struct RegValue {
    std::string name;
    uint32_t type = 0;
    std::vector<uint8_t> data;
};

struct RegParseError {
    int line = 0;  // 1-based
    std::string what;

    // "line N: what"
    std::string message() const;
};

enum class RegEncoding {
    Bytes,        // as the file holds them: ANSI, or UTF-8 without a byte-order mark
    Utf8WithBom,  // EF BB BF, then UTF-8
    Utf16le,      // FF FE, then UTF-16LE
};

// A settings file with every line it holds. A change edits only the lines of
// the values it changes, so other keys, sections and comments stay byte for
// byte, and the file is written back in the encoding and line ends it came in.
class RegDocument {
public:
    // A new file: REGEDIT4, the settings key and no value.
    RegDocument();

    // The line and the reason when the bytes are no registry export.
    static Result<RegDocument, RegParseError> parse(std::string_view bytes);

    // The values of the settings key, in the order they first appear; of a
    // name given twice, the later data counts. Other keys are not read.
    const std::vector<RegValue>& values() const { return values_; }
    const RegValue* find(std::string_view name) const;

    // Replaces the lines of the value (keeping the name as the file spells
    // it), or adds a line at the end of the key. False when nothing changed.
    bool set(const RegValue& value);
    // Removes every line of the value. False when there was none.
    bool remove(std::string_view name);

    // The whole file as it is to be written.
    std::string bytes() const;
    RegEncoding encoding() const { return encoding_; }

private:
    // The lines of one value of the settings key: [begin, end) of text_.
    struct Span {
        std::string name;
        size_t begin = 0;
        size_t end = 0;
    };
    Result<void, RegParseError> scan();
    bool replaceText(size_t begin, size_t end, const std::string& with);

    RegEncoding encoding_ = RegEncoding::Bytes;
    // Strings are UTF-8 text (a version 5 export or a byte-order mark), not
    // bytes of any code page.
    bool unicode_ = false;
    std::string lineEnd_ = "\n";
    // The file as text: UTF-8 for a UTF-16 file (an unpaired surrogate kept in
    // its three-byte form, so that every file converts back exactly).
    std::string text_;
    std::vector<RegValue> values_;
    std::vector<Span> spans_;
    // Where a new value goes: after the last value (or the header) of the
    // last section of the settings key; npos when the file has none.
    size_t insertAt_ = std::string::npos;
};

// The values of the settings key in a file's bytes.
Result<std::vector<RegValue>, RegParseError> parseRegFile(std::string_view bytes);

}  // namespace acesup
