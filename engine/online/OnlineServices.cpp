/*
 * Keeps the backend and its two services as shared pointers in one static record and hands out
 * copies, so a caller's pointer outlives Clear. Use sets all three together, while the single
 * setters replace one and leave the backend pointer alone.
 */
#include "engine/online/OnlineServices.h"

#include "engine/core/World.h"
#include "engine/online/EmbeddedBackend.h"

namespace engine::online {

namespace {
struct Services {
  std::shared_ptr<EmbeddedBackend> backend;
  std::shared_ptr<Auth> accounts;
  std::shared_ptr<DocumentStore> documents;
};
Services& S() {
  static Services s;
  static bool hooked = false;
  // The reset listener is added on first access only; a second one would just repeat Clear.
  if (!hooked) {
    hooked = true;
    World::Get().AddResetListener([] { OnlineServices::Clear(); });
  }
  return s;
}
}  // namespace

void OnlineServices::Use(std::shared_ptr<EmbeddedBackend> backend) {
  Services& s = S();
  s.backend = backend;
  // Aliasing pointers: each service keeps the whole backend alive.
  s.accounts = backend ? std::shared_ptr<Auth>(backend, &backend->Accounts()) : nullptr;
  s.documents = backend ? std::shared_ptr<DocumentStore>(backend, &backend->Documents()) : nullptr;
}

void OnlineServices::UseAccounts(std::shared_ptr<Auth> accounts) { S().accounts = std::move(accounts); }
void OnlineServices::UseDocuments(std::shared_ptr<DocumentStore> documents) { S().documents = std::move(documents); }

void OnlineServices::Clear() {
  Services& s = S();
  s.backend.reset();
  s.accounts.reset();
  s.documents.reset();
}

void OnlineServices::Prepare() {
  Services& s = S();
  // A document store set on its own does not count here, and Use then replaces it.
  if (!s.backend && !s.accounts) Use(std::make_shared<EmbeddedBackend>());
}

Async<bool> OnlineServices::Start() {
  Prepare();
  Services& s = S();
  if (s.backend) return s.backend->CheckAvailability();
  // An account service without a backend has nothing to check, so it counts as reachable.
  return Async<bool>::FromValue(true);
}

std::shared_ptr<Auth> OnlineServices::Accounts() { return S().accounts; }
std::shared_ptr<DocumentStore> OnlineServices::Documents() { return S().documents; }
std::shared_ptr<EmbeddedBackend> OnlineServices::Backend() { return S().backend; }

}  // namespace engine::online
