#pragma once
// The render system's list of one kind of registered component, in the order
// they registered. Each member keeps its index in the list (the member
// pointer `Slot`), so joining and leaving cost no search: leaving leaves a
// hole that the next walk closes, keeping everyone's order as erasing would.
#include <cstddef>
#include <vector>

namespace nova {

template <typename T, int T::*Slot>
class RegisteredList {
public:
    void Add(T* p) {
        if (Contains(p)) return;
        p->*Slot = static_cast<int>(items_.size());
        items_.push_back(p);
    }
    void Remove(T* p) {
        if (!Contains(p)) return;
        items_[static_cast<std::size_t>(p->*Slot)] = nullptr;
        p->*Slot = -1;
        ++holes_;
    }
    // By the member's own index; an index left from another list (a render
    // system that went away) does not count.
    bool Contains(const T* p) const {
        const int slot = p->*Slot;
        return slot >= 0 && static_cast<std::size_t>(slot) < items_.size() &&
               items_[static_cast<std::size_t>(slot)] == p;
    }
    // The members in registration order, holes closed.
    const std::vector<T*>& Items() {
        if (holes_ > 0) Compact();
        return items_;
    }
    std::size_t Size() const { return items_.size() - holes_; }

private:
    void Compact() {
        std::size_t kept = 0;
        for (T* p : items_)
            if (p) {
                p->*Slot = static_cast<int>(kept);
                items_[kept++] = p;
            }
        items_.resize(kept);
        holes_ = 0;
    }

    std::vector<T*> items_;
    std::size_t holes_ = 0;
};

}  // namespace nova
