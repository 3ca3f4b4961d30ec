#pragma once

#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace GameCommon {

// A queue that any thread may push to while another drains it.
template <class T>
class ThreadSafeQueue {
public:
    void Push(T value) {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(value));
    }

    // Moves every queued item, in order, to the end of `out`.
    void DrainInto(std::vector<T>& out) {
        std::lock_guard lock(mutex_);
        for (T& item : items_)
            out.push_back(std::move(item));
        items_.clear();
    }

    std::size_t Size() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }

private:
    mutable std::mutex mutex_;
    std::deque<T> items_;
};

}  // namespace GameCommon
