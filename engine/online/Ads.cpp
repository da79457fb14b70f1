/*
 * Runs a simulated ad flow behind a replaceable service. Initialize and Load post their work to
 * the main thread and record the outcome in a shared State. Show uses up the loaded unit and
 * builds a canvas carrying a LocalAdScreen, which counts down in Update until time or the button
 * ends it through Finish. One slot holds the screen on display and another the service in use.
 */
#include "engine/online/Ads.h"

#include <cmath>

#include "engine/core/MainThread.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::online {

namespace {

std::shared_ptr<AdsService>& Current() {
  static std::shared_ptr<AdsService> service;
  return service;
}

// Show fills this slot and Finish empties it; while it holds a screen, further Show calls are
// refused.
Ref<LocalAdScreen>& ShowingScreen() {
  static Ref<LocalAdScreen> screen;
  return screen;
}

constexpr int kAdSortingOrder = 900;  // over the game's canvases, under the debug console

// The same point serves as both anchors and as pivot, so a position is an offset from that point
// of the parent: anchor (1, 1) with (-40, -40) sits 40 units in from the top right corner.
RectTransform& Rect(const std::string& name, Component& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  auto& r = SceneObject::Create(name, &parent.GetTransform()).AddComponent<RectTransform>();
  r.SetAnchors(anchor, anchor);
  r.SetPivot(anchor);
  r.SetAnchoredPosition(position);
  r.SetSizeDelta(size);
  return r;
}

Text& Label(const std::string& name, Component& parent, Vec2 anchor, Vec2 position, Vec2 size, const std::string& text,
            float fontSize) {
  auto& label = Rect(name, parent, anchor, position, size).GetSceneObject().AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(TextAnchor::MiddleCenter);
  // Labels must not catch the pointer: the "Pular" text covers its whole button and would
  // otherwise be hit first.
  label.SetRaycastTarget(false);
  return label;
}

std::string CountdownText(float secondsLeft) {
  // Rounding up shows 5 for 4.2 seconds left, so 0 appears only once time is up. The max makes an
  // overshoot of -1.2 read 0 instead of -1.
  int s = static_cast<int>(std::ceil(std::max(0.f, secondsLeft)));
  return "Seu anúncio termina em " + std::to_string(s) + " s";
}

}  // namespace

const char* AdsInitializationErrorName(AdsInitializationError e) {
  switch (e) {
    case AdsInitializationError::Unknown: return "UNKNOWN";
    case AdsInitializationError::InternalError: return "INTERNAL_ERROR";
    case AdsInitializationError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdsInitializationError::AdBlockerDetected: return "AD_BLOCKER_DETECTED";
  }
  // Reached only by a value outside the enumerators; the switch has no default, which lets
  // compilers warn about an enumerator added later.
  return "UNKNOWN";
}

const char* AdsLoadErrorName(AdsLoadError e) {
  switch (e) {
    case AdsLoadError::Unknown: return "UNKNOWN";
    case AdsLoadError::Initialization: return "INITIALIZE_FAILED";
    case AdsLoadError::Internal: return "INTERNAL_ERROR";
    case AdsLoadError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdsLoadError::NoFill: return "NO_FILL";
    case AdsLoadError::Timeout: return "TIMEOUT";
  }
  return "UNKNOWN";
}

const char* AdsShowErrorName(AdsShowError e) {
  switch (e) {
    case AdsShowError::Unknown: return "UNKNOWN";
    case AdsShowError::NotInitialized: return "NOT_INITIALIZED";
    case AdsShowError::NotReady: return "NOT_READY";
    case AdsShowError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
    case AdsShowError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdsShowError::NoConnection: return "NO_CONNECTION";
    case AdsShowError::AlreadyShowing: return "ALREADY_SHOWING";
    case AdsShowError::InternalError: return "INTERNAL_ERROR";
  }
  return "UNKNOWN";
}

void LocalAds::Initialize(const std::string& gameId, bool, AdsInitializationListener listener) {
  // The task holds its own reference to the state, so it can still run after Ads::Use has replaced
  // and released this service.
  MainThread::Post([state = _state, gameId, listener = std::move(listener)] {
    if (gameId.empty()) {
      if (listener.OnInitializationFailed)
        listener.OnInitializationFailed(AdsInitializationError::InvalidArgument, "no game id");
      return;
    }
    // Set before the callback, which can then already see IsInitialized() return true.
    state->initialized = true;
    if (listener.OnInitializationComplete) listener.OnInitializationComplete();
  });
}

void LocalAds::Load(const std::string& unit, AdsLoadListener listener) {
  MainThread::Post([state = _state, unit, listener = std::move(listener)] {
    if (unit.empty()) {
      if (listener.OnAdFailedToLoad) listener.OnAdFailedToLoad(unit, AdsLoadError::InvalidArgument, "no ad unit");
      return;
    }
    // Only one unit is held: loading "b" after "a" replaces it, and Show("a") then answers
    // NotReady.
    state->loaded = unit;
    if (listener.OnAdLoaded) listener.OnAdLoaded(unit);
  });
}

void LocalAds::Show(const std::string& unit, AdsShowListener listener) {
  // Holds the listener by reference, so it may be called only before the listener is moved into
  // the screen below. The posted task copies just the failure callback, which outlives this call.
  auto fail = [unit, &listener](AdsShowError e, const std::string& message) {
    MainThread::Post([unit, e, message, onFailure = listener.OnAdShowFailure] {
      if (onFailure) onFailure(unit, e, message);
    });
  };
  if (LocalAdScreen::Showing()) return fail(AdsShowError::AlreadyShowing, "an ad is already on screen");
  if (_state->loaded != unit) return fail(AdsShowError::NotReady, "the ad unit was not loaded");
  // One load pays for one show; the unit has to be loaded again before the next.
  _state->loaded.clear();

  auto& root = SceneObject::Create("Ad Stand-In");
  // Keeps the ad on screen when the game changes scene underneath it.
  DontDestroyOnLoad(root);
  World::Get().BeginBuilding(root);
  auto& canvas = root.AddComponent<Canvas>();
  canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({1920, 1080});
  canvas.SetSortingOrder(kAdSortingOrder);
  // Far larger than the 1920 by 1080 reference, to cover screens of other proportions too.
  auto& back = Rect("Background", canvas, {0.5f, 0.5f}, {}, {4000, 4000});
  back.SetPivot({0.5f, 0.5f});
  back.GetSceneObject().AddComponent<Image>().SetColor(Color{0.05f, 0.05f, 0.08f, 1});
  Label("Title", canvas, {0.5f, 0.5f}, {0, 80}, {1200, 120}, "Anúncio", 96);
  auto& countdown =
      Label("Countdown", canvas, {0.5f, 0.5f}, {0, -40}, {1200, 60}, CountdownText(LocalAds::kAdSeconds), 40);
  auto& skipRect = Rect("Skip", canvas, {1, 1}, {-40, -40}, {220, 80});
  auto& skipImage = skipRect.GetSceneObject().AddComponent<Image>();
  skipImage.SetColor(Color{0.25f, 0.25f, 0.3f, 1});
  auto& skip = skipRect.GetSceneObject().AddComponent<Button>();
  skip.SetTargetGraphic(&skipImage);
  Label("Text", skipRect, {0.5f, 0.5f}, {}, {220, 80}, "Pular", 36);

  // Unit and Listener have to be in place before Start runs, because it reports the show from
  // them.
  auto& screen = root.AddComponent<LocalAdScreen>();
  screen.Unit = unit;
  screen.Listener = std::move(listener);
  screen.Countdown = &countdown;
  screen.SkipButton = &skip;
  // Captures a Ref and tests it, so a click with no screen left does nothing.
  skip.OnClick.AddListener([ref = Ref<LocalAdScreen>(&screen)] {
    if (ref) ref->Skip();
  });
  ShowingScreen() = &screen;
  World::Get().EndBuilding(root);
}

LocalAdScreen* LocalAdScreen::Showing() { return ShowingScreen().Get(); }

void LocalAdScreen::Start() {
  if (Listener.OnAdShowStart) Listener.OnAdShowStart(Unit);
}

void LocalAdScreen::Update() {
  // Update may still be called between Finish and the actual destruction; this stops the clock and
  // the label from going on.
  if (_done) return;
  _elapsed += Time::UnscaledDeltaTime();
  if (Countdown) Countdown->SetText(CountdownText(Seconds - _elapsed));
  if (_elapsed >= Seconds) Finish(AdsShowCompletionState::Completed);
}

// Both the button and the timer end here. The flag lets the first one win, so completion is
// reported once, as either Skipped or Completed.
void LocalAdScreen::Finish(AdsShowCompletionState state) {
  if (_done) return;
  _done = true;
  // Freed before the callback runs, so that the callback can show another ad without getting
  // AlreadyShowing.
  if (ShowingScreen().Get() == this) ShowingScreen() = nullptr;
  // Destroying may free this component at once (outside a frame): keep what is needed.
  auto onComplete = std::move(Listener.OnAdShowComplete);
  std::string unit = Unit;
  Destroy(GetSceneObject());
  if (onComplete) onComplete(unit, state);
}

// The reference stays good only until Use swaps the service, so fetch it again instead of storing
// it.
AdsService& Ads::Get() {
  auto& s = Current();
  if (!s) s = std::make_shared<LocalAds>();
  return *s;
}

// After a null, the next Get makes a fresh LocalAds, with nothing initialised or loaded.
void Ads::Use(std::shared_ptr<AdsService> service) { Current() = std::move(service); }

}  // namespace engine::online
