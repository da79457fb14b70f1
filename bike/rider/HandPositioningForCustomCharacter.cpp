/*
 * Puts both hand targets where the data has them for the current rider and bike. Start follows a
 * chain from container to rider id to data entry, and a missing link leaves the hands untouched.
 * Bake runs the other way, from the targets' transforms into the stored fields.
 */
#include "bike/rider/HandPositioningForCustomCharacter.h"

#include "engine/core/SceneObject.h"
#include "framework/injection/Container.h"

namespace VelkoBike {

void Hand::UsePositions() {
  if (auto* t = Transform.Get()) {
    t->GetTransform().SetLocalPosition(Position);
    t->GetTransform().SetLocalEulerAngles(Rotation);
  }
}

// Without a transform the stored values stay as they are.
void Hand::Bake() {
  if (auto* t = Transform.Get()) {
    Position = t->GetTransform().LocalPosition();
    Rotation = t->GetTransform().LocalEulerAngles();
  }
}

namespace {
engine::Vec3 V(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  // A missing key or an array of the wrong length gives a zero vector, while a string among three
  // elements throws.
  if (it == j.end() || !it->is_array() || it->size() != 3) return {};
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}
HandData HandFrom(const nlohmann::json& j) { return {V(j, "Position"), V(j, "Rotation")}; }
}  // namespace

const HandPositioningData* CustomHandPositioningData::Find(const std::string& riderId,
                                                           const std::string& bikeId) const {
  for (const auto& entry : Data)
    if (entry.RiderId == riderId && entry.BikeId == bikeId) return &entry;
  return nullptr;
}

void from_json(const nlohmann::json& j, CustomHandPositioningData& d) {
  // A missing "Data" list throws, and entries are appended to what d already holds.
  for (const auto& e : j.at("Data")) {
    HandPositioningData entry;
    entry.RiderId = e.value("RiderId", "");
    entry.BikeId = e.value("BikeId", "");
    if (e.contains("Left")) entry.Left = HandFrom(e["Left"]);
    if (e.contains("Right")) entry.Right = HandFrom(e["Right"]);
    d.Data.push_back(entry);
  }
}

void HandPositioningForCustomCharacter::Start() {
  IRiderIdSource* adapter = nullptr;
  if (!taJect::Container::TryResolve(adapter) || !adapter || !_positioningData) return;
  const HandPositioningData* entry = _positioningData->Find(adapter->RiderId(), _bikeId);
  if (!entry) return;
  // Set only stores the placement; UsePositions then writes it to the target, so it has to come
  // second.
  _leftHand.Set(entry->Left);
  _rightHand.Set(entry->Right);
  _leftHand.UsePositions();
  _rightHand.UsePositions();
}

void HandPositioningForCustomCharacter::Bake() {
  _leftHand.Bake();
  _rightHand.Bake();
}

}  // namespace VelkoBike
