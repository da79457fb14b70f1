// The authored customization models of "bike" and "kp125t": what the loader and the
// workshop rely on, and a save and reload of an edited look on a fresh instance.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "bike/customization/CustomizableObject.h"
#include "bike/customization/CustomizationSerializer.h"
#include "bike/customization/ModelLoader.h"
#include "content/BikeCustomization.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/injection/Container.h"
#include "framework/state/PaintMaterialCatalogue.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Code::Customization;

// Runs every test once per bike code. SetUp prepares a save with a single owned bike and a model
// loader, Dressed puts a fresh model instance into that loader, and the tests then read or edit
// the look through the loader.
class BikeCustomizationTest : public testing_support::EngineTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    taJect::Container::Initialize();
    content::RegisterCustomizationModels();
    saves = &engine::SceneObject::Create("Boot Services").AddComponent<Game::Services::CloudSavingService>();
    taJect::Container::BindPermanent<Game::Scriptables::Paint::PaintMaterialCatalogue>().To(
        Game::Scriptables::Paint::PaintMaterialCatalogue::Load());
    Code::MainMenu::SavedBike bike;
    bike.BikeId = GetParam();
    bike.SerializedData = "";
    saves->Data.OwnedBikes = std::vector<Code::MainMenu::SavedBike>{bike};
    // Index 0 is the only entry of OwnedBikes. Dressed passes the same 0 to the loader, and the
    // saved look is read back from that entry.
    saves->Data.SelectedBike = 0;
    loader = &engine::SceneObject::Create("Model Loader").AddComponent<ModelLoader>();
  }
  void TearDown() override {
    taJect::Container::Initialize();
    EngineTest::TearDown();
  }

  // Each call makes a new instance and points the loader at it, so later loader calls act on the
  // newest one. SetModelObject has to come before Initialize, which dresses the object set there.
  // The checks are EXPECTs because gtest's ASSERT cannot be used in a function that returns a
  // value.
  CustomizableObject& Dressed() {
    engine::SceneObject* root = engine::Instantiate("Bikes/" + GetParam() + "/Customization");
    EXPECT_NE(root, nullptr);
    loader->SetModelObject(root);
    loader->Initialize(GetParam(), 0);
    EXPECT_NE(loader->LoadedObject(), nullptr);
    return *loader->LoadedObject();
  }

  Game::Services::CloudSavingService* saves = nullptr;
  ModelLoader* loader = nullptr;
};

TEST_P(BikeCustomizationTest, ModelHasWhatTheWorkshopNeeds) {
  CustomizableObject& model = Dressed();
  EXPECT_EQ(model.NameCode, GetParam());
  std::map<BikePart, int> perCategory;
  bool storeAccessory = false;
  std::map<BikePart, std::vector<int>> ids;
  for (auto& ref : model.Parts) {
    ++perCategory[ref->PartType];
    ids[ref->PartType].push_back(ref->PartId);
    // One accessory that is both store-bought and has a store id is enough; the flag stays true
    // once set.
    storeAccessory = storeAccessory || (ref->PartType == BikePart::Accessories && ref->IsStoreBought && !ref->StorePartId.empty());
    if (ref->DefaultState) {
      EXPECT_TRUE(ref->Bought) << ref->GetSceneObject().Name() << ": a default part is free";
    }
  }
  EXPECT_GE(perCategory[BikePart::Exhaust], 2);
  EXPECT_GE(perCategory[BikePart::Mirror], 1);
  EXPECT_TRUE(storeAccessory);
  EXPECT_EQ(loader->GetCurrentSelectedExhaust(), 0) << "the default look has the stock exhaust";
  // The sound key is built from the bike code, for example "bike_00/exhaust_accel" for "bike".
  EXPECT_EQ(loader->GetCurrentExhaustSound(), GetParam() + "_00/exhaust_accel");

  auto authored = ids;
  // Renumbers the parts and compares with the authored ids: if nothing changes, they were already
  // in sequence. The lists are emptied in a loop of their own, since clearing while refilling
  // would drop ids just added.
  model.FixPartsIndexes();
  for (auto& ref : model.Parts) ids[ref->PartType].clear();
  for (auto& ref : model.Parts) ids[ref->PartType].push_back(ref->PartId);
  EXPECT_EQ(ids, authored) << "part ids are numbered 0, 1, 2 ... per category";

  EXPECT_FALSE(model.PaintableParts.empty());
  std::set<int> parentIndexes;
  for (auto& parent : model.StickerParents) parentIndexes.insert(parent->Index);
  EXPECT_FALSE(parentIndexes.empty());
  // A set drops duplicates, so equal sizes mean that no index repeats. A placed sticker names its
  // parent by this index.
  EXPECT_EQ(parentIndexes.size(), model.StickerParents.size()) << "sticker parent indexes are unique";
}

TEST_P(BikeCustomizationTest, EditedLookReloadsOnAFreshInstance) {
  CustomizableObject& first = Dressed();
  loader->SelectPart(BikePart::Exhaust, 1);
  // Ids count from 0, so -1 names no mirror, and the save has to carry that choice as well.
  loader->SelectPart(BikePart::Mirror, -1);
  first.PaintableParts[0].Material->SetColor("_Color", {0.2f, 0.4f, 0.6f, 1});
  PlacedSticker sticker;
  sticker.StickerID = 1;
  sticker.Position = {0.05f, 0.1f, 0};
  sticker.Rotation = {0, 0, 45};
  sticker.ParentIndex = first.StickerParents.front()->Index;
  loader->PlaceSticker(sticker);
  // Stops the test on failure, because the next line dereferences the saved text. That text is
  // copied before the second instance is loaded.
  ASSERT_TRUE(loader->SaveModel());
  std::string saved = *(*saves->Data.OwnedBikes)[0].SerializedData;

  CustomizableObject& second = Dressed();
  ASSERT_NE(&first, &second);
  // Serializing the reloaded look and comparing the texts covers parts, paint and sticker in one
  // check.
  EXPECT_EQ(CustomizationSerializer().GetSaveableData(second), saved);
  EXPECT_EQ(loader->GetCurrentSelectedExhaust(), 1);
  // With a shared material the second bike would show the new colour without reading it from the
  // save, and the comparison above would prove nothing about paint.
  EXPECT_NE(first.PaintableParts[0].Material, second.PaintableParts[0].Material) << "each instance owns its paint";
}

// A code added to this list gets both tests and needs a prefab named "Bikes/<code>/Customization".
INSTANTIATE_TEST_SUITE_P(Models, BikeCustomizationTest, ::testing::ValuesIn(content::CustomizableBikeCodes()));

}  // namespace
