/*
 * Holds the current store service in one static pointer and supplies a default whose refusal is
 * posted to the main thread.
 */
#include "engine/online/PlatformStore.h"

#include "engine/core/MainThread.h"

namespace engine::online {

namespace {
std::shared_ptr<PlatformStoreService>& Current() {
  static std::shared_ptr<PlatformStoreService> service;
  return service;
}
}  // namespace

void LocalPlatformStore::Purchase(const std::string& productId, std::function<void(const PurchaseResult&)> done) {
  // Calling an empty std::function would throw, so without a callback nothing is posted.
  if (!done) return;
  MainThread::Post([productId, done = std::move(done)] { done(PurchaseResult{productId, false, kUnavailable}); });
}

PlatformStoreService& PlatformStore::Get() {
  if (!Current()) Current() = std::make_shared<LocalPlatformStore>();
  return *Current();
}

void PlatformStore::Use(std::shared_ptr<PlatformStoreService> service) { Current() = std::move(service); }

}  // namespace engine::online
