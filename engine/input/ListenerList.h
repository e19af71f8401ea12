// An ordered list of callbacks, each removable by the id its registration returned. A call
// reaches the callbacks that were registered when it began, in registration order, and skips
// any removed meanwhile: a listener that unsubscribes (or is switched off) by an earlier
// callback of the same call is not reached. Callbacks added during a call wait for the next.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t; // 0 is never handed out

template <typename... Args> class ListenerList {
public:
    using Callback = std::function<void(Args...)>;

    // 0 for an empty callback, which is not kept.
    ListenerId Add(Callback callback) {
        if (!callback) {
            return 0;
        }
        entries_.push_back({++lastId_, std::move(callback)});
        return lastId_;
    }

    // False when no callback has that id (already removed, or never added).
    bool Remove(ListenerId id) {
        return std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; }) > 0;
    }

    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }

    void Call(const Args&... args) {
        if (entries_.empty()) {
            return;
        }
        // The callbacks are copied: one of them may add or remove others while it runs.
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) {
            if (Contains(entry.id)) {
                entry.callback(args...);
            }
        }
    }

private:
    struct Entry {
        ListenerId id;
        Callback callback;
    };

    bool Contains(ListenerId id) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [id](const Entry& entry) { return entry.id == id; });
    }

    std::vector<Entry> entries_;
    ListenerId lastId_ = 0;
};

} // namespace engine
