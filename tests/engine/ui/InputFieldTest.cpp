/*
 * Drives one text field through the event system with clicks, typed text and edit keys, then
 * compares the field's text, the label's text, the focus and the events raised. The fixture hangs
 * a label and a placeholder under a background image and puts the field on that same image. Its
 * listeners append to two vectors, so comparing a whole vector checks the texts, their order and
 * how often the event fired. Focus and selection are separate states here: ending an edit can drop
 * the first and keep the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {
class InputFieldTest : public testing_support::EngineTest {
 protected:
  // Bound while the fixture is constructed, before SetUp runs, so the tests rely on this object
  // still being the current event system afterwards.
  EventSystem& es = EventSystem::Current();
  Canvas* canvas = nullptr;
  InputField* field = nullptr;
  Text* label = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> submits, endEdits;
  void SetUp() override {
    EngineTest::SetUp();
    canvas = &uitest::MakeCanvas();
    auto& bg = uitest::MakeImage("Command", *canvas, {0, 0}, {400, 50});
    label = &uitest::MakeRect("Text", bg, {}, {380, 40}).GetSceneObject().AddComponent<Text>();
    // The label covers most of the background, so it leaves the raycast and a pointer lands on the
    // image that carries the field. The placeholder does the same.
    label->SetRaycastTarget(false);
    placeholder = &uitest::MakeRect("Placeholder", bg, {}, {380, 40}).GetSceneObject().AddComponent<Text>();
    placeholder->SetText("Digite um comando");
    placeholder->SetRaycastTarget(false);
    field = &bg.GetSceneObject().AddComponent<InputField>();
    field->SetTextComponent(label);
    field->SetPlaceholder(placeholder);
    field->OnSubmit.AddListener([this](const std::string& t) { submits.push_back(t); });
    field->OnEndEdit.AddListener([this](const std::string& t) { endEdits.push_back(t); });
  }
};
}  // namespace

TEST_F(InputFieldTest, TypingIntoAPressedFieldAndSubmitting) {
  EXPECT_FALSE(es.SendText("x")) << "an unfocused field takes no text";
  es.Click(*field);
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(es.WantsTextInput());
  // Focus alone does not hide the placeholder; the field is still empty.
  EXPECT_TRUE(placeholder->Enabled());
  es.SendText("helpp");
  es.SendKey(EditKey::Backspace);
  EXPECT_EQ(field->GetText(), "help");
  EXPECT_EQ(label->GetText(), "help");
  EXPECT_FALSE(placeholder->Enabled()) << "the placeholder hides once there is text";
  // Two steps left put the caret between "he" and "lp". The X goes in there, giving "heXlp", and
  // Delete removes the l after the caret.
  es.SendKey(EditKey::Left);
  es.SendKey(EditKey::Left);
  es.SendText("X");
  es.SendKey(EditKey::Delete);
  EXPECT_EQ(field->GetText(), "heXp");
  // On a single-line field this one key raises both events and ends the focus.
  es.SendKey(EditKey::Submit);
  EXPECT_EQ(submits, (std::vector<std::string>{"heXp"}));
  EXPECT_EQ(endEdits, (std::vector<std::string>{"heXp"}));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(es.CurrentSelected(), &field->GetSceneObject()) << "it stays selected, so it can take the focus back";
}

TEST_F(InputFieldTest, LosingTheFocusEndsEditingOnceWhileTheSelectionChanges) {
  auto& submit = uitest::MakeButton("Submit", *canvas, {0, -200});
  bool changing = false;
  // Samples the event system from inside the callback, because the selection change is over by the
  // time Click returns.
  field->OnEndEdit.AddListener([&](const std::string&) { changing = es.AlreadySelecting(); });
  int clicks = 0;
  submit.OnClick.AddListener([&] { ++clicks; });
  es.Click(*field);
  es.SendText("addSoftCurrency 10");
  // One click has to end the edit and still reach the button. A single entry in endEdits shows
  // that losing the focus is not reported twice.
  es.Click(submit);
  EXPECT_EQ(endEdits, (std::vector<std::string>{"addSoftCurrency 10"}));
  EXPECT_TRUE(submits.empty());
  EXPECT_TRUE(changing);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputFieldTest, AConsoleStyleFieldTakesTheFocusBackAfterEachCommand) {
  std::vector<std::string> commands;
  field->OnEndEdit.AddListener([&](const std::string& t) {
    if (t.empty()) return;
    commands.push_back(t);
    field->SetText("");
    // Submit ends the edit outside a selection change, so the field may take the focus again at
    // once. A tap elsewhere ends it during one, and asking then would pull the user back to the
    // field they just left.
    if (!es.AlreadySelecting()) field->ActivateInputField();
  });
  field->ActivateInputField();
  EXPECT_TRUE(field->IsFocused());
  es.SendText("clear");
  es.SendKey(EditKey::Submit);
  EXPECT_TRUE(field->IsFocused()) << "ready for the next command";
  EXPECT_EQ(field->GetText(), "");
  // A newline inside sent text submits a single-line field just as the key does, and is not part
  // of the command.
  es.SendText("help\n");
  EXPECT_EQ(commands, (std::vector<std::string>{"clear", "help"}));
  es.SendText("typed");
  es.Tap({10, 10});
  EXPECT_FALSE(field->IsFocused()) << "leaving the field does not pull the focus back";
  EXPECT_EQ(commands.back(), "typed");
}

TEST_F(InputFieldTest, InputIsCheckedAsItArrives) {
  // Holds the raw input, the text the field should keep and what the label should show. A limit of
  // 0 means no limit.
  struct Case {
    const char* name;
    InputContentType type;
    int limit;
    std::string typed;
    std::string text;
    std::string shown;
  };
  // The pin case drops the a, keeps 1234 and refuses 5 and 6 at the limit of 4. In the UTF-8 case
  // \xc3 needs a continuation byte, so it goes while the bracket after it stays. A minus counts
  // only at the front: "-12a-3" becomes "-123". The control character string is built from two
  // pieces because the c would otherwise be read as another hex digit of \x01.
  const Case cases[] = {
      {"standard", InputContentType::Standard, 0, "Olá, mundo", "Olá, mundo", "Olá, mundo"},
      {"control characters dropped", InputContentType::Standard, 0, std::string("a\tb\x01") + "c\x7f", "abc", "abc"},
      {"invalid UTF-8 dropped", InputContentType::Standard, 0, "ok\xc3\x28\xff!", "ok(!", "ok(!"},
      {"limit counts characters", InputContentType::Standard, 2, "ção", "çã", "çã"},
      {"integer", InputContentType::IntegerNumber, 0, "-12a-3", "-123", "-123"},
      {"decimal", InputContentType::DecimalNumber, 0, "1.2.3x", "1.23", "1.23"},
      {"alphanumeric", InputContentType::Alphanumeric, 0, "a_b-1 2", "ab12", "ab12"},
      {"pin is masked", InputContentType::Pin, 4, "12a3456", "1234", "****"},
      {"password is masked", InputContentType::Password, 0, "s3nh@", "s3nh@", "*****"},
      {"email", InputContentType::EmailAddress, 0, "a b@c@d.com", "ab@cd.com", "ab@cd.com"},
  };
  for (const Case& c : cases) {
    field->SetText("");
    field->SetContentType(c.type);
    field->SetCharacterLimit(c.limit);
    field->ActivateInputField();
    es.SendText(c.typed);
    EXPECT_EQ(field->GetText(), c.text) << c.name;
    EXPECT_EQ(label->GetText(), c.shown) << c.name;
    // Emptied again so that the same input can go through SetText, which has to filter exactly as
    // typing does.
    field->SetText("");
    field->SetText(c.typed);
    EXPECT_EQ(field->GetText(), c.text) << c.name << " (set from code)";
    field->DeactivateInputField();
  }
}

TEST_F(InputFieldTest, CancelPutsBackTheTextItHadWhenTheFocusCame) {
  field->SetText("antes");
  es.Click(*field);
  es.SendText(" e depois");
  // Cancel still raises the end of the edit, but with the restored text, not with "antes e
  // depois".
  es.SendKey(EditKey::Cancel);
  EXPECT_EQ(field->GetText(), "antes");
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(endEdits, (std::vector<std::string>{"antes"}));
}

TEST_F(InputFieldTest, HidingTheFieldEndsEditing) {
  es.Click(*field);
  es.SendText("abc");
  // Deactivating the object counts as losing the focus: the typed text is reported first-hand, and
  // later text finds no taker.
  field->GetSceneObject().SetActive(false);
  EXPECT_EQ(endEdits, (std::vector<std::string>{"abc"}));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(es.SendText("d"));
}

TEST_F(InputFieldTest, AMultiLineFieldTakesNewLines) {
  field->SetLineType(InputLineType::MultiLineNewline);
  field->ActivateInputField();
  es.SendText("one");
  // The same key that submits a single-line field inserts a line break here and keeps the focus,
  // so "two" still arrives.
  es.SendKey(EditKey::Submit);
  es.SendText("two");
  EXPECT_EQ(field->GetText(), "one\ntwo");
  EXPECT_TRUE(submits.empty());
}

TEST_F(InputFieldTest, ActivatingDuringASelectionChangeWaitsForTheNextFrame) {
  auto& other = uitest::MakeButton("Other", *canvas, {0, -200});
  auto& trigger = other.GetSceneObject().AddComponent<EventTrigger>();
  // Runs in the middle of the click's selection change. Selecting the field on the spot would nest
  // one change in another, so the request is held and the button stays selected until a frame has
  // run.
  trigger.AddListener(EventTriggerType::Select, [&](BaseEventData&) { field->ActivateInputField(); });
  es.Click(other);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(es.CurrentSelected(), &other.GetSceneObject());
  Frames(1);
  EXPECT_TRUE(field->IsFocused());
  EXPECT_EQ(es.CurrentSelected(), &field->GetSceneObject());
}
