// The positions proven lost, shared by the threads of one search.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "core/game/solver_table.h"

namespace acesup::solver_detail {

// The positions proven lost, shared by the threads of one search. It holds
// only positions whose search has ended lost (never one still in progress),
// so a thread may pass over any position it finds here. A bucket is locked by
// a bit of its first slot while it is read or changed, so no thread ever
// sees half a key. It grows as the search's own table does, up to the same
// limit (fresh memory is dear: a large table at once would cost a
// middling search a third of its time); the threads wait for one another
// at their next check-in while it grows.
class SharedLostTable {
public:
    SharedLostTable(size_t firstSlots, size_t limitBytes, unsigned threads);
    ~SharedLostTable() { std::free(memory_); }
    SharedLostTable(const SharedLostTable&) = delete;
    SharedLostTable& operator=(const SharedLostTable&) = delete;

    // Each thread checks in between its uses of the table, and leaves when
    // it is done with it.
    void checkIn()
    {
        if (growthWanted_.load(std::memory_order_relaxed))
            waitForGrowth();
    }
    void leave();

    // Starts loading what contains() reads.
    void prefetch(const Key& key) const
    {
        filter_.prefetch(key);
        __builtin_prefetch(bucketAt(key));
    }
    void prefetchQuestion(const Key& key) const { filter_.prefetch(key); }
    // Starts loading what insert() changes.
    void prefetchInsert(const Key& key) const
    {
        filter_.prefetch(key, true);
        __builtin_prefetch(bucketAt(key), 1);
    }
    bool contains(const Key& key) const;
    void insert(const Key& key);

private:
    static constexpr uint64_t Used = uint64_t(1) << 63;
    static constexpr uint64_t Locked = uint64_t(1) << 62;
    // New keys a thread counts before it tells the table: few enough that
    // the threads' uncounted keys never keep a first table from growing.
    static constexpr unsigned CountEvery = 32;
    static bool used(const Key& slot) { return slot.b & Used; }
    Key* bucketAt(const Key& key) const;
    static uint64_t lock(Key* bucket);
    static void unlock(Key* bucket, uint64_t first);
    void allocate(size_t slots);
    void place(const Key& marked);
    void waitForGrowth();
    void grow();  // with every other thread waiting

    void* memory_ = nullptr;
    Key* slots_ = nullptr;
    KeyFilter filter_;
    size_t slotCount_ = 0;
    size_t limitSlots_;
    std::atomic<size_t> count_{0};
    std::atomic<bool> growthWanted_{false};
    std::mutex growth_;
    std::condition_variable grown_;
    unsigned active_;
    unsigned waiting_ = 0;
    uint64_t generation_ = 0;
};

inline Key* SharedLostTable::bucketAt(const Key& key) const
{
    return &slots_[bucketStart({key.a, key.b & ~(Used | Locked)}, slotCount_)];
}

// Returns the first slot's b, without the lock bit.
inline uint64_t SharedLostTable::lock(Key* bucket)
{
    std::atomic_ref<uint64_t> word(bucket[0].b);
    for (;;) {
        uint64_t v = word.load(std::memory_order_relaxed);
        if (!(v & Locked) && word.compare_exchange_weak(v, v | Locked, std::memory_order_acquire))
            return v;
        __builtin_ia32_pause();
    }
}

inline void SharedLostTable::unlock(Key* bucket, uint64_t first)
{
    std::atomic_ref<uint64_t>(bucket[0].b).store(first, std::memory_order_release);
}

inline bool SharedLostTable::contains(const Key& key) const
{
    if (!filter_.mayContainShared(key))
        return false;
    Key* bucket = bucketAt(key);
    const uint64_t first = lock(bucket);
    const Key marked{key.a, key.b | Used};
    bool found = bucket[0].a == marked.a && first == marked.b;
    for (int i = 1; i < BucketWays && !found; ++i)
        found = bucket[i] == marked;
    unlock(bucket, first);
    return found;
}

inline void SharedLostTable::insert(const Key& key)
{
    Key* bucket = bucketAt(key);
    const uint64_t first = lock(bucket);
    Key slot[BucketWays];
    std::copy(bucket, bucket + BucketWays, slot);
    slot[0].b = first;
    const Key marked{key.a, key.b | Used};
    const int target = slotFor(slot, marked, used);
    if (target < 0) {
        unlock(bucket, first);
        return;
    }
    const bool fresh = !used(slot[target]);
    if (fresh || stockOfKey(slot[target]) <= stockOfKey(marked))
        slot[target] = marked;
    for (int i = 1; i < BucketWays; ++i)
        bucket[i] = slot[i];
    bucket[0].a = slot[0].a;
    unlock(bucket, slot[0].b);
    filter_.addShared(key);

    thread_local unsigned uncounted = 0;
    if (fresh && ++uncounted == CountEvery) {
        uncounted = 0;
        const size_t count = count_.fetch_add(CountEvery, std::memory_order_relaxed) + CountEvery;
        if (count * 4 >= slotCount_ * 3 && slotCount_ < limitSlots_)
            growthWanted_.store(true, std::memory_order_relaxed);
    }
}

}  // namespace acesup::solver_detail
