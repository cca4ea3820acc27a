// Text in UTF-8 and UTF-16LE, for the registry files of both export versions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace acesup {

// Whether the bytes are well-formed UTF-8 (no surrogates, no overlong forms).
bool isUtf8(std::string_view s);

// UTF-16LE bytes as UTF-8; an unpaired surrogate becomes its own three-byte
// form, so that the text goes back to the same bytes. None for an odd count.
std::optional<std::string> textFromUtf16le(std::string_view bytes);

// UTF-8 (unpaired surrogates allowed) as UTF-16LE bytes; a byte that starts
// no character becomes U+FFFD.
std::string utf16leFromText(std::string_view text);

}  // namespace acesup
