// Routines: coroutines that wait across frames, owned by a component.
//
//   Routine Blink(float s) {
//     co_await WaitForSeconds{s};          // scaled time
//     co_await WaitForSecondsRealtime{s};  // goes on while the game is paused
//     co_await NextFrame{};
//     co_await WaitUntil{[&] { return ready; }};
//     co_await Other();                    // runs a nested routine to its end
//   }
//   component.StartRoutine(Blink(1));
//
// A started routine runs at once up to its first wait; after that the engine resumes
// it after Update, in the frame its wait is over. Every wait lasts at least until the
// next frame.
#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

using RoutineId = long long;

struct RoutineWait {
  virtual ~RoutineWait() = default;
  virtual bool Ready() = 0;
};

class Routine;

struct NextFrame {
  std::unique_ptr<RoutineWait> MakeWait() const;
};
struct WaitForSeconds {
  float seconds = 0;
  std::unique_ptr<RoutineWait> MakeWait() const;
};
struct WaitForSecondsRealtime {
  float seconds = 0;
  std::unique_ptr<RoutineWait> MakeWait() const;
};
struct WaitUntil {
  std::function<bool()> condition;
  std::unique_ptr<RoutineWait> MakeWait() const;
};
struct WaitWhile {
  std::function<bool()> condition;
  std::unique_ptr<RoutineWait> MakeWait() const;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    std::unique_ptr<RoutineWait> wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    template <class W>
    std::suspend_always await_transform(const W& w) {
      wait = w.MakeWait();
      return {};
    }
    // Nested routine: runs it now; the parent waits until it has finished.
    struct ChildAwaiter {
      std::shared_ptr<Routine> child;
      promise_type* parent;
      bool await_ready() const noexcept { return child->Done(); }
      void await_suspend(std::coroutine_handle<>) noexcept;
      void await_resume() const { child->RethrowIfFailed(); }
    };
    ChildAwaiter await_transform(Routine&& child);
    // Anything that can be awaited by itself (such as engine::Async<T>).
    template <class A>
      requires requires(A a) { a.await_ready(); }
    A&& await_transform(A&& a) {
      return std::forward<A>(a);
    }
  };

  Routine() = default;
  explicit Routine(Handle h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Resumes if its wait is over. Returns true once the routine has finished.
  // A routine that threw is finished; RethrowIfFailed rethrows what it threw.
  bool Step();
  bool Done() const { return !_h || _h.done(); }
  void RethrowIfFailed() const;
  bool Valid() const { return static_cast<bool>(_h); }

 private:
  Handle _h;
};

}  // namespace engine
