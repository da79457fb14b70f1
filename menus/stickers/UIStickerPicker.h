// The sticker picker of the workshop: one cell per sticker of the catalogue (owned
// ones first), buy, place and remove. Opening it enters sticker mode; the placer panel
// (UIStickerPlacer) fixes the cursor's spot. Prices are paid straight from the save.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "bike/customization/SerializedSticker.h"
#include "bike/customization/StickerParent.h"
#include "menus/customization/UIPanel.h"

namespace Code::Stickers {

class StickerPlacerController;

// One tile of the grid. It shows price or checkmark and the selection frame, and leaves payment
// and the save to the picker, which reports a purchase through MarkOwned.
class UIStickerCell : public engine::Component {
 public:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::RawImage> _stickerImage;
  engine::Ref<engine::SceneObject> _checkmark;
  engine::Ref<engine::Image> _frame;
  engine::Ref<engine::SceneObject> _xlIcon;
  engine::Color _deselectedColor{0.2f, 0.2f, 0.2f, 1};
  engine::Ref<engine::Image> _priceIcon;
  engine::Ref<engine::Text> _priceValue;
  std::string _hardCurrencyIcon = "Icons/Diamond", _softCurrencyIcon = "Icons/Money";

  static constexpr const char* kFree = "grátis";

  void Initialize(bool owned, const SerializedSticker& sticker, std::function<void()> onClick);
  // Calling it again with the same state starts no new tween.
  void UpdateSelected(bool selected);
  void MarkOwned();
  const SerializedSticker& Sticker() const { return _sticker; }
  int StickerIndex() const { return _sticker.StickerIndex; }
  bool Bought() const { return _bought; }
  bool Selected() const { return _selected; }

 private:
  void ShowOwned();
  bool _selected = true;  // so the first UpdateSelected(false) takes effect
  // A cached answer taken from the save at Initialize; it changes later only through MarkOwned.
  bool _bought = false;
  SerializedSticker _sticker;
};

// Cells exist only between Select and ReturnToHomeMenu, which destroys them; a new Select builds
// them afresh, so ownership and order are read again.
class UIStickerPicker : public Code::Customization::UIPanel {
 public:
  engine::Prefab _cellTemplate;  // holds a UIStickerCell
  engine::Ref<engine::SceneObject> _cellParent;
  engine::Ref<StickerPlacerController> _controller;
  // SelectSticker shows one of the first three at a time; the remove button is driven by Update
  // and Toggle.
  engine::Ref<engine::SceneObject> _buyStickerButton, _placeStickerButton, _noCashStickerButton, _removeStickerButton;
  // Click handlers hold positions in this list, so removing or reordering single cells would make
  // them select the wrong sticker.
  std::vector<engine::Ref<UIStickerCell>> _cells;
  // A position in _cells, not a StickerIndex; -1 when nothing is selected.
  int _selected = -1;
  bool _closed = false;  // remove mode

  void Select() override;
  void Update() override;
  void Initialize();
  void SelectSticker(int p);
  void BuySticker();
  void PlaceSticker();
  void Place();
  void Remove();
  void Toggle();
  void Hide() { GetSceneObject().SetActive(false); }
  void Show() { GetSceneObject().SetActive(true); }
  void ReturnToHomeMenu();
  void Back() override { ReturnToHomeMenu(); }
  UIStickerCell* Cell(int p) const;
  int CellCount() const { return static_cast<int>(_cells.size()); }

 private:
  StickerPlacerController* Controller();
};

// A button of the placer panel that moves the sticker camera to one part of the bike, or back to
// its start when made by InitializeAsReset.
class StickerablePart : public engine::Component {
 public:
  engine::Ref<engine::Text> _name;
  bool _isResetButton = false;
  engine::Ref<engine::SceneObject> _parent;  // the sticker parent's object
  engine::Ref<engine::Button> _button;

  void Initialize(const StickerParent& parent);
  void InitializeAsReset();
  void SetCamera();
};

// Select rebuilds the part buttons each time, so they match the parts active on the current bike.
class UIStickerPlacer : public Code::Customization::UIPanel {
 public:
  engine::Ref<engine::SceneObject> _placeButton;
  engine::Ref<engine::SceneObject> _contentParent;
  engine::Prefab _partChooseButtonTemplate;  // holds a StickerablePart

  void Select() override;
  void ReturnToHomeMenu();
  void Back() override { ReturnToHomeMenu(); }
};

}  // namespace Code::Stickers
