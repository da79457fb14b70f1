/*
 * Runs the store screen: one button per listed item, one tab shown at a time, a preview of the
 * selected item and two ways to pay. Start needs its order, since the amounts need the save and
 * OpenTab needs the buttons that LoadContent makes. Selecting a button calls its OnSelected, which
 * reaches SetSelected for the preview and the buy controls, and then ButtonSelected, which fades
 * the other frames. BuyButton sends diamond items to Buy and the rest through the confirm panel to
 * the platform's store, whose callback grants the item. Both ways end a successful purchase by
 * refreshing the amounts and selecting the tab again.
 */
#include "menus/store/InAppController.h"

#include <algorithm>

#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/online/PlatformStore.h"
#include "engine/platform/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/services/LoadPlayerHouse.h"
#include "framework/state/GameData.h"
#include "menus/store/IAPObject.h"

namespace Code::InAppPurchase {

using engine::SettingsStore;
using taConsole::ConsoleLog;

namespace {

constexpr int kStoreScene = 4;

void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
  if (o) o->SetActive(active);
}

// Null when no GameData is bound; OpenTab then goes on without a bike code.
Code::GlobalControllers::GameData* RunState() {
  Code::GlobalControllers::GameData* data = nullptr;
  taJect::Container::TryResolvePermanent(data);
  return data;
}

void TintFrame(const engine::Ref<engine::Image>& frame, engine::Color color) {
  if (frame) engine::Tweens::ColorTo(*frame, color, kFrameTweenSeconds).SetLink(*frame);
}

}  // namespace

// ---- buy controls ----

void UIBuyButtons::Hide() {
  SetActive(Buy, false);
  SetActive(Select, false);
  SetActive(NoCash, false);
}

// Hides all three first, so the buy and no-cash controls are not up together.
void UIBuyButtons::CanBuy() {
  Hide();
  SetActive(Buy, true);
}

void UIBuyButtons::CantBuy() {
  Hide();
  SetActive(NoCash, true);
}

// ---- one item's button ----

void InAppStoreButton::SetupAsHardCurrencyProduct(const std::string& productId, InAppController& controller) {
  _productId = productId;
  _controller = &controller;
  auto* item = controller._storeListing ? controller._storeListing->GetAssetInfo(productId) : nullptr;
  if (!item) {
    ConsoleLog::Log("[IAP] No store item '" + productId + "': its button is hidden", ConsoleLog::LogType::Warning);
    // With no asset the button matches no tab, so SelectTab keeps it hidden even though
    // LoadContent still lists it.
    _assetInfo = nullptr;
    GetSceneObject().SetActive(false);
    return;
  }
  _assetInfo = item;
  _tab = item->Tab;
  // Shows the price and hides the owned badge, so ShowOwned has to come after it.
  FillFrame(productId, *item);
  if (!_button) return;
  _button->OnClick.RemoveAllListeners();
  if (item->CheckOwned()) ShowOwned();
  // OnSelected makes this button the current one and lights its frame, then ButtonSelected dims
  // the others.
  _button->OnClick.AddListener([self = engine::Ref<InAppStoreButton>(this)] {
    if (!self) return;
    self->OnSelected();
    if (self->_controller) self->_controller->ButtonSelected(*self);
  });
}

void InAppStoreButton::FillFrame(const std::string&, const StoreAssetInfo& assetInfo) {
  if (Icon) Icon->SetSprite(assetInfo.Icon);
  if (Name) Name->SetText(assetInfo.Name);
  if (PriceHardCurrency) PriceHardCurrency->SetText(std::to_string(assetInfo.PriceHardCurrency));
  SetActive(HardCurrency, true);
  SetActive(Bonus, assetInfo.IsBonus);
  SetActive(Owned, false);
}

void InAppStoreButton::ShowOwned() {
  SetActive(Owned, true);
  SetActive(HardCurrency, false);
}

// Does not dim the previously selected button; each caller follows it with ButtonSelected for
// that.
void InAppStoreButton::OnSelected() {
  if (_controller) _controller->SetSelected(_assetInfo, this);
  TintFrame(Frame, kSelectedFrame);
}

void InAppStoreButton::OnBuyButtonClicked() {
  if (!_controller || !_assetInfo) return;
  const bool singleBuy = _assetInfo->IsSingleBuy;
  // A refused purchase leaves the button's price and badge as they were.
  if (!_controller->Buy(*_assetInfo)) return;
  if (singleBuy) TintFrame(Frame, kSelectedFrame);
  ShowOwned();
}

void InAppStoreButton::Buy() {
  TintFrame(Frame, kIdleFrame);
  if (!_controller || !_assetInfo) return;
  if (_controller->Buy(*_assetInfo)) ShowOwned();
}

void InAppStoreButton::Deselect() { TintFrame(Frame, kIdleFrame); }

// Points a cloned button's references at the clone's own children; a field left out would still
// refer to the template's. A new reference field needs a line here.
void InAppStoreButton::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_button);
  map.Remap(Icon);
  map.Remap(Frame);
  map.Remap(Name);
  map.Remap(HardCurrency);
  map.Remap(Owned);
  map.Remap(Bonus);
  map.Remap(PriceHardCurrency);
}

// ---- the store ----

void InAppController::Awake() {
  // A listing that is already set is kept.
  if (!_storeListing) _storeListing = InAppStoreListing::Load();
}

void InAppController::Start() {
  _save = Game::Services::SaveService();
  ReloadPlayerCurrency();
  LoadContent();
  OpenTab();
}

// Escape closes one layer per press: the message first, then the confirm panel, and with neither
// open it leaves the store.
void InAppController::Update() {
  auto* keyboard = engine::Keyboard::Current();
  if (!keyboard || !keyboard->WasReleasedThisFrame(engine::Key::Escape)) return;
  if (_messagePanel && _messagePanel->ActiveSelf()) return CloseMessage();
  if (_confirmPanel && _confirmPanel->ActiveSelf()) return CancelPlatformPurchase();
  ReturnToMenu();
}

void InAppController::LoadContent() {
  if (!_storeListing || !_storeButtonTemplate || !_contentParent) return;
  for (const auto& item : _storeListing->StoreInfo) {
    auto& made = engine::Instantiate(*_storeButtonTemplate, &_contentParent->GetTransform());
    made.SetName("Item " + item->Id);
    auto* button = made.GetComponent<InAppStoreButton>();
    if (!button) continue;
    button->SetupAsHardCurrencyProduct(item->Id, *this);
    // Buttons start hidden; SelectTab shows those of its tab.
    made.SetActive(false);
    _buttons.emplace_back(button);
  }
}

// The stored tab is a one-time request from GoToAppStore, with -1 meaning none. A value such as -5
// is logged and treated as -1.
void InAppController::OpenTab() {
  int tab = SettingsStore::GetInt(kStoreTabKey, -1);
  if (tab != -1 && (tab < 0 || tab >= kTabCount)) {
    ConsoleLog::Log("[IAP] Unknown store tab " + std::to_string(tab) + ": the seasonal tab opens",
                    ConsoleLog::LogType::Warning);
    tab = -1;
  }
  if (tab == -1) {
    SelectTab(static_cast<int>(IAPTab::Seasonal));
    // SelectTab has already chosen the first item; this moves on to the first one not owned, and
    // if all are owned the first stays selected.
    SelectFirstNotOwned(static_cast<int>(IAPTab::Seasonal), "");
  } else {
    SelectTab(tab);
    auto* data = RunState();
    const std::string code = data && data->IAPSelectedBikeCode ? *data->IAPSelectedBikeCode : std::string();
    if (!code.empty()) SelectFirstNotOwned(tab, code);
    // Cleared after use, so a later visit does not jump to the same bike.
    if (data) data->IAPSelectedBikeCode = std::string();
  }
  // Uses up the request, an unknown one included, and writes only when there is something to
  // reset.
  if (SettingsStore::GetInt(kStoreTabKey, -1) != -1) {
    SettingsStore::SetInt(kStoreTabKey, -1);
    SettingsStore::Save();
  }
}

// An empty id accepts any item of the tab that is not owned. When nothing matches, the current
// selection stays.
void InAppController::SelectFirstNotOwned(int tab, const std::string& id) {
  for (auto& ref : _buttons) {
    auto* b = ref.Get();
    if (!b || !b->AssetInfo() || static_cast<int>(b->Tab()) != tab) continue;
    if (b->AssetInfo()->CheckOwned() || (!id.empty() && b->AssetInfo()->Id != id)) continue;
    b->OnSelected();
    ButtonSelected(*b);
    return;
  }
}

// Clears the old selection, preview and controls before choosing the tab's first item, so an empty
// tab leaves BuyButton nothing to act on.
void InAppController::SelectTab(int tab) {
  _currentTab = tab;
  InAppStoreButton* first = nullptr;
  for (auto& ref : _buttons) {
    auto* b = ref.Get();
    if (!b) continue;
    const bool show = b->AssetInfo() && static_cast<int>(b->Tab()) == tab;
    b->GetSceneObject().SetActive(show);
    if (show && !first) first = b;
  }
  SetActive(_itemInfoPanel, false);
  if (_spawnedObject) engine::Destroy(*_spawnedObject);
  _spawnedObject = nullptr;
  _spawned = nullptr;
  if (_buyButtons) _buyButtons->Hide();
  _selected = nullptr;
  if (!first) return;  // an empty tab: nothing to select, nothing to buy
  first->OnSelected();
  ButtonSelected(*first);
}

void InAppController::SetSelected(StoreAssetInfo* asset, InAppStoreButton* button) {
  _selected = button;
  if (!asset) return;
  if (!asset->Preview.empty()) {
    // The old preview goes before the lookup, so an unknown template name leaves no preview
    // instead of the previous item's.
    if (_spawnedObject) engine::Destroy(*_spawnedObject);
    _spawnedObject = nullptr;
    _spawned = nullptr;
    if (const auto* prefab = engine::Prefabs::Find(asset->Preview)) {
      auto& made = engine::Instantiate(*prefab, engine::Vec3{0, 0, 0}, engine::Quat::Identity());
      _spawnedObject = &made;
      if (auto* preview = made.GetComponent<IAPObject>()) {
        _spawned = preview;
        preview->Show(*asset);
      }
    } else {
      ConsoleLog::Log("[IAP] No preview template '" + asset->Preview + "'", ConsoleLog::LogType::Warning);
    }
  }
  SetActive(_itemInfoPanel, true);
  if (_itemInfoTitle) _itemInfoTitle->SetText(asset->Name);
  if (_itemInfoDescription) _itemInfoDescription->SetText(asset->Description);
  if (!_buyButtons) return;
  // Ownership is tested before price. With 50 diamonds, a price of 80 shows the no-cash control
  // and a price of 50 the buy control; an unowned platform item gets the buy control whatever the
  // balance.
  if (asset->CheckOwned())
    _buyButtons->Hide();
  else if (asset->IsHardCurrency && GetHardCurrency() < asset->PriceHardCurrency)
    _buyButtons->CantBuy();
  else
    _buyButtons->CanBuy();
}

void InAppController::ButtonSelected(InAppStoreButton& button) {
  for (auto& ref : _buttons)
    if (auto* b = ref.Get(); b && b != &button) b->Deselect();
}

// Items not priced in diamonds need the player's confirmation first, so this only opens the panel
// for them.
void InAppController::BuyButton() {
  auto* selected = _selected.Get();
  if (!selected || !selected->AssetInfo()) return;
  if (!selected->AssetInfo()->IsHardCurrency) return AskPlatformPurchase(*selected);
  selected->OnBuyButtonClicked();
}

// Returns true only when the item was paid for and granted. The checks come before any change to
// the balance.
bool InAppController::Buy(StoreAssetInfo& asset) {
  if (!_save) _save = Game::Services::SaveService();
  if (!_save) return false;
  // Items not sold for diamonds are paid on the platform's store, never here.
  if (!asset.IsHardCurrency) return false;
  if (asset.CheckOwned()) return false;
  // A negative price counts as 0, so a purchase cannot add diamonds.
  const int price = std::max(0, asset.PriceHardCurrency);
  if (_save->Data.HardCurrency < price) return false;
  // Asked before charging, so an item that cannot be granted now costs nothing.
  if (!asset.CanReward()) return false;
  _save->Data.HardCurrency -= price;
  // A failed reward puts back exactly what was taken: 100 diamonds at a price of 30 go to 70 and
  // return to 100.
  if (!asset.Reward()) {
    _save->Data.HardCurrency += price;
    ConsoleLog::Log("[IAP] " + asset.Id + " could not be granted: the diamonds are given back",
                    ConsoleLog::LogType::Error);
    ReloadPlayerCurrency();
    return false;
  }
  ReloadPlayerCurrency();
  if (_buyButtons) _buyButtons->Hide();
  // Selects the tab's first item again, so the selection after a purchase may not be the item just
  // bought.
  SelectTab(_currentTab);
  return true;
}

void InAppController::AskPlatformPurchase(InAppStoreButton& button) {
  // One platform purchase at a time: while one is waiting for its answer, no new question is
  // opened.
  if (_platformPending) return;
  _platformItem = &button;
  if (_confirmText)
    _confirmText->SetText("Comprar " + button.AssetInfo()->Name + " na loja da plataforma?");
  SetActive(_confirmPanel, true);
}

void InAppController::CancelPlatformPurchase() {
  _platformItem = nullptr;
  SetActive(_confirmPanel, false);
}

void InAppController::ConfirmPlatformPurchase() {
  SetActive(_confirmPanel, false);
  auto* button = _platformItem.Get();
  // Cleared before the purchase starts, so a second confirm finds no item and returns.
  _platformItem = nullptr;
  if (!button || !button->AssetInfo() || _platformPending) return;
  // Raised before the call, so the callback can lower it even if it runs at once.
  _platformPending = true;
  // The callback gets the id by value and looks the item up again, so it does not depend on the
  // button still existing.
  const std::string id = button->AssetInfo()->Id;
  ConsoleLog::Log("[IAP] Asking the platform's store for " + id, ConsoleLog::LogType::Normal);
  engine::online::PlatformStore::Get().Purchase(
      id, [self = engine::Ref<InAppController>(this), id](const engine::online::PurchaseResult& result) {
        if (!self) return;
        self->_platformPending = false;
        auto* item = self->_storeListing ? self->_storeListing->GetAssetInfo(id) : nullptr;
        // Nothing is granted unless the store reports a purchase, for this same product, and the
        // listing still has the item.
        if (!result.Purchased || result.ProductId != id || !item) {
          ConsoleLog::Log("[IAP] The purchase of " + id + " did not go through: " +
                              (result.Error.empty() ? std::string("no payment") : result.Error),
                          ConsoleLog::LogType::Error);
          self->ShowMessage("A compra não foi concluída. Nada foi cobrado.");
          return;
        }
        // The payment has already happened on the platform, so there are no diamonds to give back
        // as in Buy; the player is told to contact support.
        if (!item->Reward()) {
          ConsoleLog::Log("[IAP] " + id + " was paid but could not be granted", ConsoleLog::LogType::Error);
          self->ShowMessage("A compra foi paga mas não pôde ser entregue. Fale com o suporte.");
          return;
        }
        ConsoleLog::Log("[IAP] The platform's store confirmed " + id, ConsoleLog::LogType::Normal);
        self->ReloadPlayerCurrency();
        self->SelectTab(self->_currentTab);
      });
}

void InAppController::ShowMessage(const std::string& text) {
  if (_messageText) _messageText->SetText(text);
  SetActive(_messagePanel, true);
}

void InAppController::CloseMessage() { SetActive(_messagePanel, false); }

void InAppController::ReloadPlayerCurrency() {
  if (!_save) return;
  if (_hardCurrencyAmount) _hardCurrencyAmount->SetText(std::to_string(_save->Data.HardCurrency));
  if (_softCurrencyAmount) _softCurrencyAmount->SetText(std::to_string(_save->Data.SoftCurrency));
}

// Counts as 0 without a save, so diamond items with a price show the no-cash control.
int InAppController::GetHardCurrency() const { return _save ? _save->Data.HardCurrency : 0; }

void InAppController::ReturnToMenu() {
  // Blocks a second Escape while the house scene loads; the flag drops again if the load is
  // refused, so the player can retry.
  if (_leaving) return;
  _leaving = true;
  taJect::Container::ClearAllBindings();
  if (!Code::Housing::LoadPlayerHouse::LoadHouseScene()) _leaving = false;
}

void LinkToInAppStore::GoToAppStore(int tab) {
  // Tested before the tab is stored, so a failed jump leaves no request behind for a later visit.
  if (!engine::SceneManager::HasScene(kStoreScene)) {
    ConsoleLog::Log("[IAP] The store scene is not in this build", ConsoleLog::LogType::Error);
    return;
  }
  // Read by OpenTab once the store scene runs; passing -1 opens the seasonal tab.
  SettingsStore::SetInt(kStoreTabKey, tab);
  SettingsStore::Save();
  taJect::Container::ClearAllBindings();
  engine::SceneManager::LoadScene(kStoreScene, engine::LoadSceneMode::Single);
}

}  // namespace Code::InAppPurchase
