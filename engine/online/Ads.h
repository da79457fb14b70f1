// Interstitial ads: initialise the service with a game id, load an ad unit, show it.
// Each step answers through callbacks on the main thread, in a later frame.
//
// The default (LocalAds) has no ad network: a loaded unit is shown as a stand-in
// screen of a few seconds ("Anúncio", a countdown and a "Pular" button) over every
// other canvas; it completes when the time is up (Completed) or on the button
// (Skipped). It runs on real time, so it goes on while a level is paused.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace engine::online {

enum class AdsInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class AdsLoadError { Unknown, Initialization, Internal, InvalidArgument, NoFill, Timeout };
enum class AdsShowError { Unknown, NotInitialized, NotReady, VideoPlayerError, InvalidArgument, NoConnection,
                          AlreadyShowing, InternalError };
enum class AdsShowCompletionState { Skipped, Completed, Unknown };

const char* AdsInitializationErrorName(AdsInitializationError e);
const char* AdsLoadErrorName(AdsLoadError e);
const char* AdsShowErrorName(AdsShowError e);

struct AdsInitializationListener {
  std::function<void()> OnInitializationComplete;
  std::function<void(AdsInitializationError, const std::string&)> OnInitializationFailed;
};
struct AdsLoadListener {
  std::function<void(const std::string& unit)> OnAdLoaded;
  std::function<void(const std::string& unit, AdsLoadError, const std::string&)> OnAdFailedToLoad;
};
struct AdsShowListener {
  std::function<void(const std::string& unit, AdsShowError, const std::string&)> OnAdShowFailure;
  std::function<void(const std::string& unit)> OnAdShowStart;
  std::function<void(const std::string& unit)> OnAdShowClick;
  std::function<void(const std::string& unit, AdsShowCompletionState)> OnAdShowComplete;
};

class AdsService {
 public:
  virtual ~AdsService() = default;
  virtual bool IsSupported() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode, AdsInitializationListener listener) = 0;
  virtual void Load(const std::string& unit, AdsLoadListener listener) = 0;
  virtual void Show(const std::string& unit, AdsShowListener listener) = 0;
};

class LocalAds : public AdsService {
 public:
  static constexpr float kAdSeconds = 5.f;

  bool IsSupported() const override { return true; }
  bool IsInitialized() const override { return _state->initialized; }
  void Initialize(const std::string& gameId, bool testMode, AdsInitializationListener listener) override;
  void Load(const std::string& unit, AdsLoadListener listener) override;
  void Show(const std::string& unit, AdsShowListener listener) override;

 private:
  struct State {
    bool initialized = false;
    std::string loaded;  // the unit loaded and not yet shown
  };
  std::shared_ptr<State> _state = std::make_shared<State>();
};

// The stand-in ad: counts down on real time; its button skips.
class LocalAdScreen : public Component {
 public:
  std::string Unit;
  AdsShowListener Listener;
  float Seconds = LocalAds::kAdSeconds;
  Ref<Text> Countdown;
  Ref<Button> SkipButton;

  // The screen on display, if any.
  static LocalAdScreen* Showing();

  void Skip() { Finish(AdsShowCompletionState::Skipped); }
  void Start() override;
  void Update() override;

 private:
  void Finish(AdsShowCompletionState state);
  float _elapsed = 0;
  bool _done = false;
};

class Ads {
 public:
  // The service in use; the default one is made on first use.
  static AdsService& Get();
  static void Use(std::shared_ptr<AdsService> service);  // null: back to the default
};

}  // namespace engine::online
