/*
 * Runs the console: it stores command registrations, executes command lines and keeps the log
 * text. Awake claims the single instance and takes over lines logged earlier; the first OnEnable
 * then wires the widgets and subscribes to the engine log. A submitted line is split, resolved
 * through _nicks and _index to an entry of _methods, checked for access and a living owner, and
 * invoked. Log lines arrive from ConsoleLog through UpdateLog, are kept in _logs and build
 * _viewText, which ShowView copies to the widget when it is marked dirty.
 */
#include "framework/console/TaConsole.h"

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/console/ConsoleAuthenticator.h"
#include "framework/injection/Container.h"

namespace taConsole {

namespace {

using LogType = ConsoleLog::LogType;

constexpr size_t kTraceCharacters = 250;
constexpr size_t kWindowLines = 300;

engine::Ref<TaConsole>& TheInstance() {
  static engine::Ref<TaConsole> instance;
  return instance;
}

// Consoles made after the first: inert until the live one destroys them.
std::vector<engine::Ref<engine::SceneObject>>& Duplicates() {
  static std::vector<engine::Ref<engine::SceneObject>> objects;
  return objects;
}

// The first count characters of a UTF-8 text (a shorter text stays whole).
std::string_view FirstCharacters(std::string_view text, size_t count) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
    // Cuts at the start of the first character beyond the limit, so no multi-byte character is
    // split. With count 2, "aéb" is cut at byte 3, after both bytes of "é".
    if (chars == count) return text.substr(0, i);
    ++chars;
  }
  return text;
}

// Returns at least one word, which lets SubmitCommand call front() unchecked. Adjacent spaces give
// empty words: "a  b" becomes "a", "" and "b", so the empty text counts as the first argument.
std::vector<std::string> SplitAtSpaces(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  for (;;) {
    size_t space = text.find(' ', start);
    if (space == std::string::npos) {
      words.push_back(text.substr(start));
      return words;
    }
    words.push_back(text.substr(start, space - start));
    start = space + 1;
  }
}

}  // namespace

TaConsole* TaConsole::Instance() { return TheInstance().Get(); }

// The time is fixed when the line is formatted, so lines held back until the console exists keep
// the time they were logged. At 09:05 the prefix shows [9:5].
std::string TaConsole::FormatLine(std::string_view log, ConsoleLog::Tags tags) {
  engine::DateTime now = engine::Clock::Now();
  std::string line =
      engine::Format(engine::Culture::Invariant(), "<size=30><color=#bd8f64>[{0,0}:{1,0}]</size></color>", now.Hour(),
                     now.Minute());
  line.append(tags.Open);
  line.append(log);
  line.append(tags.Close);
  return line;
}

void TaConsole::Awake() {
  if (Instance()) {
    // The first console stays the only one. Destroying the object here, in the middle
    // of its own wake-up, is unsafe: it goes inert and the live console destroys it.
    _duplicate = true;
    Duplicates().emplace_back(&GetSceneObject());
    GetSceneObject().SetActive(false);
    return;
  }
  TheInstance().Reset(this);
  taJect::Container::Bind<TaConsole>().To(this);
  // These lines already carry their prefix and tags, so they go straight into _logs without
  // passing through UpdateLog.
  for (auto& line : ConsoleLog::TakePendingLines()) _logs.push_back(std::move(line));
  RebuildView(nullptr);
}

void TaConsole::OnEnable() {
  // Widget listeners, built-in commands and the engine-log subscription are set up once; enabling
  // the object again must not add them twice.
  if (_duplicate || _initialised) return;
  _initialised = true;
  if (ConsoleBox) ConsoleBox->SetActive(false);
  _open = false;
  if (!GetSceneObject().Parent()) engine::DontDestroyOnLoad(GetSceneObject());
  WireWidgets();
  Clear();
  SubscribeMethod("clear", *this, [this] { Clear(); }, false);
  SubscribeMethod("help", *this, [this] { Help(); }, true);
  _engineLogId = engine::Log::Subscribe(
      [ref = engine::Ref<TaConsole>(this)](const std::string& message, const std::string& trace, engine::LogType type) {
        if (TaConsole* console = ref.Get()) console->OnEngineLog(message, trace, type);
      });
}

void TaConsole::WireWidgets() {
  // The listeners capture a Ref instead of this, and test it, because a widget may outlive the
  // console.
  engine::Ref<TaConsole> self(this);
  if (CloseButton) CloseButton->OnClick.AddListener([self] {
    if (self) self->Close();
  });
  if (SubmitButton) SubmitButton->OnClick.AddListener([self] {
    if (self) self->Submit();
  });
  if (ResubmitButton) ResubmitButton->OnClick.AddListener([self] {
    if (self) self->RedoCommand();
  });
  if (InputField) InputField->OnEndEdit.AddListener([self](const std::string& text) {
    if (self) self->SubmitCommand(text);
  });
  if (FilterField) FilterField->OnValueChanged.AddListener([self](const std::string&) {
    if (self) self->UpdateLogFilter();
  });
}

void TaConsole::FocusInput() {
  if (InputField && !engine::EventSystem::Current().AlreadySelecting()) InputField->ActivateInputField();
}

void TaConsole::ShowView() {
  if (!_viewDirty) return;
  _viewDirty = false;
  if (!LogView) return;
  // The window shows the newest lines of the view; it has no room for more.
  size_t start = _viewText.size();
  // Walks back from the end and stops at the 301st line break. As each view line ends in a break,
  // that one closes the line before the newest 300, and start lies just after it.
  for (size_t lines = 0; start > 0; --start)
    if (_viewText[start - 1] == '\n' && ++lines > kWindowLines) break;
  LogView->SetText(start == 0 ? _viewText : _viewText.substr(start));
}

// Copying here, once per frame, means that many lines logged in one frame cost a single SetText.
void TaConsole::LateUpdate() { ShowView(); }

std::string TaConsole::InputText() const { return InputField ? InputField->GetText() : _inputText; }
void TaConsole::SetInputText(std::string text) {
  if (InputField)
    InputField->SetText(text);
  else
    _inputText = std::move(text);
}
std::string TaConsole::FilterText() const { return FilterField ? FilterField->GetText() : _filterText; }
void TaConsole::SetFilterText(std::string text) {
  if (FilterField)
    FilterField->SetTextWithoutNotify(text);
  else
    _filterText = std::move(text);
}

void TaConsole::Update() {
  if (_duplicate) return;
  auto& duplicates = Duplicates();
  // Duplicates switched themselves off in Awake; a reference may be empty by now if its object has
  // already gone.
  for (auto& object : duplicates)
    if (object) engine::Destroy(*object);
  duplicates.clear();
}

void TaConsole::OnDestroy() {
  if (_engineLogId) engine::Log::Unsubscribe(_engineLogId);
  _engineLogId = 0;
  // A duplicate being destroyed must leave the live console's registration in place, hence the
  // comparison with this.
  if (TheInstance().Get() == this) TheInstance().Reset();
}

void TaConsole::Register(const std::string& key, ConsoleOwner owner, ConsoleAction action,
                         std::optional<bool> requireAuthentication, std::optional<std::string> nickname) {
  if (!Assert(key)) {
    Method& existing = _methods[_index.at(key)];
    // This return also skips the nickname, so a refused registration leaves no trace.
    if (existing.Owner.Alive()) return;  // the first registration wins while its owner lives
    // The owner is gone: the key keeps its place and flag, and gets the new handler.
    existing.Action = std::move(action);
    existing.Owner = owner;
  } else {
    // Entries of _methods are not removed or reordered, so the position stored here stays valid as
    // the vector grows.
    _index.emplace(key, _methods.size());
    _methods.push_back({key, std::move(action), owner});
    if (requireAuthentication) _methodRequiresAuthentication.emplace(key, *requireAuthentication);
  }
  if (nickname) _nicks.try_emplace(*nickname, key);  // a nickname keeps its first key
}

std::vector<std::string> TaConsole::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_methods.size());
  for (auto& m : _methods) keys.push_back(m.Key);
  return keys;
}

void TaConsole::Open() {
  // Listeners run before the state changes, so IsOpen() still gives the old value to them; Close
  // works the same way.
  OnWindowOpened.Invoke();
  if (ConsoleBox) ConsoleBox->SetActive(true);
  _open = true;
  ShowView();
  FocusInput();
}

void TaConsole::Close() {
  OnWindowClosed.Invoke();
  if (ConsoleBox) ConsoleBox->SetActive(false);
  _open = false;
}

void TaConsole::Toggle() {
  if (_open)
    Close();
  else
    Open();
}

void TaConsole::Submit() { SubmitCommand(InputText()); }

bool TaConsole::HasDevAccess() const { return Authenticator && Authenticator->IsAuthenticated(); }

void TaConsole::SubmitCommand(const std::string& commandString) {
  if (commandString.empty()) return;
  std::string line = commandString;  // the field is emptied below; it may be the source
  // Remembered before the command is looked up, so RedoCommand repeats unknown or refused commands
  // as well.
  _lastCommand = line;
  std::vector<std::string> words = SplitAtSpaces(line);
  // ConsoleLog drops a message equal to the previous one, so repeating a command that logs nothing
  // shows no second echo.
  ConsoleLog::Log("> " + line, LogType::Normal);
  SetInputText("");

  const std::string& word = words.front();
  Arguments arguments(words.begin() + 1, words.end());
  auto nick = _nicks.find(word);
  const std::string& key = nick != _nicks.end() ? nick->second : word;

  auto found = _index.find(key);
  if (found == _index.end()) {
    ConsoleLog::Log("Could not find method '" + word + "'.", LogType::Warning);
    return;
  }
  // Looked up by key, not by the typed word, so a nickname falls under its key's flag. A key
  // without a stored flag is open to everyone.
  auto flag = _methodRequiresAuthentication.find(key);
  if (flag != _methodRequiresAuthentication.end() && flag->second && !HasDevAccess()) {
    ConsoleLog::Log("Method '" + word + "' requires Dev Access.", LogType::Warning);
    return;
  }
  // Copied: the command may register more commands while it runs.
  Method method = _methods[found->second];
  if (!method.Owner.Alive()) {
    ConsoleLog::Log("Method '" + word + "' is no longer available: the object that registered it is gone.",
                    LogType::Error);
    return;
  }
  method.Action.Invoke(arguments);
  FocusInput();
}

// Empties the view but not _logs. With _viewIsFullLog false, the next UpdateLog rebuilds the view
// from every kept line.
void TaConsole::Clear() {
  _viewText.clear();
  _viewIsFullLog = false;
  _viewDirty = true;
}

void TaConsole::Help() {
  for (auto& m : _methods) ConsoleLog::Log(">> " + m.Key, LogType::Normal);
}

void TaConsole::UpdateLog(std::string_view log, ConsoleLog::Tags tags) {
  _logs.push_back(FormatLine(log, tags));
  if (_viewIsFullLog) {
    // Same text as a rebuild of every kept line, without copying them all again.
    _viewText.append(_logs.back());
    _viewText.push_back('\n');
    _viewDirty = true;
  } else {
    RebuildView(nullptr);
  }
}

void TaConsole::UpdateLogFilter() {
  std::string filter = FilterText();
  RebuildView(filter.empty() ? nullptr : &filter);
}

void TaConsole::RebuildView(const std::string* filter) {
  _viewText.clear();
  for (auto& line : _logs) {
    // A plain case-sensitive search over the formatted line, so the filter also matches the time
    // prefix and the style tags.
    if (filter && line.find(*filter) == std::string::npos) continue;
    _viewText.append(line);
    _viewText.push_back('\n');
  }
  _viewIsFullLog = filter == nullptr;
  _viewDirty = true;
}

void TaConsole::SetLogText(std::string text) {
  _viewText = std::move(text);
  _viewIsFullLog = false;
  _viewDirty = true;
}

void TaConsole::OnEngineLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
  if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
  // ConsoleLog copies its errors to the engine log, which reports them back here; without this
  // check each would be logged a second time as an engine line.
  if (ConsoleLog::IsForwarding()) return;  // the console's own line, already shown
  std::string line = "[Engine Log] " + message + " : ";
  line.append(FirstCharacters(stackTrace, kTraceCharacters));
  line.append("...");
  ConsoleLog::Log(line, LogType::Engine);
}

}  // namespace taConsole
