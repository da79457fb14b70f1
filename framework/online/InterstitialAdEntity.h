// Shows one interstitial ad each time ShowAdSignal is raised and raises AdWatchedSignal
// when it ends, skipped or not. It lives for the whole run and listens on the bus of
// every scene loaded (once per bus). A request while an ad is loading or showing is
// ignored; a failed load or show ends the request with an Error line.
//   idle -> loading (ShowAd) -> loaded (shown the next frame) -> showing -> idle
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/online/Ads.h"

namespace Game::Ads {

class InterstitialAdEntity : public engine::Component {
 public:
  std::string _androidAdUnitId = "Interstitial_Android";
  std::string _iOsAdUnitId = "Interstitial_iOS";

  const std::string& AdUnitId() const { return _adUnitId; }
  bool Showing() const { return _showing; }

  void ShowAd();

  void OnAdLoaded(const std::string& unit);
  void OnAdFailedToLoad(const std::string& unit, engine::online::AdsLoadError error, const std::string& message);
  void OnAdShowFailure(const std::string& unit, engine::online::AdsShowError error, const std::string& message);
  void OnAdShowStart(const std::string& unit) {}
  void OnAdShowClick(const std::string& unit) {}
  void OnAdShowComplete(const std::string& unit, engine::online::AdsShowCompletionState state);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ListenOnCurrentBus();

  std::string _adUnitId;
  bool _showing = false;
  bool _loaded = false;
  bool _enabledOnce = false;
  int _sceneLoadedId = 0;
};

}  // namespace Game::Ads
