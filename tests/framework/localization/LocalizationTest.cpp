/*
 * Checks text lookup at two levels: StringTables, which answers at once from the active language,
 * and LocalizationController, which answers through a callback in a later frame. Both rest on
 * shared static state, so the fixture moves the settings to a temporary folder and reloads the
 * tables around the test body. The language setting takes effect on StringTables::Reload, so a
 * test writes the setting first and reloads after. The last test sweeps keys from code and data
 * files to find any without a text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/platform/SettingsStore.h"
#include "framework/localization/LocalizationController.h"
#include "framework/localization/StringTables.h"
#include "tests/engine/online/OnlineTestSupport.h"
#include "tests/support/EngineTest.h"

using Game::Localization::LocalizationController;
using Game::Localization::StringTables;

namespace {

class LocalizationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Must come before the reload: the tables choose their language from the settings, and in the
    // other order a language stored on the developer's machine could decide the results.
    engine::SettingsStore::SetDataDirectory(folder.Path());
    StringTables::Reload();
  }
  void TearDown() override {
    engine::SettingsStore::SetDataDirectory("");
    // Settings are read again before the tables, so that a language written by a test is not
    // picked up once more.
    engine::SettingsStore::Reload();
    StringTables::Reload();
    EngineTest::TearDown();
  }
  // Being a member, it exists before SetUp and is destroyed after TearDown, when the settings
  // store no longer points at it.
  online_test::TempFolder folder;
};

TEST_F(LocalizationTest, ListsAnswerInKeyOrderOnceInALaterFrame) {
  int calls = 0;
  // Filled beforehand so that the empty result below proves the callback delivered an empty list.
  std::vector<std::string> got{"stale"};
  // An empty key list is still answered, once, and not inside the call itself.
  LocalizationController::LocalizeTexts({}, [&](const std::vector<std::string>& t) {
    ++calls;
    got = t;
  });
  EXPECT_EQ(calls, 0) << "the answer comes in a later frame";
  Frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(got.empty());

  calls = 0;
  // The repeated key gets its own entry at positions 0 and 2, so a caller can match texts to keys
  // by index.
  LocalizationController::LocalizeTexts({"house_sobrado_name", "randomMissionAcai", "house_sobrado_name"},
                                        [&](const std::vector<std::string>& t) {
                                          ++calls;
                                          got = t;
                                        });
  // More frames than the answer needs, so that a second call of the callback would be counted.
  Frames(10);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got, (std::vector<std::string>{"Sobrado", "Entrega de açaí", "Sobrado"}));
  EXPECT_FALSE(LogContains("Localizing for key house_sobrado_name")) << "lists write no lines";
}

TEST_F(LocalizationTest, OneKeyAnswersOnceWithItsLine) {
  std::vector<std::string> a, b;
  LocalizationController::LocalizeText("WatchAds_ShortDescription", [&](const std::string& t) { a.push_back(t); });
  LocalizationController::LocalizeText("not_a_key", [&](const std::string& t) { b.push_back(t); });
  Frames(3);
  // The {0} placeholder comes back unfilled; putting in the number is left to the caller.
  EXPECT_EQ(a, (std::vector<std::string>{"Assista {0} anúncios"}));
  EXPECT_EQ(b, (std::vector<std::string>{"not_a_key"})) << "a missing key comes back as itself";
  EXPECT_TRUE(LogContains("[Localization Controller] Localizing for key WatchAds_ShortDescription : Assista {0} anúncios"));
  EXPECT_TRUE(LogContains("No text for key 'not_a_key' in pt-BR"));
}

TEST_F(LocalizationTest, AnUnknownOrUnsafeLanguageFallsBackToPortuguese) {
  // The second value reads as a relative path. Put into a file name as it stands, it would lead
  // out of the folder that holds the texts.
  for (const char* language : {"xx-YY", "../catalogues/Bike Data Catalogue", ""}) {
    engine::SettingsStore::SetString("language", language);
    StringTables::Reload();
    EXPECT_EQ(StringTables::ActiveLanguage(), "pt-BR") << language;
    // Checks a real text as well as the language name, so the fallback has to have loaded its
    // table.
    EXPECT_EQ(StringTables::Get("house_barracao_name"), "Barracão");
  }
}

TEST_F(LocalizationTest, EveryKeyTheGameLooksUpHasAText) {
  // This list is kept by hand: a new key looked up from code has to be added here, while keys in
  // the two data files below are collected by the sweep.
  std::vector<std::string> keys = {
      "TimeInWheelie_ShortDescription", "TimeInSpeed_ShortDescription", "DistanceInWheelie_ShortDescription",
      "DistanceInStoppie_ShortDescription", "WatchAds_ShortDescription", "CloseCalls_ShortDescription",
      "GetMoney_ShortDescription", "RunFromCops_ShortDescription", "Mastery_ShortDescription",
      "randomMissionDescription", "randomMissionRandom", "randomMissionFood", "randomMissionAcai",
      "randomMissionWater", "randomMissionGas", "randomMissionCriminal", "randomMissionMapTitle"};
  auto houses = engine::Resources::LoadJson("catalogues/Player House Catalogue");
  ASSERT_TRUE(houses);
  // A std::function and not auto, because the lambda calls itself and needs a name with a known
  // type to capture.
  std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      // contains is tested first because reading a missing key from a const json object is
      // undefined; values that are not strings are skipped.
      for (const char* field : {"Name", "Description"})
        if (j.contains(field) && j[field].is_string()) keys.push_back(j[field]);
      // Goes into nested values at any depth. A string or number matches neither branch, which
      // ends the recursion.
      for (const auto& [k, v] : j.items()) collect(v);
    } else if (j.is_array()) {
      for (const auto& v : j) collect(v);
    }
  };
  collect(*houses);
  auto notifications = engine::Resources::LoadJson("notifications/Notifications");
  ASSERT_TRUE(notifications);
  // at throws when an entry has no title, so a malformed notification fails the test instead of
  // being passed over.
  for (const auto& n : *notifications) keys.push_back(n.at("notificationTitle"));
  // Asks Has instead of comparing texts, since the controller answers a missing key with the key
  // itself.
  for (const auto& key : keys) EXPECT_TRUE(StringTables::Has(key)) << key;
}

}  // namespace
