// Small HUD presenters:
//   UIGenericNotificationPresenter  the toast: on NotificationSignal (or U on a keyboard)
//       it slides in from x = -500 in 0.3 s, shows its text and icon for 2 s and slides
//       back in 0.1 s; a new toast cuts the running one short
//   UIPlayerInteractPresenter / UIAimReticule  the walker's crosshair: it opens while
//       the view ray meets something to use and closes when it leaves
//   UIResetScrollViewOnStart  scrolls its view to the left end when it first runs
#pragma once
#include <string>

#include "bike/seams/HudSeams.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Game::Presenters {

class UIGenericNotificationPresenter : public engine::Component {
 public:
  static constexpr float kHiddenX = -500;
  engine::Ref<engine::RectTransform> ParentRect;
  engine::Ref<engine::Image> Background;
  engine::Ref<engine::Text> NotificationText;
  engine::Ref<engine::Image> NotificationIcon;

  void Awake() override;
  void Start() override;
  void Update() override;  // U shows a test toast
  void Show(const std::string& text, const std::string& icon, const engine::Color& colour);
  // A toast is sliding in, shown or sliding out.
  bool Showing() const { return _sequence.IsActive() && !_sequence.IsComplete(); }

 private:
  engine::Sequence _sequence;
  bool _listening = false;
  bool _started = false;
};

// The crosshair's two images: closed while aiming at nothing, open over something to use.
class UIAimReticule : public engine::Component, public Seams::IAimReticule {
 public:
  engine::Ref<engine::Image> _closed;
  engine::Ref<engine::Image> _open;

  void Start() override;  // hidden
  void Show() override;
  void Hide() override;
};

// The walking canvas's reticle: follows the aiming signals.
class UIPlayerInteractPresenter : public UIAimReticule {
 public:
  void Start() override;
};

class UIResetScrollViewOnStart : public engine::Component {
 public:
  void Start() override;
};

}  // namespace Game::Presenters
