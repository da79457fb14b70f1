// Dressing a bike model from its customization record and writing the record back:
// parts, paint, stickers, the exhaust rules, the fallback to the default look and the
// record inside the save.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bike/customization/CustomizableObject.h"
#include "bike/customization/CustomizablePart.h"
#include "bike/customization/CustomizationSerializer.h"
#include "bike/customization/ModelLoader.h"
#include "bike/customization/StickerParent.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/injection/Container.h"
#include "framework/state/GameData.h"
#include "framework/state/LocalData.h"
#include "framework/state/PaintMaterialCatalogue.h"
#include "tests/engine/online/OnlineTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Code::Customization;
using Code::MainMenu::SavedBike;
using Code::Stickers::StickerParent;
using engine::Color;
using engine::SceneObject;
using engine::Vec3;
using Game::Scriptables::Paint::PaintMaterialCatalogue;
using Game::Services::CloudSavingService;

// The record of the test model (format checked byte for byte in CustomizationRecordTest):
// mirror on, stock exhaust off, sport exhaust on, top box off; zone 0 metallic, zone 1
// gloss white; sticker 3 on the tank, sticker 0 at the fairing's origin.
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

constexpr Color kTankDefault{0.8f, 0.1f, 0.1f, 1.f};
// Alpha 0.5 differs from the alpha 1 that a colour read from a record gets, so a comparison with
// this value also shows which path painted the zone.
constexpr Color kFrameDefault{0.1f, 0.1f, 0.1f, 0.5f};

// A model of bike "3x6t": parts Mirror 0 (on by default), Exhaust 0 and Exhaust 1 (both
// on by default: the first wins), a store-only top box at the rear; zones "Tank" and
// "Frame", each drawn by a panel; sticker parents 0 (fairing) and 1 (tank).
struct TestModel {
  // The struct holds only pointers into the scene. Copying it into Dress and back leaves both
  // copies on the same model, so a test can keep using the one it built.
  SceneObject* Root = nullptr;
  CustomizableObject* Model = nullptr;
  std::map<std::string, CustomizablePart*> Parts;
  std::map<int, SceneObject*> StickerParents;
  engine::MeshRenderer* TankPanel = nullptr;

  bool On(const std::string& part) const { return Parts.at(part)->IsSelected(); }
  // Looks the material up through the model on every call instead of keeping a pointer from build
  // time, so it returns what the zone holds now, after MakePaintOwn or a dressing.
  engine::Material& Zone(int i) const { return *Model->PaintableParts.at(static_cast<size_t>(i)).Material; }
  // Counts only direct children that carry a DecalProjector, so other objects under the tank or
  // fairing do not distort the number.
  int DecalsOn(int parentIndex) const {
    int n = 0;
    for (auto& child : StickerParents.at(parentIndex)->Children())
      if (child->GetComponent<engine::DecalProjector>()) ++n;
    return n;
  }
};

// Kind picks the component class, while the rest of the test sees the part through its base class.
// The order of the calls matters: it becomes the order of Model->Parts, which decides the first
// default exhaust and the order of the saved entries. Names must be unique, because a repeated one
// would replace the earlier pointer in the map while the model kept both parts.
template <class Kind>
CustomizablePart& AddPart(TestModel& m, SceneObject& holder, const std::string& name, BikePart type, int id,
                          bool defaultOn) {
  auto& o = SceneObject::Create(name, &holder.GetTransform());
  CustomizablePart& part = o.AddComponent<Kind>();
  part.PartType = type;
  part.PartId = id;
  part.DefaultState = defaultOn;
  // A part that is on by default starts as bought. The top box, off by default, starts as not
  // bought, and the tests rely on that difference.
  part.Bought = defaultOn;
  m.Model->Parts.emplace_back(&part);
  m.Parts[name] = &part;
  return part;
}

// Passing one material to two calls gives two models that start from the same authored paint.
// Without an argument each model gets a tank material of its own. With withParts false the model
// still has its zones and sticker parents, but an empty part list.
TestModel BuildModel(std::shared_ptr<engine::Material> tankMaterial = nullptr, bool withParts = true) {
  TestModel m;
  m.Root = &SceneObject::Create("3x6t Model");
  m.Model = &m.Root->AddComponent<CustomizableObject>();
  m.Model->NameCode = "3x6t";
  if (!tankMaterial) tankMaterial = engine::Material::Create("Tank Paint", kTankDefault);
  // The zone and the tank panel below are given the same material pointer. That link has to
  // survive MakePaintOwn, or painting the zone would no longer change what the panel draws.
  m.Model->PaintableParts.push_back({"Tanque", "", "", tankMaterial, kTankDefault, 0});
  m.Model->PaintableParts.push_back({"Quadro", "", "", engine::Material::Create("Frame Paint", kFrameDefault), kFrameDefault, 0});

  auto& tank = SceneObject::Create("Tank", &m.Root->GetTransform());
  m.TankPanel = &tank.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), tankMaterial);
  auto& fairing = SceneObject::Create("Fairing", &m.Root->GetTransform());
  // The index stored here is what ParentIndex in a sticker record refers to: 1 puts a sticker on
  // the tank, 0 on the fairing.
  for (auto [object, index] : {std::pair{&fairing, 0}, std::pair{&tank, 1}}) {
    auto& parent = object->AddComponent<StickerParent>();
    parent.Index = index;
    m.Model->StickerParents.emplace_back(&parent);
    m.StickerParents[index] = object;
  }
  // Called once both the zones and the panel hold their materials. Afterwards the tests expect the
  // panel to draw the zone's material, and the authored material to keep its colour when this
  // model is painted.
  m.Model->MakePaintOwn();

  if (!withParts) return m;
  auto& holder = SceneObject::Create("Parts", &m.Root->GetTransform());
  AddPart<SwitchablePart>(m, holder, "Mirror", BikePart::Mirror, 0, true);
  AddPart<SwitchablePart>(m, holder, "Exhaust Stock", BikePart::Exhaust, 0, true);
  AddPart<SwitchablePart>(m, holder, "Exhaust Sport", BikePart::Exhaust, 1, true);
  auto& topBox = AddPart<RemovablePart>(m, holder, "Top Box", BikePart::Accessories, 0, false);
  topBox.AccessoryPosition = AccessoryPosition::Rear;
  topBox.IsStoreBought = true;
  // This id is looked for in the save's OwnedParts, so ownership of the box is decided there and
  // not by the flag in the bike's record.
  topBox.StorePartId = "top_box";
  // AddPart sets DefaultState but does not touch the scene object, so the box is switched off by
  // hand to agree with its default of false.
  topBox.GetSceneObject().SetActive(false);
  return m;
}

class ModelLoaderTest : public testing_support::EngineTest {
 protected:
  // The save service, the paint catalogue and the game data all exist before the loader is
  // created, so they are there whenever it looks them up. The container is initialised before
  // anything is bound to it.
  void SetUp() override {
    EngineTest::SetUp();
    taJect::Container::Initialize();
    saves = &SceneObject::Create("Boot Services").AddComponent<CloudSavingService>();
    auto paints = std::make_shared<PaintMaterialCatalogue>();
    // The index of each entry is the ShaderIndex a record stores. Only index 2 names a texture
    // slot and a texture, so a zone painted with it must show both the shader and the flake map.
    // Index 3 and above are unknown paints.
    paints->PaintMaterials = {{0, "Paint/Gloss", "", ""}, {1, "Paint/Matte", "", ""}, {2, "Paint/Metallic", "_FlakeMap", "paint/flakes"}};
    taJect::Container::BindPermanent<PaintMaterialCatalogue>().To(paints);
    // The test and the container share this object, so a flag set by a test is seen by the loader
    // and the loader's changes can be read back here.
    gameData = std::make_shared<Code::GlobalControllers::GameData>();
    taJect::Container::BindPermanent<Code::GlobalControllers::GameData>().To(gameData);
    OwnBike("3x6t", "");
    saves->Data.SelectedBike = 0;
    loader = &SceneObject::Create("Model Loader").AddComponent<ModelLoader>();
  }
  void TearDown() override {
    taJect::Container::Initialize();
    EngineTest::TearDown();
  }

  // Creates the list on first use and appends to it. The returned reference points into a vector,
  // so another call to this method may invalidate it; use it before adding the next bike.
  SavedBike& OwnBike(const std::string& id, std::optional<std::string> record, int localId = 0) {
    if (!saves->Data.OwnedBikes) saves->Data.OwnedBikes.emplace();
    SavedBike bike;
    bike.BikeId = id;
    bike.LocalBikeId = localId;
    bike.SerializedData = std::move(record);
    return saves->Data.OwnedBikes->emplace_back(std::move(bike));
  }
  // Returns entry 0 whatever SelectedBike says. Tests that move the selection out of range depend
  // on this to check that the first bike's record was left alone.
  SavedBike& Selected() { return (*saves->Data.OwnedBikes)[0]; }

  // Writes the record into entry 0, then loads the bike by id and local id 0. The default argument
  // is evaluated on each call, so every call without a model gets a fresh one. Tests that need an
  // altered model build it first and pass it in.
  TestModel Dress(const std::optional<std::string>& record, TestModel m = BuildModel()) {
    Selected().SerializedData = record;
    loader->SetModelObject(m.Root);
    loader->Initialize("3x6t", 0);
    return m;
  }

  // A look unlike the default: every part flipped, paint 1 in blue.
  static void Scramble(TestModel& m) {
    // Activity is set on the scene objects directly, past the loader's exhaust rules, so that the
    // default look has something to undo in every part.
    for (auto& [name, part] : m.Parts) part->GetSceneObject().SetActive(!part->DefaultState);
    for (auto& zone : m.Model->PaintableParts) {
      // Index, colour and shader name are changed separately because they are separate state: a
      // reset that restored only the material would leave the wrong index to be saved.
      zone.ShaderIndex = 1;
      zone.Material->SetColor("_Color", {0, 0, 1, 1});
      zone.Material->ShaderName = "Paint/Matte";
    }
  }

  // Checks parts, paint indexes, shaders and colours together. Called after Scramble, it fails if
  // the loader restored only some of them or stopped halfway.
  static void ExpectDefaultLook(const TestModel& m) {
    EXPECT_TRUE(m.On("Mirror"));
    EXPECT_TRUE(m.On("Exhaust Stock"));
    EXPECT_FALSE(m.On("Exhaust Sport")) << "the first default exhaust wins";
    EXPECT_FALSE(m.On("Top Box"));
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(m.Model->PaintableParts[static_cast<size_t>(i)].ShaderIndex, 0) << "zone " << i;
      EXPECT_EQ(m.Zone(i).ShaderName, "Paint/Gloss") << "zone " << i;
    }
    EXPECT_EQ(m.Zone(0).GetColor("_Color"), kTankDefault);
    EXPECT_EQ(m.Zone(1).GetColor("_Color"), kFrameDefault) << "the default colour keeps its alpha";
  }

  CloudSavingService* saves = nullptr;
  std::shared_ptr<Code::GlobalControllers::GameData> gameData;
  ModelLoader* loader = nullptr;
};

TEST_F(ModelLoaderTest, EmptyRecordGivesTheDefaultLook) {
  TestModel m = BuildModel();
  Scramble(m);
  // The returned copy can be dropped, because m points at the same scene objects that were just
  // dressed.
  Dress("", m);
  ExpectDefaultLook(m);
  // Exactly one message: an empty record is an ordinary case, so no failure reason is logged
  // before the default look, unlike in the fallback cases further down.
  ASSERT_EQ(Logged().size(), 1u);
  EXPECT_EQ(Logged().back().message, "[Model Loader] Loading Default for bike 3x6t");
}

TEST_F(ModelLoaderTest, RecordDressesPartsPaintAndStickers) {
  TestModel m = Dress(kRecord);
  EXPECT_TRUE(m.On("Mirror"));
  EXPECT_FALSE(m.On("Exhaust Stock"));
  EXPECT_TRUE(m.On("Exhaust Sport"));
  EXPECT_FALSE(m.On("Top Box"));
  EXPECT_TRUE(m.Parts["Exhaust Sport"]->Bought);

  EXPECT_EQ(m.Model->PaintableParts[0].ShaderIndex, 2);
  EXPECT_EQ(m.Zone(0).ShaderName, "Paint/Metallic");
  EXPECT_EQ(m.Zone(0).GetTexture("_FlakeMap"), "paint/flakes");
  // The record holds only r, g and b; the alpha of 1 is supplied while loading. Zone 1 shows it
  // more clearly, since its default alpha was 0.5.
  EXPECT_EQ(m.Zone(0).GetColor("_Color"), (Color{0.9f, 0.1f, 0.25f, 1.f}));
  EXPECT_EQ(m.Zone(1).GetColor("_Color"), (Color{1, 1, 1, 1})) << "a saved colour has alpha 1";
  EXPECT_EQ(m.TankPanel->Materials().front().get(), &m.Zone(0)) << "the panel draws the zone's paint";

  ASSERT_EQ(m.Model->PlacedStickers.size(), 2u);
  EXPECT_EQ(m.DecalsOn(1), 1);
  EXPECT_EQ(m.DecalsOn(0), 1);
  // Takes the child added last to the tank, which is the sticker just placed there.
  SceneObject& sticker = *m.StickerParents[1]->Children().back();
  EXPECT_EQ(sticker.GetTransform().LocalPosition(), (Vec3{0.1f, 0.25f, -0.4f}));
  EXPECT_NEAR(sticker.GetTransform().LocalEulerAngles().y, 90.f, 1e-3f);
  auto* decal = sticker.GetComponent<engine::DecalProjector>();
  ASSERT_NE(decal, nullptr);
  // Sticker 3 of the catalogue: atlas cell 3, size 1.5.
  ASSERT_TRUE(decal->Material);
  EXPECT_EQ(decal->Material->GetTexture("_MainTexture"), "stickers/atlas");
  // A scale of 0.125 means eight cells across the atlas. Cell 3 therefore starts at 3 x 0.125 =
  // 0.375 in the first row, which is the bias expected below.
  EXPECT_EQ(decal->UvScale, (engine::Vec2{0.125f, 0.125f}));
  EXPECT_EQ(decal->UvBias, (engine::Vec2{0.375f, 0.f}));
  // The width is 0.12 times the catalogue size: 0.12 x 1.5 = 0.18. The record's own Size of 0.0
  // does not shrink the decal, while the depth stays at 0.1.
  EXPECT_NEAR(decal->Size.x, 0.18f, 1e-6f);
  EXPECT_NEAR(decal->Size.y, 0.18f, 1e-6f);
  EXPECT_NEAR(decal->Size.z, 0.1f, 1e-6f);
  auto* collider = sticker.GetComponent<engine::BoxCollider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_TRUE(collider->Enabled()) << "a placed sticker can be picked for removal";
}

TEST_F(ModelLoaderTest, SaveWritesTheSameRecordAndItSurvivesTheSaveText) {
  Dress(kRecord);
  ASSERT_TRUE(loader->SaveModel());
  // The comparison is byte for byte, so key order, float formatting and the derived vector fields
  // must all come out the same. For the tank sticker the squared length is 0.01 + 0.0625 + 0.16 =
  // 0.2325, written as 0.23250002 in float precision.
  EXPECT_EQ(Selected().SerializedData, kRecord);

  // The whole save record as text and back, onto a fresh model.
  auto reread = Code::MainMenu::ParseLocalData(Code::MainMenu::ToJson(saves->Data));
  ASSERT_TRUE(reread) << reread.Error;
  saves->Data = *reread.Value;
  TestModel fresh = BuildModel();
  // Dress is not used here because it would overwrite the reread record with its argument, and the
  // trip through the save text would no longer be tested.
  loader->SetModelObject(fresh.Root);
  loader->Initialize("3x6t", 0);
  // Serializes the fresh model itself instead of reading the stored text, which would match even
  // if nothing had been applied to the model.
  EXPECT_EQ(CustomizationSerializer().GetSaveableData(*fresh.Model), kRecord);
}

TEST_F(ModelLoaderTest, EditThenSaveRecordsTheEdit) {
  TestModel m = Dress("");
  // Installing exhaust 1 must also take exhaust 0 off, which the two saved entries below confirm.
  loader->SelectPart(BikePart::Exhaust, 1);
  m.Zone(1).SetColor("_Color", {0.25f, 0.5f, 0.75f, 0.3f});
  ASSERT_TRUE(loader->SaveModel());
  SerializedBike saved = ParseSerializedBike(*Selected().SerializedData);
  EXPECT_EQ(saved.NameCode, "3x6t");
  // Parts that are off are saved too. The entries follow model order: mirror, stock exhaust, sport
  // exhaust, top box, so the exhausts are at 1 and 2.
  ASSERT_EQ(saved.CustomizableParts.size(), 4u);
  EXPECT_EQ(saved.CustomizableParts[1], (SerializedCustomizablePart{BikePart::Exhaust, 0, false, true}));
  EXPECT_EQ(saved.CustomizableParts[2], (SerializedCustomizablePart{BikePart::Exhaust, 1, true, true}));
  EXPECT_EQ(saved.PaintableParts[1], (SerializablePaintablePart{0, {0.25f, 0.5f, 0.75f}})) << "alpha is dropped";
}

TEST_F(ModelLoaderTest, SaveIsSkippedWithoutAModelOrASelectedBike) {
  // A real record is stored before the first attempt, so a save without a loaded model would show
  // up as a changed text.
  Selected().SerializedData = kRecord;
  EXPECT_FALSE(loader->SaveModel()) << "nothing loaded yet";
  EXPECT_EQ(Selected().SerializedData, kRecord);

  Dress(kRecord);
  // With one owned bike only index 0 is valid: -1 lies below the range, 1 is the first index past
  // the end and 7 is far outside.
  for (int selected : {-1, 1, 7}) {
    saves->Data.SelectedBike = selected;
    // Cleared on each pass, so every index has to produce its own message and cannot pass on an
    // earlier one.
    ClearLog();
    EXPECT_FALSE(loader->SaveModel()) << selected;
    EXPECT_TRUE(LogContains("is not an owned bike: nothing saved")) << selected;
  }
  EXPECT_EQ(Selected().SerializedData, kRecord) << "an empty record never overwrites a real one";
}

// Runs all four combinations of the stored flag and real ownership. For the top box the stored
// flag must have no influence either way: {true, false} gives not bought, {false, true} gives
// bought.
TEST_F(ModelLoaderTest, StoreBoughtPartsCountAsBoughtOnlyWhenOwned) {
  struct Case {
    bool storedBought;
    bool owned;
  };
  for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
    // "other" is in both lists, so finding some owned part is not enough; the id has to match.
    saves->Data.OwnedParts = c.owned ? std::vector<std::string>{"other", "top_box"} : std::vector<std::string>{"other"};
    SerializedBike record;
    record.NameCode = "3x6t";
    record.CustomizableParts = {{BikePart::Accessories, 0, true, c.storedBought}, {BikePart::Mirror, 0, false, true}};
    TestModel m = Dress(ToJson(record));
    EXPECT_EQ(m.Parts["Top Box"]->Bought, c.owned) << "stored " << c.storedBought << ", owned " << c.owned;
    // The box is shown even when it is not owned: the State of the record is applied independently
    // of the purchase.
    EXPECT_TRUE(m.On("Top Box"));
    EXPECT_TRUE(m.Parts["Mirror"]->Bought) << "a workshop part takes the stored value";
    EXPECT_FALSE(m.On("Mirror"));
  }
}

TEST_F(ModelLoaderTest, PartsAndZonesTheRecordDoesNotNameKeepTheirState) {
  TestModel m = BuildModel();
  // The box is set unlike its default, so a part that was reset to the default look can be told
  // apart from one that was left alone.
  m.Parts["Top Box"]->GetSceneObject().SetActive(true);
  m.Parts["Top Box"]->Bought = true;
  m.Zone(1).SetColor("_Color", {0, 1, 0, 1});
  Dress(R"({"NameCode":"3x6t","CustomizableParts":[{"PartType":0,"PartId":0,"State":false,"Bought":true}],)"
        R"("PaintableParts":[{"ShaderIndex":1,"Color":{"r":0.5,"g":0.5,"b":0.5}}]})",
        m);
  EXPECT_FALSE(m.On("Mirror"));
  EXPECT_TRUE(m.On("Top Box")) << "a part added after the record was written stays as it is";
  EXPECT_TRUE(m.Parts["Top Box"]->Bought);
  // Paint entries match zones by position. The single entry goes to zone 0, and zone 1 keeps the
  // green it was given above.
  EXPECT_EQ(m.Zone(0).ShaderName, "Paint/Matte");
  EXPECT_EQ(m.Zone(1).GetColor("_Color"), (Color{0, 1, 0, 1}));
}

// One row of the exhaust table: the parts to load, then what the model, the loader and the log
// must show. A selected value of -1 means that no exhaust is installed.
struct ExhaustCase {
  const char* name;
  std::vector<SerializedCustomizablePart> parts;  // empty: the default look
  bool stockOn, sportOn;
  int selected;
  // The name joins the bike id with the exhaust id in two digits, such as 3x6t_01 for exhaust 1,
  // or with "none" when no exhaust is on.
  const char* sound;
  // Whether the log must name the sport exhaust as the surplus one. It is checked in both
  // directions, so a message in a correct case fails as well.
  bool bugged;
};

class ModelLoaderExhaust : public ModelLoaderTest, public ::testing::WithParamInterface<ExhaustCase> {};

TEST_P(ModelLoaderExhaust, AtMostOneExhaustAndItsSound) {
  const ExhaustCase& c = GetParam();
  SerializedBike record;
  record.NameCode = "3x6t";
  record.CustomizableParts = c.parts;
  // A row without parts becomes an empty text, not a record with an empty part list, because only
  // the empty text asks for the default look.
  TestModel m = Dress(c.parts.empty() ? std::string() : ToJson(record));
  EXPECT_EQ(m.On("Exhaust Stock"), c.stockOn);
  EXPECT_EQ(m.On("Exhaust Sport"), c.sportOn);
  EXPECT_EQ(loader->GetCurrentSelectedExhaust(), c.selected);
  EXPECT_EQ(loader->GetCurrentExhaustSound(), c.sound);
  EXPECT_EQ(LogContains("[Model Loader] Exhaust has Bugged! Exhaust Sport"), c.bugged);
}

// The first two rows end with the same exhaust on, but only the second logs the message: two
// exhausts on by default are normal, two installed by a record are not. The last function supplies
// readable test names, which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelLoaderExhaust,
    ::testing::Values(
        ExhaustCase{"DefaultLookFirstWins", {}, true, false, 0, "3x6t_00/exhaust_accel", false},
        ExhaustCase{"TwoInstalledLaterRemoved",
                    {{BikePart::Exhaust, 0, true, true}, {BikePart::Exhaust, 1, true, true}},
                    true, false, 0, "3x6t_00/exhaust_accel", true},
        ExhaustCase{"SecondInstalled",
                    {{BikePart::Exhaust, 0, false, true}, {BikePart::Exhaust, 1, true, true}},
                    false, true, 1, "3x6t_01/exhaust_accel", false},
        ExhaustCase{"AllRemoved",
                    {{BikePart::Exhaust, 0, false, true}, {BikePart::Exhaust, 1, false, true}},
                    false, false, -1, "3x6t_none/exhaust_accel", false}),
    [](const ::testing::TestParamInfo<ExhaustCase>& info) { return std::string(info.param.name); });

// One unusable input and a piece of the message that must explain it. The optional separates a
// bike that is not owned from one whose record is present but bad.
struct FallbackCase {
  const char* name;
  std::optional<std::string> record;  // nullopt: no owned bike "3x6t"
  const char* reason;                 // text of the logged failure
};

class ModelLoaderFallback : public ModelLoaderTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(ModelLoaderFallback, UnusableRecordGivesTheDefaultLook) {
  const FallbackCase& c = GetParam();
  TestModel m = BuildModel();
  // Scrambled first, so a loader that gave up without restoring anything, or after applying part
  // of the record, would not pass.
  Scramble(m);
  // Renaming the only owned bike makes the search for "3x6t" fail. The empty text passed on the
  // next line then goes to a bike that is not the one being loaded.
  if (!c.record) Selected().BikeId = "kp125t";
  Dress(c.record.value_or(""), m);
  ExpectDefaultLook(m);
  EXPECT_TRUE(LogContains(c.reason)) << c.reason;
  ASSERT_FALSE(Logged().empty());
  // The default look must be the last thing logged, so the reason comes before it.
  EXPECT_EQ(Logged().back().message, "[Model Loader] Loading Default for bike 3x6t");
}

// The rows go from text that cannot be parsed, through a wrong field type, to records that parse
// but do not fit: paint 7 is absent from a catalogue of 0 to 2, and three paint entries meet a
// model with two zones. A type error is reported with the path of the field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelLoaderFallback,
    ::testing::Values(
        FallbackCase{"NoOwnedBike", std::nullopt, "[ModelLoader] Something went wrong, loaded bike is null!"},
        FallbackCase{"NotJson", "{\"NameCode\":\"3x6t\",", "customization record is not JSON"},
        FallbackCase{"LiteralNull", "null", "customization record is null"},
        FallbackCase{"WrongType", R"({"CustomizableParts":[{"PartId":"1"}]})", "CustomizableParts[0].PartId"},
        FallbackCase{"UnknownPaint", R"({"PaintableParts":[{"ShaderIndex":7}]})", "no paint material with index 7"},
        FallbackCase{"MorePaintThanZones",
                     R"({"PaintableParts":[{"ShaderIndex":1},{"ShaderIndex":1},{"ShaderIndex":1}]})",
                     "the model has only 2 paint zones"}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

TEST_F(ModelLoaderTest, FindsTheOwnedBikeByIdAndLocalId) {
  Selected().BikeId = "kp125t";
  // Both bikes share the id and differ only in local id, so a search by id alone would load this
  // one in both calls.
  OwnBike("3x6t", R"({"CustomizableParts":[{"PartType":0,"PartId":0,"State":false}]})", 0);
  OwnBike("3x6t", R"({"CustomizableParts":[{"PartType":3,"PartId":0,"State":true}]})", 1);
  TestModel m = BuildModel();
  loader->SetModelObject(m.Root);
  loader->Initialize("3x6t", 1);
  // The record of local id 1 does not mention the mirror, so it keeps the state it was built with.
  // Loading local id 0 afterwards, on the same model, switches it off.
  EXPECT_TRUE(m.On("Mirror"));
  EXPECT_TRUE(m.On("Top Box"));
  loader->Initialize("3x6t", 0);
  EXPECT_FALSE(m.On("Mirror"));
}

TEST_F(ModelLoaderTest, ModelWithoutPartsIsLeftAsItIs) {
  TestModel m = BuildModel(nullptr, false);
  // Blue is neither the default nor the record's colour, so it survives only if paint is left
  // untouched. The missing parts thus stop the whole dressing, not just the part step.
  m.Zone(0).SetColor("_Color", {0, 0, 1, 1});
  Dress(kRecord, m);
  EXPECT_TRUE(LogContains("[ModelLoader] Loaded bike has no customizable parts!"));
  EXPECT_EQ(m.Zone(0).GetColor("_Color"), (Color{0, 0, 1, 1}));
  EXPECT_TRUE(m.Model->PlacedStickers.empty());
}

TEST_F(ModelLoaderTest, ModelWithoutCustomizableObjectIsLoggedNotDressed) {
  auto& plain = SceneObject::Create("Plain Bike");
  loader->SetModelObject(&plain);
  loader->Initialize("3x6t", 0);
  EXPECT_TRUE(LogContains("has no CustomizableObject"));
  // With no loaded object the later calls must still answer: saving reports false and the exhaust
  // query gives -1.
  EXPECT_EQ(loader->LoadedObject(), nullptr);
  EXPECT_FALSE(loader->SaveModel());
  EXPECT_EQ(loader->GetCurrentSelectedExhaust(), -1);
}

TEST_F(ModelLoaderTest, StickersWithUnknownParentOrIdAndReloading) {
  SerializedBike record;
  record.NameCode = "3x6t";
  record.CustomizableParts = {{BikePart::Mirror, 0, true, true}};
  // The fields are sticker id, position, rotation, size and parent index. The first record has an
  // unknown id on a valid parent, the second a known id on a parent that does not exist, and the
  // third is valid. Two decals are drawn, yet all three records stay in the model.
  record.PlacedStickers = {{99, {0, 0, 1}, {}, 0, 0}, {2, {0, 1, 0}, {}, 0, 9}, {1, {1, 0, 0}, {}, 0, 1}};
  TestModel m = Dress(ToJson(record));
  EXPECT_TRUE(LogContains("[Stickers] Can't find parent 9"));
  EXPECT_EQ(m.DecalsOn(0), 1);
  EXPECT_EQ(m.DecalsOn(1), 1);
  EXPECT_EQ(m.Model->PlacedStickers.size(), 3u) << "every record is kept";
  // An unknown sticker id draws the first sticker of the catalogue (atlas cell 0, size 1).
  auto* decal = m.StickerParents[0]->Children().back()->GetComponent<engine::DecalProjector>();
  EXPECT_EQ(decal->UvBias, (engine::Vec2{0, 0}));
  EXPECT_NEAR(decal->Size.x, 0.12f, 1e-6f);

  // Loading twice more on the same model would leave three decals on each parent if the old ones
  // stayed. A frame is run before counting, so a removal that completes at the end of the frame is
  // included.
  loader->Initialize("3x6t", 0);
  loader->Initialize("3x6t", 0);
  Frames(1);
  EXPECT_EQ(m.DecalsOn(0), 1) << "the old decals are destroyed before the new ones are made";
  EXPECT_EQ(m.DecalsOn(1), 1);
}

TEST_F(ModelLoaderTest, PaintBelongsToOneModelInstance) {
  auto authored = engine::Material::Create("Shared Tank Paint", kTankDefault);
  TestModel shown = BuildModel(authored);
  TestModel other = BuildModel(authored);
  Dress(kRecord, shown);
  // The second model and the authored material must both keep the default red after the first
  // model was painted from the record.
  EXPECT_EQ(other.Zone(0).GetColor("_Color"), kTankDefault);
  EXPECT_EQ(authored->GetColor("_Color"), kTankDefault);
  EXPECT_EQ(other.TankPanel->Materials().front().get(), &other.Zone(0));

  // A previewed paint is undone by the default look, index included, so it never reaches a save.
  shown.Model->PaintableParts[0].ShaderIndex = 2;
  // Index 2 was set without a save, as a preview would. After the default look the saved record
  // must hold index 0 again.
  loader->LoadBikeDefault();
  ASSERT_TRUE(loader->SaveModel());
  EXPECT_EQ(ParseSerializedBike(*Selected().SerializedData).PaintableParts[0].ShaderIndex, 0);
}

TEST_F(ModelLoaderTest, PartListsAndSelection) {
  TestModel m = BuildModel();
  // A third exhaust with id 0 again: equal ids keep model order.
  auto& holder = *m.Parts["Mirror"]->GetSceneObject().Parent();
  AddPart<SwitchablePart>(m, holder, "Exhaust Twin", BikePart::Exhaust, 0, false);
  // The ids are now stock 1, sport 0 and twin 0, while model order is still stock, sport, twin.
  // Sorted by id with ties in model order, the list becomes sport, twin, stock.
  m.Parts["Exhaust Stock"]->PartId = 1;
  m.Parts["Exhaust Sport"]->PartId = 0;
  Dress("", m);
  auto list = loader->GetPartList(BikePart::Exhaust);
  ASSERT_EQ(list.Parts.size(), 3u);
  EXPECT_EQ(list.Parts[0], m.Parts["Exhaust Sport"]);
  EXPECT_EQ(list.Parts[1], m.Parts["Exhaust Twin"]);
  EXPECT_EQ(list.Parts[2], m.Parts["Exhaust Stock"]);
  EXPECT_TRUE(list.Removable);

  // Two exhausts have id 0. The first of the list is installed and returned, and the other two are
  // off.
  EXPECT_EQ(loader->SelectPart(BikePart::Exhaust, 0), m.Parts["Exhaust Sport"]);
  EXPECT_TRUE(m.On("Exhaust Sport"));
  EXPECT_FALSE(m.On("Exhaust Twin"));
  EXPECT_FALSE(m.On("Exhaust Stock"));
  // Id -1 removes the part and returns null. An id that no mirror has, such as 5, returns null as
  // well.
  EXPECT_EQ(loader->SelectPart(BikePart::Mirror, -1), nullptr);
  EXPECT_FALSE(m.On("Mirror"));
  EXPECT_EQ(loader->SelectPart(BikePart::Mirror, 5), nullptr);

  // Renumbers each part type from 0 in model order: stock 0, sport 1, twin 2. The top box counts
  // separately and so keeps 0.
  m.Model->FixPartsIndexes();
  EXPECT_EQ(m.Parts["Exhaust Stock"]->PartId, 0);
  EXPECT_EQ(m.Parts["Exhaust Sport"]->PartId, 1);
  EXPECT_EQ(m.Parts["Exhaust Twin"]->PartId, 2);
  EXPECT_EQ(m.Parts["Top Box"]->PartId, 0);
}

TEST_F(ModelLoaderTest, RemoveStickerTakesTheNearestRecordFirstOfEquals) {
  TestModel m = Dress("");
  loader->RemoveSticker({0, 0, 0});  // no records: nothing happens
  for (int id : {0, 1, 2, 3}) {
    PlacedSticker s;
    s.StickerID = id;
    // Puts ids 0 and 2 at the origin, id 1 at a height of 1, and id 3 five units away on x.
    s.Position = id == 3 ? Vec3{5, 0, 0} : Vec3{0, static_cast<float>(id % 2), 0};
    loader->PlaceSticker(s);
  }
  // Records 0 and 2 sit at the same spot: the first goes.
  loader->RemoveSticker({0, -0.1f, 0});
  std::vector<int> left;
  for (auto& s : m.Model->PlacedStickers) left.push_back(s.StickerID);
  EXPECT_EQ(left, (std::vector<int>{1, 2, 3}));
  // Sticker 3 is 1 unit away, while sticker 2 at the origin is 4 away, so 3 is removed.
  loader->RemoveSticker({4, 0, 0});
  left.clear();
  for (auto& s : m.Model->PlacedStickers) left.push_back(s.StickerID);
  EXPECT_EQ(left, (std::vector<int>{1, 2}));
}

TEST_F(ModelLoaderTest, AccessoriesAtAMountPositionAreHidden) {
  TestModel m = Dress("");
  // The default look leaves the box off, so it is switched on to give the call something to hide.
  // A request for the front must not touch it, since it is mounted at the rear.
  m.Parts["Top Box"]->GetSceneObject().SetActive(true);
  m.Model->DisableAccessoriesOnPosition(AccessoryPosition::Front);
  EXPECT_TRUE(m.On("Top Box"));
  m.Model->DisableAccessoriesOnPosition(AccessoryPosition::Rear);
  EXPECT_FALSE(m.On("Top Box"));
  EXPECT_TRUE(m.On("Mirror")) << "switchable parts are not accessories";
}

TEST_F(ModelLoaderTest, LeavingAfterAWorkshopVisitFromTheCityReturnsToTheCity) {
  online_test::TempFolder folder;
  // Settings written by this test go into a temporary folder, away from the usual data directory.
  engine::SettingsStore::SetDataDirectory(folder.Path());
  engine::SceneManager::Register(ModelLoader::kCityBuildIndex, "Tests/City", "City", [](engine::Scene&) {});
  // Any value other than -1 would do; it shows that leaving the workshop really resets the
  // mission. The later read uses 0 as its fallback, so a missing key would not pass as -1.
  engine::SettingsStore::SetInt("missionId", 4);
  gameData->FreeModeEnteredShop = 1;
  Dress(kRecord);
  loader->SaveAndQuit();
  // The scene change is given a frame to take effect before the active scene is checked.
  Frames(1);
  EXPECT_EQ(engine::SettingsStore::GetInt("missionId", 0), -1);
  EXPECT_EQ(gameData->FreeModeEnteredShop, 0);
  EXPECT_EQ(gameData->FreeModeLeftShop, 1);
  ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->BuildIndex(), ModelLoader::kCityBuildIndex);
  EXPECT_EQ(Selected().SerializedData, kRecord);
  // The scene registry and the settings are static and outlive the test, so both are put back here
  // to keep the stub city and the temporary values out of later tests.
  engine::SceneManager::ClearRegistry();
  engine::SettingsStore::SetDataDirectory("");
  engine::SettingsStore::Reload();
}

}  // namespace
