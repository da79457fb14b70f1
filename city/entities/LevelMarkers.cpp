/*
 * Keeps three independent trigger and scenery helpers. The checkpoint and the timer work through
 * collider entry: one writes a respawn point into the signal bus shared by the scene, the other
 * turns repeated crossings into lap times that Update accumulates. The cables have no callback
 * here; Bake has to be called, first filling Points and then building the segments from them.
 */
#include "city/entities/LevelMarkers.h"

#include <cmath>

#include "bike/player/BikeEntity.h"
#include "framework/signals/SceneBus.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/signals/GameSignals.h"

namespace Game::Entities {

void SimpleCheckpointEntity::OnTriggerEnter(engine::Collider& other) {
  if (other.GetSceneObject().Tag() != "Player") return;
  // The position goes into the bus's one stored signal, so the last checkpoint passed wins.
  // Nothing is raised here.
  if (auto* bus = Signals::SceneBus())
    bus->GetOrCreate<Signals::ResetCrashedBikeSignal>().RespawnPosition = GetTransform().Position();
}

void TrackTimerEntity::Update() {
  if (_counting) _timer += engine::Time::DeltaTime();
}

void TrackTimerEntity::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetComponentInParent<BikeEntity>()) return;
  // A crossing at 10 s or less changes nothing and the time runs on, so a second collider of the
  // same bike can't end the lap. A lap of 42.5 s then one of 40 s leaves _last and _best at 40.
  if (_counting && _timer > kMinLap) {
    _counting = false;
    _last = _timer;
    _best = std::min(_best, _timer);
    engine::Log::Info(engine::Format("[Track Timer] Lap was {0}", _last));
    if (_best < std::numeric_limits<float>::max())
      engine::Log::Info(engine::Format("[Track Timer] Best Lap was {0}", _best));
  }
  // Not an else: the block above has just cleared _counting, so one crossing both ends a lap and
  // starts the next.
  if (!_counting) {
    _timer = 0;
    _counting = true;
    engine::Log::Info("[Track Timer] Counting!");
  }
}

void PostCables::Bake() {
  auto* target = Target.Get();
  if (!target) return;
  Points.clear();
  const engine::Vec3 from = GetTransform().Position(), to = target->GetTransform().Position();
  const engine::Vec3 up = GetTransform().Up();
  // A generator of its own: baking leaves the shared one's sequence alone.
  engine::RandomGenerator random;
  for (int c = 0; c < CableCount; ++c) {
    float r = random.Range(-1.f, 1.f);
    // Both ends move by the same r, which keeps the inner points parallel to the line between the
    // posts. With upright posts at height 5 and r = 0.5, the inner heights are 5.3, 5.1 and 5.3.
    engine::Vec3 a = from + up * r, b = to + up * r;
    Points.push_back(from + random.InsideUnitSphere() * 0.3f);
    Points.push_back(engine::Vec3::Lerp(a, b, 0.25f) - engine::Vec3::Up() * 0.2f);
    Points.push_back(engine::Vec3::Lerp(a, b, 0.5f) - engine::Vec3::Up() * 0.4f);
    Points.push_back(engine::Vec3::Lerp(a, b, 0.75f) - engine::Vec3::Up() * 0.2f);
    Points.push_back(to + random.InsideUnitSphere() * 0.3f);
  }
  // Segments 0.05 m thick between consecutive points of each cable.
  static auto material = engine::Material::Create("Unlit Post Line", {0.08f, 0.08f, 0.08f, 1});
  // Steps by whole cables: with ten points, c is 0 and 5, so point 4 is never joined to point 5.
  for (size_t c = 0; c + 4 < Points.size(); c += 5)
    for (size_t i = c; i < c + 4; ++i) {
      engine::Vec3 p = Points[i], q = Points[i + 1];
      float length = (q - p).Magnitude();
      // Guards the division by length below.
      if (length < 1e-4f) continue;
      auto& seg = engine::SceneObject::Create("Cable", &GetTransform());
      seg.GetTransform().SetPosition((p + q) * 0.5f);
      seg.GetTransform().SetRotation(engine::Quat::LookRotation((q - p) * (1.f / length)));
      auto& renderer = seg.AddComponent<engine::MeshRenderer>();
      // The box is long on z, the axis LookRotation points at q.
      renderer.SetMesh(engine::Mesh::Box({0.05f, 0.05f, length}));
      renderer.SetSharedMaterial(material);
    }
}

}  // namespace Game::Entities
