/*
 * Allocates the shared table and grows it while its threads stand still. Once an insert asks for
 * growth, each thread that checks in blocks, and the last active one to arrive, or a departure
 * that leaves only waiting threads, rebuilds the table. The mutex growth_ guards the counts of
 * active and waiting threads and the generation that releases them.
 */
#include "core/game/solver_shared_table.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace acesup::solver_detail {

SharedLostTable::SharedLostTable(size_t firstSlots, size_t limitBytes, unsigned threads)
    : limitSlots_(limitBytes / sizeof(Key)), active_(threads)
{
    allocate(std::min(firstSlots, limitSlots_));
}

// calloc takes fresh pages from the system for a large block and does not
// write them.
void SharedLostTable::allocate(size_t slots)
{
    constexpr size_t Align = TableMemory<Key>::LargeBlock;
    const size_t size = slots * sizeof(Key);
    // The extra Align bytes leave room to round the start up; memory_ keeps the pointer that free
    // needs. Zeroed slots lack the Used bit, so they read as empty.
    memory_ = std::calloc(size + Align, 1);
    if (!memory_)
        throw std::bad_alloc();
    slots_ = reinterpret_cast<Key*>((reinterpret_cast<uintptr_t>(memory_) + Align - 1) & ~uintptr_t(Align - 1));
    slotCount_ = slots;
    filter_.reset(slots);
    if (largeBlockAdvice && size >= Align)
        largeBlockAdvice(slots_, size);
}

void SharedLostTable::waitForGrowth()
{
    std::unique_lock<std::mutex> hold(growth_);
    // Another thread may have finished the growth before this one got the mutex; waiting then
    // could last forever.
    if (!growthWanted_.load(std::memory_order_relaxed))
        return;
    if (++waiting_ == active_) {
        grow();
        return;
    }
    const uint64_t generation = generation_;
    grown_.wait(hold, [&] { return generation_ != generation; });
}

void SharedLostTable::leave()
{
    std::lock_guard<std::mutex> hold(growth_);
    --active_;
    if (active_ && waiting_ == active_)
        grow();
}

// Called with growth_ held; every thread still active is waiting for it.
void SharedLostTable::grow()
{
    void* oldMemory = memory_;
    const Key* old = slots_;
    const size_t oldCount = slotCount_;
    allocate(std::min(slotCount_ * 4, limitSlots_));
    size_t count = 0;
    for (size_t i = 0; i < oldCount; ++i) {
        Key k = old[i];
        k.b &= ~Locked;
        if (used(k)) {
            place(k);
            filter_.add(k);
            ++count;
        }
    }
    std::free(oldMemory);
    count_.store(count, std::memory_order_relaxed);
    growthWanted_.store(false, std::memory_order_relaxed);
    waiting_ = 0;
    ++generation_;
    grown_.notify_all();
}

// A marked key into its bucket, with no other thread at the table.
void SharedLostTable::place(const Key& marked)
{
    // When old keys crowd a bucket, those with the longer stock stay.
    Key* bucket = bucketAt(marked);
    const int target = slotFor(bucket, marked, used);
    if (target >= 0 && (!used(bucket[target]) || stockOfKey(bucket[target]) <= stockOfKey(marked)))
        bucket[target] = marked;
}

}  // namespace acesup::solver_detail
