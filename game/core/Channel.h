// An event channel: an ordered list of handlers that a raise calls one after the other, on the
// main thread, before it returns. Channel<void(GameState)> is a notification channel;
// Channel<bool(Item*)> is an answering channel whose raise returns the last handler's answer
// (false when nobody listens).
//
// A handler is a member function bound to a target, a free function, or any callable filed
// under a key of the caller's choosing. Two handlers are the same when they have the same
// target and the same function (or the same key). A raise calls the handlers that were
// subscribed when it began: a handler may subscribe or unsubscribe anyone, itself included,
// and the change counts from the next raise on. The handler list is copied on write, so a
// raise only takes a reference to the current list and never allocates.
//
// Handlers come and go only through a Subscriptions list (game/core/Subscriptions.h), which
// takes off what it put on; the channel itself offers raising and looking, nothing else.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class Subscriptions;

namespace channel_detail {

// Who a handler is: a target and a member function, a free function, or a caller's key.
struct HandlerKey {
    // Room for the bytes of any member function pointer on the platforms we build for.
    static constexpr std::size_t kFunctionBytes = 3 * sizeof(void*);
    enum class Kind : unsigned char { Member, Function, Callable };
    Kind kind = Kind::Callable;
    const void* target = nullptr;
    std::array<unsigned char, kFunctionBytes> function{};
    bool operator==(const HandlerKey&) const = default;
};

} // namespace channel_detail

// What every channel can say about itself, whatever its payload: used to check that a scene
// left no handler behind.
class ChannelBase {
public:
    constexpr ChannelBase() = default;
    ChannelBase(const ChannelBase&) = delete;
    ChannelBase& operator=(const ChannelBase&) = delete;
    virtual ~ChannelBase() = default;

    virtual bool HasListeners() const = 0;
    virtual std::size_t ListenerCount() const = 0;
    // Drops every handler. For test teardown; the game itself always unsubscribes.
    virtual void Clear() = 0;

private:
    friend class Subscriptions;

    virtual void RemoveHandler(const channel_detail::HandlerKey& key) = 0;

    // Expires when the channel goes, so that a subscription list that outlives a channel of
    // another object (a page's click channel, say) knows to leave it alone.
    std::weak_ptr<ChannelBase* const> Lifetime() {
        if (!lifetime_) {
            lifetime_ = std::make_shared<ChannelBase* const>(this);
        }
        return lifetime_;
    }

    std::shared_ptr<ChannelBase* const> lifetime_;
};

namespace channel_detail {

template <typename Method, typename Target, typename Result, typename... Args>
concept MemberHandler =
    std::is_member_function_pointer_v<Method> && std::is_invocable_r_v<Result, Method, Target*, Args...>;

template <typename Callable, typename Result, typename... Args>
concept CallableHandler = !std::is_member_function_pointer_v<std::remove_cvref_t<Callable>> &&
                          std::is_invocable_r_v<Result, std::remove_cvref_t<Callable>&, Args...>;

} // namespace channel_detail

template <typename Signature> class Channel;

template <typename Result, typename... Args> class Channel<Result(Args...)> final : public ChannelBase {
public:
    constexpr Channel() = default;

    bool HasListeners() const override { return handlers_ != nullptr; }
    std::size_t ListenerCount() const override { return handlers_ ? handlers_->size() : 0; }
    void Clear() override { handlers_.reset(); }

    // Calls every handler in subscription order with the payload. An answering channel returns
    // the answer of the last handler called, or a default answer (false) when there is none.
    Result Raise(Args... args) const {
        // Keeps the list as it is now alive for the whole raise, whatever the handlers change.
        const std::shared_ptr<const std::vector<Handler>> snapshot = handlers_;
        if constexpr (std::is_void_v<Result>) {
            if (snapshot) {
                for (const Handler& handler : *snapshot) {
                    handler.call(args...);
                }
            }
        } else {
            Result answer{};
            if (snapshot) {
                for (const Handler& handler : *snapshot) {
                    answer = handler.call(args...);
                }
            }
            return answer;
        }
    }

private:
    friend class Subscriptions;

    using Key = channel_detail::HandlerKey;
    static constexpr std::size_t kFunctionBytes = Key::kFunctionBytes;

    // target->method(payload...) on every raise. `method` may belong to a base class of Target.
    template <typename Target, typename Method>
    requires channel_detail::MemberHandler<Method, Target, Result, Args...>
    void Subscribe(Target* target, Method method) {
        Add(MemberKey(target, method), [target, method](Args... args) -> Result {
            return (target->*method)(std::forward<Args>(args)...);
        });
    }

    void Subscribe(Result (*function)(Args...)) { Add(FunctionKey(function), function); }

    // Any callable, filed under `key` (often the subscriber's `this`).
    template <typename Callable>
    requires channel_detail::CallableHandler<Callable, Result, Args...>
    void Subscribe(const void* key, Callable&& callable) {
        Add(CallableKey(key), std::function<Result(Args...)>(std::forward<Callable>(callable)));
    }

    void RemoveHandler(const Key& key) override { Remove(key); }

    struct Handler {
        Key key;
        std::function<Result(Args...)> call;
    };

    template <typename Pointer> static void StoreBytes(Key& key, const Pointer& pointer) {
        static_assert(sizeof(Pointer) <= kFunctionBytes, "function pointer too large for a handler key");
        std::memcpy(key.function.data(), &pointer, sizeof(Pointer));
    }

    template <typename Target, typename Method> static Key MemberKey(Target* target, Method method) {
        Key key{Key::Kind::Member, static_cast<const void*>(target), {}};
        StoreBytes(key, method);
        return key;
    }

    static Key FunctionKey(Result (*function)(Args...)) {
        Key key{Key::Kind::Function, nullptr, {}};
        StoreBytes(key, function);
        return key;
    }

    static Key CallableKey(const void* key) { return Key{Key::Kind::Callable, key, {}}; }

    void Add(const Key& key, std::function<Result(Args...)> call) {
        auto next = handlers_ ? std::make_shared<std::vector<Handler>>(*handlers_)
                              : std::make_shared<std::vector<Handler>>();
        next->push_back(Handler{key, std::move(call)});
        handlers_ = std::move(next);
    }

    void Remove(const Key& key) {
        if (!handlers_) {
            return;
        }
        const std::vector<Handler>& current = *handlers_;
        for (std::size_t i = current.size(); i-- > 0;) {
            if (current[i].key == key) {
                if (current.size() == 1) {
                    handlers_.reset();
                    return;
                }
                auto next = std::make_shared<std::vector<Handler>>();
                next->reserve(current.size() - 1);
                for (std::size_t j = 0; j < current.size(); ++j) {
                    if (j != i) {
                        next->push_back(current[j]);
                    }
                }
                handlers_ = std::move(next);
                return;
            }
        }
    }

    // Null when nobody listens; never an empty list.
    std::shared_ptr<const std::vector<Handler>> handlers_;
};
