// The start-up date from a web server's "date" header, against a server on 127.0.0.1.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "framework/services/GetWebTimeService.h"
#include "tests/engine/online/OnlineTestSupport.h"
#include "tests/support/EngineTest.h"

using Game::Services::GetWebTimeService;

namespace {

// An HTTP server on a free local port, answering "/" with the given handler.
class LocalServer {
 public:
  // The handler answers both "/" and "/time", so a test can use the bare address or one with a
  // path. The port is bound before the thread starts: Url() is right as soon as the constructor
  // returns, and a client that connects before the thread runs waits in the socket's queue.
  explicit LocalServer(std::function<void(const httplib::Request&, httplib::Response&)> handler) {
    _server.Get("/", handler);
    _server.Get("/time", handler);
    _port = _server.bind_to_any_port("127.0.0.1");  // listening from here on
    _thread = std::thread([this] { _server.listen_after_bind(); });
  }
  // The thread works on _server through this, so it has to end before the members go. Joining
  // without stop() would wait forever, and destroying a thread that is still joinable ends the
  // process.
  ~LocalServer() {
    _server.stop();
    _thread.join();
  }
  std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

 private:
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
};

// A port nothing listens on: bound, then closed.
int ClosedPort() {
  // The address is zeroed, so bind asks for port 0 and the system picks a free one. getsockname
  // then reads which one it was, in network byte order.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  close(fd);
  return ntohs(a.sin_port);
}

class WebTimeTest : public testing_support::EngineTest {
 protected:
  // The base class is set up first. The clock is pinned to deviceNow, so a fallback to the
  // device's time can be compared exactly and not within a tolerance.
  void SetUp() override {
    EngineTest::SetUp();
    engine::SettingsStore::SetDataDirectory(folder.Path());
    engine::Clock::SetFixedUtc(deviceNow);
  }
  // Undoes SetUp in reverse, with the base class last. The temporary folder still exists here, as
  // the fixture's members are destroyed only after TearDown.
  void TearDown() override {
    engine::SettingsStore::SetDataDirectory("");
    engine::SettingsStore::Reload();
    EngineTest::TearDown();
  }
  online_test::TempFolder folder;
  // Far from the 24 December that the servers send, so the date alone tells which source was used.
  const engine::DateTime deviceNow{2026, 5, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc};
};

TEST_F(WebTimeTest, TheServersDateHeaderIsTheStartUpDate) {
  LocalServer server([](const httplib::Request&, httplib::Response& res) {
    res.set_header("Date", "Thu, 24 Dec 2026 23:59:58 GMT");
    res.set_content("ok", "text/plain");
  });
  // The address has to be stored before the service is built, because constructing it is what
  // makes the request and stores the result that the static Get() returns.
  engine::SettingsStore::SetString(GetWebTimeService::kUrlKey, server.Url("/time"));
  GetWebTimeService service;
  EXPECT_TRUE(LogContains("[GetWebTimeService] Getting Web Time..."));
  EXPECT_TRUE(LogContains("[GetWebTimeService] Got Time from Web! Time is 12/24/2026 23:59:58"));
  EXPECT_EQ(GetWebTimeService::Get(), engine::DateTime(2026, 12, 24, 23, 59, 58, 0, engine::DateTimeKind::Utc));
  EXPECT_EQ(GetWebTimeService::Get().Kind(), engine::DateTimeKind::Utc);
  // Read once: later clock changes do not move it.
  engine::Clock::Advance(86400);
  // 86400 seconds are one day, so a time that moved with the clock would give 25 here.
  EXPECT_EQ(GetWebTimeService::Get().Day(), 24);
}

TEST_F(WebTimeTest, AnyFailureFallsBackToTheDeviceClock) {
  LocalServer noHeader([](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  LocalServer badHeader([](const httplib::Request&, httplib::Response& res) {
    res.set_header("Date", "Fri, 24 Dec 2026 23:59:58 GMT");  // 24 Dec 2026 is a Thursday
  });
  LocalServer otherFormat([](const httplib::Request&, httplib::Response& res) {
    res.set_header("Date", "2026-12-24T23:59:58Z");
  });
  struct Case {
    const char* what;
    std::string url;
    const char* why;
  };
  for (auto& c : std::vector<Case>{
           {"no server", "http://127.0.0.1:" + std::to_string(ClosedPort()), "the request failed"},
           {"no address configured", "", "no time server is configured"},
           {"not a web address", "ftp://127.0.0.1/", "not an http or https address"},
           {"no date header", noHeader.Url(), "the answer has no date header"},
           {"a date that is not one", badHeader.Url(), "cannot be read"},
           {"another format", otherFormat.Url(), "cannot be read"},
       }) {
    // Every case logs the same LOCAL line, so without this a line from an earlier case would
    // satisfy the checks of a later one.
    ClearLog();
    engine::SettingsStore::SetString(GetWebTimeService::kUrlKey, c.url);
    GetWebTimeService service;
    EXPECT_TRUE(LogContains("[GetWebTimeService] Got Time from LOCAL!")) << c.what;
    EXPECT_TRUE(LogContains(c.why)) << c.what;
    EXPECT_EQ(GetWebTimeService::Get(), deviceNow) << c.what;
  }
}

TEST_F(WebTimeTest, AServerThatNeverAnswersIsGivenUpOnAfterTheTimeout) {
  // Accepts the connection and says nothing.
  LocalServer silent([](const httplib::Request&, httplib::Response& res) {
    // Three times the limit given below. The header that follows is a valid one, so only giving up
    // early can lead to the device's time.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    res.set_header("Date", "Thu, 24 Dec 2026 23:59:58 GMT");
  });
  // This constructor takes the address and the time limit directly, so nothing is written to the
  // settings.
  GetWebTimeService service(silent.Url(), 200);
  EXPECT_TRUE(LogContains("[GetWebTimeService] Got Time from LOCAL!"));
  EXPECT_EQ(GetWebTimeService::Get(), deviceNow);
}

}  // namespace
