#pragma once
// Base of everything a handle can point to (scene objects and components).
// Each object owns a slot in a process-wide table; a handle stores the slot and
// the slot's generation, so it reads null once the object is gone.
#include <cstdint>
#include <vector>

namespace nova {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t SlotIndex() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }
    // True from the moment Destroy is called until the object is freed.
    bool IsDestroying() const { return destroying_; }

private:
    friend class Engine;
    friend class ObjectTable;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    bool destroying_ = false;
};

class ObjectTable {
public:
    // Inline: every handle's Get() comes through here.
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation) {
        if (slot >= size_) return nullptr;
        const Entry& e = data_[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    static std::size_t LiveCount();

private:
    friend class Object;
    struct Entry {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // The table's storage as Resolve reads it (kept in step with Entries()).
    static inline const Entry* data_ = nullptr;
    static inline std::size_t size_ = 0;
    static void Register(Object* o);
    static void Unregister(Object* o);
    static std::vector<Entry>& Entries();
    static std::vector<std::uint32_t>& FreeSlots();
};

// The untyped part of a handle; Ref<T> adds the type.
class RefBase {
public:
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
    RefBase() = default;
    explicit RefBase(const Object* o) {
        if (o) {
            slot_ = o->SlotIndex();
            generation_ = o->Generation();
        }
    }
    Object* GetObject() const { return slot_ == kNoSlot ? nullptr : ObjectTable::Resolve(slot_, generation_); }
    void Reset() { *this = RefBase(); }
    void Set(const Object* o) { *this = RefBase(o); }
    bool operator==(const RefBase& other) const = default;

private:
    std::uint32_t slot_ = kNoSlot;
    std::uint32_t generation_ = 0;
};

// A generation-checked handle: Get() is null once the target is destroyed.
template <typename T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(T* p) : RefBase(p) {}  // NOLINT: implicit on purpose, like a pointer
    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    Ref& operator=(T* p) {
        Set(p);
        return *this;
    }
};

}  // namespace nova
