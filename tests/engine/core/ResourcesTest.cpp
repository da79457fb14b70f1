/*
 * Checks how JSON assets are found, parsed, typed and reported when something is wrong with them.
 * The fixture writes a small asset tree into a temporary folder and points Resources at it before
 * each test. Failed loads are expected to return an empty result and log an error naming the
 * asset, so tests check both the return value and the log. ClearLog separates one failure from the
 * next, because an older entry could otherwise satisfy a later check.
 */
#include "engine/core/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/math/AnimationCurve.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::Resources;

namespace {

struct MissionSet {
  std::string Name;
  int Reward = 0;
};
// Found by nlohmann::json through argument-dependent lookup. at() throws on a missing key and
// get_to on a wrong type; the typed loads below expect such a throw to end as a logged error.
void from_json(const nlohmann::json& j, MissionSet& m) {
  j.at("Name").get_to(m.Name);
  j.at("Reward").get_to(m.Reward);
}

class ResourcesTest : public testing_support::EngineTest {
 protected:
  testing_support::TempFolder folder{"assets"};
  fs::path root = folder.Path() / "assets";  // inside, so "../" paths stay in the folder
  void SetUp() override {
    EngineTest::SetUp();
    fs::create_directories(root);
    Resources::SetRoot(root.string());
    Put("missions/b.json", R"({"Name": "B", "Reward": 2})");
    Put("missions/a.json", R"({"Name": "A", "Reward": 1})");
    Put("missions/sub/c.json", R"({"Name": "C", "Reward": 3})");
    Put("missions/Z.json", R"({"Name": "Z", "Reward": 26})");
    Put("missions/notes.txt", "not an asset");
    Put("input/Input Actions.json", R"({"maps": ["PlayerActions"]})");
    Put("broken.json", R"({"Name": "x", )");
    Put("curves/brake.json", R"({"keys": [[0, 0, 0, 2], [1, 1, 0, 0]]})");
  }
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the next load.
  void Put(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }
};

}  // namespace

TEST_F(ResourcesTest, LoadsJsonByPathWithOrWithoutExtension) {
  auto a = Resources::LoadJson("input/Input Actions");
  ASSERT_TRUE(a);
  EXPECT_EQ((*a)["maps"][0], "PlayerActions");
  EXPECT_EQ(Resources::LoadJson("input/Input Actions.json"), a);
  EXPECT_TRUE(Resources::Exists("missions/a"));
  EXPECT_FALSE(Resources::Exists("missions/nope"));
  EXPECT_EQ(CountLogged(engine::LogType::Error), 0);
}

TEST_F(ResourcesTest, MissingAndMalformedAssetsNameTheirPath) {
  EXPECT_FALSE(Resources::LoadJson("missions/nope"));
  EXPECT_TRUE(LogContains("missing asset 'missions/nope'"));
  // The error gives the full file name too, with the .json extension that the caller left out.
  EXPECT_TRUE(LogContains((root / "missions/nope.json").string()));
  ClearLog();
  EXPECT_FALSE(Resources::LoadJson("broken"));
  EXPECT_TRUE(LogContains("malformed JSON in 'broken'"));
  ClearLog();
  EXPECT_FALSE(Resources::LoadJson("missions"));  // a folder is not an asset
  EXPECT_EQ(CountLogged(engine::LogType::Error), 1);
}

TEST_F(ResourcesTest, PathsCannotLeaveTheRoot) {
  // A real file sits just outside the root, so "../outside" must fail because of its path and not
  // because nothing is there.
  Put("../outside.json", "{}");
  // "missions/../../outside" goes down one folder and up two, which ends above the root although
  // it starts inside.
  for (const char* bad : {"../outside", "/etc/passwd", "missions/../../outside", "", "a\\b"}) {
    ClearLog();
    EXPECT_FALSE(Resources::LoadJson(bad)) << bad;
    EXPECT_TRUE(LogContains("refused asset path")) << bad;
    EXPECT_FALSE(Resources::Exists(bad));
  }
  EXPECT_TRUE(Resources::LoadAllJson("../").empty());
}

TEST_F(ResourcesTest, TypedLoad) {
  auto m = Resources::Load<MissionSet>("missions/b");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Name, "B");
  EXPECT_EQ(m->Reward, 2);
  auto curve = Resources::Load<engine::AnimationCurve>("curves/brake");
  ASSERT_TRUE(curve);
  EXPECT_EQ(curve->Length(), 2);
  // Valid JSON of the wrong shape is an error naming the asset, not a crash.
  EXPECT_FALSE(Resources::Load<MissionSet>("input/Input Actions"));
  EXPECT_TRUE(LogContains("asset 'input/Input Actions'"));
  EXPECT_TRUE(LogContains("wrong shape"));
  // This file is a valid MissionSet but has no keys list, so it cannot be read as a curve.
  EXPECT_FALSE(Resources::Load<engine::AnimationCurve>("missions/a"));
}

TEST_F(ResourcesTest, LoadAllIsSortedAndSkipsBadFiles) {
  // The first file does not parse at all; the second parses but holds a number where MissionSet
  // wants a string.
  Put("missions/sub/bad.json", "[");
  Put("missions/wrong.json", R"({"Name": 5})");
  auto all = Resources::LoadAll<MissionSet>("missions/");
  std::vector<std::string> names;
  for (auto& m : all) names.push_back(m.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Z", "A", "B", "C"}));  // byte order of the paths
  EXPECT_TRUE(LogContains("missions/sub/bad"));
  EXPECT_TRUE(LogContains("missions/wrong"));
  auto raw = Resources::LoadAllJson("missions");
  // Without a type to satisfy, missions/wrong counts as good JSON: Z, a, b, sub/c and wrong make
  // 5, while sub/bad and notes.txt stay out.
  ASSERT_EQ(raw.size(), 5u);
  EXPECT_EQ(raw[0].first, "missions/Z");
  EXPECT_EQ(raw[4].first, "missions/wrong");
  ClearLog();
  EXPECT_TRUE(Resources::LoadAll<MissionSet>("nothing-here").empty());
  EXPECT_TRUE(LogContains("missing asset folder 'nothing-here'"));
}

TEST_F(ResourcesTest, RootComesFromSetRootThenTheEnvironment) {
  const char* old = std::getenv("RIDECITY_ASSETS");
  // Copied before the environment is changed, since setenv may invalidate the pointer that getenv
  // returned. After that, old serves just to tell whether the variable was set.
  std::string keep = old ? old : "";
  ::setenv("RIDECITY_ASSETS", "/from/env", 1);
  Resources::SetRoot("");
  EXPECT_EQ(Resources::Root(), "/from/env");
  // The variable is still set here, so this shows that an explicit root wins over it.
  Resources::SetRoot(root.string());
  EXPECT_EQ(Resources::Root(), root.string());
  ::unsetenv("RIDECITY_ASSETS");
  Resources::SetRoot("");
  EXPECT_FALSE(Resources::Root().empty());  // the build's default
  if (old) ::setenv("RIDECITY_ASSETS", keep.c_str(), 1);
}
