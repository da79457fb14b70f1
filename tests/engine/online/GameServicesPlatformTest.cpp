// The platform services behind the game's links, analytics and browser.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/online/Analytics.h"
#include "engine/online/DeepLinks.h"
#include "engine/platform/Browser.h"
#include "tests/engine/online/OnlineTestSupport.h"

using namespace engine;
using namespace engine::online;

namespace {

// Both ends of the channel live in this process: SendToRunning plays the second start, while
// Listen and Poll play the running game. XDG_RUNTIME_DIR, the usual home of per-user sockets,
// points into a private folder while the channel is in use and is put back at the end.
TEST(GameServicesPlatformTest, ALinkFromASecondStartReachesTheRunningGame) {
  online_test::TempFolder runtime;
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  // The value is copied because setenv may invalidate the pointer that getenv returned. After
  // that, old only tells an unset variable from an empty one.
  std::string saved = old ? old : "";
  setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
  std::vector<std::string> heard;
  int id = DeepLinks::Activated().Add([&](const std::string& link) { heard.push_back(link); });

  EXPECT_FALSE(DeepLinkChannel::SendToRunning("ridecity://promo?code=1")) << "nobody listens yet";
  ASSERT_TRUE(DeepLinkChannel::Listen());
  EXPECT_TRUE(DeepLinkChannel::SendToRunning("ridecity://promo?code=2"));
  // True means only that the text was handed over. The link is dropped on the receiving side,
  // which shows when heard lacks it after Poll.
  EXPECT_TRUE(DeepLinkChannel::SendToRunning("not a game link"));
  // An over-long link is never cut into a different one: the sender keeps it, and the
  // game ignores one written straight to its socket.
  std::string longLink = "ridecity://promo?code=" + std::string(5000, '7');
  EXPECT_FALSE(DeepLinkChannel::SendToRunning(longLink));
  {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::string path = DeepLinkChannel::SocketPath();
    // addr starts zeroed, so the path stays terminated although only its characters are copied.
    std::memcpy(addr.sun_path, path.c_str(), path.size());
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    // The kernel queues the connection and buffers the bytes, so connect and write can finish on
    // this thread before Poll has run.
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    EXPECT_EQ(write(fd, longLink.data(), longLink.size()), static_cast<ssize_t>(longLink.size()));
    close(fd);
  }
  DeepLinkChannel::Poll();
  // The exact match also shows that code=1, sent before Listen, was not kept for later.
  EXPECT_EQ(heard, (std::vector<std::string>{"ridecity://promo?code=2"}));
  DeepLinkChannel::Close();
  EXPECT_FALSE(DeepLinkChannel::SendToRunning("ridecity://promo?code=3"));

  // The handler holds a reference to the local vector heard, so it must be gone before the test
  // returns.
  DeepLinks::Activated().Remove(id);
  if (old)
    setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
  // The scheme is matched without regard to case, and the name counts only as the scheme, not as a
  // host.
  EXPECT_TRUE(DeepLinks::IsGameLink("RideCity://x"));
  EXPECT_FALSE(DeepLinks::IsGameLink("https://ridecity"));
}

TEST(GameServicesPlatformTest, EventsAreJsonLinesAndAnUnwritableFileThrows) {
  online_test::TempFolder folder;
  JsonLinesAnalytics analytics(folder.File("events/analytics.jsonl"));
  analytics.LogEvent("purchase", {{"softCurrency", "kp125t"}});
  // The byte 0xff is never valid in UTF-8. The event must still come out as a line that parses,
  // which the reading loop below checks.
  analytics.LogEvent("purchase", {{"hardCurrency", "bad \xff text"}});
  std::ifstream in(folder.File("events/analytics.jsonl"));
  std::string line;
  std::vector<nlohmann::json> lines;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "purchase");
  EXPECT_EQ(lines[0]["params"]["softCurrency"], "kp125t");
  // 1.6e9 seconds after the Unix epoch falls in 2020, so a clock counted from program start would
  // fail here.
  EXPECT_GT(lines[0]["time"].get<double>(), 1.6e9);

  // /proc refuses new directories even to root, so the write fails for whichever user runs the
  // tests. Construction stands outside EXPECT_THROW and must itself succeed.
  JsonLinesAnalytics nowhere("/proc/ridecity-cannot-write/analytics.jsonl");
  EXPECT_THROW(nowhere.LogEvent("purchase", {}), std::runtime_error);
}

TEST(GameServicesPlatformTest, OnlyWebAddressesAreOpened) {
  std::vector<std::string> opened;
  Browser::SetOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  for (const char* url : {"https://ridecity.example.com/bugs", "HTTP://example.com"}) EXPECT_TRUE(Browser::OpenURL(url));
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "--help", ""})
    EXPECT_FALSE(Browser::OpenURL(url)) << url;
  // Two entries for seven calls: the refused addresses never reached the opener.
  EXPECT_EQ(opened.size(), 2u);
  // The recorder refers to the local vector opened and must not outlive it.
  Browser::SetOpener({});
}

// The desktop's opener may stay until the browser closes: the game goes on meanwhile.
TEST(GameServicesPlatformTest, TheGameDoesNotWaitForTheDesktopOpener) {
  online_test::TempFolder bin;
  std::string marker = bin.File("go"), pidFile = bin.File("pid");
  {
    // The inner block closes the script before it is run, since Linux refuses to execute a file
    // that is still open for writing.
    std::ofstream script(bin.File("xdg-open"));
    // The script writes its own process id, then waits for the marker file. The limit of 100
    // rounds of 0.1 s ends it after about ten seconds even if the test stops early.
    script << "#!/bin/sh\necho $$ > '" << pidFile << "'\n"
           << "i=0; while [ ! -e '" << marker << "' ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i+1)); done\n";
  }
  std::filesystem::permissions(bin.File("xdg-open"), std::filesystem::perms::owner_all);
  auto keep = [](const char* name) {
    const char* v = std::getenv(name);
    return std::pair<bool, std::string>(v != nullptr, v ? v : "");
  };
  auto path = keep("PATH"), display = keep("DISPLAY");
  // The folder goes in front, so this xdg-open is found first while sleep is still found in the
  // old PATH.
  setenv("PATH", (bin.Path().string() + ":" + path.second).c_str(), 1);
  setenv("DISPLAY", ":ridecity-test", 1);
  EXPECT_TRUE(Browser::OpenURL("https://ridecity.example.com/promo"));
  for (int i = 0; i < 500 && !std::filesystem::exists(pidFile); ++i) usleep(10000);
  pid_t pid = 0;
  std::ifstream(pidFile) >> pid;
  ASSERT_GT(pid, 0);
  // Signal 0 sends nothing and only asks whether the process exists.
  EXPECT_EQ(kill(pid, 0), 0) << "the opener is still running after OpenURL returned";
  std::ofstream(marker) << "go";
  for (auto& [name, v] : {std::pair{"PATH", path}, std::pair{"DISPLAY", display}})
    if (v.first)
      setenv(name, v.second.c_str(), 1);
    else
      unsetenv(name);
  // A finished child still answers signal 0 until it has been reaped, so this loop waits, for up
  // to about five seconds, until that has happened.
  for (int i = 0; i < 500 && kill(pid, 0) == 0; ++i) usleep(10000);  // reaped aside
}

}  // namespace
