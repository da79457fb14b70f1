/*
 * Builds the daily missions panel out of code-made UI objects: a card with a title, a close button
 * and a vertical stack that mission rows go into. Row templates are registered by name first, and
 * the panel's presenter is then handed those names and the stack object instead of finished rows.
 * Each template runs one shared row builder, which wires labels, images and buttons into the
 * fields of the row's own presenter, so clicks end in that presenter's methods. A small scene
 * builder puts the panel on a canvas with a camera and a signal bus.
 */
#include "content/DailyPanel.h"

#include <memory>
#include <string>

#include "city/dailies/UIDailyMissionPresenter.h"
#include "content/MissionContent.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/audio/SfxTrigger.h"
#include "framework/injection/Container.h"
#include "framework/signals/SignalSystem.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;
using Game::Presenters::UIDailyMissionPresenter;
using Game::Presenters::UIGenericDailyMissionPresenter;

// Both the row template and the card are sized from these, so changing one moves the card with it.
// The x and y offsets inside a row are literals laid out for 860 by 150 and have to be adjusted by
// hand.
constexpr float kRowWidth = 860, kRowHeight = 150;
// These names are the link between registration and the panel: the same constants are used to
// register the templates and to fill the presenter's fields.
constexpr const char* kRow = "Daily Mission Row";
constexpr const char* kAdRow = "Daily Mission Ad Row";
constexpr const char* kMoneyRow = "Daily Mission Money Row";
const Color kCard{0.10f, 0.11f, 0.14f, 0.94f};
const Color kRowColor{0.18f, 0.19f, 0.24f, 1};
const Color kAccent{1.0f, 0.78f, 0.15f, 1};

// A rect under parent, anchored and pivoted at its top-left corner.
engine::RectTransform& Rect(const std::string& name, engine::Transform& parent, Vec2 position, Vec2 size) {
  auto& r = engine::SceneObject::Create(name, &parent).AddComponent<engine::RectTransform>();
  r.SetAnchors({0, 1}, {0, 1});
  r.SetPivot({0, 1});
  // With the anchor and pivot at the top left, y goes down as it gets more negative: {24, -70} is
  // 24 right of and 70 below the parent's corner.
  r.SetAnchoredPosition(position);
  r.SetSizeDelta(size);
  return r;
}
// Text that doesn't fit its box ends in an ellipsis, so a long mission title can't run into the
// reward beside it. Raycasts are off so that a label doesn't take the press meant for the button
// beneath it.
engine::Text& Label(const std::string& name, engine::Transform& parent, Vec2 position, Vec2 size, float fontSize,
                    engine::TextAnchor align = engine::TextAnchor::MiddleLeft, Color color = Color::White()) {
  auto& t = Rect(name, parent, position, size).GetSceneObject().AddComponent<engine::Text>();
  t.SetFontSize(fontSize);
  t.SetColor(color);
  t.SetAlignment(align);
  t.SetOverflow(engine::TextOverflow::Ellipsis);
  t.SetRaycastTarget(false);
  return t;
}
engine::Image& Box(const std::string& name, engine::Transform& parent, Vec2 position, Vec2 size, Color color) {
  auto& i = Rect(name, parent, position, size).GetSceneObject().AddComponent<engine::Image>();
  i.SetColor(color);
  i.SetRaycastTarget(false);
  return i;
}
// The image keeps its raycast setting, unlike those from Box, because it is the surface that gets
// pressed. The caption fills the whole button and is centred in it.
engine::Button& PushButton(const std::string& name, engine::Transform& parent, Vec2 position, Vec2 size,
                           const std::string& caption, Color color, Color textColor = Color{0.1f, 0.1f, 0.1f, 1}) {
  auto& rect = Rect(name, parent, position, size);
  auto& image = rect.GetSceneObject().AddComponent<engine::Image>();
  image.SetColor(color);
  auto& button = rect.GetSceneObject().AddComponent<engine::Button>();
  button.SetTargetGraphic(&image);
  Label("Text", rect.GetTransform(), {0, 0}, size, 26, engine::TextAnchor::MiddleCenter, textColor).SetText(caption);
  return button;
}

// One row: the in-progress, collect and collected states over a shared background.
template <class Row>
Row& BuildRow(engine::SceneObject& o) {
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetPivot({0, 1});
  // The size has to be set here because the stack that holds the rows doesn't control its
  // children's width or height.
  rect.SetSizeDelta({kRowWidth, kRowHeight});
  auto& background = o.AddComponent<engine::Image>();
  background.SetColor(kRowColor);
  auto& row = o.AddComponent<Row>();
  // The background serves twice: as the image the presenter flashes and as the target graphic of
  // the row-wide button below.
  row.FlashImage = &background;
  auto& sfx = o.AddComponent<Game::Audio::UISfxTrigger>();
  row.UiSfxTrigger = &sfx;
  row.IncompleteUiSfxPath = "UI/Incomplete";
  row.CompletedUiSfxPath = "UI/Collect";
  auto& pressRow = o.AddComponent<engine::Button>();
  pressRow.SetTargetGraphic(&background);
  // The handler holds a Ref and checks it on each click, instead of capturing the row by
  // reference, so it does nothing once the Ref no longer yields a row.
  pressRow.OnClick.AddListener([ref = engine::Ref<Row>(&row)] {
    if (auto* r = ref.Get()) r->ResolveUiSfxTrigger();
  });
  auto& t = o.GetTransform();

  // Shown in every state: the bar and the percentage.
  Box("Bar", t, {24, -70}, {460, 22}, Color{0.08f, 0.08f, 0.1f, 1});
  // Same rectangle as the bar and created after it, so it covers the bar from the side as the fill
  // amount grows; at 0 the bar looks empty.
  auto& fill = Box("Bar Fill", t, {24, -70}, {460, 22}, kAccent);
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillAmount(0);
  row.BarFillImage = &fill;
  row.Counter = &Label("Counter", t, {500, -62}, {110, 38}, 28, engine::TextAnchor::MiddleLeft, kAccent);

  // The state roots cover the full row, so positions inside them are measured from the same corner
  // as those of the bar. Incomplete is left active while the other two are switched off, which
  // makes it the starting state.
  auto& incomplete = Rect("Incomplete", t, {0, 0}, {kRowWidth, kRowHeight});
  auto& in = incomplete.GetTransform();
  row.Incomplete = &incomplete.GetSceneObject();
  row.Title = &Label("Title", in, {24, -14}, {620, 44}, 30);
  row.RewardImage = &Box("Reward Icon", in, {720, -20}, {40, 40}, kAccent);
  row.RewardAmount = &Label("Reward Amount", in, {768, -20}, {90, 40}, 28);

  auto& collect = Rect("Collect", t, {0, 0}, {kRowWidth, kRowHeight});
  auto& co = collect.GetTransform();
  row.Collect = &collect.GetSceneObject();
  row.CollectTitle = &Label("Title", co, {24, -14}, {580, 44}, 30, engine::TextAnchor::MiddleLeft, kAccent);
  row.CollectRewardImage = &Box("Reward Icon", co, {640, -14}, {36, 36}, kAccent);
  row.CollectRewardAmount = &Label("Reward Amount", co, {684, -14}, {160, 36}, 28);
  auto& collectButton = PushButton("Collect Button", co, {640, -60}, {196, 64}, "Coletar", kAccent);
  collectButton.OnClick.AddListener([ref = engine::Ref<Row>(&row)] {
    if (auto* r = ref.Get()) r->CollectReward();
  });
  collect.GetSceneObject().SetActive(false);

  auto& complete = Rect("Complete", t, {0, 0}, {kRowWidth, kRowHeight});
  row.Complete = &complete.GetSceneObject();
  Label("Done", complete.GetTransform(), {24, -14}, {600, 44}, 30, engine::TextAnchor::MiddleLeft,
        Color{0.45f, 0.9f, 0.45f, 1})
      .SetText("Desafio concluído!");
  complete.GetSceneObject().SetActive(false);

  // Parented to the row and not to a state root, so switching states doesn't hide it.
  row.NextIn = &Label("Next In", t, {24, -108}, {560, 34}, 22, engine::TextAnchor::MiddleLeft,
                      Color{0.7f, 0.72f, 0.78f, 1});
  return row;
}

// The stand-in scene's own bus (the hub's menu binds one the same way).
class SceneBusHolder : public engine::Component {
 public:
  void Awake() override { taJect::Container::Bind<Game::Signals::SignalSystem>().To(_bus.get(), *this); }

 private:
  std::shared_ptr<Game::Signals::SignalSystem> _bus = std::make_shared<Game::Signals::SignalSystem>();
};

}  // namespace

void RegisterDailyRowTemplates() {
  // One lookup stands for all the templates, since they are registered together. This makes
  // repeated calls harmless, and BuildDailyPanel calls it each time.
  if (engine::Prefabs::Find(kRow)) return;
  engine::Prefabs::Register(kRow, [](engine::SceneObject& o) { BuildRow<UIGenericDailyMissionPresenter>(o); });
  engine::Prefabs::Register(kMoneyRow,
                            [](engine::SceneObject& o) { BuildRow<Game::Presenters::UIDailyMissionGetMoneyPresenter>(o); });
  engine::Prefabs::Register(kAdRow, [](engine::SceneObject& o) {
    auto& row = BuildRow<Game::Presenters::UIDailyMissionShowAdPresenter>(o);
    // Placed under the Incomplete root, so it disappears with that state. It starts at x 620, just
    // right of the counter, which ends at 500 + 110 = 610.
    auto& button = PushButton("Ad Button", row.Incomplete->GetTransform(), {620, -66}, {220, 44}, "Assistir anúncio",
                              Color{0.4f, 0.75f, 1.0f, 1});
    row.AdButton = &button.GetSceneObject();
    button.OnClick.AddListener([ref = engine::Ref<Game::Presenters::UIDailyMissionShowAdPresenter>(&row)] {
      if (auto* r = ref.Get()) r->ShowAd();
    });
  });
}

UIDailyMissionPresenter& BuildDailyPanel(engine::Transform& parent) {
  RegisterDailyRowTemplates();
  AddRewardSprites();
  auto& card = engine::SceneObject::Create("Daily Missions", &parent).AddComponent<engine::RectTransform>();
  card.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  card.SetPivot({0.5f, 0.5f});
  // Height is 3 * 150 for the rows, 2 * 12 for the gaps and 120 for the header and margins, 594 in
  // all. The stack starts 96 down and is 474 high, which leaves 24 at the bottom.
  card.SetSizeDelta({kRowWidth + 40, 3 * kRowHeight + 2 * 12 + 120});
  card.GetSceneObject().AddComponent<engine::Image>().SetColor(kCard);
  Label("Title", card.GetTransform(), {20, -16}, {kRowWidth - 80, 60}, 40).SetText("Desafios Diários");
  auto& close = PushButton("Close", card.GetTransform(), {kRowWidth - 36, -20}, {56, 56}, "X", kRowColor, Color::White());
  // Closing only deactivates the card, so the panel and its rows are kept and can be shown again.
  close.OnClick.AddListener([ref = engine::Ref<engine::SceneObject>(&card.GetSceneObject())] {
    if (auto* o = ref.Get()) o->SetActive(false);
  });
  auto& rows = Rect("Rows", card.GetTransform(), {20, -96}, {kRowWidth, 3 * kRowHeight + 24});
  auto& layout = rows.GetSceneObject().AddComponent<engine::VerticalLayoutGroup>();
  // Must agree with the 24 in the stack's height and the 2 * 12 in the card's, which allow for two
  // gaps between three rows.
  layout.SetSpacing(12);
  layout.SetChildControlWidth(false);
  layout.SetChildControlHeight(false);
  layout.SetChildForceExpandWidth(false);
  layout.SetChildForceExpandHeight(false);
  // The presenter sits on the card itself, so closing the card deactivates it too.
  auto& panel = card.GetSceneObject().AddComponent<UIDailyMissionPresenter>();
  panel._genericDailyMissionPresenter = kRow;
  panel._adsDailyMissionPresenter = kAdRow;
  panel._moneyDailyMissionPresenter = kMoneyRow;
  panel._presenterParent = &rows.GetSceneObject();
  return panel;
}

void BuildDailiesScene(engine::Scene&) {
  // The bus holder is created ahead of the panel, whose presenters come later in this function.
  engine::SceneObject::Create("Hub Context").AddComponent<SceneBusHolder>();
  auto& cam = engine::SceneObject::Create("Main Camera");
  cam.SetTag("MainCamera");
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.ClearFlags = engine::CameraClearFlags::SolidColor;
  camera.BackgroundColor = Color{0.22f, 0.3f, 0.42f, 1};
  auto& canvasObj = engine::SceneObject::Create("Hub Canvas");
  auto& canvas = canvasObj.AddComponent<engine::Canvas>();
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  // The 900 by 594 card fits this reference size with 190 to spare on each side and 63 above and
  // below.
  canvas.SetReferenceResolution({1280, 720});
  BuildDailyPanel(canvasObj.GetTransform());
}

}  // namespace content
