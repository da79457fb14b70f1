/*
 * Reads a part's installed state from its object and copies part settings between a removable part
 * and its data asset.
 */
#include "bike/customization/CustomizablePart.h"

#include "engine/core/SceneObject.h"

namespace Code::Customization {

// The destructor is pure virtual, yet derived destructors still call it, so it needs this
// definition.
CustomizablePart::~CustomizablePart() = default;

bool CustomizablePart::IsSelected() const { return GetSceneObject().ActiveSelf(); }

// AccessoryPosition is not copied in either direction, and the asset's HideIfNotBought keeps its
// value. The asset is held by shared pointer, so every part holding the same one sees the change.
// A field added here belongs in GetFromItemData too.
void RemovablePart::FillData() {
  if (!CustomizablePartData) return;
  auto& d = *CustomizablePartData;
  d.PartId = PartId;
  d.Price = Price;
  d.PartType = PartType;
  d.Bought = Bought;
  d.Icon = Icon;
  d.Rarity = Rarity;
  d.DefaultState = DefaultState;
  d.DisplayName = DisplayName;
  d.IsStoreBought = IsStoreBought;
  d.StorePartId = StorePartId;
}

void RemovablePart::GetFromItemData() {
  if (!CustomizablePartData) return;
  const auto& d = *CustomizablePartData;
  PartId = d.PartId;
  Price = d.Price;
  PartType = d.PartType;
  Bought = d.Bought;
  Icon = d.Icon;
  Rarity = d.Rarity;
  DefaultState = d.DefaultState;
  DisplayName = d.DisplayName;
  IsStoreBought = d.IsStoreBought;
  StorePartId = d.StorePartId;
}

}  // namespace Code::Customization
