// The positions a search has seen, by exact 128-bit keys, in bounded memory.
// Keys live in buckets of four (one cache line). The table grows up to its
// limit; after that a full bucket gives up the key with the shortest stock,
// whose position has the least left to play and costs least to look at
// again. Forgetting a position only makes the search look at it again, so
// the verdict stays exact.
//
// Each thread keeps its table from one search to the next (fresh memory costs
// more than a short search itself): a slot belongs to the search whose number
// it carries, so a new search starts with an empty table at no cost. A table
// grown large by a long search is given back when that search ends.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace acesup::solver_detail {

// A table's memory, once it has grown to 2 MiB or more, comes aligned to
// 2 MiB and is shown to this, when set (before any search starts). The
// program sets it to ask the system for large pages: they spare the
// table's random reads most of their address-translation misses, about a
// tenth of a long search. Nothing here calls the system itself.
using LargeBlockAdvice = void (*)(void* block, size_t bytes);
inline LargeBlockAdvice largeBlockAdvice = nullptr;

template <class T>
struct TableMemory {
    using value_type = T;
    static constexpr size_t LargeBlock = size_t(2) << 20;

    TableMemory() = default;
    template <class U>
    TableMemory(const TableMemory<U>&) {}
    T* allocate(size_t n)
    {
        const size_t bytes = n * sizeof(T);
        if (bytes < LargeBlock)
            return static_cast<T*>(::operator new(bytes));
        const size_t rounded = (bytes + LargeBlock - 1) & ~(LargeBlock - 1);
        void* block = std::aligned_alloc(LargeBlock, rounded);
        if (!block)
            throw std::bad_alloc();
        if (largeBlockAdvice)
            largeBlockAdvice(block, rounded);
        return static_cast<T*>(block);
    }
    void deallocate(T* p, size_t n)
    {
        if (n * sizeof(T) < LargeBlock)
            ::operator delete(p);
        else
            std::free(p);
    }
    template <class U>
    bool operator==(const TableMemory<U>&) const { return true; }
};

struct Key {
    uint64_t a = 0;  // bits 52 to 57: the stock count
    uint64_t b = 0;  // below bit 40; the table keeps its own marks above
    friend bool operator==(const Key&, const Key&) = default;
};

// Both tables keep keys in buckets of four, one cache line, by this hash of
// the key without the table's own marks; a full bucket gives up the key
// with the shortest stock.
constexpr int BucketWays = 4;
inline int stockOfKey(const Key& key) { return int(key.a >> 52 & 63); }
inline size_t bucketStart(const Key& unmarked, size_t slots)
{
    uint64_t h = unmarked.a * 0x9E3779B97F4A7C15ull ^ (unmarked.b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    return size_t(h) & (slots - 1) & ~size_t(BucketWays - 1);
}
// The slot of a bucket a key goes to: -1 when it is there already; else the
// first slot not `used`, else the one whose key has the shortest stock (the
// key takes it only when that stock is not longer than its own).
template <class Used>
int slotFor(const Key* bucket, const Key& marked, Used used)
{
    int target = -1;
    for (int i = 0; i < BucketWays; ++i) {
        if (!used(bucket[i])) {
            if (target < 0 || used(bucket[target]))
                target = i;
        } else if (bucket[i] == marked) {
            return -1;
        } else if (target < 0 || (used(bucket[target]) && stockOfKey(bucket[i]) < stockOfKey(bucket[target]))) {
            target = i;
        }
    }
    return target;
}

// A quick "certainly not there" in front of a large table: two bits a key in
// one word of a bit array a sixteenth of the table's size, so that most
// questions about keys the table lacks read near memory only (the memo
// questions after a deal find a key one time in fifty). Bits are never
// cleared, so a key a table has given up may still answer "maybe".
class KeyFilter {
public:
    // Bits for a table of so many slots, all clear.
    void reset(size_t slots)
    {
        const size_t words = std::max<size_t>(slots / 8, 64);
        shift_ = 64 - __builtin_ctzll(words);
        words_.assign(words, 0);
    }
    bool active() const { return !words_.empty(); }
    void clear() { Words().swap(words_); }
    void prefetch(const Key& key, bool forChange = false) const
    {
        const uint64_t* word = &words_[wordOf(hashOf(key))];
        forChange ? __builtin_prefetch(word, 1) : __builtin_prefetch(word);
    }
    bool mayContain(const Key& key) const
    {
        const uint64_t h = hashOf(key), bits = bitsOf(h);
        return (words_[wordOf(h)] & bits) == bits;
    }
    void add(const Key& key)
    {
        const uint64_t h = hashOf(key);
        words_[wordOf(h)] |= bitsOf(h);
    }
    // While other threads ask (a question that misses a key added the same
    // moment only answers "no" once too often).
    void addShared(const Key& key)
    {
        const uint64_t h = hashOf(key);
        std::atomic_ref<uint64_t>(words_[wordOf(h)]).fetch_or(bitsOf(h), std::memory_order_relaxed);
    }
    bool mayContainShared(const Key& key) const
    {
        const uint64_t h = hashOf(key), bits = bitsOf(h);
        return (std::atomic_ref<const uint64_t>(words_[wordOf(h)]).load(std::memory_order_relaxed) & bits) == bits;
    }

private:
    using Words = std::vector<uint64_t, TableMemory<uint64_t>>;
    // From the key without a table's own marks (b below bit 40).
    static uint64_t hashOf(const Key& key)
    {
        uint64_t h = (key.a ^ 0x2545F4914F6CDD1Dull) * 0xD6E8FEB86659FD93ull ^ (key.b & 0xFFFFFFFFFFull);
        h *= 0xD6E8FEB86659FD93ull;
        return h ^ h >> 32;
    }
    size_t wordOf(uint64_t h) const { return size_t((h * 0x9E3779B97F4A7C15ull) >> shift_); }
    static uint64_t bitsOf(uint64_t h) { return uint64_t(1) << (h & 63) | uint64_t(1) << (h >> 6 & 63); }
    Words words_;
    int shift_ = 64;
};

class VisitedTable {
public:
    // The calling thread's table, emptied for a new search.
    static VisitedTable& forNewSearch();
    // The calling thread's second table, emptied, for searches made inside
    // a search (the high cards' game).
    static VisitedTable& forInnerSearches();
    // The calling thread's third table, emptied, for what one such search
    // sees besides what it proves lost (see keepsLostOnly_ in the search).
    static VisitedTable& forQuestion();
    // The calling thread's fourth table, emptied, for a main search's
    // positions between two deals (see Search::enter). It never grows, and
    // a new key always finds a place: what a search saw last is what it
    // most often meets again.
    static VisitedTable& forRounds();

    // Starts loading the key's bucket, for an insert soon after.
    void prefetch(const Key& key) const { __builtin_prefetch(&slots_[bucketOf(key, slots_.size())]); }
    // Starts loading what contains() reads first.
    void prefetchQuestion(const Key& key) const { filter_.active() ? filter_.prefetch(key) : prefetch(key); }

    // True when the key is new (and now remembered, unless every key in its
    // bucket has a longer stock).
    bool insert(const Key& key);

    // Whether the key is there, changing nothing.
    bool contains(const Key& key) const;

    // Gives back the memory of a long search.
    void finishSearch();

    static constexpr size_t LimitBytes = size_t(256) << 20;
    static constexpr size_t InnerLimitBytes = size_t(64) << 20;  // the inner searches' table
    static constexpr size_t QuestionLimitBytes = size_t(16) << 20;
    static constexpr size_t RoundsLimitBytes = size_t(1) << 20;  // near the core

private:
    using Slots = std::vector<Key, TableMemory<Key>>;
    static constexpr uint64_t Used = uint64_t(1) << 63;
    static constexpr int SearchShift = 40;
    static constexpr uint64_t SearchMask = ((uint64_t(1) << 23) - 1) << SearchShift;
    static constexpr size_t FirstSlots = size_t(1) << 16;

    explicit VisitedTable(size_t limitBytes, bool keepsNewest = false)
        : slots_(FirstSlots), limitBytes_(limitBytes), keepsNewest_(keepsNewest)
    {
    }
    void startSearch();
    bool current(const Key& slot) const { return (slot.b & (Used | SearchMask)) == search_; }
    static size_t bucketOf(const Key& key, size_t slots);
    bool place(Slots& slots, const Key& marked);
    void grow();
    void startFilter();

    Slots slots_;
    // Once a search has put in a sixteenth of a table of FilterFrom slots
    // or more (a table keeps its size from one search to the next).
    KeyFilter filter_;
    static constexpr size_t FilterFrom = size_t(1) << 18;
    size_t limitBytes_;
    // A full bucket always takes the new key in place of its shortest stock's.
    bool keepsNewest_;
    size_t count_ = 0;
    uint64_t search_ = Used;  // Used | the search's number << SearchShift
};

inline VisitedTable& VisitedTable::forNewSearch()
{
    thread_local VisitedTable table(LimitBytes);
    table.startSearch();
    return table;
}

inline VisitedTable& VisitedTable::forInnerSearches()
{
    thread_local VisitedTable table(InnerLimitBytes);
    table.startSearch();
    return table;
}

inline VisitedTable& VisitedTable::forQuestion()
{
    thread_local VisitedTable table(QuestionLimitBytes);
    table.startSearch();
    return table;
}

inline VisitedTable& VisitedTable::forRounds()
{
    thread_local VisitedTable table(RoundsLimitBytes, true);
    table.startSearch();
    return table;
}

inline void VisitedTable::startSearch()
{
    search_ = Used | ((search_ + (uint64_t(1) << SearchShift)) & SearchMask);
    if ((search_ & SearchMask) == 0) {  // the numbers came round: forget every old slot
        std::fill(slots_.begin(), slots_.end(), Key{});
        search_ += uint64_t(1) << SearchShift;
    }
    count_ = 0;
    filter_.clear();
}

inline void VisitedTable::finishSearch()
{
    if (slots_.size() > (size_t(1) << 20)) {
        Slots(FirstSlots).swap(slots_);
        search_ = Used;  // the slots start empty again
    }
}

inline size_t VisitedTable::bucketOf(const Key& key, size_t slots)
{
    return bucketStart({key.a, key.b & ~(Used | SearchMask)}, slots);
}

// Puts a key into its bucket: a free slot (or one of an earlier search), else
// in place of the key with the shortest stock when that is not longer than
// its own. False when the key was there already.
inline bool VisitedTable::place(Slots& slots, const Key& marked)
{
    Key* bucket = &slots[bucketOf(marked, slots.size())];
    const auto current = [this](const Key& slot) { return this->current(slot); };
    const int target = slotFor(bucket, marked, current);
    if (target < 0)
        return false;
    if (!current(bucket[target]))
        ++count_;
    if (!current(bucket[target]) || keepsNewest_ || stockOfKey(bucket[target]) <= stockOfKey(marked))
        bucket[target] = marked;
    return true;
}

inline bool VisitedTable::insert(const Key& key)
{
    if (!place(slots_, {key.a, key.b | search_}))
        return false;
    if (filter_.active())
        filter_.add(key);
    else if (count_ == slots_.size() / 16 && slots_.size() >= FilterFrom)
        startFilter();
    if (count_ * 4 > slots_.size() * 3 && slots_.size() * sizeof(Key) < limitBytes_)
        grow();
    return true;
}

inline bool VisitedTable::contains(const Key& key) const
{
    if (filter_.active() && !filter_.mayContain(key))
        return false;
    const Key marked{key.a, key.b | search_};
    const Key* bucket = &slots_[bucketOf(marked, slots_.size())];
    for (int i = 0; i < BucketWays; ++i)
        if (bucket[i] == marked)
            return true;
    return false;
}

inline void VisitedTable::startFilter()
{
    filter_.reset(slots_.size());
    for (const Key& k : slots_)
        if (current(k))
            filter_.add(k);
}

inline void VisitedTable::grow()
{
    const size_t maxSlots = limitBytes_ / sizeof(Key);
    Slots old(std::min(slots_.size() * 4, maxSlots));  // fewer moves of every key
    old.swap(slots_);
    count_ = 0;
    filter_.clear();
    for (const Key& k : old)
        if (current(k))
            place(slots_, k);
    if (slots_.size() >= FilterFrom && count_ >= slots_.size() / 16)
        startFilter();
}

}  // namespace acesup::solver_detail
