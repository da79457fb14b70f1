/*
 * Moves the menu camera and opens, fills and closes the main menu's panels. The two mission
 * choosers rebuild their rows from a template each time they are shown, then let SlidingPanel
 * bring the content in. Each row's Initialize sets its look and its click, and a click looks up
 * MainMenuController in the container and asks it to load the chosen mission. Progress comes from
 * the save service's record, which is read here but not changed. Slides and camera moves first
 * kill the tween still running on their target, so a new request replaces the old one.
 */
#include "menus/menu/MainMenuPanels.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/tween/Tweens.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/signals/SceneBus.h"
#include "framework/startup/AccountViews.h"
#include "framework/state/LocalData.h"
#include "menus/menu/MainMenuController.h"

namespace Game::Menus {

using Game::Missions::MissionContentMain;
using taConsole::ConsoleLog;

namespace {

MainMenuController* Controller() { return taJect::Container::Find<MainMenuController>(); }

// Every child of parent but the row template destroyed (and hidden at once: the destroy
// lands at the frame's end).
void ClearChildren(engine::SceneObject& parent, const engine::SceneObject& keep) {
  // The rows are gathered first, so hiding and destroying them never happens inside the loop over
  // Children().
  std::vector<engine::SceneObject*> rows;
  for (auto& child : parent.Children())
    if (child.get() != &keep) rows.push_back(child.get());
  for (auto* row : rows) {
    row->SetActive(false);
    engine::World::Get().Destroy(*row);
  }
}

engine::SceneObject& FromTemplate(engine::SceneObject& original, engine::SceneObject& parent) {
  auto& made = engine::Instantiate(original, &parent.GetTransform());
  made.SetActive(true);
  return made;
}

}  // namespace

// With no saved list or no entry for the chapter, the 0 makes set 1 the next one to play, since
// MissionChooserButton opens set lastCompleted + 1.
int LastCompletedInChapter(const Code::MainMenu::LocalData& record, const std::string& chapter) {
  if (!record.SavedMissions) return 0;
  for (const auto& m : *record.SavedMissions)
    if (m.Chapter && *m.Chapter == chapter) return m.LastCompletedInChapter;
  return 0;
}

std::string ContentLabel(MissionContentMain content) {
  static const char* names[] = {"Aleatorio", "Lanche", "Acai", "Agua", "Gas", "Criminal"};
  const int i = static_cast<int>(content);
  // A value outside 0 to 5 gives an empty label instead of reading past the table; 1 gives
  // "LANCHE".
  std::string name = i >= 0 && i < 6 ? names[i] : "";
  // The cast to unsigned char is required: std::toupper is undefined for negative values other
  // than EOF, and a plain char may hold them.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// ---- camera ----

void MainMenuCameraController::Awake() { taJect::Container::Bind<MainMenuCameraController>().To(this, *this); }

void MainMenuCameraController::Start() {
  if (!_mainCameraPosition) return;
  GetTransform().SetPosition(_mainCameraPosition->GetTransform().Position());
  GetTransform().SetLocalEulerAngles(_mainCameraPosition->GetTransform().EulerAngles());
}

void MainMenuCameraController::MoveTo(const engine::SceneObject& pose) {
  engine::Tweens::Kill(GetTransform());
  engine::Tweens::Move(GetTransform(), pose.GetTransform().Position(), 0.3f);
  engine::Tweens::Rotate(GetTransform(), pose.GetTransform().EulerAngles(), 0.3f);
}

void MainMenuCameraController::SetMainCameraPosition() {
  if (_mainCameraPosition) MoveTo(*_mainCameraPosition);
}

void MainMenuCameraController::SetSelectBikeCameraPosition() {
  if (_selectBikeCameraPosition) MoveTo(*_selectBikeCameraPosition);
}

// ---- sliding panels ----

void SlidingPanel::Show() {
  if (!_content) return GetSceneObject().SetActive(true);
  // An unfinished Hide would switch the panel off when it completes, so it is stopped before the
  // slide in begins.
  engine::Tweens::Kill(*_content);
  // Each opening starts from x = 1000, wherever an interrupted slide left the content; only y is
  // kept.
  _content->SetAnchoredPosition({kOffscreenX, _content->AnchoredPosition().y});
  GetSceneObject().SetActive(true);
  engine::Tweens::LocalMoveX(_content->GetTransform(), 0, kSlideSeconds, true).SetEase(engine::Ease::OutCirc);
}

void SlidingPanel::Hide() {
  // The object must be active for the slide out to be seen; it goes off in OnComplete, 0.5 s
  // later, or at once when there is no content to slide.
  GetSceneObject().SetActive(true);
  if (!_content) return GetSceneObject().SetActive(false);
  engine::Tweens::Kill(*_content);
  // The callback runs after this call has returned, when the panel may already be gone, so it
  // holds a Ref and tests it.
  engine::Ref<engine::SceneObject> self(&GetSceneObject());
  engine::Tweens::LocalMoveX(_content->GetTransform(), kOffscreenX, kSlideSeconds, true)
      .SetEase(engine::Ease::OutCirc)
      .OnComplete([self] {
        if (self) self->SetActive(false);
      });
}

// ---- story missions ----

void EventTag::Initialize(EventTagType type) {
  if (type == EventTagType::Christmas) {
    if (_lip) _lip->SetColor({1, 0.16f, 0.18f, 1});
    if (_icon) _icon->SetColor({1, 1, 1, 1});
  }
  GetSceneObject().SetActive(true);
}

// Sets the row's state from the chapter's progress. With lastCompleted = 2, set 4 is locked, set 3
// is open, and sets 1 and 2 are open only if Repeatable. The number shown is position + 1, not the
// set's id.
void MissionChooserButton::Initialize(const MissionChoice& mission, int lastCompleted, int position) {
  if (_missionId) _missionId->SetText("entrega " + std::to_string(position + 1));
  if (_missionName) _missionName->SetText(mission.MissionName);
  if (mission.EventTag == EventTagType::Christmas && _eventTag) _eventTag->Initialize(EventTagType::Christmas);
  if (_uniqueTag) _uniqueTag->SetActive(!mission.Repeatable);
  if (!_button) return;
  // Cleared before the locked case returns, so a locked row is left with no click at all.
  _button->OnClick.RemoveAllListeners();
  if (lastCompleted + 1 < mission.MissionSetId) {
    _button->SetInteractable(false);  // locked
    return;
  }
  _button->SetInteractable(mission.Repeatable || mission.MissionSetId == lastCompleted + 1);
  // The id is copied because the click comes after this call, and its mission reference, have
  // ended.
  const int id = mission.MissionSetId;
  _button->OnClick.AddListener([id] {
    if (auto* menu = Controller()) menu->LoadMission(id);
  });
}

void MissionChooserButton::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_button);
  map.Remap(_uniqueTag);
  map.Remap(_eventTag);
  map.Remap(_missionId);
  map.Remap(_missionName);
}

// Falls back to the first set's chapter when the record names none. Rows are filled before the
// slide starts, so the panel comes in complete.
void MissionChooserPanel::Show() {
  std::string chapter;
  if (auto* saves = Game::Services::SaveService(); saves && saves->Data.LastChapter) chapter = *saves->Data.LastChapter;
  if (chapter.empty() && !_missionSets.empty()) chapter = _missionSets.front().Chapter;
  FillMissions(chapter);
  SlidingPanel::Show();
}

std::vector<std::string> MissionChooserPanel::Chapters() const {
  std::vector<std::string> out;
  for (const auto& s : _missionSets)
    if (std::find(out.begin(), out.end(), s.Chapter) == out.end()) out.push_back(s.Chapter);
  return out;
}

void MissionChooserPanel::FillMissions(const std::string& chapter) {
  if (!_contentParent || !_loadMissionButton) return;
  ClearChildren(*_contentParent, *_loadMissionButton);
  int lastCompleted = 0;
  if (auto* saves = Game::Services::SaveService()) lastCompleted = LastCompletedInChapter(saves->Data, chapter);
  int position = 0;
  for (const auto& set : _missionSets) {
    if (set.Chapter != chapter) continue;
    // Counted before the hidden test, so a hidden set still uses up a number: with the second of
    // three sets hidden, the rows read "entrega 1" and "entrega 3".
    const int i = position++;
    if (set.HideMission) continue;
    auto& made = FromTemplate(*_loadMissionButton, *_contentParent);
    if (auto* button = made.GetComponent<MissionChooserButton>()) button->Initialize(set, lastCompleted, i);
  }
}

void MissionChooserPanel::RemapReferences(const engine::CloneMap& map) {
  SlidingPanel::RemapReferences(map);
  map.Remap(_contentParent);
  map.Remap(_loadMissionButton);
}

// ---- random deliveries ----

void RandomMissionChooserButton::Initialize(MissionContentMain content) {
  if (_missionId) _missionId->SetText(ContentLabel(content));
  if (_target) _target->SetSprite(GetSpriteForContent(content));
  if (!_button) return;
  _button->SetInteractable(true);
  _button->OnClick.RemoveAllListeners();
  _button->OnClick.AddListener([content] {
    if (auto* menu = Controller()) menu->LoadRandomMission(content);
  });
}

std::string RandomMissionChooserButton::GetSpriteForContent(MissionContentMain content) const {
  // A negative value turns into a huge size_t, so the one comparison covers both ends; with no
  // icon for the value the sprite name is empty.
  const auto i = static_cast<size_t>(content);
  return i < _icons.size() ? _icons[i] : std::string();
}

void RandomMissionChooserButton::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_button);
  map.Remap(_missionId);
  map.Remap(_target);
}

void RandomChooserPanel::Show() {
  FillMissions();
  SlidingPanel::Show();
}

void RandomChooserPanel::FillMissions() {
  if (!_contentParent || !_loadMissionButton) return;
  ClearChildren(*_contentParent, *_loadMissionButton);
  // Goes by number from 0 up to and including Criminal, so a category with a higher value would
  // get no button.
  for (int v = 0; v <= static_cast<int>(MissionContentMain::Criminal); ++v) {
    auto& made = FromTemplate(*_loadMissionButton, *_contentParent);
    if (auto* button = made.GetComponent<RandomMissionChooserButton>())
      button->Initialize(static_cast<MissionContentMain>(v));
  }
}

void RandomChooserPanel::RemapReferences(const engine::CloneMap& map) {
  SlidingPanel::RemapReferences(map);
  map.Remap(_contentParent);
  map.Remap(_loadMissionButton);
}

// ---- updates and contest ----

void UpdatesPanel::Open() {
  GetSceneObject().SetActive(true);
  auto& t = GetTransform();
  const engine::Vec3 scale = t.LocalScale();
  t.SetLocalScale({0, 0, 0});
  engine::Tweens::Scale(t, scale, 0.3f).SetEase(engine::Ease::OutBack);
}

void UpdatesPanel::Close() { GetSceneObject().SetActive(false); }

void UpdatesPanel::Update() {
  if (auto* keyboard = engine::Keyboard::Current(); keyboard && keyboard->WasReleasedThisFrame(engine::Key::Escape))
    Close();
}

void UIContestPresenter::ShowPopup() {
  if (Game::Presenters::SystemLanguage() == "pt") GetSceneObject().SetActive(true);
}

void UIContestPresenter::ClosePopup() { GetSceneObject().SetActive(false); }

void UIContestPresenter::GoToWebsite() {
  ConsoleLog::Log("[Contest] Opening " + WebsiteLink);
}

}  // namespace Game::Menus
