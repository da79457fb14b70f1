/*
 * Simulates particles in world space and shows each through a pooled child object with a
 * MeshRenderer. Emit adds particles, and Update ages, moves and removes them; both end in Draw,
 * which assigns particle i to renderer i. The pool grows on demand and its objects are switched
 * off, not destroyed, so later bursts reuse them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void ParticleSystem::Emit(int count) {
  Transform& t = GetTransform();
  Vec3 base = t.Position();
  Vec3 dir = t.TransformDirection(Direction);
  if (dir.SqrMagnitude() > 1e-12f) dir = dir.Normalized();
  for (int i = 0; i < count && static_cast<int>(_particles.size()) < MaxParticles; ++i) {
    Particle p;
    p.position = base + Random::InsideUnitSphere() * SpawnRadius;
    p.velocity = dir * StartSpeed + Random::InsideUnitSphere() * SpeedSpread;
    // With a lifetime of 1 and a spread of 0.3, life falls between 0.7 and 1. The floor of 0.01
    // keeps the division by life in Draw valid.
    p.life = std::max(0.01f, StartLifetime * (1 - Random::Range(0.f, std::clamp(LifetimeSpread, 0.f, 0.95f))));
    _particles.push_back(p);
    ++_emitted;
  }
  Draw();
}

void ParticleSystem::Clear() {
  _particles.clear();
  for (auto& r : _pool)
    if (auto* renderer = r.Get()) renderer->GetSceneObject().SetActive(false);
}

std::vector<Vec3> ParticleSystem::Positions() const {
  std::vector<Vec3> out;
  out.reserve(_particles.size());
  for (const auto& p : _particles) out.push_back(p.position);
  return out;
}

MeshRenderer& ParticleSystem::RendererFor(size_t index) {
  while (_pool.size() <= index) {
    if (!_mesh) _mesh = Mesh::Box(Vec3::One());
    auto& o = SceneObject::Create("Particle", &GetTransform());
    o.SetLayer(GetSceneObject().Layer());
    auto& r = o.AddComponent<MeshRenderer>(_mesh, Material::Create("Particle", StartColor, Shader));
    r.ShadowCasting = false;
    r.ReceiveShadows = false;
    _pool.emplace_back(&r);
  }
  return *_pool[index].Get();
}

void ParticleSystem::Update() {
  // When the last particle dies, the Draw in that same Update hides its box, so an empty system
  // has nothing left to do.
  if (_particles.empty()) return;
  float dt = Time::DeltaTime() * std::max(0.f, SimulationSpeed);
  // Stops at 0 so strong drag cannot reverse the motion: Drag 3 with dt 0.5 would give -0.5.
  float keep = std::max(0.f, 1 - Drag * dt);
  Vec3 gravity{0, -9.81f * GravityModifier, 0};
  for (auto& p : _particles) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  // Keeps the order, oldest first, but shifts indices: a renderer may show another particle next
  // frame, so Draw has to set position, size and colour each time.
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.life; });
  Draw();
}

void ParticleSystem::Draw() {
  for (size_t i = 0; i < _particles.size(); ++i) {
    const Particle& p = _particles[i];
    MeshRenderer& r = RendererFor(i);
    SceneObject& o = r.GetSceneObject();
    if (!o.ActiveSelf()) o.SetActive(true);
    float t = std::clamp(p.age / p.life, 0.f, 1.f);
    float size = StartSize + (EndSize - StartSize) * t;
    o.GetTransform().SetPosition(p.position);
    o.GetTransform().SetLocalScale({size, size, size});
    r.Material().BaseColor = Color::Lerp(StartColor, EndColor, t);
  }
  for (size_t i = _particles.size(); i < _pool.size(); ++i)
    if (auto* r = _pool[i].Get())
      if (r->GetSceneObject().ActiveSelf()) r->GetSceneObject().SetActive(false);
}

}  // namespace engine
