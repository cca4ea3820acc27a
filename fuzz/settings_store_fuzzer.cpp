// The settings file's reader on any bytes: it never crashes, and what it
// reads it writes back in a form that reads the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store/reg_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    acesup::RegParseError error;
    const auto values = acesup::parseRegFile(text, &error);
    if (!values)
        return 0;
    const std::string written = acesup::writeRegFile(*values);
    const auto again = acesup::parseRegFile(written, &error);
    if (!again || again->size() != values->size())
        std::abort();
    for (size_t i = 0; i < values->size(); ++i) {
        const auto& a = (*values)[i];
        const auto& b = (*again)[i];
        if (a.type != b.type || a.data != b.data)
            std::abort();
    }
    return 0;
}
