// The customization record's text: what is written, byte for byte, and how tolerant
// reading is.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bike/customization/CustomizationRecord.h"

namespace {

using namespace Code::Customization;

// Bike "3x6t": a mirror, two exhausts (the second installed and bought), a store
// accessory; two paint zones; a sticker on parent 1 and one at the origin of parent 0.
const char* kRecord =
    R"({"NameCode":"3x6t","CustomizableParts":[{"PartType":0,"PartId":0,"State":true,"Bought":true},)"
    R"({"PartType":1,"PartId":0,"State":false,"Bought":false},{"PartType":1,"PartId":1,"State":true,"Bought":true},)"
    R"({"PartType":3,"PartId":0,"State":false,"Bought":false}],"PaintableParts":[{"ShaderIndex":2,"Color":)"
    R"({"r":0.9,"g":0.1,"b":0.25}},{"ShaderIndex":0,"Color":{"r":1.0,"g":1.0,"b":1.0}}],"PlacedStickers":[)"
    R"({"StickerID":3,"Position":{"x":0.1,"y":0.25,"z":-0.4,"normalized":{"x":0.20739034,"y":0.51847583,)"
    R"("z":-0.82956135,"magnitude":1.0,"sqrMagnitude":1.0},"magnitude":0.48218256,"sqrMagnitude":0.23250002},)"
    R"("Rotation":{"x":0.0,"y":90.0,"z":0.0,"normalized":{"x":0.0,"y":1.0,"z":0.0,"magnitude":1.0,)"
    R"("sqrMagnitude":1.0},"magnitude":90.0,"sqrMagnitude":8100.0},"Size":0.0,"ParentIndex":1},)"
    R"({"StickerID":0,"Position":{"x":0.0,"y":0.0,"z":0.0,"magnitude":0.0,"sqrMagnitude":0.0},)"
    R"("Rotation":{"x":0.0,"y":0.0,"z":0.0,"magnitude":0.0,"sqrMagnitude":0.0},"Size":0.0,"ParentIndex":0}]})";

// The same record as kRecord, built in memory; the two must be changed together. The braces follow
// the members' order: type, id, state and bought for a part; id, position, rotation, size and
// parent for a sticker.
SerializedBike RecordOfFixture() {
  SerializedBike b;
  b.NameCode = "3x6t";
  b.CustomizableParts = {{BikePart::Mirror, 0, true, true},
                         {BikePart::Exhaust, 0, false, false},
                         {BikePart::Exhaust, 1, true, true},
                         {BikePart::Accessories, 0, false, false}};
  b.PaintableParts = {{2, {0.9f, 0.1f, 0.25f}}, {0, {1, 1, 1}}};
  b.PlacedStickers = {{3, {0.1f, 0.25f, -0.4f}, {0, 90, 0}, 0, 1}, {0, {0, 0, 0}, {0, 0, 0}, 0, 0}};
  return b;
}

// Pins member order, spacing and number format. Whole floats keep their ".0", and derived values
// carry float rounding: the squares 0.01 + 0.0625 + 0.16 are written as 0.23250002, not 0.2325.
TEST(CustomizationRecord, WritesTheFixtureByteForByte) { EXPECT_EQ(ToJson(RecordOfFixture()), kRecord); }

// Checks the reader against the fixture and then the writer against the text, so a failure shows
// which side broke. It also needs floats to survive the trip: "0.9" must read as a value that is
// written as 0.9 again.
TEST(CustomizationRecord, ReadingAndWritingAgainGivesTheSameText) {
  SerializedBike read = ParseSerializedBike(kRecord);
  EXPECT_EQ(read, RecordOfFixture());
  EXPECT_EQ(ToJson(read), kRecord);
}

// Empty lists are written as [] and an empty name as "", so every member is present even in a
// blank record.
TEST(CustomizationRecord, EmptyRecordHasEmptyLists) {
  EXPECT_EQ(ToJson(SerializedBike{}), R"({"NameCode":"","CustomizableParts":[],"PaintableParts":[],"PlacedStickers":[]})");
}

TEST(CustomizationRecord, NormalizedIsLeftOutWhereItRepeatsAVectorBeingWritten) {
  SerializedBike b;
  // One vector of each sort: the length 2 position has a unit vector that differs from it, while
  // the rotation already has length 1.
  b.PlacedStickers = {{0, {0, 0, 2}, {0, 0, 1}, 0, 0}};
  std::string text = ToJson(b);
  // (0, 0, 2) writes its unit vector once; (0, 0, 1) is its own unit vector.
  EXPECT_NE(text.find(R"("Position":{"x":0.0,"y":0.0,"z":2.0,"normalized":{"x":0.0,"y":0.0,"z":1.0,"magnitude":1.0,)"
                      R"("sqrMagnitude":1.0},"magnitude":2.0,"sqrMagnitude":4.0})"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(R"("Rotation":{"x":0.0,"y":0.0,"z":1.0,"magnitude":1.0,"sqrMagnitude":1.0})"), std::string::npos)
      << text;
}

// What a text reads as: the record, or nullopt when it is unreadable.
struct ReadCase {
  // Becomes the end of the test's name, so it must be unique among the cases and hold only
  // letters, digits or underscores.
  const char* name;
  std::string text;
  std::optional<SerializedBike> expected;
};

// The defaults let a case spell out only the lists it is about; the rest are expected empty.
SerializedBike Bike(std::string code, std::vector<SerializedCustomizablePart> parts = {},
                    std::vector<SerializablePaintablePart> paints = {}, std::vector<PlacedSticker> stickers = {}) {
  return {std::move(code), std::move(parts), std::move(paints), std::move(stickers)};
}

class CustomizationRecordRead : public ::testing::TestWithParam<ReadCase> {};

// Checks both outcomes. Only CustomizationRecordError counts as a refusal, so another exception
// type, such as one leaking from a JSON parser, fails the case.
TEST_P(CustomizationRecordRead, Reads) {
  const ReadCase& c = GetParam();
  if (c.expected) {
    SerializedBike read;
    // ASSERT ends the case on a throw, since comparing a record that was never read would only add
    // a misleading second failure.
    ASSERT_NO_THROW(read = ParseSerializedBike(c.text)) << c.text;
    EXPECT_EQ(read, *c.expected);
  } else {
    EXPECT_THROW(ParseSerializedBike(c.text), CustomizationRecordError) << c.text;
  }
}

// Expected by both vector cases: with and without derived values the same sticker must come out,
// so a "normalized" of (9, 9, 9) or a "magnitude" of "big" is ignored rather than checked.
const PlacedSticker kSticker{4, {1, 2, 3}, {10, 20, 30}, 0, 2};

// Missing or unknown members are tolerated, and so are null lists, names and entries: [null,
// {"ShaderIndex":3}] gives one paint zone. A null in place of the whole record is refused, as is a
// wrong type. Numbers must fit their field: 4294967296 is 2^32, which would turn into part 0 if
// cut to 32 bits, and 1e60 fits a double but not a float, whose largest value is about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomizationRecordRead,
    ::testing::Values(
        ReadCase{"EmptyText", "", std::nullopt}, ReadCase{"NotJson", "{\"NameCode\":", std::nullopt},
        ReadCase{"LiteralNull", "null", std::nullopt}, ReadCase{"TopLevelArray", "[]", std::nullopt},
        ReadCase{"EmptyObject", "{}", Bike("")},
        ReadCase{"UnknownMembersEverywhere",
                 R"({"Version":3,"NameCode":"kp","CustomizableParts":[{"PartType":1,"PartId":2,"State":true,"Colour":"red"}],)"
                 R"("PaintableParts":[{"ShaderIndex":1,"Color":{"r":0.5,"a":0.2},"Gloss":1}],"Extra":[1,2]})",
                 Bike("kp", {{BikePart::Exhaust, 2, true, false}}, {{1, {0.5f, 0, 0}}})},
        ReadCase{"MissingMembersKeepDefaults", R"({"CustomizableParts":[{}],"PlacedStickers":[{"StickerID":1}]})",
                 Bike("", {{BikePart::Mirror, 0, false, false}}, {}, {{1, {}, {}, 0, 0}})},
        ReadCase{"VectorWithoutDerivedValues",
                 R"({"PlacedStickers":[{"StickerID":4,"Position":{"x":1,"y":2,"z":3},"Rotation":{"x":10,"y":20,"z":30},"ParentIndex":2}]})",
                 Bike("", {}, {}, {kSticker})},
        ReadCase{"VectorWithDerivedValues",
                 R"({"PlacedStickers":[{"StickerID":4,"Position":{"x":1,"y":2,"z":3,"normalized":{"x":9,"y":9,"z":9},)"
                 R"("magnitude":"big","sqrMagnitude":null},"Rotation":{"x":10,"y":20,"z":30,"normalized":null},"Size":0,"ParentIndex":2}]})",
                 Bike("", {}, {}, {kSticker})},
        ReadCase{"NullListsAndNullEntries",
                 R"({"NameCode":null,"CustomizableParts":null,"PaintableParts":[null,{"ShaderIndex":3}],"PlacedStickers":null})",
                 Bike("", {}, {{3, {}}})},
        ReadCase{"PartIdAsText", R"({"CustomizableParts":[{"PartType":1,"PartId":"1"}]})", std::nullopt},
        ReadCase{"StateAsNumber", R"({"CustomizableParts":[{"State":1}]})", std::nullopt},
        ReadCase{"ListAsObject", R"({"PaintableParts":{"ShaderIndex":0}})", std::nullopt},
        ReadCase{"EntryAsNumber", R"({"PlacedStickers":[5]})", std::nullopt},
        ReadCase{"NameCodeAsNumber", R"({"NameCode":7})", std::nullopt},
        ReadCase{"ColourAsText", R"({"PaintableParts":[{"Color":"red"}]})", std::nullopt},
        ReadCase{"FractionalPartId", R"({"CustomizableParts":[{"PartId":1.5}]})", std::nullopt},
        ReadCase{"PartIdBeyond32Bits", R"({"CustomizableParts":[{"PartId":4294967296}]})", std::nullopt},
        ReadCase{"VectorAsArray", R"({"PlacedStickers":[{"Position":[1,2,3]}]})", std::nullopt},
        ReadCase{"CoordinateOverflowsFloat", R"({"PlacedStickers":[{"Position":{"x":1e60}}]})", std::nullopt}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The message has to lead to the faulty entry in a long record. The first part, {}, reads with its
// defaults, so the error must carry index 1, counted from 0, and not just the list's name.
TEST(CustomizationRecord, ErrorNamesTheMember) {
  try {
    ParseSerializedBike(R"({"CustomizableParts":[{},{"PartId":"x"}]})");
    // Reached only if nothing was thrown; without it a reader that accepts the text would pass
    // unnoticed.
    FAIL() << "read a text part id";
  } catch (const CustomizationRecordError& e) {
    EXPECT_NE(std::string(e.what()).find("CustomizableParts[1].PartId"), std::string::npos) << e.what();
  }
}

}  // namespace
