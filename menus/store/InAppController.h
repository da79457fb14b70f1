// The diamond store's screen (scene 4): one button per listing item, shown by tab; the
// selected item's name, description, turning preview and buy control; the balances.
//
// Opening reads "iapStoreTab" (-1: none): with none the seasonal tab opens and its first
// item the player does not own is selected; with a tab, that tab opens, the key goes
// back to -1, and GameData.IAPSelectedBikeCode (when set) selects its item once, then
// is cleared. A diamond purchase is refused when the item is owned, cannot be granted
// or costs more than the balance; otherwise the price is taken, the item granted and
// saved (a failed grant gives the diamonds back), and the tab is built again.
// Items not sold for diamonds (diamond packs) are bought from the platform's store,
// after the player confirms, and granted only when the platform says it was paid.
// Escape (or "Voltar") goes back to the hub; an open confirmation closes first.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/store/InAppStoreListing.h"

namespace Game::Services {
class CloudSavingService;
}

namespace Code::InAppPurchase {

class InAppController;
class IAPObject;

inline constexpr const char* kStoreTabKey = "iapStoreTab";
inline constexpr engine::Color kSelectedFrame{1, 1, 1, 1};
inline constexpr engine::Color kIdleFrame{0.2f, 0.2f, 0.2f, 1};
inline constexpr float kFrameTweenSeconds = 0.3f;

// The buy controls: Buy, Select (not used by the store itself) and NoCash.
class UIBuyButtons : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Buy;
  engine::Ref<engine::SceneObject> Select;
  engine::Ref<engine::SceneObject> NoCash;

  void Hide();
  void CanBuy();   // only Buy shows
  void CantBuy();  // only NoCash shows
  void Awake() override { Hide(); }
};

class InAppStoreButton : public engine::Cloneable<InAppStoreButton> {
 public:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Image> Frame;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::SceneObject> HardCurrency;  // the diamond price badge
  engine::Ref<engine::SceneObject> Owned;
  engine::Ref<engine::SceneObject> Bonus;
  engine::Ref<engine::Text> PriceHardCurrency;

  StoreAssetInfo* AssetInfo() const { return _assetInfo; }
  IAPTab Tab() const { return _tab; }
  const std::string& ProductId() const { return _productId; }

  void SetupAsHardCurrencyProduct(const std::string& productId, InAppController& controller);
  void FillFrame(const std::string& productId, const StoreAssetInfo& assetInfo);
  void OnSelected();
  void OnBuyButtonClicked();
  void Buy();
  void Deselect();
  // The owned badge instead of the price, as after a purchase.
  void ShowOwned();
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  std::string _productId;
  StoreAssetInfo* _assetInfo = nullptr;
  engine::Ref<InAppController> _controller;
  IAPTab _tab = IAPTab::Seasonal;
};

class InAppController : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> _contentParent;
  engine::Ref<engine::SceneObject> _storeButtonTemplate;  // kept inactive
  engine::Ref<UIBuyButtons> _buyButtons;
  engine::Ref<engine::SceneObject> _itemInfoPanel;
  engine::Ref<engine::Text> _itemInfoTitle;
  engine::Ref<engine::Text> _itemInfoDescription;
  engine::Ref<engine::Text> _hardCurrencyAmount;
  engine::Ref<engine::Text> _softCurrencyAmount;
  std::shared_ptr<InAppStoreListing> _storeListing;
  // The platform purchase's confirmation (with its question) and its failure message.
  engine::Ref<engine::SceneObject> _confirmPanel;
  engine::Ref<engine::Text> _confirmText;
  engine::Ref<engine::SceneObject> _messagePanel;
  engine::Ref<engine::Text> _messageText;

  void LoadContent();
  void SelectTab(int tab);
  void SetSelected(StoreAssetInfo* asset, InAppStoreButton* button);
  void ButtonSelected(InAppStoreButton& button);
  void BuyButton();
  // The diamond purchase; false when refused.
  bool Buy(StoreAssetInfo& asset);
  void ReloadPlayerCurrency();
  int GetHardCurrency() const;
  void ReturnToMenu();
  // The platform purchase of the item asked for: confirmed, or cancelled.
  void ConfirmPlatformPurchase();
  void CancelPlatformPurchase();
  void CloseMessage();

  InAppStoreButton* Selected() const { return _selected.Get(); }
  int CurrentTab() const { return _currentTab; }
  const std::vector<engine::Ref<InAppStoreButton>>& Buttons() const { return _buttons; }
  IAPObject* Spawned() const { return _spawned.Get(); }
  bool PlatformPurchasePending() const { return _platformPending; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OpenTab();
  void SelectFirstNotOwned(int tab, const std::string& id);
  void AskPlatformPurchase(InAppStoreButton& button);
  void ShowMessage(const std::string& text);

  engine::Ref<InAppStoreButton> _selected;
  engine::Ref<IAPObject> _spawned;
  engine::Ref<engine::SceneObject> _spawnedObject;
  Game::Services::CloudSavingService* _save = nullptr;
  std::vector<engine::Ref<InAppStoreButton>> _buttons;
  int _currentTab = static_cast<int>(IAPTab::Seasonal);
  engine::Ref<InAppStoreButton> _platformItem;  // waiting for the player's confirmation
  bool _platformPending = false;                // waiting for the platform's answer
  bool _leaving = false;
};

// A button anywhere that opens the store on a tab.
class LinkToInAppStore : public engine::Component {
 public:
  static void GoToAppStore(int tab);
};

}  // namespace Code::InAppPurchase
