// The main thread and its dispatch queue. Worker threads post continuations here;
// the main loop runs them at the start of each frame, in the order posted.
#pragma once
#include <functional>

namespace engine {

class MainThread {
 public:
  static bool IsMainThread();
  // Marks the calling thread as the main one (the first thread to touch the engine is).
  static void Adopt();
  // Thread-safe: queue fn to run on the main thread.
  static void Post(std::function<void()> fn);
  // Runs everything queued so far (main thread only). Returns how many ran.
  static int Drain();
  static int PendingCount();
};

}  // namespace engine
