/*
 * Gives Bullet an allocator that recycles blocks of up to 2048 bytes through free lists, one per
 * size class, under a single lock. Allocate takes a listed block or gets a new one from the heap,
 * and Free uses the header in front of the block to find its list. Larger blocks go straight to
 * the heap and back.
 */
#include "engine/physics/BulletAllocator.h"

#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>

namespace nova {
namespace {

// Each block starts with a header holding its size class; the caller's
// memory follows, 16-byte aligned.
constexpr std::size_t kHeader = 16;
constexpr int kClasses = 7;  // 32, 64, ... 2048 bytes of payload
constexpr std::uint32_t kLarge = 0xffffffffu;

// The link lies in the freed block's own payload, so the lists need no extra memory and the header
// stays intact.
struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex lock;
    std::array<FreeBlock*, kClasses> lists{};
    // Atomic because it is raised outside the lock.
    std::atomic<std::size_t> heapBlocks{0};
};

Pool& ThePool() {
    static Pool* pool = new Pool();  // never destroyed: Bullet may free late at exit
    return *pool;
}

// The smallest class that fits: 100 bytes passes 32 and 64 and lands in class 2 (128), while 2049
// gives -1, a large block.
int ClassOf(std::size_t size) {
    std::size_t cap = 32;
    for (int c = 0; c < kClasses; ++c, cap <<= 1)
        if (size <= cap) return c;
    return -1;
}

void* Allocate(std::size_t size) {
    Pool& pool = ThePool();
    int c = ClassOf(size);
    if (c >= 0) {
        {
            std::lock_guard<std::mutex> guard(pool.lock);
            if (FreeBlock* b = pool.lists[static_cast<std::size_t>(c)]) {
                pool.lists[static_cast<std::size_t>(c)] = b->next;
                // The header still holds the class from the first allocation, so it needs no
                // rewriting.
                return b;
            }
        }
        std::size_t payload = std::size_t(32) << c;
        auto* raw = static_cast<unsigned char*>(::operator new(kHeader + payload));
        ++pool.heapBlocks;
        *reinterpret_cast<std::uint32_t*>(raw) = static_cast<std::uint32_t>(c);
        return raw + kHeader;
    }
    auto* raw = static_cast<unsigned char*>(::operator new(kHeader + size));
    ++pool.heapBlocks;
    *reinterpret_cast<std::uint32_t*>(raw) = kLarge;
    return raw + kHeader;
}

void Free(void* p) {
    if (!p) return;
    auto* raw = static_cast<unsigned char*>(p) - kHeader;
    std::uint32_t c = *reinterpret_cast<std::uint32_t*>(raw);
    if (c == kLarge) {
        ::operator delete(raw);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = pool.lists[c];
    pool.lists[c] = b;
}

std::atomic<bool> gInstalled{false};

}  // namespace

void BulletAllocator::Install() {
    bool expected = false;
    // Only the first call installs. It has to come before Bullet allocates, since Free expects a
    // header in front of each block it is given.
    if (!gInstalled.compare_exchange_strong(expected, true)) return;
    btAlignedAllocSetCustom(&Allocate, &Free);
}

bool BulletAllocator::Installed() { return gInstalled.load(); }

btDefaultCollisionConstructionInfo BulletAllocator::PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

// The count never goes down, so an unchanged value across a step means that no new block was
// needed.
std::size_t BulletAllocator::HeapBlocks() { return ThePool().heapBlocks.load(); }

}  // namespace nova
