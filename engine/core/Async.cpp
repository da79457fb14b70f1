/*
 * Runs posted jobs one at a time, in order, on a single background thread that starts at first
 * use. A mutex guards the queue and flags but isn't held while a job runs, so a job may post more
 * work.
 */
#include "engine/core/Async.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {
class Worker {
 public:
  Worker() : _thread([this] { Loop(); }) {}
  ~Worker() {
    {
      std::lock_guard lock(_m);
      _stop = true;
    }
    _cv.notify_all();
    _thread.join();
  }
  void Post(std::function<void()> fn) {
    {
      std::lock_guard lock(_m);
      _q.push_back(std::move(fn));
    }
    _cv.notify_all();
  }
  void WaitIdle() {
    std::unique_lock lock(_m);
    _idle.wait(lock, [this] { return _q.empty() && !_busy; });
  }

 private:
  void Loop() {
    for (;;) {
      std::function<void()> fn;
      {
        std::unique_lock lock(_m);
        _cv.wait(lock, [this] { return _stop || !_q.empty(); });
        // Stops only once the queue is empty, so the destructor's join waits for jobs already
        // posted.
        if (_q.empty() && _stop) return;
        fn = std::move(_q.front());
        _q.pop_front();
        // Set under the same lock as the pop, or WaitIdle could see an empty queue while the job
        // still runs.
        _busy = true;
      }
      try {
        fn();
      } catch (const std::exception& e) {
        Log::Exception(e.what(), "worker");
      } catch (...) {
        Log::Exception("unknown exception", "worker");
      }
      {
        std::lock_guard lock(_m);
        _busy = false;
      }
      _idle.notify_all();
    }
  }
  std::mutex _m;
  std::condition_variable _cv, _idle;
  std::deque<std::function<void()>> _q;
  bool _stop = false, _busy = false;
  // Declared last: the thread starts in the constructor and uses the members above.
  std::thread _thread;
};
Worker& W() {
  static Worker w;
  return w;
}
}  // namespace

void RunOnWorker(std::function<void()> fn) { W().Post(std::move(fn)); }
void WaitForWorkerIdle() { W().WaitIdle(); }

}  // namespace engine
