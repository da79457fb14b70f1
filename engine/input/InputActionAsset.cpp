/*
 * Holds the tree of maps, actions and bindings, finds actions by name, and converts the tree from
 * and to JSON. FromJson parses the text and walks it through Reader, which adds each action to its
 * map before its bindings, since bindings are checked against the action's kind. Problems gather
 * in the asset's error list and are logged together at the end, while the faulty item is skipped
 * or given a default and the rest still loads. LoadFile feeds FromJson, and ToJson walks the
 * finished tree back into text.
 */
#include "engine/input/InputActionAsset.h"

#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/InputText.h"

namespace engine {

using input_text::EqualsNoCase;
using Json = nlohmann::ordered_json;

// ---- maps ------------------------------------------------------------------------

InputActionMap::InputActionMap(std::string name, std::string id) : _name(std::move(name)), _id(std::move(id)) {}

// Actions live behind unique_ptr, so the returned reference and the pointers from Actions() stay
// valid when the vector grows. Names are not checked for duplicates here; ReadAction does that
// before calling.
InputAction& InputActionMap::AddAction(std::string name, InputActionType type, std::string expectedControlType) {
  _actions.push_back(std::make_unique<InputAction>(std::move(name), type, std::move(expectedControlType)));
  _actions.back()->_map = this;
  return *_actions.back();
}

// The pointers are borrowed: the map keeps ownership, and they die with it.
std::vector<InputAction*> InputActionMap::Actions() const {
  std::vector<InputAction*> out;
  for (auto& a : _actions) out.push_back(a.get());
  return out;
}

// Case is ignored, so "fire" finds "Fire". Null when there is no match.
InputAction* InputActionMap::FindAction(std::string_view name) const {
  for (auto& a : _actions)
    if (EqualsNoCase(a->Name(), name)) return a.get();
  return nullptr;
}

void InputActionMap::Enable() {
  for (auto& a : _actions) a->Enable();
}
void InputActionMap::Disable() {
  for (auto& a : _actions) a->Disable();
}
// One enabled action is enough, since actions can also be switched individually. An empty map is
// never enabled.
bool InputActionMap::Enabled() const {
  for (auto& a : _actions)
    if (a->Enabled()) return true;
  return false;
}

// ---- the asset -------------------------------------------------------------------

InputActionMap& InputActionAsset::AddMap(std::string name, std::string id) {
  // The heap allocation keeps the returned reference valid while more maps are added.
  _maps.push_back(std::make_unique<InputActionMap>(std::move(name), std::move(id)));
  return *_maps.back();
}

std::vector<InputActionMap*> InputActionAsset::ActionMaps() const {
  std::vector<InputActionMap*> out;
  for (auto& m : _maps) out.push_back(m.get());
  return out;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
  for (auto& m : _maps)
    if (EqualsNoCase(m->Name(), name)) return m.get();
  return nullptr;
}

// Accepts "Map/Action" or a bare action name. Only the first slash splits, so "A/B/C" looks for
// "B/C" in map "A". A named map that does not exist gives null, with no search of the other maps.
InputAction* InputActionAsset::FindAction(std::string_view name) const {
  size_t slash = name.find('/');
  if (slash != std::string_view::npos) {
    InputActionMap* m = FindActionMap(name.substr(0, slash));
    return m ? m->FindAction(name.substr(slash + 1)) : nullptr;
  }
  // Two maps may hold the same action name; the map added first wins.
  for (auto& m : _maps)
    if (InputAction* a = m->FindAction(name)) return a;
  return nullptr;
}

std::vector<InputAction*> InputActionAsset::Actions() const {
  std::vector<InputAction*> out;
  for (auto& m : _maps)
    for (InputAction* a : m->Actions()) out.push_back(a);
  return out;
}

void InputActionAsset::Enable() {
  for (auto& m : _maps) m->Enable();
}
void InputActionAsset::Disable() {
  for (auto& m : _maps) m->Disable();
}

// ---- reading ---------------------------------------------------------------------

namespace {

// Reads JSON fields with type checks, turning a wrong type into a message plus a fallback value
// instead of an exception. It appends to a list owned by the caller, which must outlive it.
class Reader {
 public:
  Reader(std::string_view source, std::vector<std::string>& errors) : _source(source), _errors(errors) {}

  void Error(const std::string& where, const std::string& what) {
    // Gives messages such as "file: map 'Flight' action 1: ...", and drops the middle piece when
    // where is empty, as for errors about the whole file.
    _errors.push_back(_source + ": " + (where.empty() ? "" : where + ": ") + what);
  }

  // An optional string field ("" when absent); a value of another type is an error.
  std::string Str(const Json& o, const char* key, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return {};
    if (!it->is_string()) {
      Error(where, std::string("\"") + key + "\" must be a string");
      return {};
    }
    return it->get<std::string>();
  }

  bool Bool(const Json& o, const char* key, bool fallback, const std::string& where) {
    // Missing and null both give the fallback silently; any other type gives it with a message, so
    // 1 is not taken for true.
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    if (!it->is_boolean()) {
      Error(where, std::string("\"") + key + "\" must be true or false");
      return fallback;
    }
    return it->get<bool>();
  }

  // An optional array field; absent reads as empty.
  const Json* Array(const Json& o, const char* key, const std::string& where) {
    // Null is returned both for an absent field and for one of the wrong type, and only the latter
    // is reported. The pointer looks into o, so it is valid only as long as that JSON value.
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return nullptr;
    if (!it->is_array()) {
      Error(where, std::string("\"") + key + "\" must be a list");
      return nullptr;
    }
    return &*it;
  }

  void OnlyKeys(const Json& o, std::initializer_list<const char*> keys, const std::string& where) {
    // Only reports; the object is still read, so a misspelled optional field shows up as a message
    // and takes its default.
    for (auto& [k, v] : o.items()) {
      bool known = false;
      for (const char* allowed : keys)
        if (k == allowed) known = true;
      if (!known) Error(where, "unknown field \"" + k + "\" ignored");
    }
  }

  void ReadAction(const Json& j, InputActionMap& map, const std::string& mapWhere, size_t index) {
    // Until the name is known, messages use the position counted from 1, so index 0 is "action 1".
    std::string where = mapWhere + " action " + std::to_string(index + 1);
    if (!j.is_object()) return Error(where, "an action must be an object");
    std::string name = Str(j, "name", where);
    if (name.empty()) return Error(where, "an action needs a \"name\"; left out");
    where = mapWhere + " action '" + name + "'";
    // FindAction ignores case, so "fire" after "Fire" is a duplicate. The first one stays, and the
    // check covers this map only.
    if (map.FindAction(name)) return Error(where, "a second action with this name; left out");
    OnlyKeys(j, {"name", "id", "type", "expectedControlType", "initialStateCheck", "processors", "interactions", "bindings"},
             where);

    // A missing type is silently Value; an unknown one is also Value but reported.
    InputActionType type = InputActionType::Value;
    std::string typeText = Str(j, "type", where);
    if (EqualsNoCase(typeText, "Button")) type = InputActionType::Button;
    else if (EqualsNoCase(typeText, "PassThrough")) type = InputActionType::PassThrough;
    else if (!typeText.empty() && !EqualsNoCase(typeText, "Value"))
      Error(where, "unknown type \"" + typeText + "\" (Value, Button or PassThrough); read as Value");

    std::string expected = Str(j, "expectedControlType", where);
    // Vector2, Stick and Dpad make InputAction a vector and the other named types a single value,
    // while "" and "Any" leave the choice to the first usable binding.
    static const char* kKnown[] = {"", "Any", "Axis", "Analog", "Button", "Key", "Digital", "Integer",
                                   "Vector2", "Stick", "Dpad"};
    bool knownType = false;
    for (const char* k : kKnown)
      if (EqualsNoCase(expected, k)) knownType = true;
    if (!knownType) {
      Error(where, "unknown expectedControlType \"" + expected + "\"; read as Any");
      // An empty string has the same effect as "Any" in InputAction's constructor.
      expected.clear();
    }

    // The action joins the map before its details are read, so errors further down leave it in
    // place, perhaps with fewer bindings.
    InputAction& a = map.AddAction(name, type, expected);
    a.SetId(Str(j, "id", where));
    // The fallback matches InputAction's own default: on for Value, off for Button and
    // PassThrough, unless the file says otherwise.
    a.SetInitialStateCheck(Bool(j, "initialStateCheck", type == InputActionType::Value, where));
    a.SetInteractions(Str(j, "interactions", where));
    // Passing a list keeps InputAction from logging by itself; the messages gain their location
    // here and are logged once by LogAll.
    std::vector<std::string> errs;
    a.SetProcessors(Str(j, "processors", where), &errs);
    for (auto& e : errs) Error(where, e);

    const Json* bindings = Array(j, "bindings", where);
    // An action without bindings is legal.
    if (!bindings) return;
    for (size_t i = 0; i < bindings->size(); ++i) ReadBinding((*bindings)[i], a, where + " binding " + std::to_string(i + 1));
  }

  void ReadBinding(const Json& j, InputAction& a, const std::string& where) {
    if (!j.is_object()) return Error(where, "a binding must be an object");
    InputBinding b;
    b.Path = Str(j, "path", where);
    b.Composite = Str(j, "composite", where);
    b.Name = Str(j, "name", where);
    b.Id = Str(j, "id", where);
    b.Processors = Str(j, "processors", where);
    b.Interactions = Str(j, "interactions", where);
    b.Groups = Str(j, "groups", where);
    // A non-empty "composite" decides the form, and with it which fields count as known: "parts"
    // on a plain binding is reported as unknown.
    if (b.IsComposite()) {
      OnlyKeys(j, {"composite", "name", "id", "processors", "interactions", "groups", "parameters", "parts"}, where);
      if (!b.Path.empty()) Error(where, "a composite takes its paths from its parts; \"path\" ignored");
      // Keeps the stored binding free of a path that the composite would not use.
      b.Path.clear();
      if (auto it = j.find("parameters"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) {
          Error(where, "\"parameters\" must be an object");
        } else {
          for (auto& [k, v] : it->items()) {
            // Parameters are stored as text, so a number is dumped: 0.5 becomes "0.5", which
            // AddBinding parses again and ToJson turns back into a number.
            if (v.is_string()) b.Parameters.emplace_back(k, v.get<std::string>());
            else if (v.is_number()) b.Parameters.emplace_back(k, v.dump());
            else Error(where, "parameter \"" + k + "\" must be a string or a number");
          }
        }
      }
      if (const Json* parts = Array(j, "parts", where)) {
        for (size_t i = 0; i < parts->size(); ++i) {
          const Json& p = (*parts)[i];
          std::string pw = where + " part " + std::to_string(i + 1);
          if (!p.is_object()) {
            Error(pw, "a part must be an object");
            continue;
          }
          OnlyKeys(p, {"part", "path", "id", "processors"}, pw);
          // Braced initialization evaluates left to right, so messages about wrong types come out
          // in field order.
          InputBindingPart part{Str(p, "part", pw), Str(p, "path", pw), Str(p, "id", pw), Str(p, "processors", pw)};
          // Only this part is left out; the others still form the composite.
          if (part.Part.empty() || part.Path.empty()) {
            Error(pw, "a part needs a \"part\" and a \"path\"; left out");
            continue;
          }
          b.Parts.push_back(std::move(part));
        }
      }
      // The binding is added all the same. Without sources, every side or direction stays at 0
      // before processors.
      if (b.Parts.empty()) Error(where, "a composite without parts reads 0");
    } else {
      OnlyKeys(j, {"path", "name", "id", "processors", "interactions", "groups"}, where);
    }
    std::vector<std::string> errs;
    // AddBinding stores the binding even when it cannot be used, so it remains in Bindings() and
    // in ToJson's output.
    a.AddBinding(std::move(b), &errs);
    for (auto& e : errs) Error(where, e);
  }

 private:
  std::string _source;
  std::vector<std::string>& _errors;
};

void LogAll(const std::vector<std::string>& errors) {
  for (auto& e : errors) Log::Error("[Input] " + e);
}

}  // namespace

// Malformed JSON is not thrown to the caller: the result is an asset without maps whose error list
// says why. Source serves only as the prefix of messages.
InputActionAsset InputActionAsset::FromJson(std::string_view text, std::string_view source) {
  InputActionAsset asset;
  Reader r(source, asset._errors);
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {  // a syntax error, or a number out of range
    r.Error("", std::string("not a valid map file (") + e.what() + "); no actions loaded");
    // Each early return logs for itself because it skips the LogAll at the end.
    LogAll(asset._errors);
    return asset;
  }
  if (!root.is_object()) {
    r.Error("", "the file must hold an object with \"maps\"; no actions loaded");
    LogAll(asset._errors);
    return asset;
  }
  // "version" and "controlSchemes" are accepted without a message, but only the name and the maps
  // are read.
  r.OnlyKeys(root, {"name", "version", "maps", "controlSchemes"}, "");
  asset._name = r.Str(root, "name", "");
  auto maps = root.find("maps");
  // Unlike the optional lists read through Array, a missing "maps" is an error, since nothing
  // could be loaded without it.
  if (maps == root.end() || !maps->is_array()) {
    r.Error("", "\"maps\" must be a list of action maps; no actions loaded");
    LogAll(asset._errors);
    return asset;
  }
  for (size_t i = 0; i < maps->size(); ++i) {
    const Json& m = (*maps)[i];
    std::string where = std::string("map ").append(std::to_string(i + 1));
    if (!m.is_object()) {
      r.Error(where, "a map must be an object");
      continue;
    }
    std::string name = r.Str(m, "name", where);
    if (name.empty()) {
      r.Error(where, "a map needs a \"name\"; left out");
      continue;
    }
    where = "map '" + name + "'";
    // Checked before AddMap, which accepts any name. The comparison ignores case, and the first
    // map is kept.
    if (asset.FindActionMap(name)) {
      r.Error(where, "a second map with this name; left out");
      continue;
    }
    r.OnlyKeys(m, {"name", "id", "actions"}, where);
    // The map is in the asset before its actions are read, because ReadAction adds to it and
    // searches it for duplicates.
    InputActionMap& map = asset.AddMap(name, r.Str(m, "id", where));
    if (const Json* actions = r.Array(m, "actions", where))
      for (size_t k = 0; k < actions->size(); ++k) r.ReadAction((*actions)[k], map, where, k);
  }
  LogAll(asset._errors);
  return asset;
}

InputActionAsset InputActionAsset::LoadFile(const std::string& path) {
  // Binary mode passes the bytes to the parser without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    InputActionAsset asset;
    asset._errors.push_back(path + ": cannot open the map file; no actions loaded");
    LogAll(asset._errors);
    return asset;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file yields empty text, which the parser rejects, so it ends up as a "not a valid map
  // file" message.
  return FromJson(text.str(), path);
}

// ---- writing ---------------------------------------------------------------------

std::string InputActionAsset::ToJson() const {
  // Leaves out empty optional fields; on reading, Str turns an absent field back into "", so
  // nothing is lost.
  auto putIf = [](Json& o, const char* key, const std::string& v) {
    if (!v.empty()) o[key] = v;
  };
  // The ordered JSON type keeps insertion order, so fields appear in the file in the order they
  // are set here.
  Json root = Json::object();
  putIf(root, "name", _name);
  root["maps"] = Json::array();
  for (auto& m : _maps) {
    Json jm = Json::object();
    jm["name"] = m->Name();
    putIf(jm, "id", m->Id());
    jm["actions"] = Json::array();
    for (InputAction* a : m->Actions()) {
      Json ja = Json::object();
      ja["name"] = a->Name();
      putIf(ja, "id", a->Id());
      ja["type"] = std::string(ToString(a->Type()));
      putIf(ja, "expectedControlType", a->ExpectedControlType());
      // Written every time, because the default on reading depends on the action's type.
      ja["initialStateCheck"] = a->InitialStateCheck();
      putIf(ja, "processors", a->Processors());
      putIf(ja, "interactions", a->Interactions());
      ja["bindings"] = Json::array();
      // Works from the bindings as written, not their compiled form, so ones that failed to
      // compile are saved too.
      for (const InputBinding& b : a->Bindings()) {
        Json jb = Json::object();
        if (b.IsComposite()) {
          jb["composite"] = b.Composite;
          putIf(jb, "name", b.Name);
        } else {
          jb["path"] = b.Path;
          putIf(jb, "name", b.Name);
        }
        putIf(jb, "id", b.Id);
        putIf(jb, "processors", b.Processors);
        putIf(jb, "interactions", b.Interactions);
        putIf(jb, "groups", b.Groups);
        if (!b.Parameters.empty()) {
          Json params = Json::object();
          for (auto& [k, v] : b.Parameters) {
            // Numbers go back out as they came in.
            Json n = Json::parse(v, nullptr, false);
            // With exceptions off, text that is not JSON comes back discarded. "0.5" is written as
            // a number, "neither" as a string, and "true" also as a string because it parses to a
            // boolean.
            if (!n.is_discarded() && n.is_number()) params[k] = n;
            else params[k] = v;
          }
          jb["parameters"] = params;
        }
        if (b.IsComposite()) {
          jb["parts"] = Json::array();
          for (const InputBindingPart& p : b.Parts) {
            Json jp = Json::object();
            jp["part"] = p.Part;
            jp["path"] = p.Path;
            putIf(jp, "id", p.Id);
            putIf(jp, "processors", p.Processors);
            jb["parts"].push_back(jp);
          }
        }
        // The finished object is copied into the list, so every field of jb has to be set before
        // this point.
        ja["bindings"].push_back(jb);
      }
      jm["actions"].push_back(ja);
    }
    root["maps"].push_back(jm);
  }
  return root.dump(2);
}

}  // namespace engine
