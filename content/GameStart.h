// How a run of the game starts: the content registered, the container and the permanent
// services installed, then the first scene. Without a start scene that is the boot
// scene. With one (--scene), the save holders the boot scene would have made come
// first, the ride script plays when given (and always in a run without the window),
// and after the first frame the bike gets a free ride (windowed) or just the riding
// HUD (headless); a run nobody plays taps the crash panel's restart when it comes up.
// Without one the boot scene logs in (or starts a guest) and goes to the hub; each
// level reached from there gets the same ride (LevelRides). Console commands written
// "@N command" run after frame N instead of the first.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace content {

struct GameStartOptions {
  std::string Scene;      // start in this scene (typed loosely) instead of the boot scene
  std::string InputFile;  // timed rider input
  std::vector<std::string> ConsoleCommands;
  bool Windowed = false;
  std::optional<int> StorySet = std::nullopt;  // a story mission set in the city (the city when no Scene)
  std::string RandomCargo = {};  // a random delivery of this cargo category in the city (the city when no Scene)
  bool CopRun = false;           // the cop chase in the city (the city when no Scene)
};

class GameStart {
 public:
  explicit GameStart(GameStartOptions options) : _options(std::move(options)) {}

  // Registers and installs everything, then loads the first scene. Returns what went
  // wrong ("no scene named 'x'", "cannot read input file 'x'"), empty when started.
  std::string Start();
  // Once the first frame is over: the console commands, then the free ride.
  void FirstFrameDone();
  // The console commands, as if typed into the console (a start scene without one gets
  // the console the boot scene would have made).
  void RunConsoleCommands();

  // The player rides with the keyboard (windowed, no ride script given).
  bool PlayerRides() const { return _options.Windowed && _options.InputFile.empty(); }
  const std::string& Scene() const { return _options.Scene; }

 private:
  GameStartOptions _options;
};

}  // namespace content
