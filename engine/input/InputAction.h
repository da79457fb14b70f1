// An input action: a named thing the player does ("Throttle", "GearUp"), bound to one
// or more controls. Game code reads the action, never the controls behind it.
//
// - Bindings are control paths ("<Keyboard>/w") or composites: a 1D axis built from a
//   negative and a positive part, or a 2D vector from up, down, left and right parts.
// - When several bindings are actuated at once, the one with the largest magnitude wins
//   (a pass-through action takes whichever changed last instead).
// - Pressed means the magnitude is at or above the press point (0.5 unless
//   InputSystem::ButtonPressPoint says otherwise), whatever the action's type.
// - The value is resolved once per frame in InputSystem::Update; reads within a frame
//   agree. A disabled action reads 0 and not pressed.
// - A Value action with its initial state check reads held controls as soon as it is
//   enabled; without it (the Button default) a control already held when the action is
//   enabled is ignored until it is let go.
#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/input/ControlPath.h"
#include "engine/input/Processors.h"
#include "engine/math/Vec.h"

namespace engine {

enum class InputActionType { Value, Button, PassThrough };

std::string_view ToString(InputActionType type);

// One part of a composite binding, as written in the map file.
struct InputBindingPart {
  std::string Part;  // "negative"/"positive" (1D axis) or "up"/"down"/"left"/"right" (2D vector)
  std::string Path;
  std::string Id;
  std::string Processors;
};

// One binding, as written in the map file.
struct InputBinding {
  std::string Path;        // a plain binding's control path
  std::string Composite;   // "" for a plain binding, else "1DAxis" or "2DVector"
  std::string Name;        // a composite's name, as "Keyboard"
  std::string Id;
  std::string Processors;  // applied after the binding's (or composite's) value is read
  std::string Interactions;  // kept with the map; not evaluated
  std::string Groups;
  std::vector<std::pair<std::string, std::string>> Parameters;  // composite settings
  std::vector<InputBindingPart> Parts;

  bool IsComposite() const { return !Composite.empty(); }
};

class InputActionMap;

class InputAction {
 public:
  explicit InputAction(std::string name, InputActionType type = InputActionType::Value,
                       std::string expectedControlType = "");
  ~InputAction();
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  // Adds a binding; problems (an unknown path, a part of the wrong kind) leave the
  // binding inert and are appended to errors, or logged when errors is null.
  void AddBinding(InputBinding binding, std::vector<std::string>* errors = nullptr);
  void AddBinding(std::string path, std::string processors = "") {
    InputBinding b;
    b.Path = std::move(path);
    b.Processors = std::move(processors);
    AddBinding(std::move(b));
  }
  // Processors on the action itself, after the winning binding is picked.
  void SetProcessors(std::string text, std::vector<std::string>* errors = nullptr);
  void SetInitialStateCheck(bool check) { _initialStateCheck = check; }

  const std::string& Name() const { return _name; }
  const std::string& Id() const { return _id; }
  void SetId(std::string id) { _id = std::move(id); }
  InputActionType Type() const { return _type; }
  const std::string& ExpectedControlType() const { return _expectedControlType; }
  bool InitialStateCheck() const { return _initialStateCheck; }
  const std::string& Processors() const { return _processorText; }
  const std::string& Interactions() const { return _interactions; }
  void SetInteractions(std::string text) { _interactions = std::move(text); }
  const std::vector<InputBinding>& Bindings() const { return _bindings; }
  InputActionMap* ActionMap() const { return _map; }
  bool IsVector() const { return _kind == Kind::Vector; }  // reads as Vec2

  void Enable();
  void Disable();
  bool Enabled() const { return _enabled; }

  // ReadValue<float>() or ReadValue<Vec2>(). Reading a vector action as a float (or the
  // other way round) logs an error once and reads zero.
  template <class T>
  T ReadValue() const {
    if constexpr (std::is_same_v<T, float>)
      return ReadFloat();
    else if constexpr (std::is_same_v<T, Vec2>)
      return ReadVector();
    else
      static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vec2>, "read an action as float or Vec2");
  }
  float Magnitude() const { return _enabled ? _magnitude : 0.f; }
  bool IsPressed() const { return _enabled && _pressed; }
  bool WasPressedThisFrame() const;
  bool WasReleasedThisFrame() const;
  // Performed this frame: a button pressed; a value that changed while actuated; a
  // pass-through value that changed.
  bool Triggered() const;

 private:
  friend class InputActionMap;
  friend class InputSystem;
  enum class Kind { Undecided, Float, Vector };
  enum class Side { Neither, Positive, Negative };
  enum class Mode { DigitalNormalized, Digital, Analog };
  struct Source {
    ControlRef control;
    std::vector<InputProcessor> processors;
    int role = 0;  // 1D: 0 negative, 1 positive; 2D: 0 up, 1 down, 2 left, 3 right
  };
  struct Compiled {
    bool usable = false;
    int composite = 0;  // 0 plain, 1 one-dimensional axis, 2 two-dimensional vector
    std::vector<Source> sources;  // one for a plain binding
    std::vector<InputProcessor> processors;
    Side whichSideWins = Side::Neither;
    float minValue = -1, maxValue = 1;
    Mode mode = Mode::DigitalNormalized;
    bool ignoreUntilRest = false;  // held when the action was enabled without a state check
    Vec2 last;                     // last value, for pass-through
  };

  float ReadFloat() const;
  Vec2 ReadVector() const;
  Vec2 ReadSource(const Source& s) const;
  Vec2 ReadBinding(const Compiled& c) const;
  float MagnitudeOf(Vec2 v) const { return _kind == Kind::Vector ? v.Magnitude() : std::abs(v.x); }
  void Evaluate(bool announce);  // resolves the value from the devices now
  void ResetState();

  std::string _name, _id, _expectedControlType, _processorText, _interactions;
  InputActionType _type;
  bool _initialStateCheck;
  Kind _kind = Kind::Undecided;
  std::vector<InputBinding> _bindings;
  std::vector<Compiled> _compiled;  // parallel to _bindings
  std::vector<InputProcessor> _processors;
  InputActionMap* _map = nullptr;

  bool _enabled = false;
  Vec2 _value;
  float _magnitude = 0;
  bool _pressed = false;
  long long _pressedAt = -1, _releasedAt = -1, _performedAt = -1;
  mutable bool _warnedKind = false;
};

}  // namespace engine
