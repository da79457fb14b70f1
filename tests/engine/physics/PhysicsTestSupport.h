// Shared set-up for the physics tests: one physics step per frame and a few builders.
#pragma once
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/EngineTest.h"

namespace physics_test {

class PhysicsTest : public testing_support::EngineTest {
 protected:
  static constexpr float Dt = 0.02f;
  void SetUp() override {
    EngineTest::SetUp();
    engine::Application::Get().SetFrameTime(Dt);  // one fixed step per frame
    engine::Time::SetFixedDeltaTime(Dt);
  }
  // A fresh engine in the middle of a test (for tables of whole-scene cases).
  void Fresh() {
    engine::Application::Get().Reset();
    engine::Application::Get().SetFrameTime(Dt);
    engine::Time::SetFixedDeltaTime(Dt);
  }
  // Frames of exactly one physics step each.
  void Steps(int n) { Frames(n); }

  // A static box with its top face at height y.
  engine::SceneObject& Ground(float y = 0, float size = 200) {
    auto& o = engine::SceneObject::Create("Ground");
    o.GetTransform().SetPosition({0, y - 0.5f, 0});
    o.AddComponent<engine::BoxCollider>().SetSize({size, 1, size});
    return o;
  }
  engine::SceneObject& Box(const engine::Vec3& position, const engine::Vec3& size = {1, 1, 1}, float mass = 1,
                           const char* name = "Box") {
    auto& o = engine::SceneObject::Create(name);
    o.GetTransform().SetPosition(position);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    o.AddComponent<engine::RigidBody>().SetMass(mass);
    return o;
  }
};

}  // namespace physics_test
