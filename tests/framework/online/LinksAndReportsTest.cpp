/*
 * Checks bug reports, the star rating, the web page links and the deep link that grants a bike,
 * using the save fixture's fake cloud and settings. Reports are sent through the service, given
 * time by Settle and then read back as cloud documents. Links go through a recording opener or
 * through the DeepLinks entry point. The fixture fixes the device names beforehand and undoes each
 * global override afterwards, because those settings outlive a single test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/online/DeepLinks.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DeviceInfo.h"
#include "framework/console/ConsoleLog.h"
#include "framework/online/OpenWebsiteService.h"
#include "framework/online/ProcessDeeplink.h"
#include "framework/online/RateStars.h"
#include "framework/online/SendBugReportService.h"
#include "tests/framework/boot/SaveTestSupport.h"

using Game::Services::GameServicesController;
using Game::Services::ProcessDeeplink;
using Game::Services::SendBugReportService;

namespace {

class LinksAndReportsTest : public save_test::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    engine::DeviceInfo::SetDeviceModel("Test Laptop 3000");
    engine::DeviceInfo::SetDeviceUniqueIdentifier("dev42");
  }
  void TearDown() override {
    // An empty optional takes the override away. An empty string, as one test uses, is still an
    // override and stands for a device without a name.
    engine::DeviceInfo::SetDeviceModel(std::nullopt);
    engine::DeviceInfo::SetDeviceUniqueIdentifier(std::nullopt);
    engine::Browser::SetOpener({});
    engine::online::DeepLinks::Reset();
    SaveTest::TearDown();
  }
  // Counts entries instead of looking for one, so a bike granted twice would show as 2. A record
  // without a bike list counts as 0.
  int KpCount() const {
    int n = 0;
    for (const auto& b : saves->Data.OwnedBikes.value_or(std::vector<Code::MainMenu::SavedBike>{}))
      if (b.BikeId == std::optional<std::string>("kp125t")) ++n;
    return n;
  }
  ProcessDeeplink& Catcher() {
    auto& o = engine::SceneObject::Create("Deep Links");
    return o.AddComponent<ProcessDeeplink>();
  }
};

TEST_F(LinksAndReportsTest, TwoReportsOfADayLeaveTheLaterWithoutEmailAddresses) {
  // The slash becomes an underscore in the document id, while the PlayerName field keeps the name
  // as it is.
  GameServicesController::SetLocalPlayer("Rider/One");
  SendBugReportService service;
  // This line gives the report's log an address to strip; plus sign, dots and the two-part ending
  // must all go with it.
  taConsole::ConsoleLog::Log("[Login System] Sign In as ana.maria+test@example.com.br done");
  service.SendBugReport("");
  Settle();
  EXPECT_FALSE(LogContains("Report sent!")) << "an empty report sends nothing";

  service.SendBugReport("the bike fell through the road");
  Settle();
  service.SendBugReport("and again");
  Settle();
  // Both reports have the same day and player and so the same id, which is why the second text
  // replaces the first.
  auto doc = CloudDocument("bug-reports", "2026.05.01-Rider_One");
  ASSERT_TRUE(doc);
  EXPECT_EQ((*doc)["UserInput"], "and again");
  // DeviceId holds the model name when there is one; the unique identifier is only the fallback.
  EXPECT_EQ((*doc)["DeviceId"], "Test Laptop 3000");
  EXPECT_EQ((*doc)["PlayerName"], "Rider/One");
  std::string log = (*doc)["Log"];
  EXPECT_EQ(log.find("ana.maria"), std::string::npos);
  EXPECT_NE(log.find("Sign In as [email] done"), std::string::npos);
  EXPECT_TRUE(LogContains("[Bug Reporting System] Report sent!"));
  EXPECT_TRUE(LogContains("[Bug Reporting System] Bug Report has a Size of: "));
}

TEST_F(LinksAndReportsTest, WithoutNamesTheReportFallsBackAndAFailedWriteIsNoSuccess) {
  engine::DeviceInfo::SetDeviceModel("");
  GameServicesController::SetLocalPlayer(std::nullopt);
  SendBugReportService service;
  service.SendBugReport("no names");
  Settle();
  EXPECT_TRUE(LogContains("[Bug Reporting System]: Failed to get Device Name, getting Unique Identifier"));
  EXPECT_TRUE(LogContains("[Bug Reporting System]: Failed to get Player Name"));
  // Without a player name the id gets a placeholder and the device identifier at its end, so
  // nameless players on different devices do not share one document.
  auto doc = CloudDocument("bug-reports", "2026.05.01-PLAYER_NAME-dev42");
  ASSERT_TRUE(doc);
  EXPECT_EQ((*doc)["DeviceId"], "dev42");

  // Clears the log so that lines of the first report cannot decide the checks below.
  ClearLog();
  engine::online::OnlineServices::UseDocuments(nullptr);
  service.SendBugReport("nowhere to go");
  Settle();
  EXPECT_FALSE(LogContains("Report sent!"));
  EXPECT_GE(CountLogged(engine::LogType::Info), 1);
  EXPECT_TRUE(LogContains("[Bug Reporting System] No cloud database: report not sent"));
}

TEST_F(LinksAndReportsTest, TheReportIdIsSanitisedAndCapped) {
  // Each slash turns into one underscore while dots and accented letters stay. Month and day are
  // padded to two digits, as 9 becomes 09 below.
  EXPECT_EQ(SendBugReportService::DocumentId(2026, 12, 5, "Zé/../x"), "2026.12.05-Zé_.._x");
  std::string longName(200, 'a');
  EXPECT_EQ(SendBugReportService::DocumentId(2026, 1, 9, longName), "2026.01.09-" + std::string(64, 'a'));
  std::string accents;
  for (int i = 0; i < 40; ++i) accents += "é";  // two bytes each: the cap falls between characters
  std::string id = SendBugReportService::DocumentId(2026, 1, 9, "a" + accents);
  // The text is 1 + 80 bytes long. A cut at 64 would split an accent, so the id keeps 63 bytes:
  // the a and 31 whole accents, 62 bytes.
  EXPECT_EQ(id, "2026.01.09-a" + accents.substr(0, 62));
  // An address needs text before the @ and a dot after it: @here lacks the first and x@y the
  // second, so both stay.
  EXPECT_EQ(SendBugReportService::StripEmails("mail me: a@b.co, not @here or x@y"), "mail me: [email], not @here or x@y");
}

TEST_F(LinksAndReportsTest, TheStarsFollowTheTap) {
  auto& o = engine::SceneObject::Create("Rating");
  auto& widget = o.AddComponent<Game::Presenters::RateStars>();
  std::vector<Game::Presenters::RatingStar*> stars;
  for (int i = 0; i < 5; ++i) {
    auto& s = engine::SceneObject::Create("Star", &o.GetTransform());
    auto& star = s.AddComponent<Game::Presenters::RatingStar>();
    star._imageComponent = &s.AddComponent<engine::Image>();
    // Position in this list decides which star is filled first, so stars keeps the same order for
    // the comparison.
    widget._ratingStars.push_back(&star);
    stars.push_back(&star);
  }
  struct Case {
    float tap;
    float rating;
    const char* sprites;  // F full, H half, E empty
  } cases[] = {{330, 3.5f, "FFFHE"}, {320, 3, "FFFEE"}, {20, 0.5f, "HEEEE"}, {900, 5, "FFFFF"}, {-50, 0.5f, "HEEEE"}};
  for (const auto& c : cases) {
    widget.GetClickPosition(c.tap);
    EXPECT_FLOAT_EQ(widget.Rating(), c.rating) << c.tap;
    std::string shown;
    for (auto* s : stars) {
      const auto& sprite = s->_imageComponent->Sprite();
      // A star showing neither its full nor its half sprite counts as empty.
      shown += sprite == s->_fullStar ? 'F' : sprite == s->_halfStar ? 'H' : 'E';
    }
    EXPECT_EQ(shown, c.sprites) << c.tap;
  }
}

TEST_F(LinksAndReportsTest, LinksOpenOnlyWebPages) {
  std::vector<std::string> opened;
  // Records the address instead of starting a browser. The lambda refers to a local, so it must
  // not be called once the test body has ended; TearDown removes it.
  engine::Browser::SetOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Game::Services::OpenWebsiteService::OpenPrivacyPolicy();
  Game::Services::OpenWebsiteService::OpenBugReportPage();
  // A stored setting replaces the built-in address, so the check on the address has to cover
  // stored values too. This one fails for its scheme, the next for the space in it.
  engine::SettingsStore::SetString("urlDiscord", "file:///etc/passwd");
  Game::Services::OpenWebsiteService::OpenDiscord();
  engine::SettingsStore::SetString("urlYoutube", "https://example.com/a b");
  Game::Services::OpenWebsiteService::OpenYoutube();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://ridecity.example.com/privacy", "https://ridecity.example.com/bugs"}));
  EXPECT_TRUE(LogContains("[Website] Could not open file:///etc/passwd"));
}

TEST_F(LinksAndReportsTest, ALinkValueIsTheTextBetweenTheFirstTwoEquals) {
  struct Case {
    // In a=1=2 the value starts after the first equals sign and stops before the second, giving 1.
    // With no equals sign, or nothing behind it, the value is empty.
    const char* link;
    const char* value;
  } cases[] = {{"ridecity://promo?code=ABC", "ABC"},
               {"ridecity://promo?a=1=2", "1"},
               {"ridecity://promo", ""},
               {"ridecity://promo?code=", ""},
               {"=", ""}};
  for (const auto& c : cases) EXPECT_EQ(ProcessDeeplink::LinkValue(c.link), c.value) << c.link;
  // Angle brackets and control characters become hex escapes, so a link cannot put markup or line
  // breaks into the log. Text beyond 64 characters is cut and marked with three dots.
  EXPECT_EQ(ProcessDeeplink::Printable("<color=red>\n"), "\\x3ccolor=red\\x3e\\x0a");
  EXPECT_EQ(ProcessDeeplink::Printable(std::string(100, 'z')), std::string(64, 'z') + "...");
}

TEST_F(LinksAndReportsTest, ALinkGrantsThePromotionalBikeOnceAndAlwaysSaves) {
  // The link is set before the catcher exists, as when the link itself started the game, and the
  // catcher picks it up on creation.
  engine::online::DeepLinks::SetStartLink("ridecity://promo?code=KP125");
  auto& catcher = Catcher();
  EXPECT_EQ(catcher.DeeplinkURL, "ridecity://promo?code=KP125");
  EXPECT_TRUE(LogContains("[Deep Link Catcher] Deep Link Activated! KP125"));
  Frames(2);
  EXPECT_EQ(KpCount(), 0) << "the grant waits for the loaded record";
  ProcessDeeplink::SaveRecordLoaded();
  Frames(2);
  EXPECT_EQ(KpCount(), 1);
  EXPECT_TRUE(LogContains("[Deep Link Catcher] Finished!"));
  // Reads the stored record back, since the count above covers only the data in memory.
  auto stored = Code::MainMenu::ReadStoredLocalData(engine::SettingsStore::GetString("LocalSave"));
  ASSERT_TRUE(stored);
  int storedKp = 0;
  for (const auto& b : *stored.Value->OwnedBikes) storedKp += b.BikeId == std::optional<std::string>("kp125t");
  EXPECT_EQ(storedKp, 1);

  ClearLog();
  // Removes the stored record so that its return below can only come from the second link's save.
  engine::SettingsStore::DeleteKey("LocalSave");
  engine::online::DeepLinks::Activate("ridecity://no-equals-at-all");
  EXPECT_EQ(KpCount(), 1);
  EXPECT_TRUE(LogContains("[Deep Link Catcher] Player already has the bike, ignoring"));
  EXPECT_TRUE(engine::SettingsStore::HasKey("LocalSave")) << "saved anyway";

  auto& second = Catcher();
  // The surplus catcher is gone after this frame, so its reference must not be used any more; the
  // cast below only quiets the compiler.
  Frames(1);
  EXPECT_EQ(ProcessDeeplink::Instance(), &catcher) << "a second catcher goes away";
  (void)second;
}

}  // namespace
