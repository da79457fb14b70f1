/*
 * Keeps a mutex-guarded queue of functions that other threads fill through Post and that Drain
 * runs on the main thread.
 */
#include "engine/core/MainThread.h"

#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Dispatch {
  std::mutex mutex;
  std::deque<std::function<void()>> queue;
  // Set when D() is first called, so the first thread to reach it counts as main until Adopt.
  std::thread::id main = std::this_thread::get_id();
};
Dispatch& D() {
  static Dispatch d;
  return d;
}
}  // namespace

bool MainThread::IsMainThread() { return std::this_thread::get_id() == D().main; }
void MainThread::Adopt() { D().main = std::this_thread::get_id(); }

void MainThread::Post(std::function<void()> fn) {
  auto& d = D();
  std::lock_guard lock(d.mutex);
  d.queue.push_back(std::move(fn));
}

int MainThread::Drain() {
  auto& d = D();
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(d.mutex);
    // Taking the whole queue lets the lock go before anything runs, so a function may itself Post;
    // that one runs in the next Drain.
    batch.swap(d.queue);
  }
  int n = 0;
  for (auto& fn : batch) {
    // Counted before the call, so a function that throws is included.
    ++n;
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Exception(e.what(), "main-thread continuation");
    } catch (...) {
      Log::Exception("unknown exception", "main-thread continuation");
    }
  }
  return n;
}

int MainThread::PendingCount() {
  auto& d = D();
  std::lock_guard lock(d.mutex);
  return static_cast<int>(d.queue.size());
}

}  // namespace engine
