/*
 * Builds what a city level needs to run missions: spawn points and checkpoints read from a JSON
 * asset, the mission canvas, the trigger volumes of a leg, and the host objects for story, random
 * and cop runs. MissionContent::Build puts these together and hands the three inactive hosts to a
 * loader component. Before that, ChooseRun or ChooseRandomRun records the kind of run in the
 * shared GameData. The canvas code mostly creates widgets and stores pointers to them in
 * MissionCanvas and its presenters, whose buttons call back into the canvas. Icons are drawn pixel
 * by pixel and registered by name, and the widgets refer to them by that name.
 */
#include "content/MissionContent.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bike/hud/UIPlayerXpPresenter.h"
#include "city/entities/LevelMarkers.h"
#include "city/map/Minimap.h"
#include "city/missions/MissionAssets.h"
#include "city/missions/MissionCanvas.h"
#include "city/missions/MissionConfigObject.h"
#include "city/missions/MissionHosts.h"
#include "city/missions/MissionMarkers.h"
#include "city/missions/MissionServices.h"
#include "city/missions/MissionTriggers.h"
#include "city/missions/RandomMissionHost.h"
#include "content/CopContent.h"
#include "content/MissionStandIns.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/audio/SfxTrigger.h"
#include "framework/audio/Track.h"
#include "engine/platform/SettingsStore.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/state/GameData.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using Game::Presenters::MissionCanvas;
using Game::Presenters::RewardTile;
namespace M = Game::Missions;

// Full edge lengths, not half extents. The trigger box and the pad under it both use this, so the
// visible pad keeps matching the area that triggers.
constexpr Vec3 kVolumeSize{8, 3, 8};
constexpr Color kPickupColor{1, 0.78f, 0.15f};
constexpr Color kDeliveryColor{0.25f, 0.85f, 0.4f};

// Anchor and pivot are the same point, so position is the offset from a point of the parent to the
// same point of the new rectangle. Anchor {0.5, 1} with position {0, -12} puts the top edge 12
// units below the parent's top, centred, whatever the size.
engine::RectTransform& Rect(const std::string& name, engine::Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  auto& r = engine::SceneObject::Create(name, &parent).AddComponent<engine::RectTransform>();
  r.SetAnchors(anchor, anchor);
  r.SetPivot(anchor);
  r.SetAnchoredPosition(position);
  r.SetSizeDelta(size);
  return r;
}

engine::Image& Back(engine::RectTransform& r, const Color& color) {
  auto& image = r.GetSceneObject().AddComponent<engine::Image>();
  image.SetColor(color);
  return image;
}

engine::Text& Label(const std::string& name, engine::Transform& parent, Vec2 anchor, Vec2 position, Vec2 size,
                    float fontSize, const std::string& text = "",
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  auto& r = Rect(name, parent, anchor, position, size);
  auto& t = r.GetSceneObject().AddComponent<engine::Text>();
  t.SetFontSize(fontSize);
  t.SetColor(Color::White());
  t.SetAlignment(align);
  // Text lies on top of button backgrounds, so it must not catch the pointer in their place.
  t.SetRaycastTarget(false);
  t.SetText(text);
  return t;
}

// The background image goes on the same object as the button and gives it an area to press. The
// size is fixed at 190 by 48; callers space their buttons by that width.
engine::Button& MakeButton(const std::string& name, engine::Transform& parent, Vec2 anchor, Vec2 position,
                           const std::string& text, const Color& color, std::function<void()> onClick) {
  auto& r = Rect(name, parent, anchor, position, {190, 48});
  Back(r, color);
  auto& button = r.GetSceneObject().AddComponent<engine::Button>();
  button.OnClick.AddListener(std::move(onClick));
  Label("Text", r.GetTransform(), {0.5f, 0.5f}, {0, 0}, {190, 48}, 22, text);
  return button;
}

engine::SceneObject& TileRow(engine::Transform& parent, Vec2 position) {
  auto& row = Rect("Reward Tiles", parent, {0.5f, 0.5f}, position, {420, 70});
  auto& layout = row.GetSceneObject().AddComponent<engine::HorizontalLayoutGroup>();
  layout.SetSpacing(12);
  layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
  // The layout places the tiles but leaves their size alone, so each keeps the 120 by 64 set in
  // BuildRewardTile. Three tiles with two gaps of 12 take 384 of the row's 420.
  layout.SetChildControlWidth(false);
  layout.SetChildControlHeight(false);
  layout.SetChildForceExpandWidth(false);
  layout.SetChildForceExpandHeight(false);
  return row.GetSceneObject();
}

// One reward tile: glow square, icon, value.
void BuildRewardTile(engine::SceneObject& root) {
  auto& r = root.AddComponent<engine::RectTransform>();
  r.SetSizeDelta({120, 64});
  auto& glow = root.AddComponent<engine::Image>();
  glow.SetColor({1, 1, 1, 0.35f});
  glow.SetRaycastTarget(false);
  auto& iconRect = Rect("Icon", root.GetTransform(), {0, 0.5f}, {8, 0}, {40, 40});
  auto& icon = iconRect.GetSceneObject().AddComponent<engine::Image>();
  icon.SetRaycastTarget(false);
  auto& value = Label("Value", root.GetTransform(), {1, 0.5f}, {-6, 0}, {66, 40}, 22, "",
                      engine::TextAnchor::MiddleRight);
  auto& tile = root.AddComponent<RewardTile>();
  tile._icon = &icon;
  tile._glow = &glow;
  tile._value = &value;
  // Maps a reward type to its sprite name and colour. The sprite names must match those registered
  // in AddRewardSprites.
  tile._rewards = {
      {M::RewardType::SoftCurrency, "Icons/Money", {0.35f, 0.85f, 0.35f}, 0},
      {M::RewardType::HardCurrency, "Icons/Diamond", {0.4f, 0.7f, 1}, 0},
      {M::RewardType::Item, "Icons/Item", {0.9f, 0.6f, 0.2f}, 0},
      {M::RewardType::Experience, "Icons/Xp", {0.9f, 0.8f, 0.2f}, 0},
  };
}

// A volume of the leg template, with its visible column.
template <class V>
V& Volume(const char* name, engine::SceneObject& parent, const Color& color, const std::string& sfx) {
  auto& o = engine::SceneObject::Create(name, &parent.GetTransform());
  // The layer limits what can touch the volume: TriggerLayer sets it up to collide with the bike's
  // layer alone.
  o.SetLayer(MissionContent::TriggerLayer());
  auto& box = o.AddComponent<engine::BoxCollider>();
  box.SetSize(kVolumeSize);
  box.SetIsTrigger(true);
  auto& v = o.AddComponent<V>();
  auto& point = o.AddComponent<Game::Minimap::MinimapPoint>();  // removed by the volume when reached
  point._icon = "Circle";
  point.Tint = color;
  // The trigger component needs both the sound player and the sound path; they are filled in here
  // because the leg template is built in code.
  v._sfxTrigger = &o.AddComponent<Game::Audio::SfxTrigger>();
  v._sfx_dir_path = sfx;
  auto& column = engine::SceneObject::Create("Marker", &o.GetTransform());
  // The column is 11 high and centred 4 above the volume, so it spans -1.5 to 9.5 and starts level
  // with the bottom of the trigger box, which is 3 high.
  column.GetTransform().SetLocalPosition({0, 4, 0});
  auto& renderer = column.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(engine::Mesh::Box({1.2f, 11, 1.2f}));
  renderer.SetSharedMaterial(engine::Material::Create(std::string(name) + " Marker", color));
  auto& ring = engine::SceneObject::Create("Pad", &o.GetTransform());
  // Just above the bottom face of the box at -1.5. Column and pad are children of the volume, so
  // they move and hide with it.
  ring.GetTransform().SetLocalPosition({0, -1.45f, 0});
  auto& pad = ring.AddComponent<engine::MeshRenderer>();
  pad.SetMesh(engine::Mesh::Box({kVolumeSize.x, 0.05f, kVolumeSize.z}));
  pad.SetSharedMaterial(engine::Material::Create(std::string(name) + " Pad", color * 0.8f));
  return v;
}

void BuildLegTemplate(engine::SceneObject& root) {
  auto& config = root.AddComponent<M::MissionConfigObject>();
  config.Pickup = &Volume<M::PickupTrigger>("Pickup", root, kPickupColor, "Missions/Pickup");
  config.Delivery = &Volume<M::DeliveryTrigger>("Delivery", root, kDeliveryColor, "Missions/Delivery");
  // Volumes and root all end up inactive, so a leg made from this template shows and triggers
  // nothing at first. Activating the root alone is not enough: the wanted volume has to be
  // activated too.
  config.Pickup->GetSceneObject().SetActive(false);
  config.Delivery->GetSceneObject().SetActive(false);
  root.SetActive(false);
}

Vec3 ReadVec3(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  // A missing key, a value that is not an array or a wrong length gives the zero vector without a
  // message. An array of three with a non-number in it throws instead, which BuildPoints catches.
  if (it == j.end() || !it->is_array() || it->size() != 3) return {};
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

void BuildPoints() {
  auto points = engine::Resources::LoadJson(MissionContent::kPointsAsset);
  if (!points) return;  // logged by Resources
  // A missing list falls back to an empty array, but a value of the wrong type throws. The catch
  // then skips the remaining entries, while objects created before it stay in the scene.
  try {
    for (const auto& s : points->value("SpawnPositions", nlohmann::json::array())) {
      auto& o = engine::SceneObject::Create("Mission Spawn " + std::to_string(s.value("ID", 0)));
      o.GetTransform().SetPosition(ReadVec3(s, "Position"));
      o.GetTransform().SetLocalEulerAngles(ReadVec3(s, "EulerAngles"));
      o.AddComponent<M::MissionSpawnPosition>().ID = s.value("ID", 0);
    }
    int n = 0;
    for (const auto& c : points->value("Checkpoints", nlohmann::json::array())) {
      auto& o = engine::SceneObject::Create("Mission Checkpoint " + std::to_string(n++));
      o.GetTransform().SetPosition(ReadVec3(c, "Position"));
      auto& point = o.AddComponent<M::GenericMissionCheckpoint>();
      // Exactly "Delivery" makes a delivery point; any other text, or no Type at all, gives a
      // pickup.
      point.Type = c.value("Type", "Pickup") == "Delivery" ? M::MissionCheckpointType::Delivery
                                                          : M::MissionCheckpointType::Pickup;
      // An unknown name is logged, yet the checkpoint stays in the scene and still gets its spawn
      // index below.
      if (!M::ContentFromName(c.value("Content", "House"), point.Content))
        taConsole::ConsoleLog::Log("[Mission Content] Unknown checkpoint content " + c.value("Content", ""),
                                   taConsole::ConsoleLog::LogType::Error);
      point.SpawnPositionIndex = c.value("SpawnPositionIndex", 0);
    }
  } catch (const std::exception& e) {
    taConsole::ConsoleLog::Log(std::string("[Mission Content] Mission points unreadable: ") + e.what(),
                               taConsole::ConsoleLog::LogType::Error);
  }
}

void BuildCanvas() {
  // The sprites are registered first because widgets below refer to them by name.
  AddRewardSprites();
  auto& root = engine::SceneObject::Create("Mission Canvas");
  auto& canvasComponent = root.AddComponent<engine::Canvas>();
  canvasComponent.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  // Positions and sizes below are in units of a 1280 by 720 screen and scale with the real one.
  canvasComponent.SetReferenceResolution({1280, 720});
  canvasComponent.SetSortingOrder(50);
  auto& canvas = root.AddComponent<MissionCanvas>();
  auto& t = root.GetTransform();
  canvas._rewardTileTemplate = engine::Prefab{MissionContent::kRewardTile, BuildRewardTile};
  canvas._deliveryIcon = "Icons/Delivery";
  canvas._pickupColor = kPickupColor;
  canvas._deliveryColor = kDeliveryColor;
  canvas.CopCaughtSfx = "Missions/CopCaught";
  canvas.UiSfxTrigger = &root.AddComponent<Game::Audio::UISfxTrigger>();

  // Running-leg display: the countdown and leg number at the top centre, the
  // counters below them.
  auto& info = Rect("Mission Info", t, {0.5f, 1}, {0, -12}, {300, 112});
  // The running display is for reading, so its background lets touches through to whatever lies
  // beneath.
  Back(info, {0, 0, 0, 0.55f}).SetRaycastTarget(false);
  canvas._missionInfoPanel = &info.GetSceneObject();
  auto& duration = Rect("Mission Duration", info.GetTransform(), {0.5f, 1}, {0, -4}, {300, 56});
  canvas._missionDuration = &duration.GetSceneObject();
  // A child of the canvas, not of the info panel, so hiding that panel does not hide the
  // countdown. Its top offset of -16 equals the panel's -12 plus the duration box's -4; moving the
  // panel means moving this as well.
  canvas._missionTime = &Label("Mission Time", t, {0.5f, 1}, {0, -16}, {160, 52}, 44, "000");
  auto& count = Rect("Delivery Count", info.GetTransform(), {0.5f, 0}, {0, 6}, {300, 48});
  canvas._deliveryCount = &count.GetSceneObject();
  Label("Leg Label", count.GetTransform(), {0, 0.5f}, {10, 0}, {110, 40}, 20, "Entrega", engine::TextAnchor::MiddleLeft);
  canvas._missionCount = &Label("Leg Number", count.GetTransform(), {0, 0.5f}, {100, 0}, {40, 40}, 24, "1");
  auto& presenter = info.GetSceneObject().AddComponent<Game::Presenters::MissionInfoPresenter>();
  canvas.MissionInfoPresenter = &presenter;
  auto& deliveries = Rect("Deliveries", count.GetTransform(), {1, 0.5f}, {-10, 0}, {140, 40});
  presenter.Deliveries = &deliveries.GetSceneObject();
  Label("Label", deliveries.GetTransform(), {0, 0.5f}, {0, 0}, {100, 40}, 18, "Entregas", engine::TextAnchor::MiddleLeft);
  presenter.DeliveryCount = &Label("Count", deliveries.GetTransform(), {1, 0.5f}, {0, 0}, {40, 40}, 22, "1");
  auto& timeGroup = Rect("Time", info.GetTransform(), {1, 1}, {-8, -8}, {60, 24});
  presenter.Time = &timeGroup.GetSceneObject();
  presenter.TimeCount = &Label("Count", timeGroup.GetTransform(), {0.5f, 0.5f}, {0, 0}, {60, 24}, 14, "0");
  // The cop run's corners, clear of the countdown: the cash top left, the multiplier
  // top right where a delivery run shows its time.
  auto& cash = Rect("Cash", info.GetTransform(), {0, 1}, {8, -8}, {60, 24});
  presenter.Cash = &cash.GetSceneObject();
  presenter.CashCount = &Label("Count", cash.GetTransform(), {0.5f, 0.5f}, {0, 0}, {60, 24}, 16, "0");
  auto& multiplier = Rect("Multiplier", info.GetTransform(), {1, 1}, {-8, -8}, {60, 24});
  presenter.Multiplier = &multiplier.GetSceneObject();
  Label("Text", multiplier.GetTransform(), {0.5f, 0.5f}, {0, 0}, {60, 24}, 16, "x1");
  // The multiplier occupies the same corner and size as the time group, so the two must not be
  // visible together. Cash and multiplier start hidden, which is the layout for a delivery run.
  presenter.Cash->SetActive(false);
  presenter.Multiplier->SetActive(false);

  // Start panel.
  auto& start = Rect("Start Panel", t, {0.5f, 0.5f}, {0, 0}, {560, 360});
  Back(start, {0.05f, 0.07f, 0.12f, 0.88f});
  auto& st = start.GetTransform();
  canvas._startPanel.Parent = &start.GetSceneObject();
  auto& icon = Rect("Mission Icon", st, {0, 1}, {20, -20}, {64, 64});
  canvas._startPanel.MissionIcon = &icon.GetSceneObject().AddComponent<engine::Image>();
  canvas._startPanel.MissionName =
      &Label("Mission Name", st, {0.5f, 1}, {30, -24}, {420, 48}, 34, "", engine::TextAnchor::MiddleLeft);
  canvas._startPanel.MissionDescription =
      &Label("Mission Description", st, {0.5f, 1}, {0, -96}, {500, 80}, 20, "", engine::TextAnchor::UpperLeft);
  canvas._startPanel.MissionDescription->SetWordWrap(true);
  canvas._startPanel.MissionNumber = &Label("Mission Number", st, {0, 0.5f}, {30, -10}, {200, 36}, 24, "",
                                            engine::TextAnchor::MiddleLeft);
  canvas._startPanel.MissionTime =
      &Label("Mission Time", st, {1, 0.5f}, {-30, -10}, {200, 36}, 24, "", engine::TextAnchor::MiddleRight);
  canvas._startPanel.RewardTileParent = &TileRow(st, {0, -62});
  // The handlers outlive this function. They refer to the MissionCanvas component itself, not to a
  // local, so they stay valid as long as that component does; the buttons are its descendants.
  // Offsets of 105 and -105 with a width of 190 leave a gap of 20 between the two.
  MakeButton("Start Button", st, {0.5f, 0}, {105, 20}, "Começar", {0.15f, 0.6f, 0.25f}, [&canvas] {
    canvas.StartMission();
  });
  MakeButton("Cancel Button", st, {0.5f, 0}, {-105, 20}, "Cancelar", {0.55f, 0.15f, 0.15f}, [&canvas] {
    canvas.CancelMissionStart();
  });
  // Hidden once its widgets are wired; the canvas reaches the panel again through
  // _startPanel.Parent.
  start.GetSceneObject().SetActive(false);

  // End panel: its first child is the background frame, kept by the back button.
  auto& end = Rect("End Panel", t, {0.5f, 0.5f}, {0, 0}, {600, 430});
  auto& et = end.GetTransform();
  canvas._endPanel.Parent = &end.GetSceneObject();
  // Must be created before the other children: it has to be the first child, and siblings made
  // later are drawn over it.
  auto& frame = Rect("Frame", et, {0.5f, 0.5f}, {0, 0}, {600, 430});
  Back(frame, {0.05f, 0.07f, 0.12f, 0.9f});
  Label("Title", et, {0.5f, 1}, {0, -20}, {560, 48}, 34, "Missão Concluída!");
  auto& stats = Rect("Stats", et, {0.5f, 1}, {0, -80}, {560, 110});
  // Adds a caption on the left and a value on the right at the same height, and returns the
  // value's text for the canvas to fill. Rows are 36 apart and 32 high, so the third, at -72, ends
  // at -104 inside the 110 high box.
  auto stat = [&](const char* name, const char* label, float y) {
    Label(std::string(name) + " Label", stats.GetTransform(), {0, 1}, {30, y}, {260, 32}, 22, label,
          engine::TextAnchor::MiddleLeft);
    return &Label(name, stats.GetTransform(), {1, 1}, {-30, y}, {200, 32}, 22, "", engine::TextAnchor::MiddleRight);
  };
  canvas._endPanel.WheelieTime = stat("Wheelie Time", "Tempo de grau", 0);
  canvas._endPanel.TotalTime = stat("Total Time", "Tempo total", -36);
  canvas._endPanel.BonusCash = stat("Bonus Cash", "Bônus de grau", -72);
  auto& xpBar = Rect("Player Level", et, {0.5f, 0.5f}, {0, -10}, {520, 40});
  Back(xpBar, {1, 1, 1, 0.15f}).SetRaycastTarget(false);
  // As wide as the bar itself; the presenter gets the image and shows progress through its fill
  // amount, not by resizing it.
  auto& fillRect = Rect("Fill", xpBar.GetTransform(), {0, 0.5f}, {0, 0}, {520, 40});
  auto& fill = fillRect.GetSceneObject().AddComponent<engine::Image>();
  fill.SetColor({0.95f, 0.75f, 0.2f, 0.8f});
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetRaycastTarget(false);
  auto& xp = xpBar.GetSceneObject().AddComponent<Game::Presenters::UIPlayerXpPresenter>();
  xp._levelText = &Label("Level", xpBar.GetTransform(), {0, 0.5f}, {10, 0}, {120, 36}, 20, "", engine::TextAnchor::MiddleLeft);
  xp._xpText = &Label("Xp", xpBar.GetTransform(), {1, 0.5f}, {-10, 0}, {200, 36}, 20, "", engine::TextAnchor::MiddleRight);
  xp._fillImage = &fill;
  canvas._endPanel.PlayerXpPresenter = &xp;
  canvas._endPanel.RewardTileParent = &TileRow(et, {0, -80});
  canvas._endPanel.Track = std::make_shared<Game::Audio::Track>(
      Game::Audio::Track{"RideCity", "Missão Concluída", {0.9f, 0.7f, 0.2f}, "", "Music/MissionComplete"});
  // The canvas keeps this button's object, unlike the other two, so it can be addressed
  // separately. At -200, 0 and 200 the three buttons take 590 of the panel's 600.
  canvas._endPanel.FreeModeButton =
      &MakeButton("Free Mode Button", et, {0.5f, 0}, {-200, 20}, "Modo Livre", {0.2f, 0.35f, 0.6f}, [&canvas] {
         canvas.LoadFreeMode();
       }).GetSceneObject();
  MakeButton("Next Mission Button", et, {0.5f, 0}, {0, 20}, "Próxima", {0.15f, 0.6f, 0.25f}, [&canvas] {
    canvas.LoadAndTeleportToNextMission();
  });
  MakeButton("Menu Button", et, {0.5f, 0}, {200, 20}, "Menu", {0.55f, 0.15f, 0.15f}, [&canvas] {
    canvas.BackToMenu();
  });
  end.GetSceneObject().SetActive(false);

  // Caught panel of the cop run.
  auto& caught = Rect("Cop Caught Panel", t, {0.5f, 0.5f}, {0, 0}, {480, 260});
  Back(caught, {0.2f, 0.04f, 0.04f, 0.9f});
  canvas._copCaughtPanel.Panel = &caught.GetSceneObject();
  Label("Title", caught.GetTransform(), {0.5f, 1}, {0, -20}, {440, 48}, 34, "Você foi pego!");
  canvas._copCaughtPanel.RunTime = &Label("Run Time", caught.GetTransform(), {0.5f, 0.5f}, {0, 20}, {440, 32}, 22);
  canvas._copCaughtPanel.DeliveriesMade =
      &Label("Deliveries Made", caught.GetTransform(), {0.5f, 0.5f}, {0, -20}, {440, 32}, 22);
  for (int i = 0; i < 5; ++i) {
    // For i from 0 to 4 the x offsets are -100, -50, 0, 50 and 100, a row centred on the panel
    // with gaps of 10.
    auto& star = Rect("Star " + std::to_string(i), caught.GetTransform(), {0.5f, 0.5f}, {-100.f + 50.f * i, 60}, {40, 40});
    auto& image = star.GetSceneObject().AddComponent<engine::Image>();
    image.SetSprite("Icons/Xp");
    image.SetRaycastTarget(false);
    // Added from left to right, so the index in the list is also the star's place on the screen.
    canvas._copCaughtPanel.RunLevelStars.emplace_back(&image);
  }
  MakeButton("Collect Button", caught.GetTransform(), {0.5f, 0}, {0, 20}, "Coletar", {0.15f, 0.6f, 0.25f},
             [&canvas] { canvas.CopMissionCollectRewards(); });
  caught.GetSceneObject().SetActive(false);

  root.AddComponent<MissionPanelKeys>();
}

}  // namespace

// The mission HUD's icons, drawn in code: a coin, a diamond, a star, a parcel, and a
// disc in the cargo's colour for each set.
void AddRewardSprites() {
  // One name stands for the whole set, so building another level does not draw the icons again.
  // Registering "Icons/Money" elsewhere beforehand would keep all the others from being made.
  if (engine::SpriteAtlas::Has("Icons/Money")) return;
  constexpr int n = 48;
  auto disc = [](Color fill, Color rim) {
    return [fill, rim](int x, int y) {
      // 23.5 is the middle of pixels 0 to 47. Up to radius 19 a pixel takes the fill, up to 23 the
      // rim, and beyond that it is transparent: at (23, 3) the distance is about 20.5, so it
      // belongs to the rim.
      float dx = x - 23.5f, dy = y - 23.5f, r = std::sqrt(dx * dx + dy * dy);
      if (r > 23) return Color{0, 0, 0, 0};
      return r > 19 ? rim : fill;
    };
  };
  engine::SpriteAtlas::Add("Icons/Money", n, n, disc({1, 0.82f, 0.2f}, {0.8f, 0.55f, 0.1f}));
  engine::SpriteAtlas::Add("Icons/Diamond", n, n, [](int x, int y) {
    // The weight of 0.8 on the vertical distance makes the shape taller than wide: it reaches 20
    // pixels sideways and would reach 25 up and down, so the image edge trims the tips slightly.
    float d = std::fabs(x - 23.5f) + std::fabs(y - 23.5f) * 0.8f;
    return d < 20 ? Color{0.45f, 0.8f, 1} : Color{0, 0, 0, 0};
  });
  engine::SpriteAtlas::Add("Icons/Xp", n, n, [](int x, int y) {
    float dx = x - 23.5f, dy = y - 23.5f;
    float a = std::atan2(dy, dx), r = std::sqrt(dx * dx + dy * dy);
    // The outline radius swings between 2 and 22 five times around the circle, giving five points.
    // The centre stays filled because the radius never drops below 2.
    float edge = 12 + 10 * std::cos(5 * a);
    return r < edge ? Color{1, 0.9f, 0.3f} : Color{0, 0, 0, 0};
  });
  engine::SpriteAtlas::Add("Icons/Item", n, n, disc({0.9f, 0.6f, 0.2f}, {0.6f, 0.35f, 0.1f}));
  engine::SpriteAtlas::Add("Icons/Delivery", n, n, [](int x, int y) {
    bool box = x > 6 && x < 42 && y > 8 && y < 40;
    // Two strips five pixels wide, 22 to 26, cross in the middle of the parcel.
    bool tape = std::abs(x - 24) < 3 || std::abs(y - 24) < 3;
    return box ? (tape ? Color{0.85f, 0.75f, 0.5f} : Color{0.7f, 0.5f, 0.3f}) : Color{0, 0, 0, 0};
  });
  const std::pair<const char*, Color> sets[] = {{"MissionSprites/Pizza", {0.9f, 0.35f, 0.15f}},
                                                {"MissionSprites/Agua", {0.3f, 0.6f, 0.95f}},
                                                {"MissionSprites/Gas", {0.85f, 0.2f, 0.2f}},
                                                {"MissionSprites/Acai", {0.45f, 0.15f, 0.5f}},
                                                {"MissionSprites/Mercado", {0.3f, 0.7f, 0.3f}}};
  for (const auto& [name, colour] : sets) engine::SpriteAtlas::Add(name, n, n, disc(colour, Color::White()));
}

int MissionContent::TriggerLayer() {
  int layer = engine::LayerMask::NameToLayer(kTriggerLayer);
  // A layer that already has this name is returned as it is, so the collision setup below runs on
  // the first call only.
  if (layer >= 0) return layer;
  engine::LayerMask::SetLayerName(kTriggerLayerIndex, kTriggerLayer);
  int bike = engine::LayerMask::NameToLayer("Bike");
  // Ignores every layer but the bike's. The "Bike" layer has to be named before the first call:
  // with no match for its name, the trigger layer would ignore all layers, and later calls return
  // before reaching this loop.
  for (int i = 0; i < engine::LayerMask::Count; ++i)
    engine::LayerCollisionMatrix::SetIgnore(kTriggerLayerIndex, i, i != bike);
  return kTriggerLayerIndex;
}

void ChooseRun(std::optional<int> storySet) {
  Code::GlobalControllers::GameData* data = nullptr;
  // Without a GameData in the permanent container nothing changes, not even the saved mission id.
  if (!taJect::Container::TryResolvePermanent(data) || !data) return;
  if (storySet) {
    // Saved to the settings store, so the chosen set is kept beyond this session. A call without a
    // set leaves the stored id alone and just clears the run type.
    engine::SettingsStore::SetInt("missionId", *storySet);
    engine::SettingsStore::Save();
    data->MissionType = M::MissionType::Story;
  } else {
    data->MissionType = M::MissionType::None;
  }
}

void ChooseRandomRun(M::MissionContentMain content) {
  Code::GlobalControllers::GameData* data = nullptr;
  if (!taJect::Container::TryResolvePermanent(data) || !data) return;
  // Type, content and length describe one run together, so a new kind of random run should set all
  // three.
  data->MissionType = M::MissionType::Random;
  data->RandomMissionCheckpointContent = content;
  data->RandomMissionLength = Game::Entities::MissionControllerLoaderEntity::kRandomMissionLength;
}

// Posts along the kerb of the side street east of the avenue, a sagging cable from
// each to the next, baked as the level is built.
void BuildCablePosts() {
  auto wood = engine::Material::Create("Post", {0.35f, 0.27f, 0.2f, 1});
  std::vector<engine::SceneObject*> posts;
  // Eight posts from z 60 to z 375, 45 apart. Each is 14 high and centred at y 7, so it stands on
  // the ground.
  for (int i = 0; i < 8; ++i) {
    auto& post = engine::SceneObject::Create("Post " + std::to_string(i));
    post.GetTransform().SetPosition({88.5f, 7, 60.f + 45.f * i});
    auto& renderer = post.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(engine::Mesh::Box({0.3f, 14, 0.3f}));
    renderer.SetSharedMaterial(wood);
    posts.push_back(&post);
  }
  // A second pass, so both ends of a cable exist and are in place before it is baked. Eight posts
  // give seven spans, and the last post carries no cable component. Writing i + 1 < size avoids
  // the unsigned wrap that size() - 1 would have on an empty list.
  for (size_t i = 0; i + 1 < posts.size(); ++i) {
    auto& cables = posts[i]->AddComponent<Game::Entities::PostCables>();
    cables.Target = posts[i + 1];
    cables.CableCount = 2;
    // Comes after Target and CableCount are set, since baking works from them.
    cables.Bake();
  }
}

// Props a leg shows while it runs: stacks of boxes beside its pickup.
void RegisterProps() {
  auto stack = [](Vec3 at, Color colour, int count) {
    // The inner function is stored by the prefab registry and runs after RegisterProps has
    // returned, so it captures its values by copy.
    return [at, colour, count](engine::SceneObject& root) {
      root.GetTransform().SetPosition(at);
      auto material = engine::Material::Create(root.Name() + " Boxes", colour);
      for (int i = 0; i < count; ++i) {
        auto& box = engine::SceneObject::Create("Box " + std::to_string(i), &root.GetTransform());
        // Two boxes to a row: the remainder picks the column and the integer quotient the row. Box
        // 5 lands at x 0.7 and y 0.3 + 0.6 * 2 = 1.5, the third row.
        box.GetTransform().SetLocalPosition({0.7f * static_cast<float>(i % 2), 0.3f + 0.6f * static_cast<float>(i / 2), 0});
        auto& r = box.AddComponent<engine::MeshRenderer>();
        r.SetMesh(engine::Mesh::Box({0.6f, 0.55f, 0.6f}));
        r.SetSharedMaterial(material);
      }
    };
  };
  engine::Prefabs::Register("Mission Props/Pizzeria", stack({19.5f, 0, 40}, {0.8f, 0.55f, 0.3f}, 6));
  engine::Prefabs::Register("Mission Props/Gas Depot", stack({88.5f, 0, 810}, {0.2f, 0.35f, 0.8f}, 8));
}

void MissionContent::Build(engine::Scene&) {
  RegisterProps();
  // Called for its setup, not its result: the layer and its collision rules are ready before any
  // leg is made.
  TriggerLayer();
  auto& older = engine::SceneObject::Create("Mission Controller");
  older.AddComponent<Game::Entities::MissionController>();
  older.AddComponent<Game::Entities::DisableMinimapOnMission>();
  BuildCablePosts();
  BuildPoints();
  BuildCanvas();

  // The hosts: inactive until the loader activates the one of the run's kind.
  auto& story = engine::SceneObject::Create("Story Mission Controller");
  // Deactivated before the host component is added, so the loader and leg template assigned below
  // are in place by the time the object is activated. The random and cop hosts follow the same
  // order.
  story.SetActive(false);
  auto& host = story.AddComponent<Game::Entities::MissionControllerEntity>();
  host.MissionLoader = M::MissionLoader::Load();
  // All three hosts get the same template name and builder, so a change to BuildLegTemplate
  // affects story, random and cop legs alike.
  host.GenericMissionCheckpoint = engine::Prefab{kLegTemplate, BuildLegTemplate};
  auto& random = engine::SceneObject::Create("Random Mission Controller");
  random.SetActive(false);
  random.AddComponent<Game::Entities::RandomMissionControllerEntity>().GenericMissionCheckpoint =
      engine::Prefab{kLegTemplate, BuildLegTemplate};
  auto& cop = engine::SceneObject::Create("Cop Mission Controller");
  cop.SetActive(false);
  CopContent::Build(engine::Prefab{kLegTemplate, BuildLegTemplate}, cop);

  auto& loaderObject = engine::SceneObject::Create("Mission Controller Loader");
  // Made last because it needs the three host objects. It holds plain pointers to them, so they
  // must stay alive while it may still activate one.
  auto& loader = loaderObject.AddComponent<Game::Entities::MissionControllerLoaderEntity>();
  loader._storyMissionControllerObject = &story;
  loader._randomMissionControllerObject = &random;
  loader._copMissionControllerObject = &cop;
}

}  // namespace content
