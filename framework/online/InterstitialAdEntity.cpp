/*
 * Turns an ad signal on the scene bus into a load, then a show, then a completion signal, driven
 * by callbacks from the ads service. _showing is held from the request until completion or failure
 * and blocks overlapping requests, while _loaded hands the loaded ad from its callback to Update,
 * which starts the show. The callbacks hold a Ref to the entity and test it first, since an answer
 * may come after the entity is destroyed.
 */
#include "framework/online/InterstitialAdEntity.h"

#include "engine/core/SceneManager.h"
#include "framework/signals/SceneBus.h"
#include "framework/console/ConsoleLog.h"
#include "framework/signals/AdSignals.h"

namespace Game::Ads {

using taConsole::ConsoleLog;
namespace online = engine::online;

void InterstitialAdEntity::Awake() {
  _adUnitId = _androidAdUnitId;  // the desktop build uses the Android unit
  // The id is kept so that OnDestroy can take this handler off the scene event again.
  _sceneLoadedId = engine::SceneManager::SceneLoaded().Add(
      [self = engine::Ref<InterstitialAdEntity>(this)](engine::Scene&, engine::LoadSceneMode) {
        if (self) self->ListenOnCurrentBus();
      });
}

void InterstitialAdEntity::OnEnable() {
  // Later scenes are covered by the handler added in Awake, so enabling the component again needs
  // no new subscription.
  if (_enabledOnce) return;
  _enabledOnce = true;
  ListenOnCurrentBus();
}

void InterstitialAdEntity::OnDestroy() { engine::SceneManager::SceneLoaded().Remove(_sceneLoadedId); }

void InterstitialAdEntity::ListenOnCurrentBus() {
  auto* bus = Signals::SceneBus();
  if (!bus) return;
  // Removing first keeps one subscription per bus: if this runs twice for the same bus, Listen
  // alone would register ShowAd a second time.
  bus->GetOrCreate<Signals::Ads::ShowAdSignal>().RemoveListener(this, &InterstitialAdEntity::ShowAd);
  bus->Listen<Signals::Ads::ShowAdSignal>(this, &InterstitialAdEntity::ShowAd);
}

void InterstitialAdEntity::ShowAd() {
  ConsoleLog::Log("[Ads] Received Ad Signal...");
  if (_showing) return;
  // Set before Load is called: were it set afterwards, a failure reported inside the call would be
  // overwritten and later requests would be ignored.
  _showing = true;
  _loaded = false;
  ConsoleLog::Log("[Ads] Loading Ad: " + _adUnitId);
  engine::Ref<InterstitialAdEntity> self(this);
  online::AdsLoadListener listener;
  listener.OnAdLoaded = [self](const std::string& unit) {
    if (self) self->OnAdLoaded(unit);
  };
  listener.OnAdFailedToLoad = [self](const std::string& unit, online::AdsLoadError e, const std::string& m) {
    if (self) self->OnAdFailedToLoad(unit, e, m);
  };
  online::Ads::Get().Load(_adUnitId, std::move(listener));
}

void InterstitialAdEntity::OnAdLoaded(const std::string&) {
  ConsoleLog::Log("[Ads] Ad loaded successfully!");
  _loaded = true;
}

void InterstitialAdEntity::Update() {
  if (!_loaded) return;
  // Cleared before the show starts, so that the next frames don't start it again while the ad is
  // up.
  _loaded = false;
  ConsoleLog::Log("[Ads] Showing Ad: " + _adUnitId);
  engine::Ref<InterstitialAdEntity> self(this);
  online::AdsShowListener listener;
  listener.OnAdShowFailure = [self](const std::string& unit, online::AdsShowError e, const std::string& m) {
    if (self) self->OnAdShowFailure(unit, e, m);
  };
  listener.OnAdShowStart = [self](const std::string& unit) {
    if (self) self->OnAdShowStart(unit);
  };
  listener.OnAdShowClick = [self](const std::string& unit) {
    if (self) self->OnAdShowClick(unit);
  };
  listener.OnAdShowComplete = [self](const std::string& unit, online::AdsShowCompletionState state) {
    if (self) self->OnAdShowComplete(unit, state);
  };
  online::Ads::Get().Show(_adUnitId, std::move(listener));
}

void InterstitialAdEntity::OnAdShowComplete(const std::string&, online::AdsShowCompletionState) {
  ConsoleLog::Log("[Ads] Ad finished, rewarding...");
  // The bus is looked up now and not kept from the request, because the scene may have changed
  // while the ad ran.
  if (auto* bus = Signals::SceneBus()) bus->Trigger<Signals::Ads::AdWatchedSignal>();
  _showing = false;
}

void InterstitialAdEntity::OnAdFailedToLoad(const std::string&, online::AdsLoadError error,
                                            const std::string& message) {
  ConsoleLog::Log("[Ads] Error loading Ad Unit: " + _adUnitId + " - " + online::AdsLoadErrorName(error) + " - " +
                      message,
                  ConsoleLog::LogType::Error);
  // Frees the entity for the next request; the load is not retried here and no AdWatchedSignal is
  // raised.
  _showing = false;
}

void InterstitialAdEntity::OnAdShowFailure(const std::string&, online::AdsShowError error,
                                           const std::string& message) {
  ConsoleLog::Log("[Ads] Error showing Ad Unit " + _adUnitId + ": " + online::AdsShowErrorName(error) + " - " +
                      message,
                  ConsoleLog::LogType::Error);
  _showing = false;
}

}  // namespace Game::Ads
