// Game numbers from any text: never a crash, and every number accepted in
// decimal form reads back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/cli/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto n = acesup::tryParseInteger(text);
    try {
        const int32_t parsed = acesup::ParseInteger(text);
        if (!n || *n != parsed)
            std::abort();
    } catch (const acesup::ConversionError&) {
        if (n)
            std::abort();
    }
    if (n && acesup::tryParseInteger(std::to_string(*n)) != n)
        std::abort();
    return 0;
}
