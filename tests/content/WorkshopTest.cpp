// The workshop as a player meets it (headless): parts bought and installed by the
// category panels, paints by the swatches, the camera's turntable, stickers bought,
// placed and removed by taps on the bike, rider poses put into the bike's slots, and
// bad records and prices met safely.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/console/ConsoleLog.h"
#include "engine/platform/SettingsStore.h"
#include "bike/customization/CustomizablePart.h"
#include "bike/customization/ModelLoader.h"
#include "menus/customization/CustomizationCameraController.h"
#include "menus/poses/UIPosesPanel.h"
#include "menus/stickers/StickerPlacerController.h"
#include "menus/stickers/UIStickerPicker.h"
#include "tests/content/WorkshopTestSupport.h"

namespace {

using namespace Code::Customization;
using testing_support::ReadText;
using testing_support::Shown;
using taConsole::ConsoleLog;

// Widget paths. Those ending in Content or Cells are lists whose children the tests tap by
// position, so the numbers passed to TapEntry are places in the list, which can differ from
// catalogue ids.
constexpr const char* kHome = "Workshop Canvas/Home";
constexpr const char* kParts = "Workshop Canvas/Parts/Content";
constexpr const char* kZones = "Workshop Canvas/Paint Zones/Content";
constexpr const char* kSwatches = "Workshop Canvas/Swatches/Content";
constexpr const char* kCells = "Workshop Canvas/Stickers/Cells";
constexpr const char* kPoses = "Workshop Canvas/Poses/Content";

// Searches the whole raw log for a substring: it tells that the line was written, not by which
// step or how often.
bool InConsole(const std::string& line) { return ConsoleLog::GetRawLog().find(line) != std::string::npos; }

// Returns the first entry with this type and id, or null when there is none. The pointer leads
// into the record's own vector, so keep the record in a variable for as long as the result is
// used.
const SerializedCustomizablePart* PartIn(const SerializedBike& record, BikePart type, int id) {
  for (const auto& p : record.CustomizableParts)
    if (p.PartType == type && p.PartId == id) return &p;
  return nullptr;
}

class WorkshopTest : public workshop_test::WorkshopTest {
 protected:
  std::string Home(const std::string& button) const { return std::string(kHome) + "/" + button; }
  void OpenCategory(const char* button) {
    // A failed ASSERT returns from this helper alone and the calling test runs on, so the first
    // failure in the output is the one to read.
    ASSERT_TRUE(Tap(Home(button)));
    Frames(1);
  }
  Code::Stickers::StickerPlacerController* Placer() const {
    return engine::FindObjectOfType<Code::Stickers::StickerPlacerController>();
  }
  Code::Stickers::UIStickerPicker* Picker() const {
    return engine::FindObjectOfType<Code::Stickers::UIStickerPicker>(true);
  }
  // The world centre of the sticker parent with that index.
  engine::Vec3 PanelCentre(int index) const {
    // Needs a loaded model that has a sticker parent with this index, as neither pointer is
    // checked.
    return Model()->FindStickerParent(index)->GetTransform().Position();
  }
};

// ---- parts

TEST_F(WorkshopTest, APartIsBoughtOnceInstalledAndTheRemoveEntryTakesTheCategoryOff) {
  Open();
  ASSERT_TRUE(Model());
  EXPECT_EQ(ReadText("Workshop Canvas/Top Bar/Money"), "8000");
  OpenCategory("Exhausts");
  EXPECT_EQ(ReadText("Workshop Canvas/Top Bar/Title"), "Exhausts");
  EXPECT_EQ(Children(kParts), 4) << "three exhausts and the remove entry";
  EXPECT_FALSE(Shown("Workshop Canvas/Actions/Buy"));

  // The three exhausts sit at positions 0 to 2 in id order, so position 1 is the part saved with
  // PartId 1.
  ASSERT_TRUE(TapEntry(kParts, 1));  // the sport exhaust, 800
  EXPECT_TRUE(Shown("Workshop Canvas/Actions/Buy"));
  EXPECT_FALSE(Shown("Workshop Canvas/Actions/Select"));
  ASSERT_TRUE(Tap("Workshop Canvas/Actions/Buy"));
  // 8000 - 800 = 7200; the spent counter grows by the same 800.
  EXPECT_EQ(Data().SoftCurrency, 7200);
  EXPECT_EQ(Data().SoftCurrencySpent, 800u);
  EXPECT_EQ(ReadText("Workshop Canvas/Top Bar/Money"), "7200");
  EXPECT_TRUE(Shown(kHome)) << "a buy returns to the home panel";
  // Buying also installs: the saved record must show part 1 both bought and on, and the stock
  // exhaust, part 0, switched off.
  auto record = Record();
  ASSERT_TRUE(PartIn(record, BikePart::Exhaust, 1));
  EXPECT_TRUE(PartIn(record, BikePart::Exhaust, 1)->State);
  EXPECT_TRUE(PartIn(record, BikePart::Exhaust, 1)->Bought);
  EXPECT_FALSE(PartIn(record, BikePart::Exhaust, 0)->State);

  // Bought now: picking it again offers Select, and installing costs nothing.
  OpenCategory("Exhausts");
  ASSERT_TRUE(TapEntry(kParts, 1));
  EXPECT_TRUE(Shown("Workshop Canvas/Actions/Select"));
  ASSERT_TRUE(Tap("Workshop Canvas/Actions/Select"));
  EXPECT_EQ(Data().SoftCurrency, 7200);

  // The remove entry: confirmed, every exhaust is off, with the install line logged.
  OpenCategory("Exhausts");
  // Position 3 follows the three exhausts and is the remove entry.
  ASSERT_TRUE(TapEntry(kParts, 3));
  EXPECT_TRUE(Shown("Workshop Canvas/Actions/Select"));
  ASSERT_TRUE(Tap("Workshop Canvas/Actions/Select"));
  // The remove entry stands for no part, so confirming it runs the install without a selected
  // part. That logs this line, yet the category is still emptied and saved.
  EXPECT_TRUE(InConsole("[Customization] Something went wrong, tried to install a part that wasn't selected!"));
  record = Record();
  for (int id : {0, 1, 2}) EXPECT_FALSE(PartIn(record, BikePart::Exhaust, id)->State) << id;
  EXPECT_EQ(Data().SoftCurrency, 7200);
}

TEST_F(WorkshopTest, UnaffordableUnboughtAndStoreOnlyPartsAreNeverHandedOut) {
  // 100 of each currency: too little for the 500 rear part, while the diamonds are there to show
  // that the store-only part takes none.
  Open([](Code::MainMenu::LocalData& d) {
    d.SoftCurrency = 100;
    d.HardCurrency = 100;
  });
  OpenCategory("Rear");
  ASSERT_TRUE(TapEntry(kParts, 1));  // 500: too dear
  EXPECT_TRUE(Shown("Workshop Canvas/Actions/No Cash"));
  EXPECT_FALSE(Shown("Workshop Canvas/Actions/Buy"));
  // Installing the previewed, unbought part by hand is refused and saves nothing.
  Controller()->InstallSelectedPart();
  // A missing record and an empty one both count as nothing saved.
  EXPECT_FALSE(Bike().SerializedData.has_value() && !Bike().SerializedData->empty());
  // Calls the controller directly, past the hidden Buy button, so the price has to be checked
  // there as well as in the panel.
  Controller()->BuySelectedPart();  // the price is refused too
  EXPECT_EQ(Data().SoftCurrency, 100);
  EXPECT_FALSE(Controller()->SelectedPart()->Bought);

  // Without a selection, buying and installing log their lines.
  Controller()->SelectPart(BikePart::Accessories, -1);
  // Id -1 matches no part, so the selection is empty when the buy is asked for.
  Controller()->BuySelectedPart();
  EXPECT_TRUE(InConsole("[Customization] Something went wrong, tried to buy a part that wasn't selected!"));
  Controller()->BuySelectedPaint();
  Controller()->InstallSelectedPaint();
  EXPECT_TRUE(InConsole("[Customization] Something went wrong, tried to buy a paint color that wasn't selected!"));

  // The engine guard is sold only in the store: the buy button heads there and takes nothing.
  ASSERT_TRUE(Tap("Workshop Canvas/Parts/Back"));
  OpenCategory("Accessories");
  ASSERT_TRUE(TapEntry(kParts, 1));
  // Buy is shown here although the part can't be bought in the workshop: the button leads to the
  // store. Currency, spent counter and record therefore have to stay as they were.
  ASSERT_TRUE(Shown("Workshop Canvas/Actions/Buy"));
  EXPECT_FALSE(Controller()->SelectedPart()->Bought);
  ASSERT_TRUE(Tap("Workshop Canvas/Actions/Buy"));
  EXPECT_EQ(Data().HardCurrency, 100);
  EXPECT_EQ(Data().HardCurrencySpent, 0u);
  EXPECT_EQ(Bike().SerializedData.value_or(""), "") << "nothing was saved";
  // The scene change needs frames to happen before the store can be looked up.
  Frames(2);
  EXPECT_NE(engine::SceneManager::GetSceneByName("Store"), nullptr) << "the store sells it";
}

// ---- paint

TEST_F(WorkshopTest, SingleUsePaintIsChargedEachTimeAndAnOwnedMultiUsePaintIsFree) {
  Open([](Code::MainMenu::LocalData& d) { d.SoftCurrency = 1000; });
  OpenCategory("Paint");
  EXPECT_EQ(Children(kZones), 3);
  EXPECT_EQ(ReadText(std::string(kZones) + "/Zone Button/Name"), "Tanque");
  // Position 0 is the tank, which is also PaintableParts[0] on the model and in the record.
  ASSERT_TRUE(TapEntry(kZones, 0));
  Frames(1);
  ASSERT_TRUE(Shown("Workshop Canvas/Swatches"));
  EXPECT_EQ(Children(kSwatches), 5) << "the unlocked swatches only";

  // Two rounds with the same colour show that a single-use paint isn't remembered as owned: 1000 -
  // 150 = 850 after the first, 1000 - 300 = 700 after the second.
  for (int round = 1; round <= 2; ++round) {
    ASSERT_TRUE(TapEntry(kSwatches, 4));  // yellow, single use, 150
    // The colour is already on the material before Buy is tapped, so a preview changes the model
    // but not the record.
    EXPECT_EQ(Model()->PaintableParts[0].Material->GetColor("_Color"), (engine::Color{1, 0.75f, 0.1f, 1}))
        << "previewed on the bike";
    ASSERT_TRUE(Shown("Workshop Canvas/Actions/Buy"));
    ASSERT_TRUE(Tap("Workshop Canvas/Actions/Buy"));
    EXPECT_EQ(Data().SoftCurrency, 1000 - 150 * round);
    EXPECT_EQ(Data().SoftCurrencySpent, 150u * static_cast<unsigned>(round));
    const auto record = Record();
    ASSERT_FALSE(record.PaintableParts.empty());
    EXPECT_NEAR(record.PaintableParts[0].Color.g, 0.75f, 1e-4);
    // Buying goes back to the home panel, so the swatches are opened again for the next round.
    // After the second round they stay open for the black paint below.
    OpenCategory("Paint");
    ASSERT_TRUE(TapEntry(kZones, 0));
    Frames(1);
  }

  // The black multi-use paint (400): bought once, then free even with an empty wallet.
  ASSERT_TRUE(TapEntry(kSwatches, 3));
  ASSERT_TRUE(Tap("Workshop Canvas/Actions/Buy"));
  // 700 left from the two yellow rounds, less 400, is 300.
  EXPECT_EQ(Data().SoftCurrency, 300);
  ASSERT_TRUE(Data().OwnedPaints.has_value());
  EXPECT_EQ(*Data().OwnedPaints, std::vector<int32_t>{3});
  // With nothing in the wallet, a second charge for the owned paint would be refused or leave a
  // negative sum, so the buy below passes only if it is free.
  Data().SoftCurrency = 0;
  OpenCategory("Paint");
  // Another zone this time: ownership belongs to the paint, not to the zone it was bought for, and
  // the result is read from PaintableParts[1].
  ASSERT_TRUE(TapEntry(kZones, 1));
  Frames(1);
  ASSERT_TRUE(TapEntry(kSwatches, 3));
  ASSERT_TRUE(Shown("Workshop Canvas/Actions/Buy"));
  ASSERT_TRUE(Tap("Workshop Canvas/Actions/Buy"));
  EXPECT_EQ(Data().SoftCurrency, 0);
  EXPECT_EQ(Record().PaintableParts[1].ShaderIndex, 1);
  // Using an owned paint again must not add its id to the list a second time.
  EXPECT_EQ(*Data().OwnedPaints, std::vector<int32_t>{3}) << "owned once";
}

TEST_F(WorkshopTest, LockedSwatchesShowOnlyWhenGrantedAndBackingOutDiscardsThePreview) {
  Open([](Code::MainMenu::LocalData& d) { d.OwnedCustomSwatches = std::vector<int32_t>{6}; });
  const engine::Color before = Model()->PaintableParts[0].Material->GetColor("_Color");
  OpenCategory("Paint");
  ASSERT_TRUE(TapEntry(kZones, 0));
  Frames(1);
  // The five unlocked swatches plus the granted one. Swatch id 6 therefore sits at position 5 in
  // the list.
  EXPECT_EQ(Children(kSwatches), 6);
  ASSERT_TRUE(TapEntry(kSwatches, 5));  // the granted silver: 30 diamonds, none owned
  EXPECT_TRUE(Shown("Workshop Canvas/Actions/No Cash"));
  ASSERT_TRUE(Tap("Workshop Canvas/Swatches/Back"));
  // Backing out has to put the material back to the colour taken before the panel was opened,
  // since the tap on the swatch had previewed another one.
  EXPECT_EQ(Model()->PaintableParts[0].Material->GetColor("_Color"), before);
  EXPECT_TRUE(Shown(kHome));

  // A locked swatch that was never granted is not sold, even when asked for directly.
  Data().HardCurrency = 100;
  auto config = engine::Resources::Load<ColorSwatchConfig>(ColorSwatchConfig::kResourcePath);
  ASSERT_TRUE(config);
  // Hands the controller swatch 7, which isn't in the granted list {6}. No button offers it, so
  // this checks the controller's own refusal.
  Controller()->SelectPaint(7, config->StoreSwatches[7]);
  Controller()->BuySelectedPaint();
  EXPECT_EQ(Data().HardCurrency, 100);
  // A list that was never created and an empty one both mean that nothing was bought.
  EXPECT_FALSE(Data().OwnedPaints && !Data().OwnedPaints->empty());
}

// ---- camera

TEST_F(WorkshopTest, DragsRightOfTheMenuSpinTheBikeWithDecayingMomentum) {
  Open();
  auto* camera = engine::FindObjectOfType<CustomizationCameraController>();
  ASSERT_TRUE(camera);
  auto& pivot = camera->_pivot->GetTransform();
  const float startYaw = pivot.EulerAngles().y;
  // The drag runs from x = 192 to 492 and so stays left of 0.45 * 1920 = 864, where the menu takes
  // touches.
  TouchScreen({0.1f * 1920, 500}, {{0.1f * 1920 + 150, 500}, {0.1f * 1920 + 300, 500}});
  EXPECT_FLOAT_EQ(pivot.EulerAngles().y, startYaw) << "the left 45 % is the menu's";
  EXPECT_FLOAT_EQ(camera->Momentum(), 0);

  // Starts at x = 1152, right of that border, so the same kind of drag now turns the pivot.
  TouchScreen({0.6f * 1920, 500}, {{0.6f * 1920 + 100, 500}});
  EXPECT_NE(pivot.EulerAngles().y, startYaw);
  // Read straight after the release, before another frame can shrink it. It must be above zero, or
  // the decay check below would pass on 0 = 0.
  const float m = camera->Momentum();
  ASSERT_GT(m, 0);
  Frames(1);
  EXPECT_NEAR(camera->Momentum(), m * 0.9f, 1e-3f) << "10 % less each frame";

  OpenCategory("Mirrors");
  EXPECT_EQ(camera->Selected(), BikePart::Mirror);
  // The momentum left over from the drag has to be dropped, otherwise the bike would go on turning
  // under the part's fixed camera.
  EXPECT_FLOAT_EQ(camera->Momentum(), 0) << "a part camera stops the turntable";
  EXPECT_EQ(camera->ShownCamera()->Name(), "Mirrors");
}

TEST_F(WorkshopTest, TheShowBikeButtonSlidesTheHomeColumnAwayAndBack) {
  Open();
  auto* home = testing_support::Widget<engine::RectTransform>(kHome);
  ASSERT_TRUE(home);
  EXPECT_FLOAT_EQ(home->AnchoredPosition().x, 150);
  ASSERT_TRUE(Tap("Workshop Canvas/Show Bike"));
  // The wait has to outlast the whole slide, because the exact end position is compared and not
  // just the direction of movement.
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(home->AnchoredPosition().x, -1400);
  ASSERT_TRUE(Tap("Workshop Canvas/Show Bike"));
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(home->AnchoredPosition().x, 150);
}

TEST_F(WorkshopTest, TheBackKeyStepsBackThroughThePanelsThenLeaves) {
  // Sticker 0 is owned from the start, so the picker offers Place without a purchase.
  Open([](Code::MainMenu::LocalData& d) { d.OwnedStickers = std::vector<int32_t>{0}; });
  auto& in = engine::InputSystem::Virtual();
  in.SetKeyboardPresent(true);
  // One full key stroke: a frame runs with the key down and another after its release, so that
  // each call counts as a new press and steps back by one panel.
  auto back = [&] {
    in.PressKey(engine::Key::Escape);
    Frames(1);
    in.ReleaseKey(engine::Key::Escape);
    Frames(1);
  };
  OpenCategory("Stickers");
  ASSERT_TRUE(TapSticker(0));
  ASSERT_TRUE(Tap("Workshop Canvas/Stickers/Place"));
  ASSERT_TRUE(Shown("Workshop Canvas/Sticker Placer"));
  back();
  EXPECT_TRUE(Shown("Workshop Canvas/Stickers")) << "the placer goes back to the picker";
  back();
  EXPECT_TRUE(Shown(kHome));
  // Reaching the home panel also has to end sticker mode, which opening the picker had switched
  // on.
  EXPECT_FALSE(Controller()->PlacingSticker());
  OpenCategory("Poses");
  back();
  EXPECT_TRUE(Shown(kHome));
  // The poses panel hides the bike behind its display model, so the back key must show the bike
  // again just as the Back button does.
  EXPECT_TRUE(Model()->GetSceneObject().ActiveSelf());
  back();
  Frames(5);
  EXPECT_FALSE(Shown("Workshop Canvas")) << "from home the back key leaves";
}

TEST_F(WorkshopTest, TheExhaustPanelOfAnInvertedExhaustModelUsesItsOwnCamera) {
  Open([](Code::MainMenu::LocalData& d) {
    // The added bike comes second in the list, and SelectedBike is a position in that list, so 1
    // picks it.
    Code::MainMenu::SavedBike kp;
    kp.BikeId = "kp125t";
    d.OwnedBikes->push_back(kp);
    d.SelectedBike = 1;
  });
  ASSERT_TRUE(Model());
  EXPECT_EQ(Model()->NameCode, "kp125t");
  OpenCategory("Exhausts");
  // The same Exhausts button leads to a different part type on this model, and the camera follows
  // that type.
  EXPECT_EQ(engine::FindObjectOfType<CustomizationCameraController>()->Selected(), BikePart::InvertedExhaust);
}

// ---- stickers

TEST_F(WorkshopTest, ThePickerListsOwnedStickersFirstWithPricesFreeAndXlMarks) {
  Open([](Code::MainMenu::LocalData& d) { d.OwnedStickers = std::vector<int32_t>{5, 9}; });
  OpenCategory("Stickers");
  ASSERT_TRUE(Picker());
  ASSERT_EQ(Picker()->CellCount(), 24);
  // Owning 5 and 9 gives the order 9, 5, 0, 1, 2 and so on: the owned group is reversed, the
  // others keep theirs.
  EXPECT_EQ(Picker()->Cell(0)->StickerIndex(), 9) << "owned ones first, in reverse load order";
  EXPECT_EQ(Picker()->Cell(1)->StickerIndex(), 5);
  EXPECT_EQ(Picker()->Cell(2)->StickerIndex(), 0);
  auto* owned = Picker()->Cell(0);
  EXPECT_TRUE(owned->_checkmark->ActiveSelf());
  EXPECT_FALSE(owned->_priceValue->GetSceneObject().ActiveSelf());
  // Two owned cells come first, so sticker 2 moves from position 2 to position 4.
  auto* free = Picker()->Cell(4);  // sticker 2: the number 7, price 0
  ASSERT_EQ(free->StickerIndex(), 2);
  EXPECT_EQ(free->_priceValue->GetText(), "grátis");
  EXPECT_FALSE(free->_checkmark->ActiveSelf());
  for (int p = 0; p < Picker()->CellCount(); ++p) {
    auto* cell = Picker()->Cell(p);
    // The mark must be on for sizes above 1 and off for the others, so both directions are checked
    // in every cell.
    EXPECT_EQ(cell->_xlIcon->ActiveSelf(), cell->Sticker().Size > 1) << cell->StickerIndex();
  }
  EXPECT_TRUE(Controller()->PlacingSticker()) << "the picker enters sticker mode";
}

TEST_F(WorkshopTest, StickersAreBoughtPlacedByATapAndRemovedByTheirOwnRecord) {
  Open([](Code::MainMenu::LocalData& d) { d.HardCurrency = 20; });
  OpenCategory("Stickers");
  // Sticker 5 (the skull: 15 diamonds, atlas cell 10, size 2).
  int skull = -1;
  // Finds the cell by sticker id, because its position depends on what the player owns. The -1
  // left when there is no match is caught by the assert below.
  for (int p = 0; p < Picker()->CellCount(); ++p)
    if (Picker()->Cell(p)->StickerIndex() == 5) skull = p;
  ASSERT_GE(skull, 0);
  ASSERT_TRUE(TapEntry(kCells, skull));
  auto* cursor = Placer()->CursorDecal();
  ASSERT_TRUE(cursor);
  // The expected bias fits cell 10 of a grid with eight columns and eight rows: column 2 and row
  // 1, so 2/8 = 0.25 and 1/8 = 0.125.
  EXPECT_FLOAT_EQ(cursor->UvBias.x, 0.25f);
  EXPECT_FLOAT_EQ(cursor->UvBias.y, 0.125f);
  EXPECT_FLOAT_EQ(cursor->Size.x, 0.24f);
  EXPECT_FLOAT_EQ(cursor->Size.z, 0.1f);
  ASSERT_TRUE(Shown("Workshop Canvas/Stickers/Buy"));
  ASSERT_TRUE(Tap("Workshop Canvas/Stickers/Buy"));
  // 20 - 15 = 5 diamonds; the spent counter holds the 15.
  EXPECT_EQ(Data().HardCurrency, 5);
  EXPECT_EQ(Data().HardCurrencySpent, 15u);
  EXPECT_EQ(*Data().OwnedStickers, std::vector<int32_t>{5});
  EXPECT_TRUE(Shown("Workshop Canvas/Stickers/Place"));

  ASSERT_TRUE(Tap("Workshop Canvas/Stickers/Place"));
  ASSERT_TRUE(Shown("Workshop Canvas/Sticker Placer"));
  // Screen points are worked out from the camera's present view, so it has to be at rest before
  // ScreenOf is used, or the touch would miss its target.
  Frames(20);  // the sticker camera settles
  const engine::Vec3 cursorStart = Placer()->_stickerPlacerCursor->GetTransform().Position();
  // A drag and release turns the camera and leaves the cursor where it was.
  const engine::Vec2 tank = ScreenOf(PanelCentre(0));
  // Starts on the tank itself, so the movement of 80 pixels is what tells this drag from a tap;
  // where it begins would otherwise choose the tank.
  TouchScreen(tank, {tank + engine::Vec2{40, 0}, tank + engine::Vec2{80, 0}});
  EXPECT_EQ(Placer()->_stickerPlacerCursor->GetTransform().Position(), cursorStart);
  EXPECT_FALSE(Placer()->ChosenParent());
  // A tap on empty floor far from the bike leaves it too.
  TouchScreen({1800, 60});
  EXPECT_FALSE(Placer()->ChosenParent());
  // A plain tap on the tank chooses it.
  Frames(30);
  // The point is worked out again instead of reusing tank, since the drag above has turned the
  // camera and the old screen position no longer matches.
  TouchScreen(ScreenOf(PanelCentre(0)));
  ASSERT_TRUE(Placer()->ChosenParent());
  EXPECT_EQ(Placer()->ChosenParent()->Index, 0);
  ASSERT_TRUE(Tap("Workshop Canvas/Sticker Placer/Confirm"));
  // Clearing it keeps the next placing from starting with the last sticker's target.
  EXPECT_FALSE(Placer()->ChosenParent()) << "the chosen point is cleared after a place";
  EXPECT_TRUE(Shown("Workshop Canvas/Stickers"));
  auto record = Record();
  ASSERT_EQ(record.PlacedStickers.size(), 1u);
  EXPECT_EQ(record.PlacedStickers[0].StickerID, 5);
  EXPECT_EQ(record.PlacedStickers[0].ParentIndex, 0);
  // Saved positions are local to the sticker's parent, so this value can be compared with
  // LocalPosition below to recognise the sticker.
  const engine::Vec3 placedAt = record.PlacedStickers[0].Position;

  // A second one (the free number 7) beside it, then the first removed in remove mode.
  ASSERT_TRUE(TapSticker(2));
  // A free sticker still goes through Buy before Place is offered.
  ASSERT_TRUE(Tap("Workshop Canvas/Stickers/Buy"));
  ASSERT_TRUE(Tap("Workshop Canvas/Stickers/Place"));
  Frames(20);
  // The offset along z keeps the two stickers apart, so that the later tap on the first one can't
  // pick the second.
  TouchScreen(ScreenOf(PanelCentre(0) + engine::Vec3{0, 0, 0.15f}));
  ASSERT_TRUE(Placer()->ChosenParent());
  ASSERT_TRUE(Tap("Workshop Canvas/Sticker Placer/Confirm"));
  ASSERT_EQ(Record().PlacedStickers.size(), 2u);

  ASSERT_TRUE(Tap("Workshop Canvas/Stickers/Remove Mode"));
  // Remove mode alone offers nothing to remove; the button appears once a sticker is picked.
  EXPECT_FALSE(Shown("Workshop Canvas/Stickers/Remove"));
  auto first = Model()->FindStickerParent(0)->GetSceneObject().GetComponentsInChildren<Code::Stickers::Sticker>();
  ASSERT_EQ(first.size(), 2u);
  // Looks the first sticker up by its saved position, so the test doesn't depend on the order in
  // which the children are returned.
  auto it = std::find_if(first.begin(), first.end(), [&](auto* s) {
    return engine::Vec3::Distance(s->GetTransform().LocalPosition(), placedAt) < 1e-3f;
  });
  ASSERT_NE(it, first.end());
  TouchScreen(ScreenOf((*it)->GetTransform().Position()));
  ASSERT_EQ(Placer()->SelectedSticker(), *it);
  EXPECT_TRUE((*it)->Highlighted());
  EXPECT_TRUE(Shown("Workshop Canvas/Stickers/Remove"));
  ASSERT_TRUE(Tap("Workshop Canvas/Stickers/Remove"));
  // Reads the record again, as the local copy still holds the state from before the removal.
  record = Record();
  ASSERT_EQ(record.PlacedStickers.size(), 1u);
  // Sticker 5 was placed first and picked, so the entry left must be 2. Dropping the last entry
  // instead would leave 5 and fail here.
  EXPECT_EQ(record.PlacedStickers[0].StickerID, 2) << "the picked sticker's own record went";

  // Leaving and coming back: the other sticker is where it was.
  const engine::Vec3 kept = record.PlacedStickers[0].Position;
  ASSERT_TRUE(Tap("Workshop Canvas/Stickers/Back"));
  ASSERT_TRUE(Tap(Home("Leave")));
  Frames(5);
  // Opening again builds the model anew from the saved record, so this checks loading as well as
  // saving: one entry, one sticker object, same local position.
  Open();
  ASSERT_EQ(Model()->PlacedStickers.size(), 1u);
  auto stickers = Model()->FindStickerParent(0)->GetSceneObject().GetComponentsInChildren<Code::Stickers::Sticker>();
  ASSERT_EQ(stickers.size(), 1u);
  EXPECT_LT(engine::Vec3::Distance(stickers[0]->GetTransform().LocalPosition(), kept), 1e-4f);
}

TEST_F(WorkshopTest, ThePlacersMeshButtonsAimTheStickerCameraAndResetBringsItBack) {
  Open([](Code::MainMenu::LocalData& d) { d.OwnedStickers = std::vector<int32_t>{0}; });
  OpenCategory("Stickers");
  ASSERT_TRUE(TapSticker(0));
  ASSERT_TRUE(Tap("Workshop Canvas/Stickers/Place"));
  const std::string parts = "Workshop Canvas/Sticker Placer/Parts";
  // Position 0 is Reset and the meshes follow, so sticker parent 0, the tank, is at position 1.
  ASSERT_EQ(Children(parts), 1 + 4) << "Reset, then the bike's four sticker meshes";
  EXPECT_EQ(ReadText(Child(parts, 0)), "Reset");
  auto& pivot = Placer()->_cameraController->_pivot->GetTransform();
  // Taken before the first aim, as the place Reset has to return to.
  const engine::Vec3 home = pivot.Position();
  ASSERT_TRUE(TapEntry(parts, 1));  // the tank
  Seconds(0.4f);
  // The camera aims at the centre of the mesh's world bounds, which need not be the transform
  // position that PanelCentre gives.
  const auto tank = Model()->FindStickerParent(0)->GetSceneObject().GetComponent<engine::MeshRenderer>()->WorldBounds().Center();
  EXPECT_LT(engine::Vec3::Distance(pivot.Position(), tank), 1e-3f);
  ASSERT_TRUE(TapEntry(parts, 0));
  Seconds(0.4f);
  EXPECT_LT(engine::Vec3::Distance(pivot.Position(), home), 1e-3f);
}

// ---- poses

class WorkshopPosesTest : public WorkshopTest {
 protected:
  Code::Poses::UIPosesPanel* Panel() const { return engine::FindObjectOfType<Code::Poses::UIPosesPanel>(true); }
  std::string Slot(int i) const { return "Workshop Canvas/Poses/Slots/Slot " + std::to_string(i); }
  // Returns a copy of the slots, where -1 means empty. The bike must have a slot list, since the
  // optional is opened unchecked.
  std::vector<int32_t> Slots() const { return *Bike().EquippedPoses; }
};

TEST_F(WorkshopPosesTest, ThePanelShowsTheBikesLevelXpAndTheFirstPoseWithoutItsName) {
  Open([](Code::MainMenu::LocalData& d) {
    (*d.OwnedBikes)[0].CurrentBikeLevel = 4;
    (*d.OwnedBikes)[0].CurrentBikeXp = 30;
    (*d.OwnedBikes)[0].BikeXpToNextLevel = 80;
  });
  OpenCategory("Poses");
  ASSERT_TRUE(Panel());
  EXPECT_EQ(ReadText("Workshop Canvas/Poses/Pose Name"), "---");
  EXPECT_FALSE(Shown("Workshop Canvas/Poses/Unlock"));
  ASSERT_TRUE(Panel()->SelectedPose);
  EXPECT_EQ(Panel()->SelectedPose->Name, "Seat Stand") << "the lowest unlock level first";
  EXPECT_TRUE(Panel()->DisplayModel()) << "the first pose is already struck";
  EXPECT_FALSE(Model()->GetSceneObject().ActiveSelf()) << "the display model stands in for the bike";
  EXPECT_EQ(ReadText("Workshop Canvas/Poses/Bike Level/Level"), "04");
  EXPECT_EQ(ReadText("Workshop Canvas/Poses/Bike Level/Xp"), "XP\n30/80");
  // 30 / 80 = 0.375.
  EXPECT_FLOAT_EQ(Panel()->BikeXpFillImage->FillAmount(), 0.375f);
  // By level: Seat Stand 0, No Hands 2, Leg Out 4 (exactly the bike's level: open),
  // Ground Touch 6, Superman 8.
  ASSERT_EQ(Children(kPoses), 5);
  // Position 2 unlocks at level 4 and the bike is at level 4, so a pose is open from its own level
  // on and not one level later.
  ASSERT_TRUE(TapEntry(kPoses, 2));
  EXPECT_EQ(ReadText("Workshop Canvas/Poses/Pose Name"), "Leg Out");
  EXPECT_FALSE(Panel()->CurrentLocked());
  ASSERT_TRUE(TapEntry(kPoses, 4));
  EXPECT_TRUE(Panel()->CurrentLocked());
  EXPECT_TRUE(Shown("Workshop Canvas/Poses/Unlock"));
  EXPECT_EQ(ReadText("Workshop Canvas/Poses/Unlock/Level"), "08");
  ASSERT_TRUE(Tap(Slot(0)));
  // The tap on the slot is accepted as a touch but must change nothing, as Superman needs level 8
  // and the bike has 4.
  EXPECT_EQ(Slots(), (std::vector<int32_t>{-1, -1, -1})) << "a locked pose goes into no slot";

  ASSERT_TRUE(Tap("Workshop Canvas/Poses/Back"));
  EXPECT_TRUE(Model()->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(Shown(kHome));
}

TEST_F(WorkshopPosesTest, APoseSitsInOneSlotAndAClickOnItsSlotEmptiesIt) {
  Open([](Code::MainMenu::LocalData& d) {
    (*d.OwnedBikes)[0].CurrentBikeLevel = 3;
    (*d.OwnedBikes)[0].CurrentBikeXp = 500;  // more than the level needs: the bar stays full
    (*d.OwnedBikes)[0].EquippedPoses = std::vector<int32_t>{7, -1, 2};
  });
  // Opening and closing twice leaves one click action per slot.
  OpenCategory("Poses");
  // If each opening added another click action to a slot, one tap would later run twice, first
  // equipping the pose and then emptying the slot again.
  ASSERT_TRUE(Tap("Workshop Canvas/Poses/Back"));
  OpenCategory("Poses");
  // 500 XP is more than the level needs, and the fill is held at 1 instead of growing past it.
  EXPECT_FLOAT_EQ(Panel()->BikeXpFillImage->FillAmount(), 1.f);
  EXPECT_EQ(ReadText(Slot(0)), "Equipar") << "an out-of-range entry shows an empty slot";
  EXPECT_EQ(ReadText(Slot(1)), "Equipar");
  // Pose 2 needs level 4 and the bike has 3, yet a pose that is already in a slot is still shown.
  EXPECT_EQ(ReadText(Slot(2)), "") << "slot 2 shows the icon of pose 2 (Leg Out)";

  ASSERT_TRUE(TapEntry(kPoses, 1));  // No Hands: catalogue position 1
  ASSERT_TRUE(Tap(Slot(0)));
  // The invalid 7 is simply overwritten; the other two slots stay as they were.
  EXPECT_EQ(Slots(), (std::vector<int32_t>{1, -1, 2}));
  EXPECT_EQ(ReadText(Slot(0)), "");
  ASSERT_TRUE(Tap(Slot(1)));
  // Putting pose 1 into slot 1 empties slot 0, so {1, -1, 2} becomes {-1, 1, 2}.
  EXPECT_EQ(Slots(), (std::vector<int32_t>{-1, 1, 2})) << "moved, not copied";
  EXPECT_EQ(ReadText(Slot(0)), "Equipar");
  ASSERT_TRUE(Tap(Slot(1)));
  EXPECT_EQ(Slots(), (std::vector<int32_t>{-1, -1, 2})) << "a click on the slot that shows it empties it";
  // Reads the stored text, not the data in memory, while the panel is still open, so the save
  // can't have come from leaving.
  const auto stored = Code::MainMenu::ParseLocalData(engine::SettingsStore::GetString("LocalSave", ""));
  ASSERT_TRUE(stored);
  EXPECT_EQ(*(*stored.Value->OwnedBikes)[0].EquippedPoses, (std::vector<int32_t>{-1, -1, 2})) << "saved at once";
}

// ---- bad records and leaving

TEST_F(WorkshopTest, AMalformedRecordOpensTheDefaultLookAndKeepsEverythingElse) {
  // Three kinds of bad record: text that isn't JSON, JSON that isn't an object, and a proper
  // object whose five paint entries are all empty.
  for (const char* bad : {"{not json", "null", R"({"NameCode":"bike","PaintableParts":[{},{},{},{},{}]})"}) {
    // Adds the record in use to any failure message, as the three rounds share their checks.
    SCOPED_TRACE(bad);
    Open([bad](Code::MainMenu::LocalData& d) {
      d.SoftCurrency = 4321;
      (*d.OwnedBikes)[0].SerializedData = bad;
      (*d.OwnedBikes)[0].CurrentBikeLevel = 7;
    });
    ASSERT_TRUE(Model());
    EXPECT_TRUE(InConsole("[Model Loader] Loading Default for bike bike"));
    // The stock exhaust is first in its list, and its being selected shows that the default look
    // was applied.
    const auto* stock = Controller()->GetCustomizablePartList(BikePart::Exhaust).Parts.front();
    EXPECT_TRUE(stock->IsSelected()) << "the default exhaust";
    ASSERT_TRUE(Tap(Home("Leave")));
    Frames(5);
    // Money and level live outside SerializedData, so a bad look must not cost the player either
    // of them.
    EXPECT_EQ(Data().SoftCurrency, 4321);
    EXPECT_EQ(Bike().CurrentBikeLevel, 7);
    EXPECT_NO_THROW(ParseSerializedBike(Bike().SerializedData.value_or(""))) << "a good record replaced the bad one";
  }
}

TEST_F(WorkshopTest, WithoutABikeToEditLeavingStillWorksAndWritesNothing) {
  // Position 9 lies beyond the player's bikes, so there is nothing to load.
  Open([](Code::MainMenu::LocalData& d) { d.SelectedBike = 9; });
  EXPECT_FALSE(Model());
  // Copies, taken before leaving, so that a change to the live data shows up in the comparison
  // below.
  const auto bikes = *Data().OwnedBikes;
  const int money = Data().SoftCurrency;
  ASSERT_TRUE(Tap(Home("Leave")));
  Frames(5);
  EXPECT_FALSE(Shown("Workshop Canvas")) << "left for the hub";
  EXPECT_EQ(*Data().OwnedBikes, bikes);
  EXPECT_EQ(Data().SoftCurrency, money);
}

TEST_F(WorkshopTest, PreviewModeShowsACatalogueBikeAndNeverSaves) {
  StartGame("Workshop Preview", [] {
    // Builds a small scene with just a loader and a controller. Both fields are set while the
    // scene is being built, so they are in place when the controller picks its bike.
    engine::SceneManager::Register(912, "Tests/Workshop Preview", "Workshop Preview", [](engine::Scene&) {
      auto& root = engine::SceneObject::Create("Preview");
      auto& loader = engine::SceneObject::Create("Model Loader", &root.GetTransform()).AddComponent<ModelLoader>();
      auto& controller = root.AddComponent<CustomizationController>();
      controller._modelLoader = &loader;
      controller._selectedId = 1;  // the catalogue's second bike
    });
  });
  auto* controller = Controller();
  ASSERT_TRUE(controller);
  auto* loader = engine::FindObjectOfType<ModelLoader>();
  ASSERT_TRUE(loader && loader->LoadedObject());
  EXPECT_EQ(loader->GetModelCode(), "kp125t") << "entry 1 in its default look";
  // The controller's own Bike() is the one being edited and is null here; Bike() on the fixture
  // below is the player's saved one.
  EXPECT_FALSE(controller->Bike()) << "nothing of the player's to edit";
  const auto before = Bike().SerializedData;
  // Goes through the paint install and both save calls, so that each of these ways to the player's
  // record is tried without a bike to edit.
  controller->SelectPaint(0, BuyablePaintColor{});
  controller->InstallSelectedPaint();
  controller->SaveModel();
  controller->Save();
  Frames(5);
  EXPECT_EQ(Bike().SerializedData, before) << "a preview writes nothing";
  // The scene above creates no Leave button, so these calls have to end the preview themselves.
  EXPECT_FALSE(Shown("Preview")) << "and leaving works";
}

TEST_F(WorkshopTest, ABikeWithoutAWorkshopModelIsLoggedAndLeavingStillWorks) {
  // Unlike a selection beyond the list, this bike exists in the save but its id has no model. The
  // failed load is logged, and leaving must still work without a model.
  Open([](Code::MainMenu::LocalData& d) { (*d.OwnedBikes)[0].BikeId = "zz9"; });
  EXPECT_FALSE(Model());
  EXPECT_TRUE(InConsole("[Bike Loader] Something went wrong, bikes doesnt have a bike with name code: zz9"));
  ASSERT_TRUE(Tap(Home("Leave")));
  Frames(5);
  EXPECT_FALSE(Shown("Workshop Canvas"));
}

}  // namespace
