// Dresses a bike model from the customization record of one owned bike and writes the
// record back after an edit. Between edits the model itself is the live state (active
// parts, material colours and shaders, sticker objects); the record is built from it
// only when saving.
//
// Initialize falls back to the default look when the record cannot be used (no such
// owned bike, unreadable or null text, a paint entry without a paint material or
// without a zone); what the failed load had applied stays where the default does not
// overwrite it. A model without a CustomizableObject, or without parts, is logged and
// left undressed; an empty paint catalogue leaves the paint as it is and an empty
// sticker catalogue leaves the sticker objects off (their records are kept).
//
// Log lines go to ConsoleLog; the failure lines of a load are
//   <what failed> at <step>
//   [Model Loader] Loading Default for bike <bike id>
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vec.h"
#include "bike/customization/BikePart.h"
#include "bike/customization/CustomizableObject.h"
#include "bike/customization/CustomizationRecord.h"
#include "bike/customization/SerializedSticker.h"

namespace Code::Customization {

class ModelLoader : public engine::Component {
 public:
  struct PartList {
    std::vector<CustomizablePart*> Parts;
    bool Removable = true;  // always true
  };

  // Dresses the model from the record of the owned bike with that id and local id.
  void Initialize(const std::string& bikeId, int localBikeId);
  // The default look: parts as their DefaultState says (the first default exhaust
  // wins), every zone in its DefaultColor with the default paint (the first entry of
  // the paint catalogue, ShaderIndex included). Stickers are not touched.
  void LoadBikeDefault();
  // Applies a record to a model. Throws std::exception for a paint entry without a
  // paint material or without a zone (entries before it are already applied).
  void LoadBikeCustomization(const SerializedBike& saved, CustomizableObject& model);
  // Writes the loaded model's record into SerializedData of the selected owned bike and
  // saves. Skipped (logged, false) with no loaded model, no save record or SelectedBike
  // outside OwnedBikes, so an empty record never overwrites a real one.
  bool SaveModel();
  // SaveModel, then back to the city (after a workshop visit from free riding) or to
  // the house hub; the player leaves even when nothing could be saved.
  void SaveAndQuit();
  // Leaves the customization scene without saving: to the city (after a workshop visit
  // from free riding) or to the house hub.
  static void LeaveWorkshop();

  // Every part of the category off, then the first part of it with that PartId on
  // (returned); id -1 only turns the category off.
  CustomizablePart* SelectPart(BikePart category, int partId);
  // The category's parts by PartId ascending (equal ids in model order).
  PartList GetPartList(BikePart category) const;
  std::vector<PaintablePart>& GetPaintableParts();
  // Appends a sticker record (its object already exists).
  void PlaceSticker(const PlacedSticker& sticker);
  // Removes the record nearest to position (in the space of the sticker's parent),
  // among the records on that parent when parentIndex is 0 or more; the first of
  // equally near records goes. Nothing when no record is nearer than kStickerReach.
  void RemoveSticker(const engine::Vec3& position, int parentIndex = -1);
  static constexpr float kStickerReach = 999.f;
  std::string GetModelCode() const;
  // PartId of the last active exhaust in part order; -1 when none.
  int GetCurrentSelectedExhaust() const;
  // "<NameCode>_<PartId, two digits>/exhaust_accel", or "<NameCode>_none/exhaust_accel".
  std::string GetCurrentExhaustSound() const;
  bool IsModelInvertedExhaust() const;
  void SetModelObject(engine::SceneObject* modelObject) { _modelObject = modelObject; }

  // The template of one placed sticker: a DecalProjector and a disabled BoxCollider.
  // Without one set, the loader builds that pair itself.
  void SetStickerTemplate(engine::Prefab stickerTemplate) { _stickerTemplate = std::move(stickerTemplate); }
  CustomizableObject* LoadedObject() const { return _loadedObject.Get(); }
  const std::string& BikeId() const { return _bikeId; }

  static constexpr int kCityBuildIndex = 6;

 private:
  CustomizableObject* FindModel();
  void LoadSticker(const PlacedSticker& record, CustomizableObject& model);
  void CleanStickers(const PlacedSticker& record, CustomizableObject& model);
  bool OwnsStorePart(const std::string& storePartId) const;

  engine::Ref<engine::SceneObject> _modelObject;
  engine::Prefab _stickerTemplate;
  std::vector<Code::Stickers::SerializedSticker> _serializedStickers;
  engine::Ref<CustomizableObject> _loadedObject;
  std::string _bikeId;
  std::vector<PaintablePart> _noZones;
};

}  // namespace Code::Customization
