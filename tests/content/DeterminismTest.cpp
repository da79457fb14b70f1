// The same ride script played twice from the same start gives the same ride, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "content/RideScript.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "tests/content/CityTestSupport.h"

namespace {

class DeterminismTest : public city_test::CityTest {
 protected:
  // A new player's game in the city, the script played for seconds; the bike's
  // position and rotation every 10 frames.
  std::vector<float> Play(const std::string& script, float seconds) {
    std::filesystem::remove_all(DataDir);
    StartGame();
    auto& rider = engine::SceneObject::Create("Ride Script");
    rider.AddComponent<content::RideScriptPlayer>().SetScript(content::RideScript::Parse(script));
    std::vector<float> trace;
    int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (i % 10 != 0 || !Bike()) continue;
      const auto& t = Bike()->GetTransform();
      engine::Vec3 p = t.Position();
      engine::Quat q = t.Rotation();
      trace.insert(trace.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return trace;
  }
};

}  // namespace

TEST_F(DeterminismTest, TheSameRideScriptTwiceGivesTheSameBikePositionsBitForBit) {
  // Off the line, a swerve left and right, a wheelie, then hard on the brakes.
  const std::string script =
      "0 Throttle=1\n"
      "3 Horizontal=-0.4\n"
      "4 Horizontal=0.4\n"
      "5 Horizontal=0\n"
      "6 Vertical=1\n"
      "7 Vertical=0\n"
      "9 Throttle=0 Brake=1\n";
  std::vector<float> first = Play(script, 12);
  std::vector<float> second = Play(script, 12);
  ASSERT_EQ(first.size(), second.size());
  ASSERT_GT(first.size(), 0u);
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // The bike went somewhere: the check is not two bikes standing still.
  float dz = first[first.size() - 5] - first[2];
  EXPECT_GT(std::abs(dz) + std::abs(first[first.size() - 7] - first[0]), 20.f);
}
