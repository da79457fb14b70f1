// Puts the dealership model of the bike on show on its stand, with a second copy under
// the reflection holder (mirrored by the holder's own scale) as its reflection on the
// showroom floor. The models of the bike shown before go.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "framework/state/BikeData.h"

namespace Code::Dealership {

class BikePresentationController;

class DealershipBikeLoader : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> _bikeHolder;
  engine::Ref<engine::SceneObject> _bikeReflectionHolder;

  // The presentation of the new model; null (logged) when the bike has no dealership
  // model or the model no presentation.
  BikePresentationController* LoadBike(const Game::Scriptables::BikeData& data);
  engine::SceneObject* Shown() const { return _shown.Get(); }
  engine::SceneObject* Reflection() const { return _reflection.Get(); }

 private:
  engine::Ref<engine::SceneObject> _shown;
  engine::Ref<engine::SceneObject> _reflection;
};

}  // namespace Code::Dealership
