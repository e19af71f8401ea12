// Routines: game code that waits and resumes across frames, written as C++20 coroutines.
//
//   engine::Routine Freeze(float seconds) {
//       StartFrost();
//       co_await engine::WaitSeconds{seconds}; // game time
//       StopFrost();
//   }
//   StartRoutine(Freeze(2.0f));
//
// A routine is owned by the behaviour that started it and dies with it. It can wait seconds of
// game time (`WaitSeconds`), the next frame (`NextFrame`), or another routine it runs
// (`co_await Other()`, resuming when that one ends). `co_await CurrentClock{}` gives the scene
// clock without waiting. Waits are resumed at the routine step of the frame loop, in the order
// the routines were started.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace engine {

struct SceneClock;
struct RoutineState;
class RoutineScheduler;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };
    using Coroutine = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : coroutine_(other.coroutine_) { other.coroutine_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine(); // a routine that was never started is simply discarded

    bool Valid() const { return static_cast<bool>(coroutine_); }
    // Hands the coroutine over to the scheduler.
    Coroutine Release() {
        Coroutine released = coroutine_;
        coroutine_ = nullptr;
        return released;
    }

    // Awaiting a routine runs it inside the awaiting one.
    struct ChildAwaiter {
        Coroutine child;
        RoutineState* childState = nullptr;
        RoutineState* parentState = nullptr;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Coroutine parent);
        void await_resume();
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    explicit Routine(Coroutine coroutine) : coroutine_(coroutine) {}
    Coroutine coroutine_;
};

// Waits this many seconds of game time; zero or less waits until the next frame.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Coroutine routine) const;
    void await_resume() const noexcept {}
};

// Waits until the routine step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Coroutine routine) const;
    void await_resume() const noexcept {}
};

// Gives the scene clock to the routine without waiting.
struct CurrentClock {
    const SceneClock* clock = nullptr;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Coroutine routine);
    const SceneClock& await_resume() const noexcept { return *clock; }
};

// Names a started routine so that it can be stopped; empty when nothing was started.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    std::uint64_t id_ = 0;
};

} // namespace engine
