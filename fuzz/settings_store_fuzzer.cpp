// The settings file's reader on any bytes: it never crashes; what it reads it
// writes back byte for byte; and a file changed by the store reads back as
// the change meant.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/base/ascii_text.h"
#include "core/store/reg_file.h"
#include "core/store/settings_store.h"

namespace {

using acesup::RegDocument;
using acesup::RegValue;

bool same(const std::vector<RegValue>& a, const std::vector<RegValue>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!acesup::sameNameIgnoringCase(a[i].name, b[i].name) || a[i].type != b[i].type ||
            a[i].data != b[i].data)
            return false;
    }
    return true;
}

void expect(bool holds)
{
    if (!holds)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto doc = RegDocument::parse(bytes);
    if (!doc)
        return 0;
    expect(doc->bytes() == bytes);

    // The changes the program makes: a number, a path of any bytes, a deletion.
    RegDocument changed = *doc;
    const RegValue played{"GamesPlayed", acesup::REG_DWORD, {uint8_t(size), 2, 3, 4}};
    RegValue deck{"DeckDLL", acesup::REG_SZ, {data, data + std::min<size_t>(size, 40)}};
    deck.data.push_back(0);
    changed.set(played);
    changed.set(deck);
    std::string removed;
    if (!doc->values().empty() && !acesup::sameNameIgnoringCase(doc->values()[0].name, "GamesPlayed") &&
        !acesup::sameNameIgnoringCase(doc->values()[0].name, "DeckDLL")) {
        removed = doc->values()[0].name;
        expect(changed.remove(removed));
        expect(changed.find(removed) == nullptr);
    }
    expect(changed.find("GamesPlayed") && changed.find("GamesPlayed")->data == played.data);
    expect(changed.find("DeckDLL") && changed.find("DeckDLL")->data == deck.data);
    expect(changed.values().size() + (removed.empty() ? 0 : 1) >= doc->values().size());

    const auto again = RegDocument::parse(changed.bytes());
    expect(again && again->encoding() == doc->encoding() && same(again->values(), changed.values()));
    return 0;
}
