// The text form of the settings key, in the registry-export syntax:
//   REGEDIT4
//   [HKEY_CURRENT_USER\Software\Halvek\AcesUp]
//   "NoHints"=dword:00000001
//   "DeckDLL"="/home/me/Cards/x.car"
//   "Other"=hex(7):41,00,00
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace acesup {

struct RegValue {
    std::string name;
    uint32_t type = 0;
    std::vector<uint8_t> data;
};

struct RegParseError {
    int line = 0;  // 1-based
    std::string what;
};

// Values of the settings key, in file order. Sections of other keys are
// skipped. Null, with the line and the reason, when the text is malformed.
std::optional<std::vector<RegValue>> parseRegFile(std::string_view text, RegParseError* error);

std::string writeRegFile(const std::vector<RegValue>& values);

}  // namespace acesup
