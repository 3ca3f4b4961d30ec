#pragma once
// A list of callbacks that components join and leave by id: the shape of the
// games' static hooks ("call every registered rebuild when the language
// changes"). Invoking runs the callbacks registered when the call began; a
// callback may add or remove entries while it runs.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace GameCommon {

template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Add(Callback callback) {
        const Id id = nextId_++;
        entries_.push_back({id, std::move(callback)});
        return id;
    }

    void Remove(Id id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) {
            if (Contains(entry.id))
                entry.callback(args...);
        }
    }

private:
    struct Entry {
        Id id = 0;
        Callback callback;
    };

    bool Contains(Id id) const {
        for (const Entry& e : entries_) {
            if (e.id == id)
                return true;
        }
        return false;
    }

    std::vector<Entry> entries_;
    Id nextId_ = 1;
};

}  // namespace GameCommon
