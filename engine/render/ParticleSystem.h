// A small particle emitter (smoke, sparks, flames). Emit(n) spawns particles at the
// object's position within a sphere of SpawnRadius, moving along the object's
// Direction (local) at StartSpeed plus a random part of up to SpeedSpread in any
// direction. Each frame (Update, scaled time x SimulationSpeed) particles age, fall by
// GravityModifier x 9.81 m/s2, slow by Drag, grow from StartSize to EndSize and fade
// from StartColor to EndColor; they simulate in world space. Every live particle is
// drawn by the renderer as a small box (one pooled MeshRenderer each, sharing one mesh,
// so a burst draws as one instanced batch). At most MaxParticles live at once; more
// are not spawned.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;
class MeshRenderer;
class SceneObject;

class ParticleSystem : public Component {
 public:
  int MaxParticles = 48;
  float StartLifetime = 1;    // s
  float LifetimeSpread = 0.3f;  // share of StartLifetime taken off at random
  Vec3 Direction{0, 1, 0};    // local to the object
  float StartSpeed = 1;       // m/s
  float SpeedSpread = 0.5f;   // m/s, random in any direction
  float SpawnRadius = 0.02f;  // m
  float StartSize = 0.08f, EndSize = 0.08f;  // m
  Color StartColor = Color::White(), EndColor = Color::White();
  float GravityModifier = 0;
  float Drag = 0;             // velocity kept per second: v *= max(0, 1 - Drag x dt)
  float SimulationSpeed = 1;
  ShaderKind Shader = ShaderKind::Unlit;

  void Emit(int count);
  void Clear();
  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  int EmittedCount() const { return _emitted; }
  // World positions of the live particles (oldest first).
  std::vector<Vec3> Positions() const;

  void Update() override;
  void OnDisable() override { Clear(); }

 private:
  struct Particle {
    Vec3 position, velocity;
    float age = 0, life = 1;
  };
  MeshRenderer& RendererFor(size_t index);
  void Draw();

  std::vector<Particle> _particles;
  std::vector<Ref<MeshRenderer>> _pool;
  std::shared_ptr<Mesh> _mesh;
  int _emitted = 0;
};

}  // namespace engine
