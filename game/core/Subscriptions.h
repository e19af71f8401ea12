// The handlers one listener has put on channels, removed in one go. A behaviour keeps one as a
// member, adds its handlers in OnEnable and calls RemoveAll in OnDisable; whatever is still
// subscribed when the list is destroyed goes with it, so a handler can never outlive its
// target. Removing twice is harmless (the second time there is nothing left), and a moved-from
// list is empty. A channel that belongs to another object and went first (a page's click
// channel, say) is simply skipped.
//
// Each handler keeps the identity the channel gives it (target + method, the function, or the
// caller's key), so removing it removes that handler's most recent registration, as a channel
// always does.
#pragma once

#include "game/core/Channel.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    Subscriptions(Subscriptions&& other) noexcept : entries_(std::exchange(other.entries_, {})) {}
    Subscriptions& operator=(Subscriptions&& other) noexcept {
        if (this != &other) {
            RemoveAll();
            entries_ = std::exchange(other.entries_, {});
        }
        return *this;
    }
    ~Subscriptions() { RemoveAll(); }

    // target->method(payload...) on every raise of `channel`, until removed.
    template <typename Result, typename... Args, typename Target, typename Method>
    requires channel_detail::MemberHandler<Method, Target, Result, Args...>
    void Add(Channel<Result(Args...)>& channel, Target* target, Method method) {
        channel.Subscribe(target, method);
        Keep(channel, Channel<Result(Args...)>::MemberKey(target, method));
    }

    template <typename Result, typename... Args>
    void Add(Channel<Result(Args...)>& channel, std::type_identity_t<Result (*)(Args...)> function) {
        channel.Subscribe(function);
        Keep(channel, Channel<Result(Args...)>::FunctionKey(function));
    }

    // Any callable, filed under `key` (often the listener's `this`).
    template <typename Result, typename... Args, typename Callable>
    requires channel_detail::CallableHandler<Callable, Result, Args...>
    void Add(Channel<Result(Args...)>& channel, const void* key, Callable&& callable) {
        channel.Subscribe(key, std::forward<Callable>(callable));
        Keep(channel, Channel<Result(Args...)>::CallableKey(key));
    }

    // Unsubscribes everything added so far, the most recent first.
    void RemoveAll() {
        std::vector<Entry> entries = std::exchange(entries_, {});
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            if (const std::shared_ptr<ChannelBase* const> channel = entry->channel.lock()) {
                (*channel)->RemoveHandler(entry->key);
            }
        }
    }

    bool Empty() const { return entries_.empty(); }

private:
    struct Entry {
        std::weak_ptr<ChannelBase* const> channel;
        channel_detail::HandlerKey key;
    };

    void Keep(ChannelBase& channel, const channel_detail::HandlerKey& key) {
        entries_.push_back(Entry{channel.Lifetime(), key});
    }

    std::vector<Entry> entries_;
};
