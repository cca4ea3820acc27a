// Game numbers from any text: never a crash, a rejected text is named in
// its error, and every number accepted reads back as itself in decimal form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/cli/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto n = acesup::ParseInteger(text);
    if (!n && n.error().what != "'" + text + "' is not a valid integer value")
        std::abort();
    if (n) {
        const auto again = acesup::ParseInteger(std::to_string(*n));
        if (!again || *again != *n)
            std::abort();
    }
    return 0;
}
