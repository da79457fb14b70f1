// Things the walking player can use by looking at them within reach and pressing the
// action: the bike's interaction volume gets the player on the bike.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::Entities {

class BikeEntity;

class IInteractableEntity {
 public:
  virtual ~IInteractableEntity() = default;
  virtual void Interact() = 0;
};

// On the bike's interaction volume.
class EnterBikeInteractableEntity : public engine::Component, public IInteractableEntity {
 public:
  engine::Ref<BikeEntity> Entity;

  // Gets the player on the bike and hands the bike to a running bike camera.
  void Interact() override;
};

}  // namespace Game::Entities
