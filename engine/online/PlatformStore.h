// The platform's store for purchases paid with real money. The game never charges
// anything itself: it asks the platform for a product and grants it only when the
// platform answers that the purchase went through. The default service stands in for
// a platform this build has none of: it is not available and refuses every purchase,
// so nothing is ever granted on its word. The answer always arrives in a later frame,
// on the main thread.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine::online {

struct PurchaseResult {
  std::string ProductId;
  bool Purchased = false;  // true only when the platform took the payment
  std::string Error;       // why not, when not
};

class PlatformStoreService {
 public:
  virtual ~PlatformStoreService() = default;
  virtual bool IsAvailable() const = 0;
  // Asks for one product; done is called once, in a later frame.
  virtual void Purchase(const std::string& productId, std::function<void(const PurchaseResult&)> done) = 0;
};

// No platform store: every purchase is refused.
class LocalPlatformStore : public PlatformStoreService {
 public:
  static constexpr const char* kUnavailable = "purchases with real money are not available in this version";
  bool IsAvailable() const override { return false; }
  void Purchase(const std::string& productId, std::function<void(const PurchaseResult&)> done) override;
};

class PlatformStore {
 public:
  static PlatformStoreService& Get();  // the default one is made on first use
  static void Use(std::shared_ptr<PlatformStoreService> service);  // null: back to the default
};

}  // namespace engine::online
