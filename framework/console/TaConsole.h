// The in-game debug console: a window with the log view, a command line and a filter,
// and the table of console commands that components of every subsystem register.
//
// One console per run: made in the boot scene, kept across scene loads; a console in
// a later scene destroys its own object. Everyone reaches it through Instance().
//
// A command line is split at every space (nothing trimmed or quoted): the first word
// is the command (or a nickname of one), the rest are its arguments.
//   "> line"                                  echo, Normal
//   "Could not find method 'word'."           unknown word, Warning
//   "Method 'word' requires Dev Access."      developer-only without access, Warning
//   one Error line                            a missing or bad argument, a failing command
// The first registration of a key wins while its owner lives; a key whose owner is
// gone keeps its place and flag, refuses with an Error line, and is bound again by
// the next registration of that key.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/console/ConsoleAction.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/ConsoleOwner.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace taConsole {

class ConsoleAuthenticator;

class TaConsole : public engine::Component {
 public:
  using ConsoleAction = Console::Scripts::ConsoleActions::ConsoleAction;
  using Arguments = Console::Scripts::ConsoleActions::Arguments;

  static TaConsole* Instance();

  // Scene references, set where the console is built (any may be missing: the
  // console then keeps the text itself, as in headless runs without a window).
  engine::Ref<engine::SceneObject> ConsoleBox;  // the window; shown while open
  engine::Ref<engine::Text> LogView;            // rich text: size and colour tags
  engine::Ref<engine::InputField> InputField;   // the command line
  engine::Ref<engine::InputField> FilterField;
  engine::Ref<engine::Button> CloseButton, SubmitButton, ResubmitButton;
  engine::Ref<ConsoleAuthenticator> Authenticator;

  engine::Event<> OnWindowOpened;
  engine::Event<> OnWindowClosed;

  // Registration with a developer-access flag.
  void SubscribeMethod(const std::string& key, ConsoleOwner owner, std::function<void()> method,
                       bool requireAuthentication = false) {
    Register(key, owner, ConsoleAction::From(std::move(method)), requireAuthentication, std::nullopt);
  }
  template <class T1>
  void SubscribeMethod(const std::string& key, ConsoleOwner owner, std::type_identity_t<std::function<void(T1)>> method,
                       bool requireAuthentication = false) {
    Register(key, owner, ConsoleAction::From<T1>(std::move(method)), requireAuthentication, std::nullopt);
  }
  template <class T1, class T2>
  void SubscribeMethod(const std::string& key, ConsoleOwner owner,
                       std::type_identity_t<std::function<void(T1, T2)>> method, bool requireAuthentication = false) {
    Register(key, owner, ConsoleAction::From<T1, T2>(std::move(method)), requireAuthentication, std::nullopt);
  }
  template <class T1, class T2, class T3>
  void SubscribeMethod(const std::string& key, ConsoleOwner owner,
                       std::type_identity_t<std::function<void(T1, T2, T3)>> method,
                       bool requireAuthentication = false) {
    Register(key, owner, ConsoleAction::From<T1, T2, T3>(std::move(method)), requireAuthentication, std::nullopt);
  }
  template <class T1, class T2, class T3, class T4>
  void SubscribeMethod(const std::string& key, ConsoleOwner owner,
                       std::type_identity_t<std::function<void(T1, T2, T3, T4)>> method,
                       bool requireAuthentication = false) {
    Register(key, owner, ConsoleAction::From<T1, T2, T3, T4>(std::move(method)), requireAuthentication,
             std::nullopt);
  }
  // Registration with a second word for the command; such a command never needs
  // developer access (no flag is stored).
  void SubscribeMethod(const std::string& key, const std::string& nickname, ConsoleOwner owner,
                       std::function<void()> method) {
    Register(key, owner, ConsoleAction::From(std::move(method)), std::nullopt, nickname);
  }
  template <class T1>
  void SubscribeMethod(const std::string& key, const std::string& nickname, ConsoleOwner owner,
                       std::type_identity_t<std::function<void(T1)>> method) {
    Register(key, owner, ConsoleAction::From<T1>(std::move(method)), std::nullopt, nickname);
  }

  void Open();
  void Close();
  void Toggle();
  bool IsOpen() const { return _open; }
  // Submits the text of the command line.
  void Submit();
  // Runs one command line as if typed and submitted (the headless runner uses it).
  void SubmitCommand(const std::string& commandString);
  // Submits the last command again.
  void RedoCommand() { SubmitCommand(_lastCommand); }
  const std::string& LastCommand() const { return _lastCommand; }

  // Appends a formatted line and redraws the view (ConsoleLog calls it).
  void UpdateLog(std::string_view log, ConsoleLog::Tags tags);
  // Redraws the view through the filter text.
  void UpdateLogFilter();

  // The view's text, as the player sees it (rich-text tags included).
  const std::string& LogText() const { return _viewText; }
  void SetLogText(std::string text);
  // The command line and the filter field.
  std::string InputText() const;
  void SetInputText(std::string text);
  std::string FilterText() const;
  void SetFilterText(std::string text);

  // Every formatted line logged during the run, oldest first.
  const std::vector<std::string>& Logs() const { return _logs; }
  // Registered keys, in registration order.
  std::vector<std::string> Keys() const;
  bool HasMethod(const std::string& key) const { return _index.contains(key); }

  // "<size=30><color=#bd8f64>[h:m]</size></color>" + open tag + log + close tag, with
  // the local hour and minute now (no leading zeros).
  static std::string FormatLine(std::string_view log, ConsoleLog::Tags tags);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Method {
    std::string Key;
    ConsoleAction Action;
    ConsoleOwner Owner;
  };

  void Register(const std::string& key, ConsoleOwner owner, ConsoleAction action,
                std::optional<bool> requireAuthentication, std::optional<std::string> nickname);
  bool Assert(const std::string& key) const { return !_index.contains(key); }
  bool HasDevAccess() const;
  void Clear();
  void Help();
  void RebuildView(const std::string* filter);
  void OnEngineLog(const std::string& message, const std::string& stackTrace, engine::LogType type);
  void WireWidgets();
  void FocusInput();
  void ShowView();

  bool _duplicate = false;
  bool _initialised = false;
  bool _open = false;
  std::string _lastCommand;
  std::vector<std::string> _logs;
  std::vector<Method> _methods;
  std::unordered_map<std::string, size_t> _index;
  std::unordered_map<std::string, bool> _methodRequiresAuthentication;
  std::unordered_map<std::string, std::string> _nicks;
  std::string _viewText;
  bool _viewIsFullLog = true;  // the view shows every kept line: a new line appends
  bool _viewDirty = false;     // LogView shows an older text (copied once per frame)
  std::string _inputText;
  std::string _filterText;
  int _engineLogId = 0;
};

}  // namespace taConsole
