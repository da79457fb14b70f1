// The dealership scene (build index 3): a showroom with the bike on its stand over a
// glossy floor that shows its mirrored copy, the dealership camera, and the screen:
//
//   Dealership Canvas/
//     Top Bar/{Back, Title, Money, Diamonds}
//     Info/{Name, Logo, Power, Torque, Accel, Top Speed}
//     Buy, No Cash
//     Bikes/View/Content/<bike id>    one BikeButton per catalogue bike (Price, Locked)
//     Bikes/Scrollbar
//     Cant Buy Panel/Box/{Title, Message, OK}
//
// Also the bikes' dealership models "Bikes/<code>/Dealership" (display body, default
// look, head and tail lights, exhaust smoke, start-up sound and three camera shots) and
// the bikes' icons and brand logos.
#pragma once
#include "engine/core/Scene.h"

namespace content {

constexpr int kDealershipScene = 3;

struct DealershipScene {
  static constexpr const char* Path = "Scenes/Dealership";
  static constexpr const char* Name = "Dealership";
  static void Build(engine::Scene& scene);
  // The scene, the dealership models and the bikes' pictures.
  static void Register();
};

// The bikes' icons and brand logos and the two currency icons, drawn once when first needed.
void AddShopSprites();

}  // namespace content
