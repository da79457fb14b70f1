/*
 * Runs the show as a routine that waits between steps while Update watches for touches. The two
 * meet in _skip, which Present reads only between shots. _running bars a second start until the
 * routine is done, and it is cleared before the callback, so the callback may start a new show.
 */
#include "menus/dealership/BikePresentationController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "framework/util/MobileInput.h"
#include "menus/dealership/DealershipCamera.h"

namespace Code::Dealership {

namespace {
constexpr float kStartDelay = 0.15f;
constexpr float kStep = 0.016f;
}  // namespace

void BikePresentationController::Awake() {
  if (_smoke) _smoke->SetActive(false);
  for (auto& light : _lights)
    if (light) light->SetActive(false);
}

void BikePresentationController::SwitchOn() {
  if (_smoke) _smoke->SetActive(true);
  for (auto& light : _lights)
    if (light) light->SetActive(true);
}

void BikePresentationController::Update() {
  // Touches count only once the first shot is due, so an earlier tap skips nothing.
  if (_onPresentation && MobileInput::TouchedThisFrame()) _skip = true;
}

void BikePresentationController::StartPresentation(std::function<void()> onPresentationEnded) {
  if (_running) return;
  _running = true;
  _shotsPlayed = 0;
  StartRoutine(Present(std::move(onPresentationEnded)));
}

engine::Routine BikePresentationController::Present(std::function<void()> onEnded) {
  co_await engine::WaitForSeconds{kStartDelay};
  if (_startup) _startup->Play();
  SwitchOn();
  if (_mirror) _mirror->SwitchOn();
  for (const Shot& shot : _shots) {
    co_await engine::WaitForSeconds{kStep};
    _onPresentation = true;
    if (_skip) {
      _skip = false;
      break;
    }
    if (shot.FX && _fxs) {
      _fxs->SetClip(shot.FX);
      _fxs->Play();
    }
    ++_shotsPlayed;
    for (float t = 0; t < shot.Duration;) {
      // Share of the way covered: 0.5 s into a 2 s shot it is 0.25. A shot of no length skips the
      // loop and leaves the camera where it is.
      const float f = std::clamp(shot.Duration > 0 ? t / shot.Duration : 1.f, 0.f, 1.f);
      if (auto* camera = DealershipCamera::Instance) {
        camera->SetPosition(shot.StartPosition + (shot.EndPosition - shot.StartPosition) * f);
        if (shot.LookAt) camera->LookAt(*shot.LookAt);
      }
      t += engine::Time::DeltaTime();
      co_await engine::WaitForSeconds{kStep};
    }
  }
  co_await engine::WaitForSeconds{kStep};
  _onPresentation = false;
  // A touch during the last shot would otherwise cut the next show short.
  _skip = false;
  if (_startup) _startup->Stop();
  _running = false;
  if (onEnded) onEnded();
}

}  // namespace Code::Dealership
