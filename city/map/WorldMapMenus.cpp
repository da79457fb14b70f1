/*
 * Shows and fills the map's popups through a handler that remembers the last one it opened.
 * Opening first closes that one, then brings up the requested popup and records it, so the next
 * call knows what to hide. House popups are filled at once from the house's data, while the
 * delivery popup waits for its localized texts and is shown from their callback. Closing also
 * resets the map's Selected marker, which these popups share. Widgets are tested before use, so a
 * popup can leave some of them unset.
 */
#include "city/map/WorldMapMenus.h"

#include <cstdio>

#include "city/map/GlobalMapExplore.h"
#include "city/map/WorldMapHandlers.h"
#include "city/missions/MissionServices.h"
#include "city/missions/RandomMissionSystem.h"
#include "engine/tween/Tweens.h"
#include "framework/console/ConsoleLog.h"
#include "framework/localization/LocalizationController.h"

namespace Game::WorldMap {

using Game::Missions::MissionContentMain;
using taConsole::ConsoleLog;

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
  if (o) o->SetActive(active);
}

void ClearMapSelection() {
  if (auto* map = GlobalMapExplore::Instance()) map->Selected = nullptr;
}

}  // namespace

// ---- popups ----

void WorldMapParentMenu::ActivateMenu() {
  // Shown before the rect is looked up, so a popup without a RectTransform still appears, just
  // without the animation.
  GetSceneObject().SetActive(true);
  auto* rect = _rectTransform ? _rectTransform.Get() : GetSceneObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  // A pop-in still running from an earlier call would go on driving the same scale, so it is
  // stopped before the scale is reset to zero.
  engine::Tweens::Kill(*rect);
  rect->GetTransform().SetLocalScale({0, 0, 0});
  engine::Tweens::Scale(rect->GetTransform(), 1.f, 0.3f).SetEase(engine::Ease::OutBack).SetLink(*this);
}

void WorldMapParentMenu::DeActivateMenu() {
  ClearMapSelection();
  GetSceneObject().SetActive(false);
}

void WorldMapParentMenu::PopulateMenu(const std::string& name, const std::string& description,
                                      const std::string& image) {
  if (nameField) nameField->SetText(name);
  if (descriptionField) descriptionField->SetText(description);
  // An empty image name keeps the sprite already shown instead of blanking it.
  if (imageField && !image.empty()) imageField->SetSprite(image);
}

void WorldMapParentMenu::LayoutPicture(bool isCarousel) {
  // The carousel loops without end, so it is stopped first even for a plain picture; otherwise it
  // would keep moving the rect that is placed below.
  if (_sequence) _sequence.Kill();
  if (!imageField) return;
  auto* rect = imageField->GetSceneObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  if (!isCarousel) {
    rect->SetSizeDelta({520, 280});
    rect->SetAnchoredPosition({0, 0});
    return;
  }
  rect->SetSizeDelta({1565, 825});
  // The stops at 520, 0 and -520 lie about a third of the 1565 width apart, so each brings another
  // part of the picture into view. The y position is kept as it was.
  rect->SetAnchoredPosition({520, rect->AnchoredPosition().y});
  // One round is three waits of 1.2 s and three slides of 0.8 s, 6 s in all. The last slide ends
  // at x 520, where the rect started, so the loop repeats without a jump.
  _sequence = engine::Tweens::NewSequence();
  _sequence.AppendInterval(1.2f)
      .Append(engine::Tweens::AnchorPosX(*rect, 0, 0.8f, true))
      .AppendInterval(1.2f)
      .Append(engine::Tweens::AnchorPosX(*rect, -520, 0.8f, true))
      .AppendInterval(1.2f)
      .Append(engine::Tweens::AnchorPosX(*rect, 520, 0.8f, true))
      .SetLoops(-1)
      .SetLink(*this);
}

void WorldMapBuyMenu::PopulateBuyMenu(const Code::Housing::HouseInfoDTO& info, bool canBuy) {
  PopulateMenu(info.Name, info.Description, info.HouseImage);
  LayoutPicture(info.IsCarousel);
  char slots[16];
  // Pads to at least two digits: 4 becomes 04 and 12 stays 12. Sixteen bytes hold any 32-bit int
  // with its sign and terminator.
  std::snprintf(slots, sizeof slots, "%02d", info.MaxBikeAddCount);
  if (bikeSlotsAddedField) bikeSlotsAddedField->SetText(slots);
  const bool hard = info.Price.CurrencyType == Currency::Hard;
  if (currencyTypeImg) currencyTypeImg->SetSprite(hard ? hardCurrencySprite : softCurrencySprite);
  if (priceField) priceField->SetText(std::to_string(info.Price.Value));
  // Both buttons are set on every call, because the popup is reused and may still show the state
  // of the last house.
  SetActive(buyButton, canBuy);
  SetActive(noMoneyButton, !canBuy);
}

void GlobalMapTeleportMenu::ShowActionButton() { SetActive(actionButton, true); }
void GlobalMapTeleportMenu::HideActionButton() { SetActive(actionButton, false); }

void GlobalMapTeleportMenu::PopulateTeleportMenu(const Code::Housing::HouseInfoDTO& info, bool isInHouse) {
  if (title) title->SetText(info.Name);
  PopulateMenu(info.Name, info.Description, info.HouseImage);
  LayoutPicture(info.IsCarousel);
  SetActive(actionButton, !isInHouse);
}

void GlobalMapTeleportMenu::Start() {
  if (!searchLocalizeText) return;
  // The texts now in the fields serve as the keys. A missing field sends an empty key rather than
  // being left out, so answers 0, 1 and 2 still match title, name and description.
  std::vector<std::string> keys = {title ? title->GetText() : std::string(), nameField ? nameField->GetText() : "",
                                   descriptionField ? descriptionField->GetText() : ""};
  engine::Ref<GlobalMapTeleportMenu> self(this);
  Game::Localization::LocalizationController::LocalizeTexts(keys, [self](const std::vector<std::string>& texts) {
    if (!self || texts.size() < 3) return;
    if (self->title) self->title->SetText(texts[0]);
    if (self->nameField) self->nameField->SetText(texts[1]);
    if (self->descriptionField) self->descriptionField->SetText(texts[2]);
  });
}

void WorldMapMissionMenu::OpenMissionMenuWith(MissionContentMain content) {
  const std::string key = MissionContentKey(content);
  if (key.empty()) {
    ConsoleLog::Log("[World Map] No random delivery of category " + std::to_string(static_cast<int>(content)),
                    ConsoleLog::LogType::Error);
    return;
  }
  _missionType = content;
  // Numbers the requests so a late answer can be told apart. If one category is asked for as 1 and
  // another as 2, the first answer finds _request at 2 and is dropped, even when it arrives last.
  const int request = ++_request;
  engine::Ref<WorldMapMissionMenu> self(this);
  Game::Localization::LocalizationController::LocalizeTexts(
      {"randomMissionDescription", key, "randomMissionMapTitle"},
      [self, request, content](const std::vector<std::string>& texts) {
        // Texts come back in the order of the keys: 0 is the description, 1 the category's name, 2
        // the popup's title.
        if (!self || request != self->_request || texts.size() < 3) return;
        self->ActivateMenu();
        const std::string picture = "MissionSprites/" + Game::Missions::ContentMainName(content);
        Game::Missions::RandomMissionData data;
        // The category's name heads the popup, the description goes under it.
        data.MissionName = texts[1];
        data.MissionDescription = texts[0];
        data.MissionCount = 3;
        data.CurrencyReward = Game::Missions::CalculateRandomMissionRewards::GetSoftCurrencyReward();
        data.ExperienceReward = Game::Missions::CalculateRandomMissionRewards::GetExperienceReward();
        if (self->missionTitle) self->missionTitle->SetText("Dia a Dia");
        self->PopulateMenu(data.MissionName, data.MissionDescription, picture);
        if (self->missionDeliveryCount) self->missionDeliveryCount->SetText(" + " + std::to_string(data.MissionCount));
        if (self->missionRewardAmountText) self->missionRewardAmountText->SetText(std::to_string(data.CurrencyReward));
        if (self->missionTitle) self->missionTitle->SetText(texts[2]);
      });
}

void WorldMapMissionMenu::LoadMission() {
  // The start goes through the mission handler to the hub's Actions, which the scene fills in. An
  // unset function is caught here because calling an empty std::function throws.
  auto* handler = worldMapMissionHandler ? worldMapMissionHandler->menuHandler.Get() : nullptr;
  if (!handler || !handler->Actions.LoadRandomMission) {
    ConsoleLog::Log("[World Map] No way to start a random delivery from here", ConsoleLog::LogType::Warning);
    return;
  }
  handler->Actions.LoadRandomMission(_missionType);
}

// ---- the purchase prompt ----

void WorldMapBuyPrompt::ActivatePrompt(const Code::Housing::HouseInfoDTO& info) {
  GetSceneObject().SetActive(true);
  const bool hard = info.Price.CurrencyType == Currency::Hard;
  if (currencyIcon) currencyIcon->SetSprite(hard ? hardCurrencySprite : softCurrencySprite);
  if (value) value->SetText(std::to_string(info.Price.Value));
  if (bikeSlots) bikeSlots->SetText(" + " + std::to_string(info.MaxBikeAddCount));
}

void WorldMapBuyPrompt::DeactivatePrompt() { GetSceneObject().SetActive(false); }

// ---- one popup at a time ----

void WorldMapMenuHandler::CloseLastMenuOpened() {
  auto* last = _lastMenuOpened.Get();
  if (!last) return;
  // A marker selected before an Open call loses its selection here if a popup was still open, so a
  // caller that needs it must set Selected afterwards.
  ClearMapSelection();
  last->GetSceneObject().SetActive(false);
  _lastMenuOpened = nullptr;
}

void WorldMapMenuHandler::OpenBuyHouseMenu(const Code::Housing::HouseInfoDTO& info, bool canBuy) {
  // Closing comes before the null test, so the old popup goes away even when this one is not set
  // up.
  CloseLastMenuOpened();
  if (!buyMenu) return;
  buyMenu->ActivateMenu();
  buyMenu->PopulateBuyMenu(info, canBuy);
  _lastMenuOpened = buyMenu.Get();
}

void WorldMapMenuHandler::OpenTeleportHouseMenu(const Code::Housing::HouseInfoDTO& info, bool isInHouse) {
  CloseLastMenuOpened();
  if (!teleportMenu) return;
  teleportMenu->ActivateMenu();
  teleportMenu->PopulateTeleportMenu(info, isInHouse);
  _lastMenuOpened = teleportMenu.Get();
}

void WorldMapMenuHandler::OpenMissionMenu(MissionContentMain content) {
  CloseLastMenuOpened();
  if (!missionMenu) return;
  // ActivateMenu is not called here, unlike for the house popups: it runs inside the localization
  // callback, so the popup never shows half filled.
  missionMenu->OpenMissionMenuWith(content);
  _lastMenuOpened = missionMenu.Get();
}

void WorldMapMenuHandler::OpenPlain(const engine::Ref<GlobalMapTeleportMenu>& menu) {
  CloseLastMenuOpened();
  if (!menu) return;
  // These popups keep the texts they already have and skip ActivateMenu, so they appear at full
  // size with no pop-in.
  menu->GetSceneObject().SetActive(true);
  _lastMenuOpened = menu.Get();
}

}  // namespace Game::WorldMap
