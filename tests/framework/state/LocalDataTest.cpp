/*
 * Checks a saved game record from stored text to memory and back: date parsing, JSON reading with
 * migration, JSON writing, and the copy placed in an account document. ReadStoredLocalData fills
 * gaps and repairs values, while ParseLocalData keeps a null list null, so the two are tested
 * against different expectations. Read cases start from EmptyRecordRead and change just the fields
 * the case is about; FullRecord serves the round trips instead. Parse results test as true or
 * false and carry a Value or an Error, so a test must check the result before it uses the Value.
 * The current moment is passed in as kNow, which keeps the results independent of the real clock.
 */
#include "framework/state/LocalData.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/boot/AccountData.h"
#include "tests/support/EngineTest.h"

using namespace Code::MainMenu;
using namespace std::chrono;

namespace {
// Whole seconds on purpose: the text form has no fraction, so a moment with one could not come
// back equal. It must stay the same moment as kNowText.
const SaveClock::time_point kNow = sys_days{2026y / December / 25} + 19h + 27min + 1s;
const char* kNowText = "12/25/2026 19:27:01";

// The record "{}" reads as: every number 0 but the level, the starter content.
LocalData EmptyRecordRead() {
  LocalData d;
  d.CurrentLevel = 1;
  // The bike's other fields come from the SavedBike defaults: level 1, 80 XP to the next level and
  // three pose slots of -1.
  SavedBike bike;
  bike.BikeId = "bike";
  bike.SerializedData = "";
  d.OwnedBikes = std::vector<SavedBike>{bike};
  // Lists missing from the text come back present, either empty as here or with starter content,
  // so game code reading a stored record does not meet an absent list.
  d.OwnedStickers = std::vector<int32_t>{};
  d.LastChapter = "Vida no Morro";
  d.SavedMissions = std::vector<SavedMissions>{{"Vida no Morro", 0}};
  d.SavedDailies = std::vector<std::string>{};
  // A missing equipment list is filled with item 0, but a list that is present and empty stays
  // empty. The virgin record relies on that difference.
  d.OwnedEquipment = std::vector<int32_t>{0};
  d.Riders = std::vector<SavedRider>{{"ch02m", 0}};
  d.OwnedParts = std::vector<std::string>{};
  d.OwnedCharacters = std::vector<std::string>{"ch02m", "ch01f"};
  // A missing date is filled from the moment handed to the reader, which is kNow in these tests.
  d.DateTime = kNowText;
  d.OwnedHouses = std::vector<int32_t>{0};
  d.OwnedCustomSwatches = std::vector<int32_t>{};
  d.OwnedPaints = std::vector<int32_t>{};
  return d;
}

// Every field away from its default, absent lists included only where they differ.
LocalData FullRecord() {
  LocalData d;
  d.SoftCurrency = -12;
  // The largest 32-bit signed value; one more is refused when read, as a later test shows.
  d.HardCurrency = 2147483647;
  d.SoftCurrencySpent = 18446744073709551615ull;
  // This is 2^63 + 5. It does not fit a signed 64-bit number, and a double would round it to 2^63,
  // so it comes back equal only if it stays an unsigned integer all the way.
  d.HardCurrencySpent = 9223372036854775813ull;
  d.CurrentLevel = 17;
  d.CurrentXpAmount = 123456;
  d.CurrentXpOnThisLevel = 321;
  d.XpToNextLevel = 990;
  d.SelectedBike = 1;
  d.MaxBikes = 7;
  SavedBike a;
  a.BikeId = "bike";
  a.LocalBikeId = 3;
  // JSON kept as plain text inside the record. Its quotes, backslashes and non-ASCII letter have
  // to be escaped on writing and restored exactly on reading.
  a.SerializedData = R"({"Paint":"#ff0000","Parts":["exhaust_2"],"Note":"quote \" and \\ and é"})";
  a.CurrentBikeLevel = 4;
  a.CurrentBikeXp = 55;
  a.BikeTotalXp = 901;
  a.BikeXpToNextLevel = 300;
  // Needs enough written digits: cut to six significant ones it would read back as 1234.57 and the
  // round trip would fail.
  a.TotalDistanceDriven = 1234.5678901234;
  a.EquippedPoses = std::vector<int32_t>{2, -1, 7};
  SavedBike b;
  b.BikeId = "scooter";
  // Absent poses are not the same as the default of three -1 slots, so the null has to survive the
  // round trip.
  b.EquippedPoses.reset();
  d.OwnedBikes = std::vector<SavedBike>{a, b};
  d.OwnedStickers = std::vector<int32_t>{1, 5, 9};
  d.LastCompletedMission = 12;
  d.LastChapter = "Capítulo 2";
  // The second entry has no chapter name. It is written as a null Chapter and must not be dropped
  // or given a name.
  d.SavedMissions = std::vector<SavedMissions>{{"Vida no Morro", 45}, {std::nullopt, 3}};
  d.SavedDailies = std::vector<std::string>{
      R"({"Day":null,"DailyId":"GetMoney","Data":"{\"MoneyGained\":10,\"MoneyTarget\":1000}","Completed":false,"Rewarded":false})"};
  d.OwnedEquipment = std::vector<int32_t>{0, 4};
  d.Riders = std::vector<SavedRider>{{"ch02m", 4}, {"ch01f", 0}};
  d.OwnedParts = std::vector<std::string>{"exhaust_2", "seat_1"};
  d.OwnedCharacters = std::vector<std::string>{"ch02m"};
  d.DateTime = "01/02/2025 03:04:05";
  d.IsVirginSave = 1;
  d.LastEnteredHouseIndex = 2;
  d.OwnedHouses = std::vector<int32_t>{0, 2};
  d.OwnedCustomSwatches = std::vector<int32_t>{11};
  d.OwnedPaints = std::vector<int32_t>{3, 4};
  return d;
}
}  // namespace

// The text is month first with a 24-hour clock. Formatting cuts off fractions, so 5.999 s is
// written as 05.
TEST(SaveDateTime, FormatAndParse) {
  EXPECT_EQ(FormatSaveDateTime(kNow), kNowText);
  EXPECT_EQ(FormatSaveDateTime(sys_days{2025y / January / 2} + 3h + 4min + 5s + 999ms), "01/02/2025 03:04:05");
  EXPECT_EQ(ParseSaveDateTime(kNowText), kNow);
  // Single digits are accepted when reading, though formatting pads to two: "1/5/2026 7:03:09" is
  // 5 January.
  EXPECT_EQ(ParseSaveDateTime("1/5/2026 7:03:09"), sys_days{2026y / January / 5} + 7h + 3min + 9s);
  EXPECT_EQ(ParseSaveDateTime("02/29/2024 00:00:00"), sys_days{2024y / February / 29});
  // The calendar is checked as well as the shape: 02/29 is refused for 2025 but accepted above for
  // 2024. Two-digit years, trailing characters, a T separator and year-first order are refused
  // too.
  for (const char* bad : {"", " ", "garbage", "13/01/2026 00:00:00", "02/30/2026 00:00:00", "02/29/2025 00:00:00",
                          "12/25/2026 24:00:00", "12/25/2026 23:60:00", "12/25/26 19:27:01", "12/25/2026 19:27:01Z",
                          "12/25/2026T19:27:01", "2026-12-25 19:27:01", "00/10/2026 00:00:00"})
    EXPECT_FALSE(ParseSaveDateTime(bad)) << bad;
}

// A valid date the clock cannot hold is clamped to the nearest end instead of failing or
// overflowing into a wrong moment. Callers can still compare such moments for earlier and later.
TEST(SaveDateTime, MomentsOutsideTheClocksRangeSaturate) {
  using Clock = Code::MainMenu::SaveClock;
  // The clock counts nanoseconds from 1970: it reaches from 1677 to 2262.
  EXPECT_EQ(ParseSaveDateTime("1/1/2263 0:0:0"), Clock::time_point::max());
  EXPECT_EQ(ParseSaveDateTime("12/31/9999 23:59:59"), Clock::time_point::max());
  EXPECT_EQ(ParseSaveDateTime("1/1/1600 0:0:0"), Clock::time_point::min());
  EXPECT_EQ(ParseSaveDateTime("1/1/0001 0:0:0"), Clock::time_point::min());
  // The range ends during 2262, so the first day of that year must still be read exactly.
  // Comparing it with the second before catches clamping that starts too early.
  auto late = ParseSaveDateTime("1/1/2262 0:0:0");
  ASSERT_TRUE(late);
  EXPECT_LT(*late, Clock::time_point::max());
  EXPECT_GT(*late, *ParseSaveDateTime("12/31/2261 23:59:59"));
  EXPECT_LT(*ParseSaveDateTime("1/1/1700 0:0:0"), *ParseSaveDateTime("1/1/1970 0:0:0"));
}

TEST(LocalDataRead, EmptyObjectGivesStarterRecord) {
  auto r = ReadStoredLocalData("{}", kNow);
  ASSERT_TRUE(r) << r.Error;
  EXPECT_EQ(*r.Value, EmptyRecordRead());
}

// Each case gives a stored text and the changes it makes to the record read from "{}". Comparing
// whole records also catches a field that changed when it should not have.
TEST(LocalDataRead, CasesAfterMigration) {
  struct Case {
    const char* json;
    std::function<void(LocalData&)> expect;  // applied to the "{}" record
  };
  // The first five cases build the missing chapter list from the old mission index. 45 gives 45,
  // 46 to 48 also give 45, and 49 gives 49. LastCompletedMission itself keeps its stored value.
  // For the level, anything below 1, or null, is read as 1.
  const std::vector<Case> cases = {
      {R"({"LastCompletedMission":47})",
       [](LocalData& d) { d.LastCompletedMission = 47, (*d.SavedMissions)[0].LastCompletedInChapter = 45; }},
      {R"({"LastCompletedMission":46})",
       [](LocalData& d) { d.LastCompletedMission = 46, (*d.SavedMissions)[0].LastCompletedInChapter = 45; }},
      {R"({"LastCompletedMission":48})",
       [](LocalData& d) { d.LastCompletedMission = 48, (*d.SavedMissions)[0].LastCompletedInChapter = 45; }},
      {R"({"LastCompletedMission":45})",
       [](LocalData& d) { d.LastCompletedMission = 45, (*d.SavedMissions)[0].LastCompletedInChapter = 45; }},
      {R"({"LastCompletedMission":49})",
       [](LocalData& d) { d.LastCompletedMission = 49, (*d.SavedMissions)[0].LastCompletedInChapter = 49; }},
      // Chapters already present win over the old index, even an empty list.
      {R"({"LastCompletedMission":47,"SavedMissions":[]})",
       [](LocalData& d) { d.LastCompletedMission = 47, d.SavedMissions->clear(); }},
      {R"({"CurrentLevel":0})", [](LocalData&) {}},
      {R"({"CurrentLevel":-3})", [](LocalData&) {}},
      {R"({"CurrentLevel":null})", [](LocalData&) {}},
      {R"({"CurrentLevel":2})", [](LocalData& d) { d.CurrentLevel = 2; }},
      {R"({"OwnedBikes":[{"BikeId":"b","CurrentBikeLevel":0},{"BikeId":"c"},{"BikeId":"d","CurrentBikeLevel":5}]})",
       [](LocalData& d) {
         // Bikes follow the same level rule: a stored 0 and a missing level both become 1, while 5
         // is kept. The copies are taken before the ids are changed, so they share the defaults.
         SavedBike b;
         b.BikeId = "b";
         SavedBike c = b, e = b;
         c.BikeId = "c";
         e.BikeId = "d";
         e.CurrentBikeLevel = 5;
         d.OwnedBikes = std::vector<SavedBike>{b, c, e};
       }},
      {R"({"OwnedBikes":[{"BikeXpToNextLevel":null,"EquippedPoses":null}]})",
       [](LocalData& d) {
         // Null means different things by type: the XP number falls back to its default of 80, but
         // the pose list becomes absent. A missing EquippedPoses key would have kept the three -1
         // slots.
         SavedBike b;
         b.EquippedPoses.reset();
         d.OwnedBikes = std::vector<SavedBike>{b};
       }},
      {R"({"OwnedBikes":[]})", [](LocalData& d) { d.OwnedBikes->clear(); }},
      {R"({"LastChapter":""})", [](LocalData&) {}},
      {R"({"LastChapter":null})", [](LocalData&) {}},
      {R"({"LastChapter":"Outro"})", [](LocalData& d) { d.LastChapter = "Outro"; }},
      {R"({"DateTime":""})", [](LocalData& d) { d.DateTime = ""; }},
      {R"({"DateTime":"ontem"})", [](LocalData& d) { d.DateTime = "ontem"; }},
      {R"({"DateTime":null})", [](LocalData&) {}},
      {R"({"DateTime":"01/02/2025 03:04:05"})", [](LocalData& d) { d.DateTime = "01/02/2025 03:04:05"; }},
      {R"({"OwnedEquipment":[]})", [](LocalData& d) { d.OwnedEquipment->clear(); }},
      {R"({"OwnedCharacters":[]})", [](LocalData& d) { d.OwnedCharacters->clear(); }},
      {R"({"OwnedHouses":[3]})", [](LocalData& d) { d.OwnedHouses = std::vector<int32_t>{3}; }},
      {R"({"Riders":[]})", [](LocalData& d) { d.Riders->clear(); }},
      {R"({"SavedDailies":["a","b"]})", [](LocalData& d) { d.SavedDailies = std::vector<std::string>{"a", "b"}; }},
      // Holes in lists are dropped.
      {R"({"OwnedStickers":[1,null,2],"OwnedParts":[null,"p"],"Riders":[null,{"RiderId":"x"}]})",
       [](LocalData& d) {
         // Later items move up when a hole is dropped: in [1,null,2] the 2 ends up at index 1. A
         // null is forgiven this way, whereas an item of the wrong type makes the whole text
         // unreadable.
         d.OwnedStickers = std::vector<int32_t>{1, 2};
         d.OwnedParts = std::vector<std::string>{"p"};
         d.Riders = std::vector<SavedRider>{{"x", 0}};
       }},
      {R"({"OwnedBikes":[null]})", [](LocalData& d) { d.OwnedBikes->clear(); }},
      // Unknown keys, at any depth, are ignored.
      {R"({"Unknown":{"deep":[1,2,{"x":null}]},"OwnedBikes":[{"Turbo":true}],"SoftCurrency":5})",
       [](LocalData& d) {
         d.SoftCurrency = 5;
         // A bike with no known keys is a plain default bike without an id. The starter id "bike"
         // is given only when the whole list is missing.
         d.OwnedBikes = std::vector<SavedBike>{SavedBike{}};
       }},
      // A number field given null keeps its default.
      {R"({"MaxBikes":null,"SoftCurrency":null})", [](LocalData&) {}},
      {R"({"SoftCurrency":2147483647,"HardCurrency":-2147483648})",
       [](LocalData& d) { d.SoftCurrency = 2147483647, d.HardCurrency = -2147483648; }},
      {R"({"SoftCurrencySpent":18446744073709551615,"HardCurrencySpent":0})",
       [](LocalData& d) { d.SoftCurrencySpent = 18446744073709551615ull; }},
      {R"({"IsVirginSave":1,"LastEnteredHouseIndex":4})",
       [](LocalData& d) { d.IsVirginSave = 1, d.LastEnteredHouseIndex = 4; }},
      {R"({"OwnedBikes":[{"TotalDistanceDriven":3}]})",
       [](LocalData& d) {
         SavedBike b;
         // A whole number is accepted for a floating-point field. The reverse is not: 1.5 in an
         // integer field is an error.
         b.TotalDistanceDriven = 3;
         d.OwnedBikes = std::vector<SavedBike>{b};
       }},
  };
  for (auto& c : cases) {
    auto r = ReadStoredLocalData(c.json, kNow);
    // Stops the test at the first text that cannot be read, since the lines below use the Value.
    ASSERT_TRUE(r) << c.json << ": " << r.Error;
    // Built anew for each case, because expect changes it in place.
    LocalData expected = EmptyRecordRead();
    c.expect(expected);
    EXPECT_EQ(*r.Value, expected) << c.json << "\nread as " << ToJson(*r.Value);
  }
}

// One wrong value fails the whole read, and no partly filled record is returned. The numbers sit
// just past the limits: 2147483648 is one over the 32-bit maximum and 18446744073709551616 one
// over the unsigned 64-bit maximum. 1e3 is refused although it equals 1000, because it is written
// as a floating-point number. The last text holds bytes that are not valid UTF-8.
TEST(LocalDataRead, UnreadableTextsFailWithAReason) {
  for (const char* text :
       {"", "   ", "not json", "{", R"({"SoftCurrency":1)", "[]", "null", "5", "\"text\"",
        R"({"SoftCurrency":"5"})", R"({"SoftCurrency":true})", R"({"SoftCurrency":1.5})", R"({"SoftCurrency":1e3})",
        R"({"SoftCurrency":2147483648})", R"({"HardCurrency":-2147483649})", R"({"SoftCurrencySpent":-1})",
        R"({"HardCurrencySpent":18446744073709551616})", R"({"OwnedBikes":{}})", R"({"OwnedBikes":[5]})",
        R"({"OwnedBikes":[{"CurrentBikeLevel":"x"}]})", R"({"OwnedBikes":[{"TotalDistanceDriven":"far"}]})",
        R"({"OwnedBikes":[{"EquippedPoses":[1,2.5,3]}]})", R"({"OwnedBikes":[{"BikeId":7}]})",
        R"({"OwnedStickers":["a"]})", R"({"OwnedStickers":[4294967296]})", R"({"OwnedParts":[1]})",
        R"({"LastChapter":5})", R"({"DateTime":{}})", R"({"Riders":[{"Helmet":"1"}]})", R"({"SavedDailies":[{}]})",
        R"({"SavedMissions":[[]]})", R"({"OwnedPaints":"1,2"})", "{\"LastChapter\":\"\xff\xfe\"}"}) {
    auto r = ReadStoredLocalData(text, kNow);
    EXPECT_FALSE(r) << text;
    EXPECT_FALSE(r.Error.empty()) << text;
  }
  auto r = ParseLocalData(R"({"OwnedBikes":[{},{"CurrentBikeXp":"many"}]})");
  // The reason names the path to the bad value. List positions count from 0, so the second bike is
  // OwnedBikes[1].
  EXPECT_NE(r.Error.find("OwnedBikes[1].CurrentBikeXp"), std::string::npos) << r.Error;
}

// The three records cover filled fields, absent lists, and a mix of empty and absent lists.
// Writing the parsed record again must also give the same text, so that repeated saving does not
// alter it.
TEST(LocalDataJson, EveryFieldRoundTrips) {
  for (const LocalData& d : {FullRecord(), LocalData{}, GetVirginSaveData(kNow)}) {
    auto text = ToJson(d);
    auto back = ParseLocalData(text);
    ASSERT_TRUE(back) << back.Error;
    EXPECT_EQ(*back.Value, d) << text;
    EXPECT_EQ(ToJson(*back.Value), text);
  }
  // Through the migration a complete record comes out unchanged.
  auto migrated = ReadStoredLocalData(ToJson(FullRecord()), kNow);
  ASSERT_TRUE(migrated);
  // Mission 12 beside a chapter at 45 shows that a chapter list already present is not worked out
  // again from the old index.
  EXPECT_EQ(*migrated.Value, FullRecord());
}

// Pins the exact text of a default record: no spaces, keys in a fixed order, and absent lists
// written as null instead of left out. A new, renamed or moved field changes this text and the key
// count below.
TEST(LocalDataJson, KeysInDeclarationOrderCompactAndComplete) {
  auto text = ToJson(LocalData{});
  EXPECT_EQ(text,
            R"({"SoftCurrency":0,"HardCurrency":0,"SoftCurrencySpent":0,"HardCurrencySpent":0,"CurrentLevel":1,)"
            R"("CurrentXpAmount":0,"CurrentXpOnThisLevel":0,"XpToNextLevel":0,"SelectedBike":0,"MaxBikes":0,)"
            R"("OwnedBikes":null,"OwnedStickers":null,"LastCompletedMission":0,"LastChapter":null,)"
            R"("SavedMissions":null,"SavedDailies":null,"OwnedEquipment":null,"Riders":null,"OwnedParts":null,)"
            R"("OwnedCharacters":null,"DateTime":null,"IsVirginSave":0,"LastEnteredHouseIndex":0,"OwnedHouses":null,)"
            R"("OwnedCustomSwatches":null,"OwnedPaints":null})");

  // ordered_json keeps keys in the order of the text. The plain json type sorts them by name,
  // which would make the order checks below meaningless.
  auto full = nlohmann::ordered_json::parse(ToJson(FullRecord()));
  std::vector<std::string> keys;
  for (auto& [k, v] : full.items()) keys.push_back(k);
  EXPECT_EQ(keys.front(), "SoftCurrency");
  EXPECT_EQ(keys.back(), "OwnedPaints");
  EXPECT_EQ(keys.size(), 26u);
  std::vector<std::string> bikeKeys;
  for (auto& [k, v] : full["OwnedBikes"][0].items()) bikeKeys.push_back(k);
  EXPECT_EQ(bikeKeys, (std::vector<std::string>{"BikeId", "LocalBikeId", "SerializedData", "CurrentBikeLevel",
                                                "CurrentBikeXp", "BikeTotalXp", "BikeXpToNextLevel",
                                                "TotalDistanceDriven", "EquippedPoses"}));
  EXPECT_EQ(full["Riders"][0].dump(), R"({"RiderId":"ch02m","Helmet":4})");
  EXPECT_EQ(full["SavedMissions"][1].dump(), R"({"Chapter":null,"LastCompletedInChapter":3})");
  // Read back as unsigned 64-bit to show that the largest value is written as an integer, with no
  // digits lost.
  EXPECT_EQ(full["SoftCurrencySpent"].get<uint64_t>(), 18446744073709551615ull);
}

TEST(LocalDataJson, VirginRecordAsWrittenAndAsReadBack) {
  // The starter record is not what "{}" reads as. It has 8000 soft currency, 82 XP to the next
  // level, room for 3 bikes, no equipment and the virgin flag set.
  auto virgin = GetVirginSaveData(kNow);
  auto text = ToJson(virgin);
  EXPECT_EQ(text,
            R"({"SoftCurrency":8000,"HardCurrency":0,"SoftCurrencySpent":0,"HardCurrencySpent":0,"CurrentLevel":1,)"
            R"("CurrentXpAmount":0,"CurrentXpOnThisLevel":0,"XpToNextLevel":82,"SelectedBike":0,"MaxBikes":3,)"
            R"("OwnedBikes":[{"BikeId":"bike","LocalBikeId":0,"SerializedData":"","CurrentBikeLevel":1,)"
            R"("CurrentBikeXp":0,"BikeTotalXp":0,"BikeXpToNextLevel":80,"TotalDistanceDriven":0.0,)"
            R"("EquippedPoses":[-1,-1,-1]}],"OwnedStickers":[],"LastCompletedMission":0,)"
            R"("LastChapter":"Vida no Morro","SavedMissions":[{"Chapter":"Vida no Morro","LastCompletedInChapter":0}],)"
            R"("SavedDailies":null,"OwnedEquipment":[],"Riders":[{"RiderId":"ch02m","Helmet":0}],"OwnedParts":[],)"
            R"("OwnedCharacters":["ch02m","ch01f"],"DateTime":"12/25/2026 19:27:01","IsVirginSave":1,)"
            R"("LastEnteredHouseIndex":0,"OwnedHouses":[0],"OwnedCustomSwatches":[],"OwnedPaints":null})");

  // Read an hour later, so that replacing the stored date with the current moment would show up as
  // a difference.
  auto read = ReadStoredLocalData(text, kNow + 1h);
  ASSERT_TRUE(read);
  LocalData expected = virgin;
  // Null lists become empty ones on reading. These two are the lists the starter record leaves
  // absent, and the rest must come back as written.
  expected.SavedDailies = std::vector<std::string>{};
  expected.OwnedPaints = std::vector<int32_t>{};
  EXPECT_EQ(*read.Value, expected);  // the equipment list stays empty: it was present
}

// DateTime stays free text in the record, and the reader keeps even "ontem" as it is. SavedAt does
// the parsing and gives no value where that fails, including for a date without a time.
TEST(LocalDataJson, SavedAtTreatsEmptyAndUnreadableAsMissing) {
  LocalData d;
  EXPECT_FALSE(d.SavedAt());
  for (const char* text : {"", "ontem", "12/25/2026"}) {
    d.DateTime = text;
    EXPECT_FALSE(d.SavedAt()) << text;
  }
  d.DateTime = kNowText;
  EXPECT_EQ(d.SavedAt(), kNow);
}

// PoseInSlot answers -1, the value of an unfilled slot, for a slot past the end, a negative slot
// or an absent list, so callers need no bounds check of their own.
TEST(LocalDataJson, PosesReadSafely) {
  SavedBike b;
  EXPECT_EQ(b.PoseInSlot(0), -1);
  // With one pose stored, slot 0 gives 4 and slot 2 lies past the end.
  b.EquippedPoses = std::vector<int32_t>{4};
  EXPECT_EQ(b.PoseInSlot(0), 4);
  EXPECT_EQ(b.PoseInSlot(2), -1);
  EXPECT_EQ(b.PoseInSlot(-1), -1);
  b.EquippedPoses.reset();
  EXPECT_EQ(b.PoseInSlot(1), -1);
}

TEST(LocalDataJson, HistoryRoundTripsAndSkipsHoles) {
  LocalDataSets sets;
  // Each history entry is a whole record already turned into text, so its quotes are escaped a
  // second time inside the outer JSON.
  sets.Data = {ToJson(FullRecord()), ToJson(LocalData{})};
  auto text = ToJson(sets);
  auto back = ParseLocalDataSets(text);
  ASSERT_TRUE(back) << back.Error;
  EXPECT_EQ(*back.Value, sets);

  auto holes = ParseLocalDataSets(R"({"Data":[null,"{}",null],"Other":1})");
  ASSERT_TRUE(holes);
  // Null entries are dropped, so one hole does not cost the rest of the history. A number in the
  // list, tested below, still fails the read.
  EXPECT_EQ(holes.Value->Data, std::vector<std::string>{"{}"});
  auto none = ParseLocalDataSets(R"({"Data":null})");
  ASSERT_TRUE(none);
  // Unlike the lists of a record, a null Data is read as an empty list, and an empty list is
  // written as [].
  EXPECT_TRUE(none.Value->Data.empty());
  EXPECT_EQ(ToJson(LocalDataSets{}), R"({"Data":[]})");
  EXPECT_FALSE(ParseLocalDataSets(R"({"Data":[1]})"));
  EXPECT_FALSE(ParseLocalDataSets("[]"));
}

TEST(LocalDataJson, BikeOnItsOwn) {
  // A bike parsed alone gets the field defaults and nothing more, so its id stays absent and is
  // written back as null.
  auto b = ParseSavedBike("{}");
  ASSERT_TRUE(b);
  EXPECT_EQ(b.Value->CurrentBikeLevel, 1);
  EXPECT_EQ(b.Value->BikeXpToNextLevel, 80);
  EXPECT_EQ(b.Value->EquippedPoses, (std::vector<int32_t>{-1, -1, -1}));
  EXPECT_EQ(ToJson(*b.Value),
            R"({"BikeId":null,"LocalBikeId":0,"SerializedData":null,"CurrentBikeLevel":1,"CurrentBikeXp":0,)"
            R"("BikeTotalXp":0,"BikeXpToNextLevel":80,"TotalDistanceDriven":0.0,"EquippedPoses":[-1,-1,-1]})");
}

// The engine fixture is needed here for the captured log; the tests above run without it.
class HouseIndexTest : public testing_support::EngineTest {};

TEST_F(HouseIndexTest, OutOfRangeFallsBackToFirstHouseWithAnError) {
  struct Case {
    int index, houses, expected;
    bool error;
  };
  // Valid indexes run from 0 to houses - 1, so 3 of 3 is already out of range. With no houses no
  // index is valid, and 0 is still returned, with an error logged.
  for (auto c : std::vector<Case>{{0, 3, 0, false}, {2, 3, 2, false}, {3, 3, 0, true}, {-1, 3, 0, true},
                                  {2147483647, 3, 0, true}, {0, 0, 0, true}}) {
    // Cleared for each case so the count below covers this call alone.
    ClearLog();
    LocalData d;
    d.LastEnteredHouseIndex = c.index;
    EXPECT_EQ(d.HouseIndexOrFirst(c.houses), c.expected) << c.index;
    EXPECT_EQ(CountLogged(engine::LogType::Error), c.error ? 1 : 0) << c.index;
  }
  // The log now holds just the last case, index 0 of 0 houses, which is why both numbers in the
  // message are 0.
  EXPECT_TRUE(LogContains("[LocalData] LastEnteredHouseIndex 0 is not one of the 0 houses, using house 0"));
}

TEST(AccountDataDocument, FieldsFromTheRecord) {
  auto record = FullRecord();
  // The account's spent fields are signed 32-bit and keep the low 32 bits: 2^32 + 7 becomes 7, and
  // 0xffffffff becomes -1. The full values remain in the data text, which holds the whole record.
  record.SoftCurrencySpent = (1ull << 32) + 7;
  record.HardCurrencySpent = 0xffffffffull;
  auto a = Game::Systems::Boot::AccountData::From("Rafa", "rafa@example.com", record);
  EXPECT_EQ(a.currentLevel, "17");
  EXPECT_EQ(a.softCurrency, "-12");
  EXPECT_EQ(a.hardCurrency, "2147483647");
  EXPECT_EQ(a.softCurrencySpent, 7);
  EXPECT_EQ(a.hardCurrencySpent, -1);
  EXPECT_EQ(a.data, ToJson(record));

  auto doc = a.ToDocument();
  // The document's key order is fixed as well, and ordered_json shows it as built.
  std::vector<std::string> keys;
  for (auto& [k, v] : doc.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"accountName", "accountEmail", "data", "currentLevel", "softCurrency",
                                            "hardCurrency", "softCurrencySpent", "hardCurrencySpent"}));
  EXPECT_EQ(Game::Systems::Boot::AccountData::FromDocument(doc), a);

  std::string error;
  // Reading a document is stricter than filling one from a record: 4294967296 is 2^32 and is
  // refused here, not cut down to 32 bits. Numbers given as text or in floating-point form are
  // refused too.
  for (const char* bad : {R"([])", R"({"data":5})", R"({"softCurrencySpent":"7"})", R"({"hardCurrencySpent":1e10})",
                          R"({"hardCurrencySpent":4294967296})"}) {
    EXPECT_FALSE(Game::Systems::Boot::AccountData::FromDocument(nlohmann::ordered_json::parse(bad), &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  // The error argument may be left out. Missing fields keep their defaults, so a document holding
  // nothing but data is accepted.
  auto partial = Game::Systems::Boot::AccountData::FromDocument(nlohmann::ordered_json::parse(R"({"data":"{}"})"));
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->data, "{}");
  EXPECT_EQ(partial->accountName, "");
}
