// A one- or multi-line text field. Pressing it (or ActivateInputField) gives it the
// focus; while focused, typed text and editing keys (EditKey) from the event system
// change it. Submit (Enter) raises OnSubmit and ends editing; losing the focus (the
// selection moves elsewhere, the field is disabled, DeactivateInputField) ends it too;
// Cancel (Escape) puts back the text it had when the focus came and ends editing.
// Every end of editing raises OnEndEdit with the text once.
//
// Input is checked as it arrives: control characters are dropped (a new line only in
// a multi-line field), invalid UTF-8 is dropped, the content type filters characters,
// and CharacterLimit (0: none) caps the length in characters. Text set from code is
// checked the same way.
#pragma once
#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };
enum class InputLineType { SingleLine, MultiLineSubmit, MultiLineNewline };

class InputField : public Cloneable<InputField, Selectable>, public IPointerClickHandler, public ITextInputHandler {
 public:
  UIEvent<const std::string&> OnValueChanged;
  UIEvent<const std::string&> OnSubmit;
  UIEvent<const std::string&> OnEndEdit;

  const std::string& GetText() const { return _text; }
  void SetText(std::string_view text) { Set(text, true); }
  void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
  int CharacterLimit() const { return _limit; }
  void SetCharacterLimit(int n);
  InputContentType ContentType() const { return _contentType; }
  void SetContentType(InputContentType t);
  InputLineType LineType() const { return _lineType; }
  void SetLineType(InputLineType t) { _lineType = t; }
  bool ReadOnly() const { return _readOnly; }
  void SetReadOnly(bool r) { _readOnly = r; }
  // The label that shows the text (masked for passwords), and what shows when empty.
  Text* TextComponent() const { return _textComponent.Get(); }
  void SetTextComponent(Text* t);
  Graphic* Placeholder() const { return _placeholder.Get(); }
  void SetPlaceholder(Graphic* g);
  // Caret position in characters.
  int CaretPosition() const { return _caret; }
  void SetCaretPosition(int p);

  bool IsFocused() const { return _focused; }
  // Selects the field and gives it the focus; during a selection change it happens at
  // the next frame instead.
  void ActivateInputField();
  // Ends editing (OnEndEdit) and keeps the field selected.
  void DeactivateInputField();

  // What the label shows: the text, or one '*' per character for passwords and pins.
  std::string DisplayText() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override {}
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  bool OnTextInput(std::string_view utf8) override;
  bool OnEditKey(EditKey key) override;
  bool WantsTextInput() const override { return _focused; }
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void Set(std::string_view text, bool notify);
  bool Accepts(const std::string& text, size_t bytePos, char32_t c) const;
  void Insert(std::string_view utf8);
  void Changed(bool notify);
  void Focus();
  void RefreshLabel();

  std::string _text, _original;
  int _limit = 0;
  InputContentType _contentType = InputContentType::Standard;
  InputLineType _lineType = InputLineType::SingleLine;
  bool _readOnly = false;
  Ref<Text> _textComponent;
  Ref<Graphic> _placeholder;
  int _caret = 0;
  bool _focused = false;
  bool _activatePending = false;
};

}  // namespace engine
