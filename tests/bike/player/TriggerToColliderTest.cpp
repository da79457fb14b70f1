// The crash rules of the bike's crash volume, on the physics layer: a bike on scripted
// wheels at a held speed and pose rides its crash volume into a box.
#include <gtest/gtest.h>

#include <string>

#include "bike/player/TriggerToCollider.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "tests/bike/vehicle/BikeRuleTestSupport.h"

namespace {

// Holds the root's roll after the controller's physics step (which sets the lean itself).
class RollHolder : public engine::Component {
 public:
  float Roll = 0;
  void FixedUpdate() override {
    engine::Vec3 e = GetTransform().LocalEulerAngles();
    GetTransform().SetLocalEulerAngles({e.x, e.y, Roll});
  }
};

struct CrashCase {
  const char* name;
  const char* layer;
  const char* tag;
  float kph;
  bool wheeling;
  float roll;
  bool riding;
  bool alongside;  // the box runs beside the bike instead of across its path
  bool crashes;
};

class TriggerToColliderTest : public bike_test::BikeRuleTest, public ::testing::WithParamInterface<CrashCase> {
 protected:
  void SetUp() override {
    BikeRuleTest::SetUp();
    auto& volume = engine::SceneObject::Create("Crash Trigger", &Bike->GetTransform());
    volume.SetLayer(engine::LayerMask::NameToLayer("Trigger"));
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.SetCenter({0, 0.95f, 0.1f});
    box.SetSize({0.5f, 0.9f, 2.1f});
    box.SetIsTrigger(true);
    volume.AddComponent<Game::Entities::TriggerToCollider>().Bike = Bike;
    Bike->Riding = true;
    Bike->OffBike = false;
  }

  void AddObstacle(const CrashCase& c) {
    auto& o = engine::SceneObject::Create("Obstacle");
    o.SetLayer(engine::LayerMask::NameToLayer(c.layer));
    o.SetTag(c.tag);
    auto& box = o.AddComponent<engine::BoxCollider>();
    if (c.alongside) {
      o.GetTransform().SetPosition({0.7f, 1, 0});  // overlaps the volume's side by 5 cm
      box.SetSize({1, 1, 8});
    } else {
      o.GetTransform().SetPosition({0, 1, 2.5f});
      box.SetSize({3, 1, 1});
    }
  }
};

TEST_P(TriggerToColliderTest, CrashesByTheRules) {
  const CrashCase& c = GetParam();
  AddObstacle(c);
  Bike->Riding = c.riding;
  SetGrounded(true, !c.wheeling);
  Bike->GetSceneObject().AddComponent<RollHolder>().Roll = c.roll;
  for (int i = 0; i < 90; ++i) {
    SetPose(c.wheeling ? -15.f : 0.f, 0, c.roll);  // the holder keeps the roll through the step
    SetSpeed(c.kph);
    Steps(1);
  }
  EXPECT_EQ(Crashes, c.crashes ? 1 : 0) << c.name;
  EXPECT_EQ(Bike->Crashed, c.crashes) << c.name;
}

// A trigger volume round the whole ride (a sound area) is no obstacle, even for a
// bike rolled over or wheeling into it.
TEST_F(TriggerToColliderTest, AVolumeAroundTheRideIsNoObstacle) {
  auto& area = engine::SceneObject::Create("Sound Area");
  auto& box = area.AddComponent<engine::BoxCollider>();
  box.SetSize({400, 60, 400});
  box.SetIsTrigger(true);
  SetGrounded(true, false);
  Bike->GetSceneObject().AddComponent<RollHolder>().Roll = 70;
  for (int i = 0; i < 30; ++i) {
    SetPose(-15.f, 0, 70);
    SetSpeed(30);
    Steps(1);
  }
  EXPECT_EQ(Crashes, 0);
  EXPECT_FALSE(Bike->Crashed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TriggerToColliderTest,
    ::testing::Values(
        CrashCase{"roll beyond 65 at walking pace", "Default", "Untagged", 5, false, 70, true, false, true},
        CrashCase{"roll 60 at walking pace", "Default", "Untagged", 5, false, 60, true, false, false},
        CrashCase{"car head-on at 20", "Car", "Untagged", 20, false, 0, true, false, true},
        CrashCase{"car alongside at 20", "Car", "Untagged", 20, false, 0, true, true, false},
        CrashCase{"wall head-on at 30 on both wheels", "Default", "Untagged", 30, false, 0, true, false, false},
        CrashCase{"wall while wheeling at 20", "Default", "Untagged", 20, true, 0, true, false, false},
        CrashCase{"wall while wheeling at 30", "Default", "Untagged", 30, true, 0, true, false, true},
        CrashCase{"player-tagged car head-on", "Car", "Player", 30, false, 0, true, false, false},
        CrashCase{"small object on the car layer", "Car", "SmallObject", 30, true, 0, true, false, false},
        CrashCase{"nobody riding, car head-on", "Car", "Untagged", 30, false, 0, false, false, false},
        CrashCase{"nobody riding, rolled over", "Default", "Untagged", 5, false, 80, false, false, false}),
    [](const ::testing::TestParamInfo<CrashCase>& info) {
      std::string n = info.param.name;
      for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

}  // namespace
