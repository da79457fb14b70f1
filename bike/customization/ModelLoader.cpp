/*
 * Moves a bike's look between its saved record and the live model. Initialize finds the model,
 * picks the owned bike's entry, parses its text and applies it; an exception on the way leads to
 * the default look instead. The edit methods then change the object in _loadedObject directly, and
 * SaveModel serializes that same object into the owned bike that SelectedBike points to. Edits and
 * queries therefore need a successful Initialize first: without a loaded model they change nothing
 * and give back an empty result. Initialize also fills the sticker assets that LoadSticker draws
 * from.
 */
#include "bike/customization/ModelLoader.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/DecalProjector.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/services/LoadPlayerHouse.h"
#include "framework/state/GameData.h"
#include "framework/state/PaintMaterialCatalogue.h"
#include "bike/customization/CustomizationSerializer.h"
#include "bike/customization/StickerHelper.h"

namespace Code::Customization {

using Code::Stickers::SerializedSticker;
using Code::Stickers::StickerHelper;
using Code::Stickers::StickerParent;
using Game::Scriptables::Paint::PaintMaterial;
using Game::Scriptables::Paint::PaintMaterialCatalogue;
using Game::Services::SaveService;
using taConsole::ConsoleLog;

namespace {

void Log(const std::string& line) { ConsoleLog::Log(line); }
void LogError(const std::string& line) { ConsoleLog::Log(line, ConsoleLog::LogType::Error); }

template <class T>
T* Permanent() {
  // Starts as null, and callers test the result before they use it.
  T* bound = nullptr;
  taJect::Container::TryResolvePermanent(bound);
  return bound;
}

const PaintMaterialCatalogue* PaintCatalogue() { return Permanent<PaintMaterialCatalogue>(); }

// The box picks the sticker by a ray; as a trigger on the "Sticker" layer it never
// pushes the bike it sits on.
void DefaultStickerTemplate(engine::SceneObject& o) {
  o.SetLayer(engine::LayerMask::NameToLayer("Sticker"));
  o.AddComponent<engine::DecalProjector>();
  auto& box = o.AddComponent<engine::BoxCollider>();
  box.SetIsTrigger(true);
  // The collider starts disabled; LoadSticker enables it once the decal has its material and size.
  box.SetEnabled(false);
}

}  // namespace

// Gives the model its own paint materials before a caller can recolour it, so a colour set here
// does not spread to another bike that uses the same material. Callers must expect null.
CustomizableObject* ModelLoader::FindModel() {
  engine::SceneObject* model = _modelObject.Get();
  if (!model) {
    LogError("[ModelLoader] No model object to dress");
    return nullptr;
  }
  auto* customizable = model->GetComponent<CustomizableObject>();
  if (!customizable) {
    LogError("[ModelLoader] Model " + model->Name() + " has no CustomizableObject: left undressed");
    return nullptr;
  }
  customizable->MakePaintOwn();
  return customizable;
}

void ModelLoader::Initialize(const std::string& bikeId, int localBikeId) {
  _bikeId = bikeId;
  _serializedStickers = SerializedSticker::LoadAll();
  // Names the stage in progress. The catch block appends it to the exception text, so it has to be
  // moved on before the call it describes.
  const char* step = "ModelLoader.Initialize";
  try {
    const Code::MainMenu::SavedBike* entry = nullptr;
    // Both ids must match, and the first match wins. The entry points into OwnedBikes, so that
    // list must not change size while the entry is in use.
    if (auto* cloud = SaveService(); cloud && cloud->Data.OwnedBikes)
      for (auto& bike : *cloud->Data.OwnedBikes)
        if (bike.BikeId == bikeId && bike.LocalBikeId == localBikeId) {
          entry = &bike;
          break;
        }
    // A missing entry is only logged here. The throw comes after the model checks, so a model that
    // is missing or has no parts ends the load without trying the default look.
    if (!entry) Log("[ModelLoader] Something went wrong, loaded bike is null!");
    _loadedObject = FindModel();
    if (!_loadedObject) return;
    if (_loadedObject->Parts.empty()) {
      Log("[ModelLoader] Loaded bike has no customizable parts!");
      return;
    }
    if (!entry)
      throw std::runtime_error(engine::Format("no owned bike \"{0}\" with local id {1}", bikeId, localBikeId));
    // Absent or empty text does not count as a failure: the default look is applied without the
    // failure line of the catch block.
    if (!entry->SerializedData || entry->SerializedData->empty()) {
      Log("[Model Loader] Loading Default for bike " + entry->BikeId.value_or(""));
      LoadBikeDefault();
      return;
    }
    step = "CustomizationRecord.Parse";
    SerializedBike saved = ParseSerializedBike(*entry->SerializedData);
    step = "ModelLoader.LoadBikeCustomization";
    LoadBikeCustomization(saved, *_loadedObject);
  } catch (const std::exception& e) {
    Log(std::string(e.what()) + " at " + step);
    Log("[Model Loader] Loading Default for bike " + bikeId);
    // Looked up again so that the fallback does not depend on how far the try block got. A null
    // result is handled in LoadBikeDefault.
    _loadedObject = FindModel();
    LoadBikeDefault();
  }
}

void ModelLoader::LoadBikeDefault() {
  CustomizableObject* model = _loadedObject.Get();
  if (!model) {
    LogError("[Model Loader] No loaded model: default look not applied");
    return;
  }
  bool exhaustInstalled = false;
  for (auto& ref : model->Parts) {
    CustomizablePart* part = ref.Get();
    if (!part) continue;
    engine::SceneObject& object = part->GetSceneObject();
    object.SetActive(part->DefaultState);
    if (part->PartType != BikePart::Exhaust) continue;
    // The part's own default is applied first and undone when an earlier exhaust is already on.
    // Exhausts with DefaultState false, true, true end up off, on, off.
    if (exhaustInstalled) object.SetActive(false);
    if (object.ActiveSelf()) exhaustInstalled = true;
  }
  const PaintMaterialCatalogue* catalogue = PaintCatalogue();
  // The parts are already set at this point, so a missing catalogue costs only the paint.
  if (!catalogue || catalogue->PaintMaterials.empty()) {
    LogError("[Model Loader] The paint catalogue is empty: paint of " + model->NameCode + " left as it is");
    return;
  }
  const PaintMaterial& paint = catalogue->PaintMaterials.front();
  for (auto& zone : model->PaintableParts) {
    // The default paint's index too, so a previewed paint never reaches a save.
    zone.ShaderIndex = paint.MaterialIndex;
    // A zone without a material still gets the index above, because Capture writes an entry for it
    // too and loading throws for an index that the catalogue does not hold.
    if (!zone.Material) continue;
    zone.Material->SetColor("_Color", zone.DefaultColor);
    zone.Material->ShaderName = paint.Shader;
    if (!paint.Texture01.empty() && !paint.Texture01Index.empty())
      zone.Material->SetTexture(paint.Texture01Index, paint.Texture01);
  }
}

// Answers false when the save service or its parts list is absent, so a store part counts as not
// bought when ownership cannot be read.
bool ModelLoader::OwnsStorePart(const std::string& storePartId) const {
  auto* cloud = SaveService();
  if (!cloud || !cloud->Data.OwnedParts) return false;
  auto& owned = *cloud->Data.OwnedParts;
  return std::find(owned.begin(), owned.end(), storePartId) != owned.end();
}

// Works in three passes: parts are matched by type and id, paint by position, and stickers are
// replaced as a whole. A part that the record does not mention keeps its current state. Paint
// comes before stickers, so a paint entry that throws leaves the old stickers in place.
void ModelLoader::LoadBikeCustomization(const SerializedBike& saved, CustomizableObject& model) {
  // Repeated here because the method is public and its model need not have come through FindModel.
  model.MakePaintOwn();
  bool exhaustInstalled = false;
  for (auto& ref : model.Parts) {
    CustomizablePart* part = ref.Get();
    if (!part) continue;
    for (auto& entry : saved.CustomizableParts) {
      if (entry.PartType != part->PartType || entry.PartId != part->PartId) continue;
      // For a store part the owned parts of the save decide, and the flag in the record is
      // ignored.
      part->Bought = part->IsStoreBought ? OwnsStorePart(part->StorePartId) : entry.Bought;
      part->GetSceneObject().SetActive(entry.State);
      if (entry.PartType != BikePart::Exhaust || !entry.State) continue;
      // Only one exhaust may stay on, and the order of the model's parts decides which. If the
      // record has exhausts 2 and 5 on and the model lists 2 first, 5 is switched off again.
      if (exhaustInstalled) {
        Log("[Model Loader] Exhaust has Bugged! " + part->GetSceneObject().Name());
        part->GetSceneObject().SetActive(false);
      }
      exhaustInstalled = true;
    }
  }

  const PaintMaterialCatalogue* catalogue = PaintCatalogue();
  for (size_t i = 0; i < saved.PaintableParts.size(); ++i) {
    const auto& entry = saved.PaintableParts[i];
    // Entry i paints zone i, so the order of the model's zones is part of the save format. With 4
    // entries and 3 zones, entries 0 to 2 are applied and entry 3 throws; with fewer entries than
    // zones, the remaining zones keep their paint. A missing catalogue makes the first entry
    // throw.
    const PaintMaterial* paint = catalogue ? catalogue->Find(entry.ShaderIndex) : nullptr;
    if (!paint)
      throw std::runtime_error(engine::Format("paint entry {0}: no paint material with index {1}", static_cast<int>(i),
                                              entry.ShaderIndex));
    if (i >= model.PaintableParts.size())
      throw std::runtime_error(engine::Format("paint entry {0}: the model has only {1} paint zones", static_cast<int>(i),
                                              static_cast<int>(model.PaintableParts.size())));
    PaintablePart& zone = model.PaintableParts[i];
    zone.ShaderIndex = paint->MaterialIndex;
    if (!zone.Material) continue;
    zone.Material->ShaderName = paint->Shader;
    zone.Material->SetColor("_Color", entry.Color.ToColor());
    // Only the property name is tested, so an empty Texture01 is still written, while
    // LoadBikeDefault skips it.
    if (!paint->Texture01Index.empty()) zone.Material->SetTexture(paint->Texture01Index, paint->Texture01);
  }

  // The old decals are found through the ParentIndex of the old records, so they must be removed
  // before the list is cleared.
  for (auto& record : model.PlacedStickers) CleanStickers(record, model);
  model.PlacedStickers.clear();
  for (auto& entry : saved.PlacedStickers) {
    LoadSticker(entry, model);
    // The record is kept even when LoadSticker could not build an object for it, so the next save
    // does not lose the sticker.
    model.PlacedStickers.push_back(entry);
  }
}

// A record holds no link to its scene object, so this removes every decal directly under the
// record's parent, not just the one the record describes.
void ModelLoader::CleanStickers(const PlacedSticker& record, CustomizableObject& model) {
  StickerParent* parent = model.FindStickerParent(record.ParentIndex);
  if (!parent) {
    Log("[Stickers] Can't find parent " + std::to_string(record.ParentIndex));
    return;
  }
  // Collected first, so that destroying objects cannot disturb the walk over the children.
  std::vector<engine::SceneObject*> decals;
  for (auto& child : parent->GetSceneObject().Children())
    if (child->GetComponent<engine::DecalProjector>()) decals.push_back(child.get());
  for (auto* decal : decals) engine::Destroy(*decal);
}

void ModelLoader::LoadSticker(const PlacedSticker& record, CustomizableObject& model) {
  StickerParent* parent = model.FindStickerParent(record.ParentIndex);
  if (!parent) {
    Log("[Stickers] Can't find parent " + std::to_string(record.ParentIndex));
    return;
  }
  // The asset lookup below starts from the first element, which an empty list does not have.
  if (_serializedStickers.empty()) {
    LogError("[Stickers] No sticker assets: sticker " + std::to_string(record.StickerID) + " left off");
    return;
  }
  engine::Prefab fallback{"Sticker", DefaultStickerTemplate};
  // Created under its parent, because the recorded position and rotation are local to that parent.
  engine::SceneObject& sticker = engine::Instantiate(_stickerTemplate ? _stickerTemplate : fallback, &parent->GetTransform());
  sticker.GetTransform().SetLocalPosition(record.Position);
  sticker.GetTransform().SetLocalEulerAngles(record.Rotation);

  // An unknown StickerID shows the first asset instead of nothing. With assets 0 to 9 loaded, a
  // record with id 42 is drawn as the first asset, while the record itself keeps 42.
  const SerializedSticker* asset = &_serializedStickers.front();
  for (auto& s : _serializedStickers)
    if (s.StickerIndex == record.StickerID) {
      asset = &s;
      break;
    }
  auto* decal = sticker.GetComponent<engine::DecalProjector>();
  // A template passed to SetStickerTemplate may lack the projector, so one is added when needed.
  if (!decal) decal = &sticker.AddComponent<engine::DecalProjector>();
  decal->Material = asset->Material;
  decal->UvScale = asset->Scale;
  // Cell 10 lies in column 10 mod 8 = 2 and row 10 / 8 = 1, which gives the offset (0.25, 0.125).
  decal->UvBias = StickerHelper::GetOffsetFromIndex(asset->OffsetIndex);
  // The size comes from the asset, since Capture writes the record's own Size as 0. An asset of
  // Size 2 gives a decal 0.24 wide and high.
  decal->Size = {asset->DecalEdge(), asset->DecalEdge(), SerializedSticker::DecalDepth};
  decal->PivotDistance = SerializedSticker::DecalLift;
  if (auto* collider = sticker.GetComponent<engine::BoxCollider>()) collider->SetEnabled(true);
}

bool ModelLoader::SaveModel() {
  CustomizableObject* model = _loadedObject.Get();
  if (!model) {
    LogError("[ModelLoader] No loaded model: nothing saved");
    return false;
  }
  auto* cloud = SaveService();
  if (!cloud) {
    LogError("[ModelLoader] No save record: nothing saved");
    return false;
  }
  auto& data = cloud->Data;
  int selected = data.SelectedBike;
  // SelectedBike is used as an index into OwnedBikes, whereas Initialize finds its bike by ids.
  // The caller must make sure that both mean the same bike, or the look is stored under another
  // one.
  if (!data.OwnedBikes || selected < 0 || selected >= static_cast<int>(data.OwnedBikes->size())) {
    LogError(engine::Format("[ModelLoader] Selected bike {0} is not an owned bike: nothing saved", selected));
    return false;
  }
  Code::MainMenu::SavedBike& entry = (*data.OwnedBikes)[selected];
  entry.SerializedData = CustomizationSerializer().GetSaveableData(*model);
  cloud->Save();
  return true;
}

void ModelLoader::SaveAndQuit() {
  SaveModel();
  LeaveWorkshop();
}

void ModelLoader::LeaveWorkshop() {
  auto* gameData = Permanent<Code::GlobalControllers::GameData>();
  if (gameData && gameData->FreeModeEnteredShop == 1) {
    engine::SettingsStore::SetInt("missionId", -1);
    engine::SceneManager::LoadScene(kCityBuildIndex);
    // Clearing the flag uses up the visit: a later call takes the way to the house unless the flag
    // is set again.
    gameData->FreeModeEnteredShop = 0;
    gameData->FreeModeLeftShop = 1;
    return;
  }
  // Only the way to the house clears the container's bindings; the way to the city returns before
  // this.
  taJect::Container::ClearAllBindings();
  Code::Housing::LoadPlayerHouse::LoadHouseScene();
}

CustomizablePart* ModelLoader::SelectPart(BikePart category, int partId) {
  CustomizableObject* model = _loadedObject.Get();
  if (!model) return nullptr;
  // The whole category goes off before one part goes on, so two parts of it are not left active
  // together. An id without a match leaves the category off and returns null, just as -1 does.
  for (auto& ref : model->Parts)
    if (auto* part = ref.Get(); part && part->PartType == category) part->GetSceneObject().SetActive(false);
  if (partId == -1) return nullptr;
  for (auto& ref : model->Parts)
    if (auto* part = ref.Get(); part && part->PartType == category && part->PartId == partId) {
      part->GetSceneObject().SetActive(true);
      return part;
    }
  return nullptr;
}

ModelLoader::PartList ModelLoader::GetPartList(BikePart category) const {
  // The list holds plain pointers to the model's parts, so it must not outlive them.
  PartList list;
  if (CustomizableObject* model = _loadedObject.Get())
    for (auto& ref : model->Parts)
      if (auto* part = ref.Get(); part && part->PartType == category) list.Parts.push_back(part);
  std::stable_sort(list.Parts.begin(), list.Parts.end(),
                   [](const CustomizablePart* a, const CustomizablePart* b) { return a->PartId < b->PartId; });
  return list;
}

std::vector<PaintablePart>& ModelLoader::GetPaintableParts() {
  if (CustomizableObject* model = _loadedObject.Get()) return model->PaintableParts;
  _noZones.clear();
  return _noZones;
}

void ModelLoader::PlaceSticker(const PlacedSticker& sticker) {
  // Without a loaded model the record is dropped silently.
  if (CustomizableObject* model = _loadedObject.Get()) model->PlacedStickers.push_back(sticker);
}

// Only the record is erased; the sticker's scene object is left alone. Positions are local to
// their parents, so distances compare properly only among records on one parent, which is what
// parentIndex ensures.
void ModelLoader::RemoveSticker(const engine::Vec3& position, int parentIndex) {
  CustomizableObject* model = _loadedObject.Get();
  if (!model) return;
  float best = kStickerReach;
  std::ptrdiff_t bestIndex = -1;
  for (size_t i = 0; i < model->PlacedStickers.size(); ++i) {
    const auto& record = model->PlacedStickers[i];
    if (parentIndex >= 0 && record.ParentIndex != parentIndex) continue;
    float d = engine::Vec3::Distance(position, record.Position);
    // The strict comparison keeps the earlier of two equal distances: 0.4, 0.1, 0.1 selects index
    // 1.
    if (d < best) {
      best = d;
      bestIndex = static_cast<std::ptrdiff_t>(i);
    }
  }
  if (bestIndex >= 0) model->PlacedStickers.erase(model->PlacedStickers.begin() + bestIndex);
}

std::string ModelLoader::GetModelCode() const {
  CustomizableObject* model = _loadedObject.Get();
  return model ? model->NameCode : std::string();
}

int ModelLoader::GetCurrentSelectedExhaust() const {
  int id = -1;
  if (CustomizableObject* model = _loadedObject.Get())
    for (auto& ref : model->Parts)
      if (auto* part = ref.Get(); part && part->PartType == BikePart::Exhaust && part->IsSelected()) id = part->PartId;
  return id;
}

std::string ModelLoader::GetCurrentExhaustSound() const {
  int exhaust = GetCurrentSelectedExhaust();
  if (exhaust == -1) return GetModelCode() + "_none/exhaust_accel";
  // The id is padded to two digits: NameCode "abc" with exhaust 7 gives "abc_07/exhaust_accel".
  return engine::Format("{0}_{1:00}/exhaust_accel", GetModelCode(), exhaust);
}

bool ModelLoader::IsModelInvertedExhaust() const {
  CustomizableObject* model = _loadedObject.Get();
  return model && model->InvertedExhaust;
}

}  // namespace Code::Customization
