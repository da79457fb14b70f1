// An asynchronous result finished on the main thread. Work runs on the engine's
// worker thread (RunOnWorker); its result is posted back and set in the main loop.
// Routines co_await an Async<T> (the value, or the error rethrown); plain code uses
// Then(), called on the main thread once the result is in.
#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"

namespace engine {

// Runs fn on the worker thread, in the order posted.
void RunOnWorker(std::function<void()> fn);
// Blocks until the worker has run everything queued so far (tests, shutdown).
void WaitForWorkerIdle();

template <class T>
class Async {
  struct State {
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
    std::vector<std::function<void(const Async&)>> then;
  };

 public:
  Async() : _s(std::make_shared<State>()) {}
  static Async FromValue(T v) {
    Async a;
    a.SetValue(std::move(v));
    return a;
  }
  static Async FromError(std::exception_ptr e) {
    Async a;
    a.SetError(e);
    return a;
  }

  bool IsDone() const { return _s->done; }
  bool IsFaulted() const { return _s->done && _s->error != nullptr; }
  bool IsCompletedSuccessfully() const { return _s->done && !_s->error; }
  const T& Value() const {
    if (_s->error) std::rethrow_exception(_s->error);
    if (!_s->value) throw std::logic_error("Async value read before it was set");
    return *_s->value;
  }
  std::exception_ptr Error() const { return _s->error; }
  std::string ErrorMessage() const {
    if (!_s->error) return {};
    try {
      std::rethrow_exception(_s->error);
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "unknown error";
    }
  }

  // Main thread only.
  void SetValue(T v) {
    if (_s->done) return;
    _s->value = std::move(v);
    Finish();
  }
  void SetError(std::exception_ptr e) {
    if (_s->done) return;
    _s->error = e;
    Finish();
  }
  void Then(std::function<void(const Async&)> fn) {
    if (_s->done)
      fn(*this);
    else
      _s->then.push_back(std::move(fn));
  }

  // Awaitable from a Routine.
  bool await_ready() const noexcept { return _s->done; }
  template <class H>
  void await_suspend(H h) const {
    auto s = _s;
    h.promise().wait = std::make_unique<DoneWait>(s);
  }
  const T& await_resume() const { return Value(); }

  // Runs work on the worker thread; the result arrives on the main thread.
  static Async Run(std::function<T()> work) {
    Async a;
    RunOnWorker([a, work = std::move(work)]() mutable {
      std::optional<T> v;
      std::exception_ptr e;
      try {
        v = work();
      } catch (...) {
        e = std::current_exception();
      }
      MainThread::Post([a, v = std::move(v), e]() mutable {
        if (e)
          a.SetError(e);
        else
          a.SetValue(std::move(*v));
      });
    });
    return a;
  }

 private:
  struct DoneWait : RoutineWait {
    std::shared_ptr<State> s;
    explicit DoneWait(std::shared_ptr<State> st) : s(std::move(st)) {}
    bool Ready() override { return s->done; }
  };
  void Finish() {
    _s->done = true;
    auto then = std::move(_s->then);
    _s->then.clear();
    for (auto& fn : then) fn(*this);
  }
  std::shared_ptr<State> _s;
};

struct Unit {};

}  // namespace engine
