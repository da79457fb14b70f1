/*
 * Draws the arrow sprites pixel by pixel, paints the minimap from the level's streets and the
 * streamed districts, and assembles the HUD objects that show them. Build registers the sprites,
 * merges the two layouts, renders the picture and writes its info back to the run's GameData if
 * there is one. It then creates the rects from the outside in and hands them to the minimap and
 * GPS controllers, which do the work from there on.
 */
#include "content/CityMinimap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "city/map/GpsArrow.h"
#include "city/map/Minimap.h"
#include "city/map/MinimapPicture.h"
#include "content/CityWorld.h"
#include "content/UiKit.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/RectMask2D.h"
#include "framework/injection/Container.h"
#include "framework/state/GameData.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;
namespace kit = content::ui;

constexpr Color kGpsColor{0.2f, 0.9f, 1, 1};      // cyan: apart from the yellow and green markers
constexpr Color kPlayerColor{1, 1, 1, 1};

// Two digits with a leading zero, so index 5 gives "GPS/Arrow 05". Registration and the GPS
// controller's list both take their names from here and so can't disagree.
std::string ArrowName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "GPS/Arrow %02d", i);
  return name;
}

// An arrow pointing up, turned clockwise by degrees: a triangle head over a stem.
Color ArrowPixel(int x, int y, int size, float degrees, Color fill) {
  // The middle lies between pixels for an even size: 23.5 for 48, which keeps the arrow symmetric.
  const float c = (static_cast<float>(size) - 1) * 0.5f;
  const float r = degrees * 3.14159265f / 180.f;
  // Back into the unturned arrow's frame (clockwise turn on screen, y up).
  float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
  // Each pixel is turned back and tested against the upright arrow. At 90 degrees the rightmost
  // pixel of the middle row lands on the top of the upright arrow, so the drawn one points right.
  float ux = dx * std::cos(r) - dy * std::sin(r);
  float uy = dx * std::sin(r) + dy * std::cos(r);
  // From here on coordinates run from -1 to 1, so the shape doesn't depend on the sprite's size.
  ux /= c;
  uy /= c;
  bool head = uy > 0.05f && uy < 0.95f && std::abs(ux) < (0.95f - uy) * 0.75f;
  bool stem = uy <= 0.05f && uy > -0.8f && std::abs(ux) < 0.2f;
  if (head || stem) return fill;
  // A slightly larger head and stem. The fill has already returned, so just the rim is left to
  // turn dark, and pixels outside it are transparent.
  bool outline = uy > -0.9f && uy < 1.0f &&
                 ((uy > 0 && std::abs(ux) < (1.05f - uy) * 0.8f) || (uy <= 0.05f && std::abs(ux) < 0.3f));
  return outline ? Color{0.1f, 0.1f, 0.1f, 1} : Color{0, 0, 0, 0};
}

Code::GlobalControllers::GameData* RunState() { return taJect::Container::Find<Code::GlobalControllers::GameData>(); }

}  // namespace

void CityMinimap::RegisterArrowSprites() {
  // The last arrow stands for the whole set, since the loop adds it after all the others.
  if (engine::SpriteAtlas::Has(ArrowName(kArrowSprites - 1))) return;
  constexpr int kSize = 48;
  for (int i = 0; i < kArrowSprites; ++i) {
    // The step of 6 degrees goes with 60 sprites to make a full turn; sprite 15 points right.
    // Changing kArrowSprites means changing the step too.
    const float degrees = 6.f * static_cast<float>(i);
    engine::SpriteAtlas::Add(ArrowName(i), kSize, kSize, [degrees](int x, int y) { return ArrowPixel(x, y, kSize, degrees, kGpsColor); });
  }
  engine::SpriteAtlas::Add("Minimap/Player", kSize, kSize, [](int x, int y) { return ArrowPixel(x, y, kSize, 0, kPlayerColor); });
}

void CityMinimap::Build() {
  RegisterArrowSprites();
  // The picture from the streets as built.
  auto* data = RunState();
  // Works on a copy of the run's info, so settings already in it carry over; without GameData or
  // an info, the defaults serve.
  Game::Scriptables::MinimapInfo info = data && data->MinimapInfo ? *data->MinimapInfo : Game::Scriptables::MinimapInfo{};
  // The first level's grid as built, and the streamed districts around it, painted
  // ground under water under streets under blocks.
  auto layout = Game::Minimap::MinimapLayout::FromScene();
  auto world = CityWorld::MapLayout();
  layout.Shapes.insert(layout.Shapes.end(), world.Shapes.begin(), world.Shapes.end());
  // Relies on the order of the Kind values being the order of painting. The stable sort keeps
  // shapes of one kind in the order they were added.
  std::stable_sort(layout.Shapes.begin(), layout.Shapes.end(),
                   [](const auto& a, const auto& b) { return a.What < b.What; });
  // Only the part around the player is painted (the whole city would be 1920x1520).
  auto window = Game::Minimap::MinimapWindow::Render(layout, kPicture, info);
  // Stored after rendering, so that the run's info describes the picture just made.
  if (data) data->MinimapInfo = info;

  auto& canvas = kit::MakeCanvas("Minimap Canvas", 5);
  auto& frame = kit::Panel("Minimap", canvas, {0, 1}, {24, -300}, {270, 270}, {0.05f, 0.06f, 0.08f, 0.9f});
  auto& frameRect = *frame.GetSceneObject().GetComponent<engine::RectTransform>();
  // The map is far larger than the 270 frame and is clipped to it here.
  frame.GetSceneObject().AddComponent<engine::RectMask2D>();
  frame.SetRaycastTarget(false);
  // A rect without size in the frame's middle. Scaling it keeps that point still, which is where
  // the player icon sits.
  auto& zoom = kit::Rect("Zoom", frameRect, {0.5f, 0.5f}, {0, 0}, {0, 0});
  zoom.SetPivot({0.5f, 0.5f});
  auto& picture = kit::Rect("Map", zoom, {0.5f, 0.5f}, {0, 0}, info.MapSize);
  auto& map = picture.GetSceneObject().AddComponent<engine::Image>();
  map.SetRaycastTarget(false);
  // Anchored and pivoted at the map's lower left corner, so its position is measured from there.
  // It has no size yet, and no sprite either if rendering gave no window.
  auto& windowRect = kit::Rect("Window", picture, {0, 0}, {0, 0}, {0, 0});
  windowRect.SetPivot({0, 0});
  auto& windowImage = windowRect.GetSceneObject().AddComponent<engine::Image>();
  windowImage.SetRaycastTarget(false);
  if (window) windowImage.SetSprite(window->TextureName());
  auto& pointTemplate = kit::Rect("Point Template", picture, {0.5f, 0.5f}, {0, 0}, {2, 2});
  pointTemplate.SetPivot({0.5f, 0.5f});
  pointTemplate.GetSceneObject().AddComponent<engine::Image>().SetRaycastTarget(false);
  // Inactive so that the template itself doesn't show on the map.
  pointTemplate.GetSceneObject().SetActive(false);
  // A child of the frame and not of the zoom rect, so the icon keeps its place and its size of 44
  // while the map moves and scales.
  auto& playerRect = kit::Rect("Player", frameRect, {0.5f, 0.5f}, {0, 0}, {44, 44});
  playerRect.SetPivot({0.5f, 0.5f});
  auto& playerIcon = playerRect.GetSceneObject().AddComponent<engine::Image>();
  playerIcon.SetSprite("Minimap/Player");
  playerIcon.SetRaycastTarget(false);

  auto& controller = frame.GetSceneObject().AddComponent<Game::Minimap::MinimapController>();
  controller._minimapPointTemplate = &pointTemplate.GetSceneObject();
  controller._minimapRect = &frameRect;
  controller._zoomRect = &zoom;
  controller._playerIcon = &playerIcon;
  controller._mapRaw = &map;
  controller._window = window;
  controller._windowRect = &windowRect;
  // A level started without a scene set still has its picture.
  controller._mapSize = info.MapSize;
  controller._mapRealWorldSize = info.MapRealWorldSize;
  controller._mapOrigin = info.MapOrigin;
  map.SetSprite(info.Map);

  // The GPS arrow, hidden until a leg starts.
  auto& arrowRect = kit::Rect("GPS Arrow", canvas, {0.5f, 1}, {0, -200}, {110, 110});
  auto& arrow = arrowRect.GetSceneObject().AddComponent<engine::Image>();
  arrow.SetRaycastTarget(false);
  arrow.SetSprite(ArrowName(0));
  auto& gps = canvas.GetSceneObject().AddComponent<Game::Minimap::UIGPSController>();
  gps._arrowImage = &arrow;
  // The position in the list carries the angle: entry i is the arrow turned by 6 * i degrees, so
  // the order must stay.
  for (int i = 0; i < kArrowSprites; ++i) gps._gpsSprites.push_back(ArrowName(i));
}

}  // namespace content
