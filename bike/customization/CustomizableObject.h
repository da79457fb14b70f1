// The customization model of a bike, on the root of every bike model the game shows
// or rides: its optional parts (authoring order, which is also the record's order),
// its paint zones (a zone's position is its position in the record), the meshes that
// can carry stickers and the records of the stickers now on it.
//
// Paint is per model instance: the first time the model wakes (or is dressed) every
// zone's material is replaced, in the zone and in every renderer below the model, by
// a copy owned by this model. A cloned model makes its own copies again, so a paint
// previewed on one model never shows on another.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "bike/customization/BikePart.h"
#include "bike/customization/CustomizablePart.h"
#include "bike/customization/CustomizationRecord.h"
#include "bike/customization/PaintablePart.h"
#include "bike/customization/StickerParent.h"

namespace Code::Customization {

class CustomizableObject;

// What a mission accessory below a model implements: the model calls Initialize with
// itself the first time it starts.
class IMissionAccessory {
 public:
  virtual ~IMissionAccessory() = default;
  virtual void Initialize(CustomizableObject& customizableObject) = 0;
};

class CustomizableObject : public engine::Cloneable<CustomizableObject> {
 public:
  std::string NameCode = "kp";
  std::vector<engine::Ref<CustomizablePart>> Parts;
  std::vector<PaintablePart> PaintableParts;
  std::vector<::Code::Customization::PlacedSticker> PlacedStickers;
  std::vector<engine::Ref<Code::Stickers::StickerParent>> StickerParents;
  bool InvertedExhaust = false;

  CustomizableObject() = default;
  CustomizableObject(const CustomizableObject& o);

  // Deactivates every RemovablePart below the model (inactive ones included) that
  // mounts at position.
  void DisableAccessoriesOnPosition(::Code::Customization::AccessoryPosition position);
  // Authoring: numbers the parts of each category 0, 1, 2 ... in list order.
  void FixPartsIndexes();
  // The first sticker parent with that Index, or null.
  Code::Stickers::StickerParent* FindStickerParent(int index) const;
  // Gives every zone a material of this model's own, in the zone and in the renderers
  // below the model; zones that already have one keep it.
  void MakePaintOwn();

  void Awake() override;
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  std::vector<std::shared_ptr<engine::Material>> _ownMaterials;  // the copies MakePaintOwn made
  bool _accessoriesStarted = false;
};

}  // namespace Code::Customization
