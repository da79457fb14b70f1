// The holder of the account state, for the whole run. Its static members say who is
// playing: an account holder (User set, neither flag), a guest (IsGuestMode, the
// identity is GuestUser "Convidado") or offline with the stored account (IsOfflineMode,
// GuestUser named after that account; once set it stays set until the game ends).
//
// The component lives on the boot scene's object, kept across scene changes, and is
// bound permanently when it wakes; before its first frame it makes the SaveSystem and
// binds that permanently too. LoadedData is the record the last load produced.
#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/online/Auth.h"
#include "framework/boot/GuestUser.h"
#include "framework/state/LocalData.h"

namespace Game::Systems::Boot {
class SaveSystem;
}

namespace Game::Services {

class GameServicesController : public engine::Component {
 public:
  static inline std::optional<engine::online::AuthUser> User;  // the signed-in account
  static inline ::Code::Services::GuestUser GuestUser;
  static inline bool IsGuestMode = false;
  static inline bool IsOfflineMode = false;
  static inline bool IsAuthenticated = false;  // signed in to the platform's game services

  // The platform's game-services player name, or "NULL_PLAYER" when there is none.
  static std::string PlayerName();
  // The platform player (empty: none), set when its sign-in reports back.
  static void SetLocalPlayer(std::optional<std::string> playerName) { _localPlayer = std::move(playerName); }
  // Back to the state of a first start: nobody signed in, the guest "Convidado", no flags.
  static void ResetAccountState();

  Code::MainMenu::LocalData LoadedData;
  bool Connected = false;

  Game::Systems::Boot::SaveSystem* GetSaveSystem() const { return _saveSystem.get(); }

  // The platform's game-services sign-in reporting back: an error is logged; otherwise
  // the status is logged and, when authenticated, the player kept. Sets Connected.
  void OnAuthStatusChange(bool authenticated, const std::string& statusName, std::optional<std::string> player,
                          const std::string& error = "");
  // LoadedData's DateTime read in the culture-independent form; empty when unreadable.
  std::optional<std::chrono::system_clock::time_point> CurrentDateTime() const;
  // The platform's achievements view (none on this platform: logged as closed at once).
  void DisplayDefaultAchievements();

  void Awake() override;
  void Start() override;

 private:
  static inline std::optional<std::string> _localPlayer;
  std::shared_ptr<Game::Systems::Boot::SaveSystem> _saveSystem;
};

}  // namespace Game::Services
