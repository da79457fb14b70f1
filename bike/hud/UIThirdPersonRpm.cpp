/*
 * Feeds the riding HUD: one class turns the bike's speed, gear and engine ratio into texts and a
 * blinking fill bar, and two canvas classes take turns being visible as the player gets on and
 * off. The static helpers work on plain numbers, and Update applies them to the bike it has found.
 * The canvases set their first state in Start and then follow the entered and left signals in
 * opposite ways. The bike canvas also counts frames for an optional frame-rate text.
 */
#include "bike/hud/UIThirdPersonRpm.h"

#include <algorithm>
#include <cmath>

#include "bike/player/BikeEntity.h"
#include "bike/player/PlayerEntity.h"
#include "bike/seams/BikeSignals.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"
#include "framework/signals/SceneBus.h"

namespace Game::Presenters {

std::string UIThirdPersonRpm::SpeedText(float kph) {
  // 7.4 gives "007" and 123.6 gives "124"; a negative speed is raised to 0 first, so no minus sign
  // reaches the padding.
  int whole = std::max(0, engine::Mathf::RoundToInt(kph));
  std::string digits = std::to_string(whole);
  return digits.size() < 3 ? std::string(3 - digits.size(), '0') + digits : digits;
}

// Gears count from 0, so gear 0 shows as "1".
std::string UIThirdPersonRpm::GearText(int gear) { return gear == -1 ? "N" : std::to_string(gear + 1); }

float UIThirdPersonRpm::BlinkLevel(float rpmRatio, float time) {
  if (rpmRatio < 0.9f) return 1;
  // One blink lasts 0.1 s: at time 2.03 the remainder is about 0.03 and gives 1, at 2.07 it gives
  // 0. Update uses the result for green and blue, so 0 turns the bar full red.
  return std::fmod(time, 0.1f) > 0.05f ? 0.f : 1.f;
}

void UIThirdPersonRpm::Update() {
  if (!_bike) {
    _bike = engine::FindObjectOfType<VelkoBike::VelkoBike>();
    return;
  }
  VelkoBike::VelkoBike& bike = *_bike;
  engine::Image* fill = _fill.Get();
  // A crash empties the bar and takes off the red, while speed and gear keep their last text.
  if (bike.Crashed) {
    if (fill) {
      fill->SetFillAmount(0);
      fill->SetColor(engine::Color::White());
    }
    return;
  }
  if (auto* speed = _speed.Get()) {
    std::string s = SpeedText(bike.CurrentAirSpeedKph());
    if (s != speed->GetText()) speed->SetText(std::move(s));
  }
  if (auto* gear = _gear.Get()) {
    std::string g = GearText(bike.CurrentGear());
    if (g != gear->GetText()) gear->SetText(std::move(g));
  }
  if (!fill) return;
  float ratio = bike.CurrentRpmRatio();
  float gb = BlinkLevel(ratio, engine::Time::TimeSeconds());
  fill->SetColor({1, gb, gb, fill->Color().a});
  // A ratio of 0.02 still shows as 0.08, so a low-revving engine keeps a stub of the bar, unlike a
  // crashed bike.
  fill->SetFillAmount(engine::Mathf::Clamp(ratio, 0.08f, 1.f));
}

void UIBikeCanvasPresenter::Start() {
  if (_started) return;
  _started = true;
  if (auto* text = _frameRateText.Get()) text->GetSceneObject().SetActive(_showFrameRate);
  // Hidden until the player gets on; a HUD made while the player already rides shows now.
  auto* entity = engine::FindObjectOfType<Entities::BikeEntity>();
  // Without an entity, finding a bike at all counts as riding.
  bool riding = entity ? entity->Riding : engine::FindObjectOfType<VelkoBike::VelkoBike>() != nullptr;
  engine::SceneObject* self = &GetSceneObject();
  // The listeners live on the HUD root: this canvas is switched off between rides.
  engine::Object& owner = GetTransform().Parent() ? static_cast<engine::Object&>(GetTransform().Parent()->GetSceneObject())
                                                  : static_cast<engine::Object&>(*this);
  engine::Ref<engine::SceneObject> canvas = self;
  Signals::ListenWhile<Signals::PlayerEnteredBikeSignal>(owner, [canvas] {
    if (canvas) canvas->SetActive(true);
  });
  Signals::ListenWhile<Signals::PlayerLeftBikeSignal>(owner, [canvas] {
    if (canvas) canvas->SetActive(false);
  });
  if (auto* console = taConsole::TaConsole::Instance()) {
    engine::Ref<UIBikeCanvasPresenter> me = this;
    console->SubscribeMethod("showFps", owner, [me] {
      if (me) me->ToggleFps();
    });
  }
  // Switched last, once the listeners that can bring the canvas back are in place.
  self->SetActive(riding);
}

void UIPlayerCanvasPresenter::Start() {
  if (_started) return;
  _started = true;
  engine::Object& owner = GetTransform().Parent() ? static_cast<engine::Object&>(GetTransform().Parent()->GetSceneObject())
                                                  : static_cast<engine::Object&>(*this);
  engine::Ref<engine::SceneObject> canvas = &GetSceneObject();
  Signals::ListenWhile<Signals::PlayerEnteredBikeSignal>(owner, [canvas] {
    if (canvas) canvas->SetActive(false);
  });
  Signals::ListenWhile<Signals::PlayerLeftBikeSignal>(owner, [canvas] {
    if (canvas) canvas->SetActive(true);
  });
  auto* walker = engine::FindObjectOfType<Entities::PlayerEntity>(true);
  // With no player found this canvas stays hidden, just as when the player is already on the bike.
  GetSceneObject().SetActive(walker && !walker->OnBike);
}

void UIBikeCanvasPresenter::ToggleFps() {
  _showFrameRate = !_showFrameRate;
  if (auto* text = _frameRateText.Get()) text->GetSceneObject().SetActive(_showFrameRate);
  taConsole::ConsoleLog::Log(engine::Format("[FPSGUI] Fps is now {0}.", _showFrameRate ? "True" : "False"),
                             taConsole::ConsoleLog::LogType::Normal);
}

void UIBikeCanvasPresenter::Update() {
  ++_frameCount;
  float now = engine::Time::TimeSeconds();
  if (now > _nextUpdate) {
    _nextUpdate += 0.125f;
    // Frames from a window of 0.125 s times 8 give a rate per second: 8 frames make 64, shown as
    // "64.00".
    _frameRate = static_cast<float>(_frameCount) * 8.f;
    _frameCount = 0;
  }
  if (auto* text = _frameRateText.Get(); text && _showFrameRate) {
    std::string s = engine::Format("{0,0:0.00}", _frameRate);
    if (s != text->GetText()) text->SetText(std::move(s));
  }
}

}  // namespace Game::Presenters
