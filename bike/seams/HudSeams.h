// What the ride needs from the in-game HUD: the on-screen controls and the crash panel.
// Each is bound in the scene table under its interface by the HUD class that implements
// it and found with taJect::Container::Find.
#pragma once

namespace Game::Seams {

// The riding and walking controls: they write the input records while no real gamepad
// is connected (with one, the level's own systems read "PlayerActions").
class IRideControls {
 public:
  virtual ~IRideControls() = default;
  // The gear-mode choice changed ("manualGear"): show or hide the gear buttons and let
  // the bike apply the setting.
  virtual void RefreshGearButtons() = 0;
};

// The crash panel: shown a while after the bike crashes; its restart puts the bike back
// through the level restart.
class ICrashPanel {
 public:
  virtual ~ICrashPanel() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsShown() const = 0;
  virtual void Restart() = 0;  // hides the panel, then restarts the level
};

// A crosshair that opens while the view aims at something to use.
class IAimReticule {
 public:
  virtual ~IAimReticule() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace Game::Seams
