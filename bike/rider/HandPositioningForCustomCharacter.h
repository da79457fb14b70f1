// Per-bike hand placements for riders whose hands need their own grip: when it starts
// it asks the mission bike adapter (bound in the container under IRiderIdSource) which
// rider rides, finds that rider's entry for this bike and puts both hand targets there.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace VelkoBike {

// Where one hand sits: local position and Euler angles.
struct HandData {
  engine::Vec3 Position;
  engine::Vec3 Rotation;
};

// The hands of one rider on one bike.
struct HandPositioningData {
  std::string RiderId;
  std::string BikeId;
  HandData Left, Right;
};

// The hand-placement data asset: every rider-and-bike entry.
struct CustomHandPositioningData {
  std::vector<HandPositioningData> Data;
  // The first entry for that rider on that bike, or nullptr.
  const HandPositioningData* Find(const std::string& riderId, const std::string& bikeId) const;
};
// {"Data": [{"RiderId", "BikeId", "Left": {"Position": [x,y,z], "Rotation": [..]}, "Right": ..}]}
void from_json(const nlohmann::json& j, CustomHandPositioningData& d);

struct Hand {
  engine::Ref<engine::SceneObject> Transform;
  engine::Vec3 Position, Rotation;  // local position and Euler angles
  void Set(const HandData& from) { Position = from.Position, Rotation = from.Rotation; }
  void UsePositions();
  void Bake();
};

// Which rider the mission bike carries (the mission bike adapter implements it).
class IRiderIdSource {
 public:
  virtual ~IRiderIdSource() = default;
  virtual const std::string& RiderId() const = 0;
};

class HandPositioningForCustomCharacter : public engine::Component {
 public:
  std::shared_ptr<const CustomHandPositioningData> _positioningData;
  std::string _bikeId;
  Hand _leftHand, _rightHand;

  void Start() override;
  void Bake();  // authoring: both hands' current placements into _leftHand, _rightHand
};

}  // namespace VelkoBike
