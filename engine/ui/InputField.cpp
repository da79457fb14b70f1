#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
// Reads one code point at s[i]; false (and one byte skipped) for invalid UTF-8.
bool Decode(std::string_view s, size_t& i, char32_t& cp) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra;
  if (c < 0x80) {
    cp = c;
    ++i;
    return true;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
  } else {
    ++i;
    return false;
  }
  if (i + extra >= s.size()) {
    ++i;
    return false;
  }
  char32_t v = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    v = (v << 6) | (cc & 0x3F);
  }
  static const char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
  if (v < minimum[extra] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
    ++i;
    return false;
  }
  cp = v;
  i += extra + 1;
  return true;
}

void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Byte offset of character index n.
size_t ByteOffset(const std::string& s, int n) {
  size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }
}  // namespace

bool InputField::Accepts(const std::string& text, size_t pos, char32_t c) const {
  if (c == '\n') return _lineType != InputLineType::SingleLine;
  if (IsControl(c)) return false;
  switch (_contentType) {
    case InputContentType::Standard:
    case InputContentType::Password: return true;
    case InputContentType::Pin: return IsDigit(c);
    case InputContentType::IntegerNumber:
      if (IsDigit(c)) return !(pos == 0 && !text.empty() && text[0] == '-');
      return c == '-' && pos == 0 && (text.empty() || text[0] != '-');
    case InputContentType::DecimalNumber:
      if (IsDigit(c)) return !(pos == 0 && !text.empty() && text[0] == '-');
      if (c == '-') return pos == 0 && (text.empty() || text[0] != '-');
      return c == '.' && text.find('.') == std::string::npos && !(pos == 0 && !text.empty() && text[0] == '-');
    case InputContentType::Alphanumeric: return IsDigit(c) || IsAsciiLetter(c);
    case InputContentType::Name:
      if (c == ' ') return pos > 0 && text[pos - 1] != ' ' && (pos >= text.size() || text[pos] != ' ');
      if (c == '\'') return pos > 0 && text.find('\'') == std::string::npos;
      return IsAsciiLetter(c) || c >= 0xC0;
    case InputContentType::EmailAddress:
      if (c == '@') return text.find('@') == std::string::npos;
      if (IsDigit(c) || IsAsciiLetter(c)) return true;
      return std::string_view("!#$%&'*+-/=?^_`{|}~.").find(static_cast<char>(c)) != std::string_view::npos && c < 0x80;
  }
  return false;
}

void InputField::Set(std::string_view text, bool notify) {
  std::string out;
  int count = 0;
  for (size_t i = 0; i < text.size();) {
    char32_t cp;
    if (!Decode(text, i, cp)) continue;
    if (cp == '\r') continue;
    if (_limit > 0 && count >= _limit) break;
    if (!Accepts(out, out.size(), cp)) continue;
    Encode(cp, out);
    ++count;
  }
  if (out == _text) return;
  _text = std::move(out);
  _caret = std::min(_caret, static_cast<int>(Utf8Length(_text)));
  if (!_focused) _caret = static_cast<int>(Utf8Length(_text));
  Changed(notify);
}

void InputField::SetCharacterLimit(int n) {
  _limit = std::max(n, 0);
  Set(std::string(_text), true);
}
void InputField::SetContentType(InputContentType t) {
  _contentType = t;
  Set(std::string(_text), true);
  RefreshLabel();
}
void InputField::SetTextComponent(Text* t) {
  _textComponent.Reset(t);
  RefreshLabel();
}
void InputField::SetPlaceholder(Graphic* g) {
  _placeholder.Reset(g);
  RefreshLabel();
}
void InputField::SetCaretPosition(int p) { _caret = std::clamp(p, 0, static_cast<int>(Utf8Length(_text))); }

std::string InputField::DisplayText() const {
  if (_contentType == InputContentType::Password || _contentType == InputContentType::Pin)
    return std::string(Utf8Length(_text), '*');
  return _text;
}

void InputField::RefreshLabel() {
  if (Text* t = _textComponent.Get()) {
    t->SetRichText(false);
    t->SetText(DisplayText());
  }
  if (Graphic* p = _placeholder.Get()) p->SetEnabled(_text.empty());
}

void InputField::Changed(bool notify) {
  RefreshLabel();
  if (notify) OnValueChanged.Invoke(_text);
}

void InputField::Insert(std::string_view utf8) {
  bool changed = false;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp;
    if (!Decode(utf8, i, cp)) continue;
    if (cp == '\r' || cp == '\n') {
      if (_lineType != InputLineType::MultiLineNewline) {
        if (changed) Changed(true);
        OnEditKey(EditKey::Submit);
        return;
      }
      cp = '\n';
    }
    if (_limit > 0 && static_cast<int>(Utf8Length(_text)) >= _limit) continue;
    size_t at = ByteOffset(_text, _caret);
    if (!Accepts(_text, at, cp)) continue;
    std::string enc;
    Encode(cp, enc);
    _text.insert(at, enc);
    ++_caret;
    changed = true;
  }
  if (changed) Changed(true);
}

bool InputField::OnTextInput(std::string_view utf8) {
  if (!_focused || !IsInteractable()) return false;
  if (!_readOnly) Insert(utf8);
  return true;
}

bool InputField::OnEditKey(EditKey key) {
  if (!_focused) return false;
  Ref<InputField> self(this);
  int length = static_cast<int>(Utf8Length(_text));
  switch (key) {
    case EditKey::Submit:
      if (_lineType == InputLineType::MultiLineNewline) {
        if (!_readOnly) Insert("\n");
        return true;
      }
      OnSubmit.Invoke(std::string(_text));
      if (self) DeactivateInputField();
      return true;
    case EditKey::Cancel:
      if (_text != _original) {
        _text = _original;
        _caret = static_cast<int>(Utf8Length(_text));
        Changed(true);
      }
      if (self) DeactivateInputField();
      return true;
    case EditKey::Backspace:
      if (!_readOnly && _caret > 0) {
        size_t a = ByteOffset(_text, _caret - 1), b = ByteOffset(_text, _caret);
        _text.erase(a, b - a);
        --_caret;
        Changed(true);
      }
      return true;
    case EditKey::Delete:
      if (!_readOnly && _caret < length) {
        size_t a = ByteOffset(_text, _caret), b = ByteOffset(_text, _caret + 1);
        _text.erase(a, b - a);
        Changed(true);
      }
      return true;
    case EditKey::Left: _caret = std::max(0, _caret - 1); return true;
    case EditKey::Right: _caret = std::min(length, _caret + 1); return true;
    case EditKey::Home: _caret = 0; return true;
    case EditKey::End: _caret = length; return true;
  }
  return false;
}

void InputField::Focus() {
  if (_focused || !IsInteractable()) return;
  _focused = true;
  _original = _text;
  _caret = static_cast<int>(Utf8Length(_text));
}

void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  EventSystem& es = EventSystem::Current();
  if (es.CurrentSelected() == &GetSceneObject()) {
    Focus();
    return;
  }
  if (es.AlreadySelecting()) {
    _activatePending = true;
    return;
  }
  es.SetSelected(&GetSceneObject());
  Focus();
}

void InputField::DeactivateInputField() {
  _activatePending = false;
  if (!_focused) return;
  _focused = false;
  OnEndEdit.Invoke(std::string(_text));
}

void InputField::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.Button == PointerButton::Left && EventSystem::Current().CurrentSelected() == &GetSceneObject()) Focus();
}

void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  Focus();
}

void InputField::OnDeselect(BaseEventData& e) {
  Ref<InputField> self(this);
  DeactivateInputField();
  if (self) Selectable::OnDeselect(e);
}

void InputField::Update() {
  if (_activatePending) {
    _activatePending = false;
    ActivateInputField();
  }
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  RefreshLabel();
}

void InputField::OnDisable() {
  Ref<InputField> self(this);
  DeactivateInputField();
  if (self) Selectable::OnDisable();
}

void InputField::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(_textComponent);
  map.Remap(_placeholder);
}

}  // namespace engine
