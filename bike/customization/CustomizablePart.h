// One optional part of a bike model, on the part's own object. A part is installed
// exactly when its object is active (IsSelected); nothing else records it. A part
// installed in the default look (DefaultState) is free. Store-only parts
// (IsStoreBought) count as bought when OwnedParts of the save record has StorePartId.
// PartId is unique within its category.
//
// Two kinds: RemovablePart (missions hide removable parts at a mount position) and
// SwitchablePart. RemovablePart can copy its settings to or from its data asset.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "framework/util/CurrencyValue.h"
#include "bike/customization/BikePart.h"
#include "bike/customization/CustomizablePartData.h"

namespace Code::Customization {

class CustomizablePart : public engine::Component {
 public:
  ~CustomizablePart() override = 0;

  std::shared_ptr<::Code::Customization::CustomizablePartData> CustomizablePartData;  // may be empty
  BikePart PartType = BikePart::Mirror;
  ::Code::Customization::AccessoryPosition AccessoryPosition = ::Code::Customization::AccessoryPosition::None;
  int PartId = 0;
  std::string DisplayName;
  int Rarity = 0;
  std::string Icon;  // sprite name
  bool DefaultState = false;
  bool Bought = false;
  bool IsStoreBought = false;
  std::string StorePartId;
  CurrencyValue Price;

  // The part's object is active.
  bool IsSelected() const;
};

class RemovablePart : public engine::Cloneable<RemovablePart, CustomizablePart> {
 public:
  // Authoring: PartId, Price, PartType, Bought, Icon, Rarity, DefaultState,
  // DisplayName, IsStoreBought and StorePartId into the data asset (none: nothing).
  void FillData();
  // Authoring: the same fields from the data asset (none: nothing).
  void GetFromItemData();
};

class SwitchablePart : public engine::Cloneable<SwitchablePart, CustomizablePart> {};

}  // namespace Code::Customization
