// Start-up of the permanent services: before the first scene, Install creates them and
// binds them in the container's permanent table, in this order:
//    1 CustomizationSerializer     (hook: built by the bike layer)
//    2 GameAudioController
//    3 ServicesController
//    4 GameData
//    5 PlayerWallet
//    6 PlayerHouseCatalogue        "Player House Catalogue"
//    7 BikeDataCatalogue           "Bike Data Catalogue"
//    8 PaintMaterialCatalogue      "Paint Material Catalogue"
//    9 PlayerLevelSystem           (hook: built by the bike layer)
//   10 GetWebTimeService           blocks until the web time arrives or fails
// then the level loop's exit services (the run state and the way back to the hub).
//
// The two services of higher layers come in as hooks that bind them; a missing hook
// leaves its service unbound.
#pragma once
#include <functional>

namespace Code::GlobalControllers {

struct InstallHooks {
  std::function<void()> BindCustomizationSerializer;
  std::function<void()> BindPlayerLevelSystem;
};

class GameInstaller {
 public:
  static void Install(const InstallHooks& hooks = {});
};

}  // namespace Code::GlobalControllers
