// The embedded backend: accounts and the cloud document database in one SQLite file,
// standing in for a remote service. Every call runs on the engine's worker thread and
// finishes on the main thread, like a network call would.
//
// Passwords are stored only as argon2id hashes. The file is opened in WAL mode with a
// busy timeout, so two game processes (two devices) can share it. Faults can be
// switched on to play a bad connection: no network, calls that time out, refused
// writes, added latency (SetFaults, or RIDECITY_BACKEND_FAULTS="offline,timeout,
// write-error,latency=200" read at construction).
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/online/Auth.h"
#include "engine/online/DocumentStore.h"

namespace engine::online {

enum class PasswordHashCost {
  Interactive,  // the default: argon2id's interactive limits (64 MiB)
  Minimum,      // for tests only: the smallest limits argon2id allows
};

struct BackendOptions {
  std::string FilePath;       // empty: DefaultBackendFile() (BackendPaths.h)
  int BusyTimeoutMs = 5000;   // how long a call waits for another process's write
  int MinPasswordLength = 6;  // shorter passwords are refused as WeakPassword
  PasswordHashCost HashCost = PasswordHashCost::Interactive;
  int TimeoutMs = 3000;  // how long a call hangs under the Timeout fault before it fails
};

struct BackendFaults {
  bool NoNetwork = false;    // calls fail at once (NetworkRequestFailed / Unavailable)
  bool Timeout = false;      // calls fail after TimeoutMs (NetworkRequestFailed / DeadlineExceeded)
  bool WriteErrors = false;  // writes fail (Failure / WriteFailed); reads work
  int LatencyMs = 0;         // every call waits this long first
  bool operator==(const BackendFaults&) const = default;
  // "offline", "timeout", "write-error", "latency=MS", separated by commas; unknown words are ignored.
  static BackendFaults Parse(std::string_view text);
};

class EmbeddedBackend {
 public:
  explicit EmbeddedBackend(BackendOptions options = {});
  ~EmbeddedBackend();
  EmbeddedBackend(const EmbeddedBackend&) = delete;
  EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

  Auth& Accounts();
  DocumentStore& Documents();

  void SetFaults(const BackendFaults& faults);  // thread-safe; applies to calls that start after it
  BackendFaults Faults() const;
  const std::string& FilePath() const;
  // True when the backend can be reached and its file opened (first use opens it anyway).
  Async<bool> CheckAvailability();

  struct State;

 private:
  std::shared_ptr<State> _state;
  std::unique_ptr<Auth> _auth;
  std::unique_ptr<DocumentStore> _documents;
};

// True for text shaped like an e-mail address (one '@', a dotted domain, no spaces).
bool LooksLikeEmail(std::string_view email);

}  // namespace engine::online
