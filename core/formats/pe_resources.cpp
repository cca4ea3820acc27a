#include "core/formats/pe_resources.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace acesup {

namespace {

// Field offsets of the PE/COFF format, as its documentation gives them. All
// values are little-endian.
constexpr uint64_t DosHeaderSize = 0x40;
constexpr uint64_t DosNewHeaderOffset = 0x3C;  // e_lfanew: where "PE\0\0" starts
constexpr uint64_t PeSignatureSize = 4;
constexpr uint64_t CoffHeaderSize = 20;
constexpr uint64_t CoffNumberOfSections = 2;
constexpr uint64_t CoffSizeOfOptionalHeader = 16;

constexpr uint16_t Pe32Magic = 0x10B;
constexpr uint16_t Pe32PlusMagic = 0x20B;
// Offsets inside the optional header: PE32 / PE32+.
constexpr uint64_t OptNumberOfRvaAndSizes[2] = {92, 108};
constexpr uint64_t OptDataDirectories[2] = {96, 112};
constexpr uint64_t DataDirectorySize = 8;
constexpr uint32_t ResourceDirectoryIndex = 2;

constexpr uint32_t MaxSections = 96;  // the Windows loader's own limit
constexpr uint64_t SectionHeaderSize = 40;
constexpr uint64_t SecVirtualSize = 8;
constexpr uint64_t SecVirtualAddress = 12;
constexpr uint64_t SecSizeOfRawData = 16;
constexpr uint64_t SecPointerToRawData = 20;

constexpr uint64_t ResDirHeaderSize = 16;
constexpr uint64_t ResDirNamedCount = 12;
constexpr uint64_t ResDirIdCount = 14;
constexpr uint64_t ResDirEntrySize = 8;
constexpr uint32_t ResHighBit = 0x80000000;  // name is a string / offset is a subdirectory
constexpr uint64_t ResDataEntrySize = 16;
constexpr uint32_t RtBitmap = 2;
constexpr uint32_t RootOffset = 0;  // the root table opens the tree

// No deck library comes close to these; a file beyond them is hostile, and
// the limits keep the time and memory a file can cost small. The walk goes
// three levels deep at most (type, name, language), and every directory read
// costs its entries and one more, again each time it is reached: a tree whose
// directories are shared many times over runs out of work, not of memory.
constexpr size_t MaxDirectoryWork = 65536;
constexpr uint64_t MaxNameLength = 255;  // longer names are skipped: no card has one

bool fail(PeError& err, PeError::Kind kind, std::string what, uint64_t offset)
{
    err = PeError{kind, std::move(what), offset};
    return false;
}

class Bytes {
public:
    explicit Bytes(const std::vector<uint8_t>& b) : b_(b) {}
    uint64_t size() const { return b_.size(); }
    bool has(uint64_t offset, uint64_t count) const
    {
        return offset <= b_.size() && count <= b_.size() - offset;
    }
    uint16_t u16(uint64_t o) const { return uint16_t(b_[o] | b_[o + 1] << 8); }
    uint32_t u32(uint64_t o) const { return uint32_t(u16(o)) | uint32_t(u16(o + 2)) << 16; }

private:
    const std::vector<uint8_t>& b_;
};

struct Section {
    uint32_t virtualAddress;
    uint64_t loadedSize;  // bytes backed by file data
    uint64_t rawOffset;
};

char16_t foldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; }

}  // namespace

// Walks the headers and the resource tree of one file and fills a
// PeResources. Kept in one place so every read goes through its bounds checks.
class PeResourceWalker {
public:
    PeResourceWalker(PeResources& out, PeError& err) : out_(out), b_(out.bytes_), err_(err) {}

    bool run()
    {
        uint32_t resourceRva = 0;
        return readHeaders(resourceRva) && walkRoot(resourceRva);
    }

private:
    struct Entry {
        uint32_t name;
        uint32_t target;
    };

    bool readHeaders(uint32_t& resourceRva)
    {
        if (!b_.has(0, DosHeaderSize) || b_.u16(0) != 0x5A4D)  // "MZ"
            return fail(err_, PeError::NotPe, "no DOS header", 0);
        const uint64_t pe = b_.u32(DosNewHeaderOffset);
        if (!b_.has(pe, PeSignatureSize + CoffHeaderSize) || b_.u32(pe) != 0x00004550)  // "PE\0\0"
            return fail(err_, PeError::NotPe, "no PE signature", pe);
        const uint64_t coff = pe + PeSignatureSize;
        const uint32_t sectionCount = b_.u16(coff + CoffNumberOfSections);
        const uint64_t optSize = b_.u16(coff + CoffSizeOfOptionalHeader);
        const uint64_t opt = coff + CoffHeaderSize;
        if (optSize < 2 || !b_.has(opt, 2))
            return fail(err_, PeError::NotPe, "no optional header", opt);
        const uint16_t magic = b_.u16(opt);
        if (magic != Pe32Magic && magic != Pe32PlusMagic)
            return fail(err_, PeError::NotPe, "unknown optional header magic", opt);
        const int kind = magic == Pe32PlusMagic ? 1 : 0;
        out_.pe32Plus_ = kind == 1;

        const uint64_t dirsEnd = OptDataDirectories[kind] + DataDirectorySize * (ResourceDirectoryIndex + 1);
        if (optSize < OptNumberOfRvaAndSizes[kind] + 4)
            return fail(err_, PeError::NotPe, "optional header too small", opt);
        if (!b_.has(opt, std::min(optSize, dirsEnd)))
            return fail(err_, PeError::NotPe, "optional header cut short", opt);
        if (optSize < dirsEnd || b_.u32(opt + OptNumberOfRvaAndSizes[kind]) <= ResourceDirectoryIndex)
            return fail(err_, PeError::NoResources, "no resource data directory", opt);
        const uint64_t dir = opt + OptDataDirectories[kind] + DataDirectorySize * ResourceDirectoryIndex;
        resourceRva = b_.u32(dir);
        if (resourceRva == 0 || b_.u32(dir + 4) == 0)
            return fail(err_, PeError::NoResources, "empty resource data directory", dir);

        const uint64_t table = opt + optSize;
        if (sectionCount > MaxSections)
            return fail(err_, PeError::NotPe, "too many sections", coff + CoffNumberOfSections);
        if (!b_.has(table, SectionHeaderSize * sectionCount))
            return fail(err_, PeError::NotPe, "section table cut short", table);
        for (uint32_t i = 0; i < sectionCount; ++i) {
            const uint64_t s = table + SectionHeaderSize * i;
            const uint32_t virtualSize = b_.u32(s + SecVirtualSize);
            uint64_t loaded = b_.u32(s + SecSizeOfRawData);
            if (virtualSize != 0)
                loaded = std::min<uint64_t>(loaded, virtualSize);
            sections_.push_back({b_.u32(s + SecVirtualAddress), loaded, b_.u32(s + SecPointerToRawData)});
        }
        return true;
    }

    // File offset of an address and how many bytes of file data follow it
    // inside its section; false when the address has no data in the file.
    bool mapRva(uint32_t rva, uint64_t& offset, uint64_t& available) const
    {
        for (const Section& s : sections_) {
            if (rva < s.virtualAddress || rva - s.virtualAddress >= s.loadedSize)
                continue;
            offset = s.rawOffset + (rva - s.virtualAddress);
            const uint64_t end = std::min(s.rawOffset + s.loadedSize, b_.size());
            if (offset >= end)
                return false;
            available = end - offset;
            return true;
        }
        return false;
    }

    // Offsets inside the tree are relative to its start; everything the tree
    // holds must lie in the file data of the section that holds its start.
    bool inTree(uint64_t offset, uint64_t count) const
    {
        return offset <= treeSize_ && count <= treeSize_ - offset;
    }
    uint16_t treeU16(uint64_t o) const { return b_.u16(treeBase_ + o); }
    uint32_t treeU32(uint64_t o) const { return b_.u32(treeBase_ + o); }

    // Reads one directory table. A table may be reached from many entries
    // (names that share one language table) and is read each time; only a
    // table that lies on its own path, an ancestor, is a loop and is skipped.
    bool readDirectory(uint32_t offset, std::initializer_list<uint32_t> ancestors, std::vector<Entry>& entries)
    {
        entries.clear();
        if (std::find(ancestors.begin(), ancestors.end(), offset) != ancestors.end() ||
            !inTree(offset, ResDirHeaderSize))
            return false;
        const uint64_t count = uint64_t(treeU16(offset + ResDirNamedCount)) + treeU16(offset + ResDirIdCount);
        if (!inTree(offset + ResDirHeaderSize, count * ResDirEntrySize))
            return false;
        if (1 + count > MaxDirectoryWork - work_) {
            tooLarge_ = true;
            return false;
        }
        work_ += 1 + count;
        for (uint64_t i = 0; i < count; ++i) {
            const uint64_t e = offset + ResDirHeaderSize + ResDirEntrySize * i;
            entries.push_back({treeU32(e), treeU32(e + 4)});
        }
        return true;
    }

    bool walkRoot(uint32_t resourceRva)
    {
        if (!mapRva(resourceRva, treeBase_, treeSize_))
            return fail(err_, PeError::Damaged, "resource directory outside the file", resourceRva);
        std::vector<Entry> types;
        if (!readDirectory(RootOffset, {}, types))
            return fail(err_, PeError::Damaged, "resource directory cut short", treeBase_);
        for (const Entry& type : types) {
            if (type.name == RtBitmap && (type.target & ResHighBit))
                walkBitmaps(type.target & ~ResHighBit);
            if (tooLarge_)
                return fail(err_, PeError::Damaged, "resource directory too large", treeBase_);
        }
        return true;
    }

    void walkBitmaps(uint32_t offset)
    {
        std::vector<Entry> names;
        if (!readDirectory(offset, {RootOffset}, names))
            return;
        std::vector<Entry> languages;
        for (const Entry& n : names) {
            if (tooLarge_)
                return;
            std::u16string name;
            if (!(n.name & ResHighBit) || !(n.target & ResHighBit) || !readName(n.name & ~ResHighBit, name))
                continue;
            if (out_.bitmaps_.count(name) || !readDirectory(n.target & ~ResHighBit, {RootOffset, offset}, languages))
                continue;
            // The first language whose data is in the file serves every lookup.
            for (const Entry& lang : languages) {
                PeResources::Extent data;
                if (!(lang.target & ResHighBit) && readData(lang.target, data)) {
                    out_.bitmaps_.emplace(std::move(name), data);
                    break;
                }
            }
        }
    }

    // A name is a 16-bit length and that many UTF-16 code units.
    bool readName(uint32_t offset, std::u16string& name) const
    {
        if (!inTree(offset, 2))
            return false;
        const uint64_t length = treeU16(offset);
        if (length > MaxNameLength || !inTree(offset + 2, length * 2))
            return false;
        name.resize(length);
        for (uint64_t i = 0; i < length; ++i)
            name[i] = foldAscii(char16_t(treeU16(offset + 2 + 2 * i)));
        return true;
    }

    bool readData(uint32_t offset, PeResources::Extent& data) const
    {
        if (!inTree(offset, ResDataEntrySize))
            return false;
        const uint32_t rva = treeU32(offset);
        const uint32_t size = treeU32(offset + 4);
        uint64_t fileOffset = 0, available = 0;
        if (size == 0 || !mapRva(rva, fileOffset, available) || size > available)
            return false;
        data = {uint32_t(fileOffset), size};
        return true;
    }

    PeResources& out_;
    Bytes b_;
    PeError& err_;
    std::vector<Section> sections_;
    uint64_t treeBase_ = 0;
    uint64_t treeSize_ = 0;
    size_t work_ = 0;
    bool tooLarge_ = false;
};

std::string PeError::message() const
{
    return "offset " + std::to_string(offset) + ": " + what;
}

Result<PeResources, PeError> PeResources::parse(std::vector<uint8_t> bytes)
{
    // Every offset in the format is 32-bit; a larger buffer cannot be a PE image
    // and keeps the extents below from overflowing.
    if (bytes.size() > MaxPeFileSize)
        return PeError{PeError::TooLarge, "file too large", MaxPeFileSize};
    PeResources res;
    res.bytes_ = std::move(bytes);
    PeError error;
    if (!PeResourceWalker(res, error).run())
        return error;
    return res;
}

std::optional<std::span<const uint8_t>> PeResources::bitmap(std::string_view name) const
{
    std::u16string key(name.size(), u'\0');
    for (size_t i = 0; i < name.size(); ++i)
        key[i] = foldAscii(char16_t(uint8_t(name[i])));
    const auto it = bitmaps_.find(key);
    if (it == bitmaps_.end())
        return std::nullopt;
    return std::span<const uint8_t>(bytes_).subspan(it->second.offset, it->second.size);
}

std::vector<std::span<const uint8_t>> PeResources::allBitmaps() const
{
    std::vector<std::span<const uint8_t>> out;
    for (const auto& [name, extent] : bitmaps_)
        out.push_back(std::span<const uint8_t>(bytes_).subspan(extent.offset, extent.size));
    return out;
}

Result<std::vector<uint8_t>, PeError> readFileBytes(const std::string& path)
{
    // Refuse a large file before reading it; files of no known size are
    // read up to the limit.
    // A pipe or a device could block or never end; a folder is left to fail
    // below with the system's own reason.
    std::error_code ec;
    const auto type = std::filesystem::status(path, ec).type();
    if (type == std::filesystem::file_type::regular) {
        const uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec && size > MaxPeFileSize)
            return PeError{PeError::TooLarge, "file too large", MaxPeFileSize};
    } else if (!ec && type != std::filesystem::file_type::directory) {
        return PeError{PeError::Unreadable, "Not a regular file", 0};
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return PeError{PeError::Unreadable, std::generic_category().message(errno), 0};
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    std::optional<PeError> error;
    while (!error) {
        const size_t n = std::fread(chunk, 1, sizeof chunk, f);
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (bytes.size() > MaxPeFileSize) {
            error = PeError{PeError::TooLarge, "file too large", MaxPeFileSize};
        } else if (n < sizeof chunk) {
            if (std::ferror(f))
                error = PeError{PeError::Unreadable, std::generic_category().message(errno), bytes.size()};
            break;
        }
    }
    std::fclose(f);
    if (error)
        return *error;
    return bytes;
}

}  // namespace acesup
