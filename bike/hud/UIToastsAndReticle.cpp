/*
 * Runs a sliding toast, a two-image crosshair and a scroll view's starting position. A
 * NotificationSignal on the scene bus supplies text, icon and colour to Show, which builds one
 * tween sequence; Showing reads that sequence's state. The crosshair's images fade in opposite
 * directions, and two aiming signals choose between its Show and Hide. Toast and crosshair both
 * kill earlier tweens on their targets before starting new ones, so a quick change does not leave
 * two animations pulling at one property.
 */
#include "bike/hud/UIToastsAndReticle.h"

#include "bike/seams/BikeSignals.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Devices.h"
#include "engine/input/Keys.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/signals/GameSignals.h"
#include "framework/signals/SceneBus.h"
#include "framework/signals/SignalSystem.h"

namespace Game::Presenters {

// ---- Toasts

// Listening from Awake: a toast raised in the frame the HUD is built still shows.
void UIGenericNotificationPresenter::Awake() {
  if (_listening) return;
  _listening = true;
  Signals::ListenWhile<Signals::NotificationSignal>(*this, [this] {
    if (auto* bus = Signals::SceneBus()) {
      const auto& toast = bus->GetOrCreate<Signals::NotificationSignal>();
      engine::Log::Info("[Notification] " + toast.Text);  // for headless runs
      Show(toast.Text, toast.Icon, toast.Color);
    }
  });
}

void UIGenericNotificationPresenter::Start() {
  if (_started) return;
  _started = true;
  // A toast raised between Awake and Start already controls the panel's position, so the panel is
  // parked off screen only when none is running.
  if (auto* rect = ParentRect.Get(); rect && !Showing()) rect->SetAnchoredPosition({kHiddenX, 0});
}

void UIGenericNotificationPresenter::Update() {
  auto* keyboard = engine::Keyboard::Current();
  if (keyboard && keyboard->WasPressedThisFrame(engine::Key::U)) Show("Notificação de teste", "", {0.1f, 0.5f, 0.9f, 1});
}

void UIGenericNotificationPresenter::Show(const std::string& text, const std::string& icon, const engine::Color& colour) {
  engine::RectTransform* rect = ParentRect.Get();
  if (!rect) return;
  rect->SetAnchoredPosition({kHiddenX, 0});
  engine::Text* label = NotificationText.Get();
  engine::Image* image = NotificationIcon.Get();
  if (label) {
    label->SetText(text);
    engine::Color c = label->Color();
    c.a = 0;
    label->SetColor(c);
  }
  if (image) image->SetSprite(icon);
  if (auto* background = Background.Get()) background->SetColor(colour);
  // Stops the old sequence and the tweens on its targets before new ones are created for the same
  // properties.
  _sequence.Kill();
  engine::Tweens::Kill(*rect);
  if (label) engine::Tweens::Kill(*label);
  if (image) engine::Tweens::Kill(*image);

  // With a label or an icon the steps add up to 2.7 s: 0.3 slide in, 0.2 fade in, 2 hold, 0.1 fade
  // out, 0.1 slide out.
  _sequence = engine::Tweens::NewSequence();
  _sequence.Append(engine::Tweens::AnchorPosX(*rect, 0, 0.3f).SetEase(engine::Ease::OutBack));
  if (label) _sequence.Append(engine::Tweens::Fade(*label, 1, 0.2f));
  if (image) {
    // Beside a label the icon fades at the same time; alone it needs its own step, since joining
    // would tie its fade to the slide.
    if (label)
      _sequence.Join(engine::Tweens::Fade(*image, 1, 0.2f));
    else
      _sequence.Append(engine::Tweens::Fade(*image, 1, 0.2f));
  }
  _sequence.AppendInterval(2);
  if (label) _sequence.Append(engine::Tweens::Fade(*label, 0, 0.1f));
  if (image) {
    if (label)
      _sequence.Join(engine::Tweens::Fade(*image, 0, 0.1f));
    else
      _sequence.Append(engine::Tweens::Fade(*image, 0, 0.1f));
  }
  _sequence.Append(engine::Tweens::AnchorPosX(*rect, kHiddenX, 0.1f).SetEase(engine::Ease::InBack));
}

// ---- Reticle

void UIAimReticule::Start() { Hide(); }

void UIAimReticule::Show() {
  engine::Image* closed = _closed.Get();
  engine::Image* open = _open.Get();
  if (closed) {
    engine::Tweens::Kill(*closed, true);
    engine::Tweens::Fade(*closed, 0, 0.1f);
  }
  if (open) {
    engine::Tweens::Kill(*open, true);
    engine::Tweens::Kill(open->GetTransform(), true);
    engine::Tweens::Fade(*open, 1, 0.3f);
    engine::Tweens::Scale(open->GetTransform(), 1.f, 0.3f);
  }
}

// The open image starts shrinking at once, while both fades wait 0.2 s and then take 0.3 s, so the
// change ends after 0.5 s. Show has no such delay.
void UIAimReticule::Hide() {
  engine::Image* closed = _closed.Get();
  engine::Image* open = _open.Get();
  if (closed) {
    engine::Tweens::Kill(*closed, true);
    engine::Tweens::Fade(*closed, 1, 0.3f).SetDelay(0.2f);
  }
  if (open) {
    engine::Tweens::Kill(*open, true);
    engine::Tweens::Kill(open->GetTransform(), true);
    engine::Tweens::Scale(open->GetTransform(), 0.2f, 0.3f);
    engine::Tweens::Fade(*open, 0, 0.3f).SetDelay(0.2f);
  }
}

void UIPlayerInteractPresenter::Start() {
  // Puts the crosshair in its closed state before any aiming signal can change it.
  UIAimReticule::Start();
  Signals::ListenWhile<Signals::AimingAtInteractableSignal>(*this, [this] { Show(); });
  Signals::ListenWhile<Signals::StoppedAimingAtInteractableSignal>(*this, [this] { Hide(); });
}

// ---- Scroll view

void UIResetScrollViewOnStart::Start() {
  if (auto* scroll = GetComponent<engine::ScrollRect>()) scroll->SetHorizontalNormalizedPosition(0);
}

}  // namespace Game::Presenters
