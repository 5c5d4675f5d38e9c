#pragma once
// Work handed from the advertising SDK's thread to the main thread: any thread
// may push; the main thread pops one action at a time (under the lock) and runs
// it outside the lock, so an action may push more.
#include <deque>
#include <functional>
#include <mutex>

namespace nova {

class AdActionQueue {
public:
    void Push(std::function<void()> action) {
        std::lock_guard lock(mutex_);
        actions_.push_back(std::move(action));
    }
    bool TryPop(std::function<void()>& out) {
        std::lock_guard lock(mutex_);
        if (actions_.empty()) return false;
        out = std::move(actions_.front());
        actions_.pop_front();
        return true;
    }
    std::size_t Size() const {
        std::lock_guard lock(mutex_);
        return actions_.size();
    }

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> actions_;
};

}  // namespace nova
