/*
 * Lays out the settings window and connects its controls to a SettingsPanel component.
 * BuildSettingsPanel paints the sprites, creates the window, then stores each switch, option row
 * and picture list in the panel's fields. Row and Switch make the repeated controls, and the order
 * of captions and level sprites is the order of the options. Clicks on the bottom buttons go to
 * the panel, and the saves button also goes on to the main menu.
 */
#include "content/SettingsView.h"

#include <string>
#include <vector>

#include "content/UiKit.h"
#include "engine/core/SceneObject.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/CanvasGroup.h"
#include "menus/menu/MainMenuController.h"
#include "menus/settings/SettingsPanel.h"

namespace content {

using engine::Ref;
using engine::Vec2;
using Game::Menus::ButtonSet;
using Game::Menus::SettingsPanel;
namespace kit = content::ui;

namespace {

// Option buttons are white, so their captions are set to this dark colour.
constexpr engine::Color kCaptionDark{0.08f, 0.09f, 0.12f, 1};

// "Settings/<kind><level>": level + 1 bars rising left to right in the kind's colour.
std::vector<std::string> LevelSprites(const std::string& kind, int levels, engine::Color colour) {
  // The list index is the level, so the names stay in the order of the options they illustrate.
  std::vector<std::string> names;
  for (int level = 0; level < levels; ++level) {
    std::string name = "Settings/" + kind + std::to_string(level);
    constexpr int kSize = 64;
    engine::SpriteAtlas::Add(name, kSize, kSize, [=](int x, int y) {
      // Each bar takes 16 of the 64 pixels, 3 of them gap, and the heights are 14, 30, 46 and 62.
      // Level 1 lights the first two bars. There are four places, so a fifth level would look like
      // the fourth.
      const int bar = x * 4 / kSize;                 // four bar places
      const bool inBar = (x % (kSize / 4)) >= 3;     // a gap between bars
      const int height = (bar + 1) * kSize / 4 - 2;  // rising bars
      // Everything else is one flat grey, so unlit bars are not outlined.
      if (bar <= level && inBar && y < height) return colour;
      return engine::Color{0.2f, 0.22f, 0.26f, 1};
    });
    names.push_back(std::move(name));
  }
  return names;
}

void AddToggleSprites() {
  for (bool on : {true, false})
    engine::SpriteAtlas::Add(on ? "Settings/ToggleOn" : "Settings/ToggleOff", 64, 32, [on](int x, int y) {
      // The knob's radius is 13 in a picture 32 high, leaving 3 pixels above and below. The 64 by
      // 32 shape matches the switch's 120 by 60, which keeps the knob round.
      const float knobX = on ? 48.f : 16.f;
      const float dx = x + 0.5f - knobX, dy = y + 0.5f - 16.f;
      if (dx * dx + dy * dy < 13 * 13) return engine::Color{1, 1, 1, 1};
      return on ? engine::Color{0.18f, 0.84f, 0.13f, 1} : engine::Color{0.4f, 0.42f, 0.46f, 1};
    });
}

// A labelled row of option buttons with its canvas group.
ButtonSet& Row(engine::RectTransform& window, const std::string& name, const std::string& label, float y,
               const std::vector<std::string>& captions) {
  auto& row = kit::Rect(name, window, {0, 1}, {40, y}, {1300, 70});
  kit::Label("Label", row, {0, 0.5f}, {0, 0}, {360, 70}, label, 30, engine::TextAnchor::MiddleLeft);
  auto& set = row.GetSceneObject().AddComponent<ButtonSet>();
  set._canvasGroup = &row.GetSceneObject().AddComponent<engine::CanvasGroup>();
  // Buttons are 176 wide at steps of 186. Five of them end at 380 + 4 * 186 + 176 = 1300, exactly
  // the row's width, so a sixth would not fit.
  float x = 380;
  for (size_t i = 0; i < captions.size(); ++i) {
    auto& b = kit::PushButton("Option " + std::to_string(i), row, {0, 0.5f}, {x, 0}, {176, 62}, captions[i],
                              {1, 1, 1, 1}, 26);
    if (auto* caption = kit::Caption(b)) caption->SetColor(kCaptionDark);
    // A button's place in this list is its option number, so captions must be passed in option
    // order.
    set.Buttons.emplace_back(&b);
    x += 186;
  }
  return set;
}

taToggle& Switch(engine::RectTransform& window, const std::string& name, const std::string& label, Vec2 at) {
  auto& rect = kit::Rect(name, window, {0, 1}, at, {420, 70});
  kit::Label("Label", rect, {0, 0.5f}, {0, 0}, {260, 70}, label, 30, engine::TextAnchor::MiddleLeft);
  auto& image = kit::Panel("Switch", rect, {0, 0.5f}, {280, 0}, {120, 60}, {1, 1, 1, 1});
  image.SetSprite("Settings/ToggleOn");
  auto& toggle = image.GetSceneObject().AddComponent<taToggle>();
  toggle._target = &image;
  // Both names have to match those painted by AddToggleSprites.
  toggle._onStateSprite = "Settings/ToggleOn";
  toggle._offStateSprite = "Settings/ToggleOff";
  return toggle;
}

}  // namespace

SettingsPanel& BuildSettingsPanel(engine::Canvas& canvas, Game::Menus::MainMenuController& menu,
                                  engine::SceneObject& sceneRoot) {
  auto& volume = engine::SceneObject::Create("Post Processing", &sceneRoot.GetTransform());
  // The volume is created switched off, so post-processing has no effect from it until something
  // enables it.
  volume.AddComponent<engine::PostProcessVolume>().SetEnabled(false);
  AddToggleSprites();

  auto& window = kit::Panel("Settings", canvas, {0.5f, 0.5f}, {0, -20}, {1800, 980}, {0.09f, 0.1f, 0.14f, 1});
  auto& rect = *window.GetSceneObject().GetComponent<engine::RectTransform>();
  rect.SetPivot({0.5f, 0.5f});
  auto& panel = window.GetSceneObject().AddComponent<SettingsPanel>();
  kit::Label("Title", rect, {0.5f, 1}, {0, -20}, {1000, 70}, "Configurações", 48);

  panel._soundToggle = &Switch(rect, "Sound", "Sons", {40, -100});
  panel._bgmToggle = &Switch(rect, "Music", "Música", {500, -100});
  float y = -185;
  // Each call places a row and moves y down by 82 for the next, so the order of the calls is the
  // order on screen. Eight rows run from -185 to -759; a ninth at -841 would be 70 high and run
  // into the bottom buttons, whose tops are at -870.
  auto row = [&](const char* name, const char* label, std::vector<std::string> captions) -> ButtonSet& {
    auto& set = Row(rect, name, label, y, captions);
    y -= 82;
    return set;
  };
  panel._fps = &row("Frame Rate", "Quadros por segundo", {"30", "60", "120"});
  panel._resolution = &row("Resolution", "Resolução", {"25%", "50%", "75%", "100%"});
  panel._presets = &row("Presets", "Qualidade", {"Baixa", "Média", "Alta", "Ultra", "Manual"});
  panel._distance = &row("Draw Distance", "Distância de visão", {"Curta", "Média", "Longa", "Máxima"});
  panel._detailScale = &row("Detail", "Detalhes da cidade", {"Poucos", "Médios", "Muitos"});
  panel._lodBias = &row("Level Of Detail", "Nível de detalhe", {"Baixo", "Médio", "Alto", "Máximo"});
  panel._shadows = &row("Shadows", "Sombras", {"Desligadas", "Ligadas"});
  panel._postProcessing = &row("Post Processing", "Pós-processamento", {"Desligado", "Ligado"});

  auto& picture = kit::Panel("Illustration", rect, {1, 1}, {-60, -200}, {340, 340}, {1, 1, 1, 1});
  panel._graphicsImage = &picture;
  // Each list is as long as its row has options: four distances, three detail levels, four levels
  // of detail and two shadow states. Adding a caption to one of those rows calls for another level
  // here.
  panel._drawLevelSprites = LevelSprites("Draw", 4, {0.45f, 0.7f, 1, 1});
  panel._detailLevelSprites = LevelSprites("Detail", 3, {0.96f, 0.62f, 0.1f, 1});
  panel._lodLevelSprites = LevelSprites("Lod", 4, {0.7f, 0.45f, 0.95f, 1});
  panel._shadowLevelSprites = LevelSprites("Shadow", 2, {0.5f, 0.5f, 0.55f, 1});

  auto& bug = kit::PushButton("Bug Report", rect, {0, 0}, {40, 30}, {360, 80}, "Relatar um problema",
                              kit::kQuietButtonColor, 28);
  // The listener holds a Ref and tests it at the click, so an empty one makes the click do
  // nothing. The other buttons follow the same pattern.
  bug.OnClick.AddListener([ref = Ref<SettingsPanel>(&panel)] {
    if (ref) ref->OpenBugReport();
  });
  auto& saves = kit::PushButton("Saves", rect, {0, 0}, {420, 30}, {300, 80}, "Salvos", kit::kQuietButtonColor, 28);
  saves.OnClick.AddListener([ref = Ref<SettingsPanel>(&panel), menuRef = Ref<Game::Menus::MainMenuController>(&menu)] {
    // The panel closes before the saves open. The two handles are tested separately, so the saves
    // still open if only the panel is gone.
    if (ref) ref->Close();
    if (menuRef) menuRef->ShowSaves();
  });
  auto& logout = kit::PushButton("Logout", rect, {0, 0}, {740, 30}, {300, 80}, "Sair da conta",
                                 {0.75f, 0.2f, 0.18f, 1}, 28);
  logout.OnClick.AddListener([ref = Ref<SettingsPanel>(&panel)] {
    if (ref) ref->Logout();
  });
  auto& close = kit::PushButton("Close", rect, {1, 0}, {-40, 30}, {300, 80}, "Fechar", kit::kButtonColor, 30);
  close.OnClick.AddListener([ref = Ref<SettingsPanel>(&panel)] {
    if (ref) ref->Close();
  });
  return panel;
}

}  // namespace content
