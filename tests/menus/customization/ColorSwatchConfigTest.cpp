// The store's paint swatches: the authored asset, the list's JSON text and the
// authoring operations.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Resources.h"
#include "menus/customization/ColorSwatchConfig.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Code::Customization;

// Uses the engine fixture for its log capture, which the unreadable-list checks read. One test
// reads the authored asset, the other feeds JSON to a config built in place.
class ColorSwatchConfigTest : public testing_support::EngineTest {};

TEST_F(ColorSwatchConfigTest, AuthoredSwatchesReadAndTheirTextRoundTrips) {
  auto config = engine::Resources::Load<ColorSwatchConfig>(ColorSwatchConfig::kResourcePath);
  ASSERT_TRUE(config);
  ASSERT_GE(config->StoreSwatches.size(), 4u);
  bool locked = false, multiUse = false;
  for (size_t i = 0; i < config->StoreSwatches.size(); ++i) {
    const auto& s = config->StoreSwatches[i];
    // FixSwatchIds numbers swatches by position, and the authored list must already be in that
    // state.
    EXPECT_EQ(s.Id, static_cast<int>(i)) << "ids are positions";
    locked = locked || !s.IsUnlocked;
    multiUse = multiUse || s.Type == PaintType::MultiUse;
  }
  EXPECT_TRUE(locked);
  EXPECT_TRUE(multiUse);

  std::string text = ColorSwatchSerializer::Serialize(config->StoreSwatches);
  // Comparing text with text after a full read and write catches a field that either direction
  // drops or alters.
  EXPECT_EQ(ColorSwatchSerializer::Serialize(ColorSwatchSerializer::Deserialize(text)), text);
}

TEST_F(ColorSwatchConfigTest, ReserializeReadsTheTextAndKeepsTheListWhenItIsUnreadable) {
  ColorSwatchConfig config;
  config.Serialized =
      R"([{"Id":5,"Type":1,"Color":{"r":1,"g":0.5,"b":0},"IsUnlocked":false,"Price":{"CurrencyType":1,"Value":20},"ShaderIndex":2},{"Id":9}])";
  config.Reserialize();
  // The second entry carries nothing but an Id and is still accepted, so absent fields do not make
  // the list unreadable.
  ASSERT_EQ(config.StoreSwatches.size(), 2u);
  EXPECT_EQ(config.StoreSwatches[0].Type, PaintType::MultiUse);
  EXPECT_EQ(config.StoreSwatches[0].Color, (PaintColor{1, 0.5f, 0}));
  EXPECT_EQ(config.StoreSwatches[0].Price, (CurrencyValue{Currency::Hard, 20}));
  EXPECT_EQ(config.StoreSwatches[0].ShaderIndex, 2);
  // The Ids read as 5 and 9 become the positions 0 and 1.
  config.FixSwatchIds();
  EXPECT_EQ(config.StoreSwatches[0].Id, 0);
  EXPECT_EQ(config.StoreSwatches[1].Id, 1);

  // Among these are an object in place of the array, a Type of 2 and an element that is a number.
  for (const char* bad : {"", "{}", R"([{"Type":2}])", R"([3])"}) {
    config.Serialized = bad;
    // Without clearing, the message logged for the previous text would satisfy the check for this
    // one.
    ClearLog();
    config.Reserialize();
    EXPECT_EQ(config.StoreSwatches.size(), 2u) << bad;
    EXPECT_TRUE(LogContains("[Color Swatches] Serialized list unreadable")) << bad;
  }
}

}  // namespace
