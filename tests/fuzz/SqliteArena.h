#pragma once
// SQLite's memory in the store's fuzz target: an allocator of the target's own, handed to SQLite
// before its first use (UseSqliteArena), never in the game. The system's SQLite is not
// instrumented and is built without its lookaside, so each of its many small allocations went
// through AddressSanitizer's allocator (a stack trace taken, redzones, quarantine): about a
// quarter of the target's time. What the sanitizer tells us about SQLite's memory is whether the
// game's code reads past a buffer SQLite handed it or after SQLite freed it, and whether the game
// leaves SQLite's objects open. The arena keeps all three:
//  - blocks come in size classes, each class carved from a mapped region of its own; the header
//    before a block and the redzone after it are poisoned, and so is its room beyond the size asked;
//  - a freed block is poisoned and queued; it is given out again only once its class holds back
//    more than 64 KiB (and at least 16 blocks), oldest first, so a late use of it lands on poison;
//  - freeing a block twice, or a pointer the arena never gave out, is a finding;
//  - SqliteLive() counts the blocks SQLite holds: the target checks after every input that SQLite
//    holds no more than after the first (a statement or a connection left open is a finding; the
//    leak check at exit cannot see into the arena).
// Requests larger than the largest class go to malloc, as before. SQLite keeps its memory
// statistics and its locks, so it takes its own lock around each allocation and free.
#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>
#include <sqlite3.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FuzzApp.h"

namespace fuzz {

namespace arena {

// The arena's own code adds no coverage: the fuzzer would keep inputs for the paths of the
// allocator. The functions that read and write the poisoned headers are not checked either.
#define KLONDIKE_ARENA_QUIET __attribute__((no_sanitize("coverage")))
#define KLONDIKE_ARENA_RAW __attribute__((no_sanitize("address", "coverage")))

constexpr std::size_t kHeader = 16;   // before each block: its size and queue link; poisoned
constexpr std::size_t kRedzone = 16;  // after each block's room; poisoned
constexpr std::size_t kRegion = std::size_t{64} << 20;       // address space of one class
constexpr std::size_t kQueuedBytes = std::size_t{64} << 10;  // freed room a class holds back
constexpr std::size_t kQueuedBlocks = 16;                    // and at least this many blocks

// Room of each class: 16 to 256 KiB in steps of a half and a whole power of two. SQLite's page
// cache asks for its pages in one block of some 90 KiB.
constexpr std::array<std::size_t, 29> kRooms = {
    16,   24,   32,   48,   64,    96,    128,   192,   256,   384,   512,   768,    1024,   1536,  2048,
    3072, 4096, 6144, 8192, 12288, 16384, 24576, 32768, 49152, 65536, 98304, 131072, 196608, 262144};

struct Header {
    std::uint32_t size;   // the size SQLite may use (asked, rounded up to 8); 0 while freed
    std::uint32_t klass;  // index into kRooms
    Header* next;         // the next younger freed block of the class
};
static_assert(sizeof(Header) <= kHeader);

struct Class {
    std::size_t stride = 0;  // header, room, redzone
    char* begin = nullptr;
    char* bump = nullptr;  // where the next new block is carved
    char* end = nullptr;
    Header* oldest = nullptr;  // freed blocks, oldest first
    Header* newest = nullptr;
    std::size_t queued = 0;
    std::size_t keep = 0;  // blocks held back before the oldest is used again
};

struct State {
    char* base = nullptr;
    Class classes[kRooms.size()]{};  // a plain array: no instrumented accessor in the way
    long live = 0;                   // blocks SQLite holds, the arena's and malloc's
};

KLONDIKE_ARENA_QUIET inline State& S() {
    static State state;
    return state;
}

KLONDIKE_ARENA_QUIET inline std::size_t Round8(int n) {
    return (static_cast<std::size_t>(n > 0 ? n : 1) + 7) & ~std::size_t{7};
}

// The smallest class whose room holds size (a multiple of 8, at most the largest room): past 16,
// with 2^k < size <= 2^(k+1), the class of room 1.5 * 2^k or of 2^(k+1).
KLONDIKE_ARENA_QUIET constexpr std::uint32_t ClassOf(std::size_t size) {
    if (size <= 16) return 0;
    const int k = 63 - __builtin_clzll(size - 1);
    const std::size_t half = std::size_t{3} << (k - 1);
    return static_cast<std::uint32_t>(size <= half ? 2 * (k - 4) + 1 : 2 * (k - 3));
}
static_assert(ClassOf(24) == 1 && ClassOf(32) == 2 && ClassOf(40) == 3 && ClassOf(4096) == 16 &&
              ClassOf(4104) == 17 && ClassOf(262144) == kRooms.size() - 1);

KLONDIKE_ARENA_QUIET inline bool InArena(const void* p) {
    const char* c = static_cast<const char*>(p);
    return S().base && c >= S().base && c < S().base + kRegion * kRooms.size();
}

// The header of an arena block, or a finding when p is not the start of one.
KLONDIKE_ARENA_RAW inline Header* HeaderOf(void* p) {
    char* c = static_cast<char*>(p);
    const std::size_t offset = static_cast<std::size_t>(c - S().base);
    const Class& k = S().classes[offset / kRegion];
    const std::size_t inBlock = static_cast<std::size_t>(c - k.begin) % k.stride;
    if (c >= k.bump || inBlock != kHeader) Fail("SQLite freed or sized a pointer the arena never gave it");
    return reinterpret_cast<Header*>(c - kHeader);
}

KLONDIKE_ARENA_RAW inline void* Malloc(int n) {
    const std::size_t size = Round8(n);
    State& s = S();
    if (size > kRooms.back()) {
        void* p = std::malloc(size);
        if (p) ++s.live;
        return p;
    }
    const std::uint32_t klass = ClassOf(size);
    Class& k = s.classes[klass];
    Header* h = nullptr;
    if (k.queued > k.keep || (k.queued > 0 && k.bump + k.stride > k.end)) {
        h = k.oldest;
        k.oldest = h->next;
        if (!k.oldest) k.newest = nullptr;
        --k.queued;
    } else if (k.bump + k.stride <= k.end) {
        h = reinterpret_cast<Header*>(k.bump);
        k.bump += k.stride;
        ASAN_POISON_MEMORY_REGION(h, k.stride);
    } else {
        void* p = std::malloc(size);  // the class's region is spent
        if (p) ++s.live;
        return p;
    }
    h->size = static_cast<std::uint32_t>(size);
    h->klass = klass;
    h->next = nullptr;
    char* p = reinterpret_cast<char*>(h) + kHeader;
    ASAN_UNPOISON_MEMORY_REGION(p, size);
    ++s.live;
    return p;
}

KLONDIKE_ARENA_RAW inline void Free(void* p) {
    if (!p) return;
    State& s = S();
    --s.live;
    if (!InArena(p)) {
        std::free(p);
        return;
    }
    Header* h = HeaderOf(p);
    if (h->size == 0) Fail("SQLite freed a block twice");
    Class& k = s.classes[h->klass];
    ASAN_POISON_MEMORY_REGION(p, h->size);
    h->size = 0;
    h->next = nullptr;
    if (k.newest)
        k.newest->next = h;
    else
        k.oldest = h;
    k.newest = h;
    ++k.queued;
}

KLONDIKE_ARENA_RAW inline int Size(void* p) {
    if (!p) return 0;
    if (!InArena(p)) return static_cast<int>(__sanitizer_get_allocated_size(p));
    const Header* h = HeaderOf(p);
    if (h->size == 0) Fail("SQLite sized a block it had freed");
    return static_cast<int>(h->size);
}

KLONDIKE_ARENA_QUIET inline void* Realloc(void* p, int n) {
    if (!p) return Malloc(n);
    void* moved = Malloc(n);  // always moved: a pointer kept to the old block lands on poison
    if (!moved) return nullptr;
    std::memcpy(moved, p, std::min(static_cast<std::size_t>(Size(p)), Round8(n)));
    Free(p);
    return moved;
}

KLONDIKE_ARENA_QUIET inline int Roundup(int n) {
    return static_cast<int>(Round8(n));
}
KLONDIKE_ARENA_QUIET inline int Init(void*) {
    return SQLITE_OK;
}
KLONDIKE_ARENA_QUIET inline void Shutdown(void*) {}

}  // namespace arena

// Before SQLite's first use. A finding when SQLite refuses: it was used already.
inline void UseSqliteArena() {
    arena::State& s = arena::S();
    void* base = ::mmap(nullptr, arena::kRegion * arena::kRooms.size(), PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED) Fail("cannot map the arena for SQLite's memory");
    s.base = static_cast<char*>(base);
    for (std::size_t i = 0; i < arena::kRooms.size(); ++i) {
        arena::Class& k = s.classes[i];
        k.stride = arena::kHeader + arena::kRooms[i] + arena::kRedzone;
        k.begin = k.bump = s.base + i * arena::kRegion;
        k.end = k.begin + arena::kRegion;
        k.keep = std::max(arena::kQueuedBlocks, arena::kQueuedBytes / k.stride);
    }
    static const sqlite3_mem_methods methods = {arena::Malloc,  arena::Free, arena::Realloc,  arena::Size,
                                                arena::Roundup, arena::Init, arena::Shutdown, nullptr};
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) != SQLITE_OK)
        Fail("SQLite was used before its allocator was set");
}

// The blocks SQLite holds now.
KLONDIKE_ARENA_QUIET inline long SqliteLive() {
    return arena::S().live;
}

}  // namespace fuzz
