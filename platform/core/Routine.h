#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Scheduler;
struct RoutineState;

// A waiting routine: a C++20 coroutine started by a component (Component::StartRoutine). Inside
// it, `co_await WaitSeconds{s}` resumes on the first frame at or after the deadline,
// `co_await NextFrame{}` on the next frame, and `co_await OtherRoutine()` runs another routine
// to its end first.
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;           // shared by a routine and the ones it awaits
    std::coroutine_handle<> continuation;    // the routine awaiting this one, if any

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine from another routine runs it in place.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  constexpr bool operator==(const RoutineHandle&) const = default;
};

// Where a running routine waits; the scheduler reads it after each resume.
struct RoutineState {
  uint64_t id = 0;
  std::coroutine_handle<> leaf;  // the innermost routine to resume next
  double wakeTime = 0.0;         // resume at or after this game time
  uint64_t wakeFrame = 0;        // ... and not before this frame
  bool finished = false;
  bool stopped = false;
  bool running = false;
  double* now = nullptr;         // the world's clock
  uint64_t* frame = nullptr;     // the world's frame counter
};

struct WaitSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RoutineState* s = h.promise().state;
    s->leaf = h;
    s->wakeTime = *s->now + static_cast<double>(seconds);
    s->wakeFrame = *s->frame + 1;
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RoutineState* s = h.promise().state;
    s->leaf = h;
    s->wakeTime = 0.0;
    s->wakeFrame = *s->frame + 1;
  }
  void await_resume() const noexcept {}
};

inline std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    p.state->leaf = p.continuation;
    return p.continuation;
  }
  p.state->finished = true;
  return std::noop_coroutine();
}

}  // namespace engine
