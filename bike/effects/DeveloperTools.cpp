/*
 * Holds independent helpers for development: a frame rate label, a console command that limits
 * texture mip levels, a random tint for a mesh and a starter for a tween. They share no state.
 */
#include "bike/effects/DeveloperTools.h"

#include <cmath>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"

namespace Plugins::VelkoBike::Helpers {

void FPSGUI::ShowFps() {
  _show = true;
  taConsole::ConsoleLog::Log("[FPSGUI] Fps is now True.", taConsole::ConsoleLog::LogType::Normal);
  // The label is built once; later calls only turn the display on.
  if (_label) return;
  // A label 500 x 64 at (screen width - 500, 20) from the top left: bold, magenta, size 64.
  auto& root = engine::SceneObject::Create("FPS Label", &GetTransform());
  root.AddComponent<engine::Canvas>().SetScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
  auto& area = engine::SceneObject::Create("Text", &root.GetTransform()).AddComponent<engine::RectTransform>();
  area.SetAnchors({0, 1}, {0, 1});
  area.SetPivot({0, 1});
  area.SetAnchoredPosition({static_cast<float>(engine::Screen::Width()) - 500, -20});
  area.SetSizeDelta({500, 64});
  auto& text = area.GetSceneObject().AddComponent<engine::Text>();
  text.SetFontSize(64);
  text.SetFontStyle(engine::FontStyle::Bold);
  text.SetAlignment(engine::TextAnchor::MiddleLeft);
  text.SetColor({1, 0, 1});
  text.SetRaycastTarget(false);
  _label = &text;
}

void FPSGUI::Update() {
  ++_frames;
  _elapsed += engine::Time::UnscaledDeltaTime();
  if (_elapsed >= 0.25f) {
    // Frames counted over a quarter of a second, times 4, give the rate: 15 frames read as 60.
    // Unscaled time keeps this independent of the game's time scale.
    _fps = _frames * 4;
    _frames = 0;
    _elapsed = 0;
  }
  if (_show && _label) _label->SetText(engine::Format("{0:00}", _fps));
}

void RealtimeTextureQuality::Start() {
  if (auto* console = taConsole::TaConsole::Instance())
    console->SubscribeMethod<int>("mipLimit", *this,
                                  [](int limit) { engine::QualitySettings::GlobalTextureMipmapLimit = limit; });
}

namespace {

engine::Color FromHsv(float h, float s, float v) {
  // The hue wraps into 0 to 1 and is spread over six sectors, with f as the position inside one.
  // Hue 0.5 with s and v at 1 gives sector 3 and f = 0, so p = 0, q = 1 and the colour is (0, 1,
  // 1).
  h = (h - std::floor(h)) * 6;
  int sector = static_cast<int>(h) % 6;
  float f = h - std::floor(h);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

}  // namespace

void RandomColor::Start() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer || !renderer->GetMesh() || renderer->GetMesh()->VertexCount() == 0) return;
  float h = engine::Random::Range(0.f, 1.f), s = engine::Random::Range(0.f, 1.f), v = engine::Random::Range(0.f, 1.f);
  // The colours go into a copy, because other renderers may use the same mesh and would be tinted
  // too.
  auto own = std::make_shared<engine::Mesh>(*renderer->GetMesh());
  own->SetColors(std::vector<engine::Color>(own->VertexCount(), FromHsv(h, s, v)));
  renderer->SetMesh(std::move(own));
}

void TweenSequence::Play() {
  if (Items.empty() || !Items.front().Animation) return;
  _playing = Items.front().Animation();
  // The callback reads the first item when the tween completes, so Items must not be emptied while
  // it plays.
  _playing.SetLink(*this).OnComplete([this] { Items.front().OnComplete.Invoke(); });
}

}  // namespace Plugins::VelkoBike::Helpers
