// The hub's views of the save record, read as the player sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/GameServicesController.h"
#include "framework/boot/UISavePanel.h"
#include "framework/state/SaveDateTime.h"
#include "framework/services/HubViews.h"
#include "framework/state/BikeData.h"
#include "tests/framework/boot/SaveTestSupport.h"

using namespace save_test;
using engine::SceneObject;
using engine::Text;

namespace {

// Fixture for views that read the live save record. A test fills saves->Data, creates the view
// under the shared canvas, points the view's public text fields at labels it made itself, and then
// compares the label texts, so what is checked is the exact string a player would read.
class HubViewsTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    canvas = &SceneObject::Create("Canvas").AddComponent<engine::Canvas>();
  }
  // Makes a child object under the parent component and returns its Text by reference. The scene
  // keeps the object; the caller stores the address in the view's field, so the pointer holds for
  // as long as the parent's object stays in the scene.
  Text& Label(const std::string& name, engine::Component& parent) {
    auto& object = SceneObject::Create(name, &parent.GetTransform());
    object.AddComponent<engine::RectTransform>();
    return object.AddComponent<Text>();
  }
  // Each row's three texts, top to bottom, skipping the template.
  std::vector<std::string> Rows(const SceneObject& content, const SceneObject& rowTemplate) {
    std::vector<std::string> rows;
    for (auto& child : content.Children()) {
      // The template sits among the rows as a sibling, so it is told apart by address, and
      // inactive children are passed over. What remains must carry a UISaveItem with its three
      // labels set, because the pointers are used unchecked.
      if (child.get() == &rowTemplate || !child->ActiveSelf()) continue;
      auto* item = child->GetComponent<Game::Services::UISaveItem>();
      rows.push_back(item->_date->GetText() + " / " + item->_time->GetText() + " / " + item->_saveData->GetText());
    }
    return rows;
  }
  engine::Canvas* canvas = nullptr;
};

TEST_F(HubViewsTest, TheSavePanelListsTheHistoryOldestFirst) {
  auto& panelObject = SceneObject::Create("Save Panel", &canvas->GetTransform());
  panelObject.AddComponent<engine::RectTransform>();
  auto& panel = panelObject.AddComponent<Game::Services::UISavePanel>();
  auto& content = SceneObject::Create("Content", &panelObject.GetTransform());
  content.AddComponent<engine::RectTransform>();
  auto& row = SceneObject::Create("Save Item", &content.GetTransform());
  row.AddComponent<engine::RectTransform>();
  auto& item = row.AddComponent<Game::Services::UISaveItem>();
  item._date = &Label("Date", item);
  item._time = &Label("Time", item);
  item._saveData = &Label("Save Data", item);
  // The template stays inactive while the rows made from it must show, since Rows leaves inactive
  // children out. The panel is hidden below for a similar reason: only Show can then make it
  // active.
  row.SetActive(false);
  panel._contentParent = &content;
  panel._saveItemTemplate = &row;
  panelObject.SetActive(false);

  // A menu button opens it.
  auto& open = SceneObject::Create("Saves Button", &canvas->GetTransform()).AddComponent<engine::Button>();
  open.OnClick.AddListener([&] { panel.Show(); });

  open.Press();
  EXPECT_FALSE(panelObject.ActiveSelf()) << "no history: nothing to show";

  // The test clock stands at 12:00:00, so 60 and 5 minutes ago become 11:00:00 and 11:55:00. The
  // date label carries the whole date and time and the time label stays blank, which leaves the
  // gap between the two slashes in the expected rows.
  for (auto [diamonds, cash, when] : std::vector<std::tuple<int, int, int>>{{3, 900, 60}, {12, 15000, 5}}) {
    saves->Data = Played(1, cash, MinutesAgo(when));
    saves->Data.HardCurrency = diamonds;
    saves->AddSaveToSavesList();
  }
  open.Press();
  Frames(1);
  EXPECT_TRUE(panelObject.ActiveSelf());
  EXPECT_EQ(Rows(content, row), (std::vector<std::string>{"05/01/2026 11:00:00 /  / Diamonds: 3 | Cash: 900",
                                                          "05/01/2026 11:55:00 /  / Diamonds: 12 | Cash: 15000"}));

  // Showing again rebuilds the list rather than adding to it.
  saves->Data.HardCurrency = 1;
  // Only the diamonds changed since the last entry, so the new one repeats cash 15000 and
  // 11:55:00: adding to the list does not stamp a new time. Appending to the old rows would give 2
  // + 3 = 5 instead of 3.
  saves->AddSaveToSavesList();
  open.Press();
  Frames(1);
  EXPECT_EQ(Rows(content, row).size(), 3u);
  EXPECT_EQ(Rows(content, row).back(), "05/01/2026 11:55:00 /  / Diamonds: 1 | Cash: 15000");

  panel.Hide();
  EXPECT_FALSE(panelObject.ActiveSelf());
}

TEST_F(HubViewsTest, CurrencyViewsShowTheRecordAndFollowReloads) {
  auto controller = std::make_shared<Code::Services::ServicesController>();
  // The controller is bound before the view exists. The test never hands the view over, so the
  // view has to find the controller and register with it by itself.
  taJect::Container::BindPermanent<Code::Services::ServicesController>().To(controller);
  saves->Data = Played(1, 8000);
  saves->Data.HardCurrency = 25;
  auto& view = SceneObject::Create("Currencies", &canvas->GetTransform()).AddComponent<Code::Services::UIFillPlayerCurrency>();
  view._cashAmount = &Label("Cash", view);
  view._diamondAmount = &Label("Diamonds", view);
  // The labels are assigned after AddComponent has returned, so the texts are read once a frame
  // has run with both fields in place.
  Frames(1);
  EXPECT_EQ(view._cashAmount->GetText(), "8000");
  EXPECT_EQ(view._diamondAmount->GetText(), "25");

  // A mission pays out: the record changes and the views are refreshed.
  saves->Data.SoftCurrency += 1250;
  controller->ReloadServices();
  EXPECT_EQ(view._cashAmount->GetText(), "9250");

  // The hub is left: the view goes away and later refreshes skip it.
  engine::Destroy(view.GetSceneObject());
  Frames(1);
  controller->ReloadServices();
  // Zero shows that the destroyed view is no longer counted, so a reload after leaving the hub has
  // no label of a dead object to write to.
  EXPECT_EQ(controller->Count(), 0);
}

TEST_F(HubViewsTest, TheTopBarCountsGaragePlaces) {
  auto bikes = std::make_shared<Game::Scriptables::BikeDataCatalogue>();
  for (auto [id, weight] : std::vector<std::pair<const char*, int>>{{"bike", 1}, {"truck", 2}, {"kp125t", 0}}) {
    Game::Scriptables::BikeData b;
    b.BikeId = id;
    b.PlayerInventoryWeight = weight;
    bikes->Data.push_back(b);
  }
  taJect::Container::BindPermanent<Game::Scriptables::BikeDataCatalogue>().To(bikes);
  saves->Data = Played(1);
  saves->Data.MaxBikes = 5;
  // These three add 2 + 0 + 1 = 3 places. The fourth comes from the bike that Played already put
  // in the record. A weight of 0 is a real value and takes no place, while an id that the
  // catalogue lacks counts as 1 and is logged.
  for (const char* id : {"truck", "kp125t", "gone"}) {
    Code::MainMenu::SavedBike b;
    b.BikeId = id;
    saves->Data.OwnedBikes->push_back(b);
  }
  auto& barObject = SceneObject::Create("Top Bar", &canvas->GetTransform());
  // The bar is inactive while its component and label are put in place, because activating it is
  // what fills the text: the count is read right after SetActive(true), with no frame in between.
  barObject.SetActive(false);
  auto& bar = barObject.AddComponent<Code::Services::UITopBar>();
  bar._bikeCount = &Label("Bike Count", bar);
  barObject.SetActive(true);
  EXPECT_EQ(bar._bikeCount->GetText(), "4/5");  // bike 1 + truck 2 + kp125t 0 + unknown 1
  EXPECT_TRUE(LogContains("[Top Bar] Bike 'gone' is not in the bike catalogue"));
}

TEST_F(HubViewsTest, TheAccountLineSaysWhoIsPlaying) {
  struct Case {
    const char* who;
    std::function<void()> become;
    std::string shown;
  };
  for (auto& c : std::vector<Case>{
           {"guest", [] { GameServicesController::IsGuestMode = true; }, "<color=red> Modo Convidado! </color>"},
           {"account", [] { SignIn("rafa@example.com", "Rafa"); }, "rafa@example.com"},
           {"nobody", [] {}, "<color=red> Email error! </color>"},
       }) {
    // The account flags are static and outlast a loop pass, so without this reset the guest flag
    // of the first case would still be set in the next ones.
    GameServicesController::ResetAccountState();
    c.become();
    auto& view = SceneObject::Create("Email", &canvas->GetTransform()).AddComponent<Code::Services::GetLoggedInEmailService>();
    view._text = &Label("Text", view);
    Frames(1);
    EXPECT_EQ(view._text->GetText(), c.shown) << c.who;
  }
}

}  // namespace

namespace {

// Uses plain TEST without the save fixture, so it resets the static account state before and after
// its checks and clears the world itself at the end.
TEST(GameServicesAccountState, SignInReportsAndTheSaveDate) {
  auto& o = engine::SceneObject::Create("Services");
  auto& services = o.AddComponent<Game::Services::GameServicesController>();
  Game::Services::GameServicesController::ResetAccountState();
  EXPECT_EQ(Game::Services::GameServicesController::PlayerName(), "NULL_PLAYER");
  services.OnAuthStatusChange(false, "Canceled", std::nullopt, "no platform");
  // Connected turns true even for a refused sign-in: it says that an answer arrived, while
  // IsAuthenticated says whether the answer was yes.
  EXPECT_TRUE(services.Connected);
  EXPECT_FALSE(Game::Services::GameServicesController::IsAuthenticated);
  services.OnAuthStatusChange(true, "Authenticated", "rafa_gamer");
  EXPECT_TRUE(Game::Services::GameServicesController::IsAuthenticated);
  EXPECT_EQ(Game::Services::GameServicesController::PlayerName(), "rafa_gamer");
  Game::Services::GameServicesController::ResetAccountState();

  // A whole number of days after the clock's epoch has no fraction of a second, so the text form,
  // which stops at seconds, gives back exactly the same time point.
  const auto noon = std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
  services.LoadedData.DateTime = Code::MainMenu::FormatSaveDateTime(noon);
  EXPECT_EQ(services.CurrentDateTime(), noon);
  services.LoadedData.DateTime = "not a date";
  // A text that cannot be parsed yields no value rather than some default time, so callers have to
  // test the result before using it.
  EXPECT_FALSE(services.CurrentDateTime());
  engine::World::Get().Reset();
}

}  // namespace
