// The main menu's companion views:
//   MainMenuPanel               a panel that shows or hides its own object
//   MainMenuCameraController    the menu camera between its main and bike-selection poses
//   GamemodePanel               the game-mode chooser, sliding in from the right
//   MissionChooserPanel/Button  the story missions of a chapter, locked, open or done
//   RandomChooserPanel/Button   one button per random-delivery category
//   EventTag                    the badge of an event mission (Christmas)
//   UpdatesPanel                the news of this version; Escape closes it
//   UIContestPresenter          the contest popup (Portuguese systems only)
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/state/MissionKinds.h"

namespace Code::MainMenu {
struct LocalData;
}

namespace Game::Menus {

enum class EventTagType : int { Null = 0, Christmas = 1 };

// What the story chooser needs of one authored mission set.
struct MissionChoice {
  std::string Chapter;
  int MissionSetId = 0;
  std::string MissionName;
  bool Repeatable = true;
  bool HideMission = false;
  EventTagType EventTag = EventTagType::Null;
};

// The chapter's LastCompletedInChapter in the record; 0 when it has no entry.
int LastCompletedInChapter(const Code::MainMenu::LocalData& record, const std::string& chapter);

class MainMenuPanel : public engine::Cloneable<MainMenuPanel> {
 public:
  void SetActive(bool state) { GetSceneObject().SetActive(state); }
};

class MainMenuCameraController : public engine::Cloneable<MainMenuCameraController> {
 public:
  engine::Ref<engine::SceneObject> _mainCameraPosition;
  engine::Ref<engine::SceneObject> _selectBikeCameraPosition;

  void SetMainCameraPosition();
  void SetSelectBikeCameraPosition();
  void Awake() override;
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_mainCameraPosition);
    map.Remap(_selectBikeCameraPosition);
  }

 private:
  void MoveTo(const engine::SceneObject& pose);
};

// The slide shared by the three chooser panels.
class SlidingPanel : public engine::Cloneable<SlidingPanel> {
 public:
  static constexpr float kOffscreenX = 1000;
  static constexpr float kSlideSeconds = 0.5f;
  engine::Ref<engine::RectTransform> _content;

  virtual void Show();
  virtual void Hide();
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_content); }
};

class GamemodePanel : public engine::Cloneable<GamemodePanel, SlidingPanel> {};

class EventTag : public engine::Cloneable<EventTag> {
 public:
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Image> _lip;
  void Initialize(EventTagType type);
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_icon);
    map.Remap(_lip);
  }
};

class MissionChooserButton : public engine::Cloneable<MissionChooserButton> {
 public:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::SceneObject> _uniqueTag;
  engine::Ref<EventTag> _eventTag;
  engine::Ref<engine::Text> _missionId;
  engine::Ref<engine::Text> _missionName;

  void Initialize(const MissionChoice& mission, int lastCompleted, int position);
  void RemapReferences(const engine::CloneMap& map) override;
};

class MissionChooserPanel : public engine::Cloneable<MissionChooserPanel, SlidingPanel> {
 public:
  engine::Ref<engine::SceneObject> _contentParent;
  engine::Ref<engine::SceneObject> _loadMissionButton;  // template, kept inactive
  // The authored story sets, in list order (the mission loader's sets).
  std::vector<MissionChoice> _missionSets;

  void Show() override;  // fills with the record's LastChapter first
  void FillMissions(const std::string& chapter);
  void SelectTab(const std::string& chapter) { FillMissions(chapter); }
  // Chapters in the order their first set appears.
  std::vector<std::string> Chapters() const;
  void RemapReferences(const engine::CloneMap& map) override;
};

class RandomMissionChooserButton : public engine::Cloneable<RandomMissionChooserButton> {
 public:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Text> _missionId;
  std::vector<std::string> _icons;  // sprite names by MissionContentMain value
  engine::Ref<engine::Image> _target;

  void Initialize(Game::Missions::MissionContentMain content);
  std::string GetSpriteForContent(Game::Missions::MissionContentMain content) const;
  void RemapReferences(const engine::CloneMap& map) override;
};

class RandomChooserPanel : public engine::Cloneable<RandomChooserPanel, SlidingPanel> {
 public:
  engine::Ref<engine::SceneObject> _contentParent;
  engine::Ref<engine::SceneObject> _loadMissionButton;

  void Show() override;
  void FillMissions();
  void RemapReferences(const engine::CloneMap& map) override;
};

class UpdatesPanel : public engine::Cloneable<UpdatesPanel> {
 public:
  void Open();
  void Close();
  void Update() override;
};

class UIContestPresenter : public engine::Cloneable<UIContestPresenter> {
 public:
  std::string WebsiteLink;
  void ShowPopup();
  void ClosePopup();
  void GoToWebsite();
};

// The name of a random-delivery category as its button shows it ("ALEATORIO").
std::string ContentLabel(Game::Missions::MissionContentMain content);

}  // namespace Game::Menus
