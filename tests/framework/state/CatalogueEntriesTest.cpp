// How the catalogues read their lists: a bad entry is logged and the rest still reads.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "framework/state/AssetJson.h"
#include "framework/state/PaintMaterialCatalogue.h"
#include "framework/state/PlayerHouseCatalogue.h"
#include "tests/support/EngineTest.h"

namespace {

using Code::Housing::PlayerHouseCatalogue;
using Game::Scriptables::Paint::PaintMaterialCatalogue;
using nlohmann::json;

class CatalogueEntriesTest : public testing_support::EngineTest {};

// The two lists treat a bad entry differently. Four houses in give four out, with an unreadable
// one left at its defaults. Three paints in give two out, so the paint at place 2 of the text ends
// up at place 1.
TEST_F(CatalogueEntriesTest, ABadHouseKeepsItsPlaceAndABadPaintIsLeftOut) {
  auto houses = json::parse(R"({"Houses": [{"Name": "a"}, {"MaxBikeAddCount": "two"}, {"Name": "c",
                                "SpawnPosition": [1, 2, 3]}, {"SpawnPosition": [1]}]})")
                    .get<PlayerHouseCatalogue>();
  ASSERT_EQ(houses.Houses.size(), 4u);  // a house is picked by index: the others keep theirs
  EXPECT_EQ(houses.Houses[1].Name, "");
  EXPECT_EQ(houses.Houses[2].Name, "c");
  EXPECT_EQ(houses.Houses[2].SpawnPosition.y, 2.f);
  EXPECT_TRUE(LogContains("[House Catalogue] House 1 could not be read: "));
  // The number is the place in the list counted from zero, so this is the fourth house, whose
  // position has one number where three are needed.
  EXPECT_TRUE(LogContains("[House Catalogue] House 3 could not be read: SpawnPosition must be [x, y, z]"));

  auto paints = json::parse(R"({"PaintMaterials": [{"MaterialIndex": 4}, {"MaterialIndex": "x"},
                               {"MaterialIndex": null, "Shader": "Metal"}]})")
                    .get<PaintMaterialCatalogue>();
  ASSERT_EQ(paints.PaintMaterials.size(), 2u);
  EXPECT_EQ(paints.PaintMaterials[1].MaterialIndex, 0);  // null reads as missing
  EXPECT_EQ(paints.PaintMaterials[1].Shader, "Metal");
  EXPECT_TRUE(LogContains("[Paint Catalogue] Entry 1 skipped: "));
}

// A bad entry is logged and reading goes on, but without a list there is nothing to go on with, so
// the exception reaches the caller.
TEST_F(CatalogueEntriesTest, AListThatIsMissingOrNotAListFailsTheWholeAsset) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {Case{R"({"Houses": {}})", "Houses must be a list"},
                        Case{R"({"PaintMaterials": 3})", "PaintMaterials must be a list"}}) {
    SCOPED_TRACE(c.text);
    json j = json::parse(c.text);
    try {
      // The key in the text decides which catalogue is read, so one loop serves both.
      if (j.contains("Houses"))
        (void)j.get<PlayerHouseCatalogue>();
      else
        (void)j.get<PaintMaterialCatalogue>();
      ADD_FAILURE() << "read without a list";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  // A missing list throws a different type from a list of the wrong kind: the JSON library's
  // out_of_range and not std::invalid_argument. A caller that handles both has to catch a common
  // base such as std::exception.
  EXPECT_THROW((void)json::parse("{}").get<PlayerHouseCatalogue>(), json::out_of_range);
}

TEST_F(CatalogueEntriesTest, ReadTakesANullMemberAsAValueAndReadUnlessNullAsMissing) {
  json j = json::parse(R"({"n": null, "s": "x"})");
  std::string strict = "kept", lenient = "kept";
  // A null leaves the target as it was, while Read below tries to convert it and throws.
  AssetJson::ReadUnlessNull(j, "n", lenient);
  EXPECT_EQ(lenient, "kept");
  // A wrong value names its key.
  try {
    AssetJson::Read(j, "n", strict);
    ADD_FAILURE() << "a null read as a string";
  } catch (const AssetJson::KeyError& e) {
    EXPECT_EQ(std::string(e.what()), "n: [json.exception.type_error.302] type must be string, but is null");
  }
  // A key that is absent is no error for Read either. This call only has to return without
  // throwing; the "x" checked at the end comes from the next one.
  AssetJson::Read(j, "missing", strict);
  AssetJson::Read(j, "s", strict);
  EXPECT_EQ(strict, "x");
}

// The check sees an entry after it has been converted to the wanted type, and rejects it by
// throwing. Of 1, 2, "x" and 5, the 2 fails the check, "x" already fails the conversion, and 1 and
// 5 are kept.
TEST_F(CatalogueEntriesTest, ACheckThatThrowsRejectsTheEntry) {
  auto odd = [](const int& v) {
    if (v % 2 == 0) throw std::invalid_argument("it is even");
  };
  // The label, the place in the list, the verb and the reason are joined into one log line, as in
  // "[Test] Entry 1 dropped: it is even".
  auto kept = AssetJson::ReadEntries<int>(json::parse("[1, 2, \"x\", 5]"), "[Test] Entry", "dropped",
                                          AssetJson::BadEntry::Skip, odd);
  EXPECT_EQ(kept, (std::vector<int>{1, 5}));
  EXPECT_TRUE(LogContains("[Test] Entry 1 dropped: it is even"));
  EXPECT_TRUE(LogContains("[Test] Entry 2 dropped: "));
}

}  // namespace
