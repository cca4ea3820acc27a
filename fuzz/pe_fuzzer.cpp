// Feeds arbitrary bytes to the deck-library reader and to the bitmap decoder:
// once as a whole PE image, decoding every bitmap it finds, and once as a
// bare bitmap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include <QtGlobal>

#include "core/formats/pe_resources.h"
#include "images/dib.h"

namespace {

void dropMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

bool inside(std::span<const uint8_t> part, const std::vector<uint8_t>& whole)
{
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Qt's image reader reports bad data on stderr; the fuzzer only cares about crashes.
    qInstallMessageHandler(dropMessages);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace acesup;
    const std::span<const uint8_t> input(data, size);
    (void)decodeDib(input);

    const auto resources = PeResources::parse(std::vector<uint8_t>(input.begin(), input.end()));
    if (!resources)
        return 0;
    for (const std::span<const uint8_t> bitmap : resources->allBitmaps()) {
        if (!inside(bitmap, resources->bytes()))
            std::abort();
        (void)decodeDib(bitmap);
    }
    for (const char* name : {"CARD10", "back0", "CARD4C"})
        if (const auto bitmap = resources->bitmap(name); bitmap && !inside(*bitmap, resources->bytes()))
            std::abort();
    return 0;
}
