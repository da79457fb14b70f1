// The older bike loader, dormant (nothing calls it): from its list of bike templates it
// creates the one whose code is the save record's selected bike, or its own selection
// (logged) when the list has no bike of that code.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace engine {
class SceneObject;
}

namespace Game::Entities {

class PlayerLoader : public engine::Component {
 public:
  struct BikeOption {
    std::string NameCode;
    engine::Prefab Template;
  };
  std::vector<BikeOption> Bikes;
  int Selection = 0;  // index into Bikes

  // The chosen bike created under this object; null with nothing to create.
  engine::SceneObject* LoadBike();
  // The entry the loader would create (no save record: its own selection); null when none.
  const BikeOption* Chosen() const;
};

}  // namespace Game::Entities
