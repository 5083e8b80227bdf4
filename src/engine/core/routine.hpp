#pragma once
// Timed routines as C++20 coroutines. A routine's first step runs at once when it
// is started; it then suspends on one of the waits below and the scheduler of its
// scene resumes it at the right point of a later frame.
#if __has_include(<coroutine>)
#include <coroutine>
#else
// An older C++ library (the web build's) has coroutines under their draft name.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <exception>
#include <utility>

namespace eng {

enum class WaitKind { None, Frame, Seconds, EndOfFrame };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds_left = 0.0f;
        long suspended_frame = -1;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    promise_type& promise() const { return h_.promise(); }
    void resume() {
        if (h_ && !h_.done()) h_.resume();
    }
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }

private:
    Handle h_{};
};

// Frame counter the awaitables stamp, so a routine never resumes twice in the frame
// it suspended in.
long current_frame_for_routines();

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Frame;
        h.promise().suspended_frame = current_frame_for_routines();
    }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Seconds;
        h.promise().seconds_left = seconds;
        h.promise().suspended_frame = current_frame_for_routines();
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::EndOfFrame;
        h.promise().suspended_frame = current_frame_for_routines();
    }
    void await_resume() const noexcept {}
};

inline NextFrame next_frame() { return {}; }
inline WaitSeconds wait_seconds(float s) { return {s}; }
inline EndOfFrame end_of_frame() { return {}; }

}  // namespace eng
