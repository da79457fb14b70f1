// The deep-link catcher: a "ridecity://" link (given at start or handed over by a
// second start of the game) grants the promotional bike "kp125t" once. Every link is
// handled the same way; only the text between its first and second '=' is logged
// (capped and escaped). A link that arrives before the save record is loaded waits
// for it, then is applied and saved once. Made in the boot scene, kept for the run;
// a second catcher destroys itself.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::Services {

class ProcessDeeplink : public engine::Component {
 public:
  static constexpr const char* kPromotionalBikeId = "kp125t";
  static constexpr size_t kMaxLoggedValue = 64;

  static ProcessDeeplink* Instance() { return _instance.Get(); }
  std::string DeeplinkURL = "[none]";

  // The save record is loaded: queued links are applied now.
  static void SaveRecordLoaded();
  static bool IsSaveRecordLoaded() { return _saveLoaded; }

  void OnDeepLinkActivated(const std::string& link);
  // The text between the first '=' and the next '=' (or the end); empty without '='.
  static std::string LinkValue(const std::string& link);
  // value escaped for a log line (control characters and rich-text brackets) and capped.
  static std::string Printable(const std::string& value);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Grant();

  static inline engine::Ref<ProcessDeeplink> _instance;
  static inline bool _saveLoaded = false;
  bool _duplicate = false;
  int _pendingGrants = 0;
  int _activatedId = 0;
};

}  // namespace Game::Services
