// Seams of the hub's main menu: the panels and house behaviour that later parts of the
// game provide. Each binds itself in the container (scene table) when its object wakes;
// the menu finds it when a button asks and, while nothing is bound, logs and does
// nothing (the button shows, and waits for its feature).
#pragma once

namespace Game::Menus {

// The settings panel.
class ISettingsPanel {
 public:
  virtual ~ISettingsPanel() = default;
  virtual void Initialize() = 0;  // at hub start: sound toggles, quality, render scale
  virtual void Open() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;  // an open panel closes itself on Escape
};

// The house hub: walking around the house in free play.
class IHouseController {
 public:
  virtual ~IHouseController() = default;
  virtual void SwitchToFreeMode() = 0;
};

// The garage's bike row and the bike-selection preview.
class IBikeSelection {
 public:
  virtual ~IBikeSelection() = default;
  // true: the selection preview shows (the row hides); false: the row shows.
  virtual void ShowSelection(bool selecting) = 0;
  // The back key: closes the selection's open popup; false when none was open.
  virtual bool CloseOpenPopup() { return false; }
};

}  // namespace Game::Menus
