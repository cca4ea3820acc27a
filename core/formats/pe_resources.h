// Read-only reader for the bitmap resources of a Windows PE image (a card
// deck library). Nothing in the file is ever run; every offset and size read
// from it is checked against the file before use.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/base/result.h"

namespace acesup {

struct PeError {
    enum Kind {
        Unreadable,   // the file could not be read; what holds the system's reason
        TooLarge,     // larger than any deck library we accept
        NotPe,        // no DOS/PE headers, a cut-off header or an unknown optional header
        NoResources,  // a valid image without a resource directory
        Damaged,      // the resource directory lies outside the file or is hostile
    };
    Kind kind = NotPe;
    std::string what;
    uint64_t offset = 0;  // where in the file the fault was found

    // "offset N: what"
    std::string message() const;
};

// Files above this size are refused before they are read.
constexpr uint64_t MaxPeFileSize = 64u * 1024 * 1024;

// Reads a whole file.
Result<std::vector<uint8_t>, PeError> readFileBytes(const std::string& path);

class PeResources {
public:
    // Takes the file's bytes; an error when the headers or the root of the
    // resource directory are unusable. Damaged entries further down are
    // skipped, so their names are simply missing.
    static Result<PeResources, PeError> parse(std::vector<uint8_t> bytes);

    // The data of the RT_BITMAP entry with this name, compared without regard
    // to ASCII case; nullopt when there is none. The span lies inside the file
    // and stays valid as long as this object lives.
    std::optional<std::span<const uint8_t>> bitmap(std::string_view name) const;

    // The data of every RT_BITMAP entry found, in no particular order.
    std::vector<std::span<const uint8_t>> allBitmaps() const;

    bool isPe32Plus() const { return pe32Plus_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    size_t bitmapCount() const { return bitmaps_.size(); }

private:
    struct Extent {
        uint32_t offset;
        uint32_t size;
    };
    PeResources() = default;

    std::vector<uint8_t> bytes_;
    std::unordered_map<std::u16string, Extent> bitmaps_;  // keys in ASCII upper case
    bool pe32Plus_ = false;

    friend class PeResourceWalker;
};

}  // namespace acesup
