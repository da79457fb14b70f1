// The riding canvas's rev bar, speed and gear, every frame from the bike controller
// (resolved from the scene on first need):
//   speed "000": whole km/h, zero-padded to three digits; gear "N" in neutral (-1), else
//   gear index + 1; the bar is filled to the rev ratio limited to 0.08..1, white, and
//   blinks red at 10 Hz from 0.9 of the rev range; a crashed bike shows an empty bar.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace VelkoBike {
class VelkoBike;
}

namespace Game::Presenters {

class UIThirdPersonRpm : public engine::Component {
 public:
  engine::Ref<engine::Image> _fill;
  engine::Ref<engine::Text> _speed;
  engine::Ref<engine::Text> _gear;

  static std::string SpeedText(float kph);
  static std::string GearText(int gear);
  // The bar's green and blue at a rev ratio and game time (the red stays 1).
  static float BlinkLevel(float rpmRatio, float time);

  void Update() override;

 private:
  engine::Ref<VelkoBike::VelkoBike> _bike;
};

// The riding canvas: hidden until the player gets on the bike, hidden again when the
// player gets off; an optional frame counter refreshed 8 times a second, shown by the
// "showFps" console command.
class UIBikeCanvasPresenter : public engine::Component {
 public:
  engine::Ref<engine::Text> _frameRateText;
  int _frameCount = 0;
  float _nextUpdate = 0;
  float _frameRate = 0;
  bool _showFrameRate = false;

  void Start() override;
  void Update() override;
  void ToggleFps();
  float FrameRate() const { return _frameRate; }

 private:
  bool _started = false;
};

// The walking canvas: shown while the player is on foot (hidden on getting on, shown on
// getting off).
class UIPlayerCanvasPresenter : public engine::Component {
 public:
  void Start() override;

 private:
  bool _started = false;
};

}  // namespace Game::Presenters
