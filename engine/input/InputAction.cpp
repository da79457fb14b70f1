/*
 * Resolves an action's value from its bindings and derives the press, release and performed
 * queries from it. AddBinding turns each written binding into a Compiled twin at the same index.
 * Evaluate reads the usable ones through ReadBinding and ReadSource, picks one, runs the action's
 * own processors and stores the value, magnitude and pressed state. It also stamps changes with
 * InputSystem's update count, which the per-frame queries compare against. Enable starts from a
 * clean state and registers the action with InputSystem; Disable undoes both.
 */
#include "engine/input/InputAction.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputText.h"

namespace engine {
namespace {

using input_text::EqualsNoCase;
using input_text::ToLower;

// Expected control types that read as a vector.
bool VectorType(std::string_view t) {
  return EqualsNoCase(t, "Vector2") || EqualsNoCase(t, "Stick") || EqualsNoCase(t, "Dpad");
}

// The index of a name here is the role stored in Source, and ReadBinding uses it to index side[]
// and dir[], so the order must match there.
const std::string_view kAxisParts[] = {"negative", "positive"};
const std::string_view kVectorParts[] = {"up", "down", "left", "right"};

}  // namespace

std::string_view ToString(InputActionType type) {
  switch (type) {
    case InputActionType::Value: return "Value";
    case InputActionType::Button: return "Button";
    case InputActionType::PassThrough: return "PassThrough";
  }
  return "Value";
}

InputAction::InputAction(std::string name, InputActionType type, std::string expectedControlType)
    : _name(std::move(name)),
      _expectedControlType(std::move(expectedControlType)),
      _type(type),
      _initialStateCheck(type == InputActionType::Value) {
  // A known control type fixes the kind before any binding is added. Empty or "Any" leaves it
  // Undecided, and the first usable binding settles it in AddBinding.
  if (VectorType(_expectedControlType))
    _kind = Kind::Vector;
  else if (!_expectedControlType.empty() && !EqualsNoCase(_expectedControlType, "Any"))
    _kind = Kind::Float;
}

// Enable hands InputSystem a raw pointer to this action, so it has to be withdrawn before the
// memory goes.
InputAction::~InputAction() { Disable(); }

void InputAction::SetProcessors(std::string text, std::vector<std::string>* errors) {
  std::vector<std::string> local;
  // Local fills only when the caller passed no list, so the loop below logs nothing otherwise.
  // Parsing comes before the move, which would empty the text.
  _processors = ParseProcessors(text, errors ? errors : &local);
  _processorText = std::move(text);
  for (auto& e : local) Log::Error("[Input] action '" + _name + "': " + e);
}

void InputAction::AddBinding(InputBinding b, std::vector<std::string>* errors) {
  std::vector<std::string> local;
  std::vector<std::string>& errs = errors ? *errors : local;
  Compiled c;
  bool ok = true;
  std::vector<std::string> procErrors;
  // Processor errors are reported but leave ok alone, so the binding still works with whatever
  // ParseProcessors returned.
  c.processors = ParseProcessors(b.Processors, &procErrors);
  for (auto& e : procErrors) errs.push_back(e);

  auto parse = [&](const std::string& path, std::optional<ControlRef>& out) {
    std::string why;
    out = ParseControlPath(path, &why);
    if (!out) errs.push_back("control path \"" + path + "\": " + why);
    return out.has_value();
  };

  bool vector = false;
  if (!b.IsComposite()) {
    std::optional<ControlRef> ref;
    if (b.Path.empty()) {
      errs.push_back("a binding needs a \"path\" or a \"composite\"");
      ok = false;
    } else if (parse(b.Path, ref)) {
      c.sources.push_back({*ref, {}, 0});
      vector = ref->ReadsVector();
    } else {
      ok = false;
    }
  } else {
    std::string kind = ToLower(b.Composite);
    if (kind == "1daxis" || kind == "axis") {
      c.composite = 1;
    } else if (kind == "2dvector" || kind == "vector2" || kind == "dpad") {
      c.composite = 2;
      vector = true;
    } else {
      errs.push_back("unknown composite \"" + b.Composite + "\" (1DAxis or 2DVector)");
      ok = false;
    }
    // A bad parameter value is reported and the default stays, for example minValue -1. Names are
    // checked per composite: "mode" on a 1D axis counts as unknown.
    for (auto& [key, value] : b.Parameters) {
      if (!ok) break;
      std::string k = ToLower(key), v = ToLower(value);
      bool known = true;
      if (c.composite == 1 && k == "whichsidewins") {
        if (v == "neither" || v == "0") c.whichSideWins = Side::Neither;
        else if (v == "positive" || v == "1") c.whichSideWins = Side::Positive;
        else if (v == "negative" || v == "2") c.whichSideWins = Side::Negative;
        else errs.push_back("whichSideWins \"" + value + "\": neither, positive or negative");
      } else if (c.composite == 1 && (k == "minvalue" || k == "maxvalue")) {
        if (auto n = input_text::ParseNumber(value)) (k == "minvalue" ? c.minValue : c.maxValue) = *n;
        else errs.push_back(key + " \"" + value + "\" is not a number");
      } else if (c.composite == 2 && k == "mode") {
        if (v == "digitalnormalized") c.mode = Mode::DigitalNormalized;
        else if (v == "digital") c.mode = Mode::Digital;
        else if (v == "analog") c.mode = Mode::Analog;
        else errs.push_back("mode \"" + value + "\": digitalNormalized, digital or analog");
      } else {
        known = false;
      }
      if (!known) errs.push_back("unknown composite parameter \"" + key + "\"");
    }
    // A faulty part is skipped with a message while the remaining parts keep the composite usable;
    // only an unknown composite kind stops the loop.
    for (auto& part : b.Parts) {
      if (!ok) break;
      int role = -1;
      if (c.composite == 1) {
        for (int i = 0; i < 2; ++i)
          if (EqualsNoCase(part.Part, kAxisParts[i])) role = i;
      } else {
        for (int i = 0; i < 4; ++i)
          if (EqualsNoCase(part.Part, kVectorParts[i])) role = i;
      }
      if (role < 0) {
        errs.push_back("\"" + part.Part + "\" is not a part of a " + b.Composite + " composite (" +
                       (c.composite == 1 ? "negative, positive" : "up, down, left, right") + ")");
        continue;
      }
      std::optional<ControlRef> ref;
      if (!parse(part.Path, ref)) continue;
      // ReadBinding takes just the x of a part, so a vector control would lose its other
      // component.
      if (ref->ReadsVector()) {
        errs.push_back("part \"" + part.Part + "\" needs a single axis or button, and \"" + part.Path +
                       "\" is a vector (name one of its parts, as \"/left\")");
        continue;
      }
      std::vector<std::string> partErrors;
      Source s{*ref, ParseProcessors(part.Processors, &partErrors), role};
      for (auto& e : partErrors) errs.push_back(e);
      c.sources.push_back(std::move(s));
    }
  }

  if (ok) {
    // Only a binding that parsed may decide the kind. If the first one is a single button the
    // action becomes Float, and a later 2DVector composite is reported and left unused.
    Kind mine = vector ? Kind::Vector : Kind::Float;
    if (_kind == Kind::Undecided) _kind = mine;
    if (mine != _kind) {
      std::string what = b.IsComposite() ? "composite " + b.Composite : "\"" + b.Path + "\"";
      errs.push_back(what + (vector ? " gives a vector" : " gives a single value") + " but the action reads " +
                     (_kind == Kind::Vector ? "a vector" : "a single value") + "; the binding is not used");
      ok = false;
    }
  }
  // Unusable bindings are stored too: the two lists must stay parallel, and Bindings() still
  // returns the binding as written.
  c.usable = ok;
  _bindings.push_back(std::move(b));
  _compiled.push_back(std::move(c));
  for (auto& e : local) Log::Error("[Input] action '" + _name + "': " + e);
  // A binding added to a live action counts at once, but unannounced, so adding it stamps no press
  // or performed event.
  if (_enabled) Evaluate(false);
}

// Calling it again is harmless because of the early return. The flag is set first since Evaluate
// does nothing while it is false, and ResetState must precede the marking of held bindings because
// it clears ignoreUntilRest.
void InputAction::Enable() {
  if (_enabled) return;
  _enabled = true;
  ResetState();
  if (!_initialStateCheck) {
    // Controls already held when the action comes on are ignored until let go.
    for (auto& c : _compiled)
      if (c.usable) c.ignoreUntilRest = MagnitudeOf(ReadBinding(c)) > 0;
  }
  // Takes the starting value without stamping it: a Value action whose control is already held
  // reads as pressed, yet WasPressedThisFrame stays false.
  Evaluate(false);
  InputSystem::Get().Register(this);
}

void InputAction::Disable() {
  if (!_enabled) return;
  _enabled = false;
  ResetState();
  // The Alive check lets an action be disabled or destroyed after the InputSystem is gone.
  if (InputSystem::Alive()) InputSystem::Get().Unregister(this);
}

void InputAction::ResetState() {
  _value = {};
  _magnitude = 0;
  _pressed = false;
  // -1 means it has not happened since enabling; the queries test for >= 0 before comparing with
  // the update count.
  _pressedAt = _releasedAt = _performedAt = -1;
  for (auto& c : _compiled) {
    c.ignoreUntilRest = false;
    c.last = {};
  }
}

float InputAction::ReadFloat() const {
  if (_kind == Kind::Vector) {
    if (!_warnedKind) Log::Error("[Input] action '" + _name + "' is a vector: read it with ReadValue<Vec2>()");
    _warnedKind = true;
    return 0.f;
  }
  return _enabled ? _value.x : 0.f;
}

Vec2 InputAction::ReadVector() const {
  // An Undecided action counts as a single value here, so it gives zero and the error too. The
  // warned flag is shared with ReadFloat.
  if (_kind != Kind::Vector) {
    if (!_warnedKind) Log::Error("[Input] action '" + _name + "' is a single value: read it with ReadValue<float>()");
    _warnedKind = true;
    return {};
  }
  return _enabled ? _value : Vec2{};
}

bool InputAction::WasPressedThisFrame() const {
  return _enabled && _pressedAt >= 0 && _pressedAt == InputSystem::Get().UpdateCount();
}
bool InputAction::WasReleasedThisFrame() const {
  return _enabled && _releasedAt >= 0 && _releasedAt == InputSystem::Get().UpdateCount();
}
bool InputAction::Triggered() const {
  return _enabled && _performedAt >= 0 && _performedAt == InputSystem::Get().UpdateCount();
}

Vec2 InputAction::ReadSource(const Source& s) const {
  Vec2 v = InputSystem::Get().ReadControl(s.control);
  // A single-value control travels in x with y at 0, so both kinds share Vec2 from here on.
  if (s.control.ReadsVector()) return ApplyAll(s.processors, v);
  return {ApplyAll(s.processors, v.x), 0};
}

Vec2 InputAction::ReadBinding(const Compiled& c) const {
  if (!c.usable) return {};
  if (c.composite == 0) {
    Vec2 v = ReadSource(c.sources[0]);
    return _kind == Kind::Vector ? ApplyAll(c.processors, v) : Vec2{ApplyAll(c.processors, v.x), 0};
  }
  if (c.composite == 1) {
    float side[2] = {0, 0};  // negative, positive: the strongest part of each
    // Parts contribute strength only; the sign comes from minValue and maxValue. A negative part
    // at 0.25 with minValue -1 gives -0.25.
    for (auto& s : c.sources) side[s.role] = std::max(side[s.role], std::abs(ReadSource(s).x));
    bool neg = side[0] > 0, pos = side[1] > 0;
    if (neg && pos) {
      // With both sides held, Neither gives 0 before processors. Otherwise the losing side is
      // cleared, so Positive with both at 1 and maxValue 1 gives 1.
      if (c.whichSideWins == Side::Neither) return {ApplyAll(c.processors, 0.f), 0};
      (c.whichSideWins == Side::Positive ? neg : pos) = false;
    }
    float v = pos ? side[1] * c.maxValue : (neg ? side[0] * c.minValue : 0.f);
    return {ApplyAll(c.processors, v), 0};
  }
  float dir[4] = {0, 0, 0, 0};  // up, down, left, right
  float point = InputSystem::Get().ButtonPressPoint;
  for (auto& s : c.sources) {
    float m = std::abs(ReadSource(s).x);
    // The m > 0 test keeps a resting part off even when the press point is 0.
    if (c.mode != Mode::Analog) m = (m > 0 && m >= point) ? 1.f : 0.f;
    dir[s.role] = std::max(dir[s.role], m);
  }
  // Opposite directions cancel. Up and right held give (1, 1), which DigitalNormalized shortens to
  // about (0.71, 0.71) so diagonals are no stronger.
  Vec2 v{dir[3] - dir[2], dir[0] - dir[1]};
  if (c.mode == Mode::DigitalNormalized) v = v.Normalized();
  return ApplyAll(c.processors, v);
}

void InputAction::Evaluate(bool announce) {
  if (!_enabled) return;
  Vec2 best;
  float bestMag = 0;
  bool chosen = false;
  for (auto& c : _compiled) {
    if (!c.usable) continue;
    Vec2 v = ReadBinding(c);
    float m = MagnitudeOf(v);
    // A binding held since enabling is passed over until it reads 0 once; from that pass on it
    // takes part normally.
    if (c.ignoreUntilRest) {
      if (m > 0) continue;
      c.ignoreUntilRest = false;
    }
    if (_type == InputActionType::PassThrough) {
      // No conflict resolution: the binding that changed last speaks for the action.
      if (v != c.last) {
        // If several bindings changed in the same pass, the last in binding order wins.
        best = v;
        chosen = true;
      }
      c.last = v;
      continue;
    }
    // Strictly greater, so a tie keeps the earlier binding. Values of 0.4 and -0.9 resolve to
    // -0.9; they are not added.
    if (!chosen || m > bestMag) {
      best = v;
      bestMag = m;
      chosen = true;
    }
  }
  // The standing value has already been through the processors, so running them again would alter
  // it.
  if (_type == InputActionType::PassThrough && !chosen)
    best = _value;  // nothing changed: the value stands
  else if (_kind == Kind::Vector)
    best = ApplyAll(_processors, best);
  else
    best = {ApplyAll(_processors, best.x), 0};

  float mag = MagnitudeOf(best);
  float point = InputSystem::Get().ButtonPressPoint;
  bool pressed = mag > 0 && mag >= point;
  // Everything here compares the new result with the stored one, so it must run before the fields
  // are overwritten below.
  if (announce) {
    long long now = InputSystem::Get().UpdateCount();
    if (pressed && !_pressed) _pressedAt = now;
    if (!pressed && _pressed) _releasedAt = now;
    bool performed = false;
    switch (_type) {
      case InputActionType::Button: performed = pressed && !_pressed; break;
      // Going from 0.3 to 0.6 performs, staying at 0.6 does not, and neither does returning to 0.
      // PassThrough, by contrast, also performs on the return to 0.
      case InputActionType::Value: performed = mag > 0 && (best != _value || _magnitude == 0); break;
      case InputActionType::PassThrough: performed = best != _value; break;
    }
    if (performed) _performedAt = now;
  }
  _value = best;
  _magnitude = mag;
  _pressed = pressed;
}

}  // namespace engine
