// The backend the game talks to for the whole run: the account service and the cloud
// document database. Nothing is there until start-up (or a test) puts a backend in
// with Use; code that finds no service treats the cloud as unreachable. An engine
// reset forgets them. Main thread only.
#pragma once
#include <memory>

#include "engine/online/Auth.h"
#include "engine/online/DocumentStore.h"

namespace engine::online {

class EmbeddedBackend;

class OnlineServices {
 public:
  // Both services of one backend (kept alive while in use).
  static void Use(std::shared_ptr<EmbeddedBackend> backend);
  // One service on its own (a test double, a wrapper); null removes it.
  static void UseAccounts(std::shared_ptr<Auth> accounts);
  static void UseDocuments(std::shared_ptr<DocumentStore> documents);
  static void Clear();
  // Start-up: puts in the embedded backend (its file from BackendPaths.h) unless a
  // backend or an account service is already in use, then checks that it can be
  // reached. The answer is false when it cannot (no network, a file that does not open).
  static Async<bool> Start();
  // The first half of Start: puts in the embedded backend unless one is in use, without
  // checking it. Services that keep the database from their own start call it, since
  // they may start before the boot's check runs.
  static void Prepare();

  static std::shared_ptr<Auth> Accounts();          // null when none
  static std::shared_ptr<DocumentStore> Documents();  // null when none
  static std::shared_ptr<EmbeddedBackend> Backend();  // the one given to Use, if any
};

}  // namespace engine::online
