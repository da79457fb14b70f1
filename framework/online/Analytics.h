// Purchase analytics: the dealership and the store log what was bought with which
// currency. The component lives for the whole run (the first one stays bound
// permanently) and is enabled once the backend is ready (BackendInitializedSignal on
// the boot scene's bus; a scene without a bus enables it at once, as the local
// analytics file is always there). Before that, purchases are ignored without a line.
// A failure to record is logged and never reaches the caller.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace taAnalytics {

struct Message {
  std::string User;
  std::string Data;  // JSON text
};

// "editorEnvironment" in tools; otherwise the platform player's name, or the device's
// unique identifier when there is no player.
std::string UserName();

class Analytics : public engine::Component {
 public:
  // The settings key with the root address of the realtime database (empty: none).
  static constexpr const char* kDatabaseRootKey = "analyticsDatabaseRoot";

  bool Enabled() const { return _enabled; }

  void LogPurchase(const std::string& name, const std::string& value);
  // The message for the realtime database (root + User + ".json"); with no root set it
  // is logged and not sent. name is not used.
  Message Send(const std::string& name, const nlohmann::json& data);

  void OnBackendInitialized();

  void Awake() override;
  void OnEnable() override;

 private:
  bool _enabled = false;
  bool _hooked = false;
};

// Offers the same user name as Analytics.
class Database : public engine::Component {
 public:
  static std::string UserName() { return taAnalytics::UserName(); }
  void Awake() override;
};

}  // namespace taAnalytics
