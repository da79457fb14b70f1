// ridecity: the game's executable. Windowed by default; --headless runs the same game
// with no window, audio device or GPU, for scripts, tests and CI.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/GameStart.h"
#include "engine/app/Application.h"
#include "engine/app/Windowed.h"
#include "engine/core/Log.h"
#include "engine/online/DeepLinks.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/SettingsStore.h"

namespace {

// Parse fills this from the command line and main reads it. An empty string or empty optional
// means the option was not given. frames has to be optional because --frames 0 is a legal request,
// different from running without a limit.
struct Options {
  bool headless = false;
  std::optional<long long> frames;
  std::string logFile;
  std::string scene;      // load this scene instead of the boot scene
  std::optional<int> mission;  // story set to start in the city
  std::string randomCargo;     // cargo category of a random delivery in the city
  bool copRun = false;         // the cop chase in the city
  std::string inputFile;  // timed rider input
  std::vector<std::string> consoleCommands;
  std::string dataDir;
  std::string screenshot;
  bool reportFrameTimes = false;
  std::string deepLink;  // a "ridecity://" link the game was started with
  int width = 1280, height = 720;
};

// Frames left out of the frame-time figures: the first ones upload meshes and textures.
constexpr size_t kWarmUpFrames = 30;
// Frames run before a screenshot when --frames does not say.
constexpr long long kScreenshotFrames = 60;

const char* kUsage =
    "usage: ridecity [options]\n"
    "  --help            show this help and exit\n"
    "  --version         print the version and exit\n"
    "  --headless        run without a window, audio device or GPU\n"
    "  --frames N        run N frames, then exit\n"
    "  --log FILE        also write every log line to FILE\n"
    "  --scene NAME      start in the scene NAME instead of the boot scene (e.g. city, testtrack;\n"
    "                    case, spaces and dashes do not count)\n"
    "  --mission N       start the story mission set N of the saved chapter in the city\n"
    "                    (implies --scene city)\n"
    "  --random CARGO    start a random delivery of CARGO (Aleatorio, Lanche, Acai, Agua, Gas,\n"
    "                    Criminal) in the city (implies --scene city)\n"
    "  --cop             start the cop chase (deliver until the police catch you) in the city\n"
    "                    (implies --scene city)\n"
    "  --input FILE      play timed rider input from FILE; logs speed, gear and state each second\n"
    "  --console \"CMD\"   run a console command after the first frame (repeatable);\n"
    "                    \"@N CMD\" runs it after frame N\n"
    "  --data-dir DIR    keep the settings store and saves in DIR\n"
    "  --size WxH        window size in pixels (default 1280x720)\n"
    "  --screenshot FILE write the last frame to a PNG file, then exit (windowed; after\n"
    "                    --frames N frames, 60 when not given)\n"
    "  --report-frame-times  print the median and 95th percentile frame time at exit\n"
    "                    (windowed; the first 30 frames are left out)\n"
    "  ridecity://...    start with a game link (a running windowed game gets it instead)\n";

// Set by the signal handlers and read by the frame loop in main. A handler may interrupt any code,
// so it only writes this flag and leaves all shutdown work to main.
volatile std::sig_atomic_t gInterrupted = 0;

// Returns the exit code to stop with, or -1 to run.
int Parse(int argc, char** argv, Options& o) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value by moving i forward, so the main loop does not see it
    // as an option. Whatever stands there is taken: "--log --cop" logs to a file called "--cop".
    // With nothing left it prints the usage and returns empty, and the caller returns 2.
    auto value = [&](const char* flag) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        std::cerr << "ridecity: " << flag << " needs a value\n" << kUsage;
        return std::nullopt;
      }
      return args[++i];
    };
    // Options act in the order given, so --help or --version stops the parse at once: a bad option
    // before it still yields 2, one after it is not looked at.
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--version") {
      std::cout << "ridecity " << RIDECITY_VERSION << "\n";
      return 0;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      auto v = value("--frames");
      if (!v) return 2;
      char* end = nullptr;
      // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
      // reject a good number.
      errno = 0;
      long long n = std::strtoll(v->c_str(), &end, 10);
      // The empty test is needed because parsing "" leaves end on the terminator, just as a full
      // match does. "12x" stops at the x and fails the *end test; a number too large for long long
      // is caught by ERANGE.
      if (v->empty() || *end != '\0' || n < 0 || errno == ERANGE) {
        std::cerr << "ridecity: --frames needs a whole number >= 0, got '" << *v << "'\n";
        return 2;
      }
      o.frames = n;
    } else if (a == "--log") {
      auto v = value("--log");
      if (!v) return 2;
      o.logFile = *v;
    } else if (a == "--scene") {
      auto v = value("--scene");
      if (!v) return 2;
      o.scene = *v;
    } else if (a == "--mission") {
      auto v = value("--mission");
      if (!v) return 2;
      char* end = nullptr;
      long n = std::strtol(v->c_str(), &end, 10);
      // No errno test is needed here: on overflow strtol returns the largest or smallest long, and
      // both fall outside 0 to 100000. The same limit keeps the cast to int lossless.
      if (v->empty() || *end != '\0' || n < 0 || n > 100000) {
        std::cerr << "ridecity: --mission needs a mission set number >= 0, got '" << *v << "'\n";
        return 2;
      }
      o.mission = static_cast<int>(n);
    } else if (a == "--random") {
      auto v = value("--random");
      if (!v) return 2;
      o.randomCargo = *v;
    } else if (a == "--cop") {
      o.copRun = true;
    } else if (a == "--input") {
      auto v = value("--input");
      if (!v) return 2;
      o.inputFile = *v;
    } else if (a == "--console") {
      auto v = value("--console");
      if (!v) return 2;
      o.consoleCommands.push_back(*v);
    } else if (a == "--data-dir") {
      auto v = value("--data-dir");
      // When the value is missing altogether, value() has already printed a message, so only an
      // empty one is reported here.
      if (!v || v->empty()) {
        if (v) std::cerr << "ridecity: --data-dir needs a folder\n";
        return 2;
      }
      o.dataDir = *v;
    } else if (a == "--screenshot") {
      auto v = value("--screenshot");
      if (!v || v->empty()) {
        if (v) std::cerr << "ridecity: --screenshot needs a file name\n";
        return 2;
      }
      o.screenshot = *v;
    } else if (engine::online::DeepLinks::IsGameLink(a)) {
      o.deepLink = a;
    } else if (a == "--report-frame-times") {
      o.reportFrameTimes = true;
    } else if (a == "--size") {
      auto v = value("--size");
      if (!v) return 2;
      int w = 0, h = 0;
      char tail = 0;
      // The extra %c catches trailing text: "1280x720" converts two items and passes, "1280x720p"
      // converts three and "1280" just one, so both are refused.
      if (std::sscanf(v->c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384) {
        std::cerr << "ridecity: --size needs WIDTHxHEIGHT (64 to 16384 each), got '" << *v << "'\n";
        return 2;
      }
      o.width = w;
      o.height = h;
    } else {
      std::cerr << "ridecity: unknown option '" << a << "'\n" << kUsage;
      return 2;
    }
  }
  return -1;
}

}  // namespace

// Exit codes: 0 for a normal end, 1 when the data folder lock, the window or the screenshot fails,
// 2 for unusable options, an unwritable log file or a game that does not start.
int main(int argc, char** argv) {
  Options opt;
  int code = Parse(argc, argv, opt);
  if (code >= 0) return code;

  // A game link goes to a windowed game already running (which holds the data folder);
  // otherwise this run starts with it and, windowed, listens for links from later starts.
  if (!opt.headless && !opt.deepLink.empty() && engine::online::DeepLinkChannel::SendToRunning(opt.deepLink)) {
    std::cout << "ridecity: the link went to the game that is already running\n";
    return 0;
  }

  // One game per data folder, taken before any of its files is touched.
  if (!opt.dataDir.empty()) engine::SettingsStore::SetDataDirectory(opt.dataDir);
  // A local of main, so the lock object lives until main returns, after the final app.Reset().
  engine::DataFolderLock dataLock;
  if (std::string why; !dataLock.Acquire(engine::DataPaths::DataDirectory(), why)) {
    std::cerr << "ridecity: " << why << "\n";
    return 1;
  }

  // The log subscriber below captures this pointer by reference, so the stream has to stay alive
  // for as long as log lines can reach it.
  std::unique_ptr<std::ofstream> logOut;
  if (!opt.logFile.empty()) {
    logOut = std::make_unique<std::ofstream>(opt.logFile, std::ios::trunc);
    if (!*logOut) {
      std::cerr << "ridecity: cannot write log file '" << opt.logFile << "'\n";
      return 2;
    }
    engine::Log::Subscribe([&logOut](const std::string& m, const std::string& trace, engine::LogType t) {
      *logOut << "[" << engine::Log::TypeName(t) << "] " << m << "\n";
      if (!trace.empty()) *logOut << "  " << trace << "\n";
      // Flushed after each entry, so the lines written so far are in the file even if the process
      // dies abruptly.
      logOut->flush();
    });
  }

  // Tested after Parse because the options may come in any order; --headless can follow
  // --screenshot.
  if (opt.headless && (!opt.screenshot.empty() || opt.reportFrameTimes)) {
    std::cerr << "ridecity: --screenshot and --report-frame-times need the window; leave out --headless\n";
    return 2;
  }
  // Besides ending the run by itself, this guarantees that opt.frames holds a value when the
  // screenshot is requested further down.
  if (!opt.screenshot.empty() && !opt.frames) opt.frames = kScreenshotFrames;

  // The first SIGINT or SIGTERM lets the current frame finish and then ends the loop, so the quit
  // event, the reports and the teardown still run.
  std::signal(SIGINT, [](int) { gInterrupted = 1; });
  std::signal(SIGTERM, [](int) { gInterrupted = 1; });

  engine::online::DeepLinks::SetStartLink(opt.deepLink);
  if (!opt.headless) engine::online::DeepLinkChannel::Listen();

  auto& app = engine::Application::Get();
  app.SetHeadless(true);
  // A scripted run without the window: backend calls land at the same frame every run.
  if (opt.headless) app.SetSettleWorkerEachFrame(true);
  // Stays null in a headless run; the code below tests this pointer to tell the two modes apart.
  engine::SdlBackend* window = nullptr;
  if (!opt.headless) {
    engine::WindowOptions wo;
    wo.Width = opt.width;
    wo.Height = opt.height;
    // Measured and captured runs draw as fast as they can.
    wo.VSync = opt.screenshot.empty() && !opt.reportFrameTimes;
    auto start = engine::StartWindowed(wo);
    if (!start.Ok) {
      std::cerr << "ridecity: " << start.Error << "\n";
      return 1;
    }
    window = start.Backend;
  }
  app.SetVersion(RIDECITY_VERSION);
  content::GameStartOptions startOptions;
  startOptions.Scene = opt.scene;
  startOptions.StorySet = opt.mission;
  startOptions.RandomCargo = opt.randomCargo;
  startOptions.CopRun = opt.copRun;
  startOptions.InputFile = opt.inputFile;
  startOptions.ConsoleCommands = opt.consoleCommands;
  startOptions.Windowed = window != nullptr;
  content::GameStart game(std::move(startOptions));
  // Start returns an empty string on success and the reason otherwise. The failure path takes the
  // window down before resetting the application, the same order as at a normal end.
  if (std::string failed = game.Start(); !failed.empty()) {
    std::cerr << "ridecity: " << failed << "\n";
    if (window) engine::StopWindowed();
    app.Reset();
    return 2;
  }

  // Dereferencing opt.frames is valid because a default was filled in above. The max turns
  // --frames 0 into a request for frame 1, the lowest frame number the loop counts.
  if (window && !opt.screenshot.empty()) window->RequestScreenshot(opt.screenshot, std::max(1LL, *opt.frames));
  long long frame = 0;
  // With zero frames the loop body never runs and FirstFrameDone is not called, so the console
  // commands are run from here.
  if (opt.frames && *opt.frames == 0) game.RunConsoleCommands();
  // Without --frames only a quit request or a signal ends the loop. With --frames 3 the body runs
  // for frame 0, 1 and 2 and the loop leaves with frame at 3, which is the number logged.
  while (!app.QuitRequested() && !gInterrupted && (!opt.frames || frame < *opt.frames)) {
    engine::online::DeepLinkChannel::Poll();
    app.RunFrame();
    if (++frame == 1) game.FirstFrameDone();
  }
  engine::Log::Info("ridecity: ran " + std::to_string(frame) + " frames");
  // Invoked before the window is stopped and the application reset, so listeners still find both
  // in place.
  app.Quitting.Invoke();
  int exitCode = 0;
  if (window) {
    if (opt.reportFrameTimes) {
      const auto& times = window->FrameTimes();
      // The min keeps the start iterator inside the list: 100 recorded frames leave 70, while a
      // run of 10 skips all 10 and gives an empty list instead of stepping past the end.
      std::vector<double> kept(times.begin() + static_cast<long>(std::min(kWarmUpFrames, times.size())), times.end());
      auto s = engine::SummarizeFrameTimes(kept);
      std::printf("frame time over %d frames at %dx%d on %s: median %.2f ms, 95th percentile %.2f ms, worst %.2f ms\n",
                  s.Frames, window->DrawableWidth(), window->DrawableHeight(),
                  window->GetRenderer().DeviceName().c_str(), s.MedianMs, s.P95Ms, s.MaxMs);
    }
    if (!opt.screenshot.empty()) {
      const auto& shot = window->Screenshot();
      // Done is tested first because a quit or a signal can end the loop before the requested
      // frame; Ok and Error matter only once a capture was attempted.
      if (!shot.Done) {
        std::cerr << "ridecity: no screenshot was taken (the game stopped first)\n";
        exitCode = 1;
      } else if (!shot.Ok) {
        std::cerr << "ridecity: screenshot failed: " << shot.Error << "\n";
        exitCode = 1;
      }
    }
    // The frame times and the screenshot result above are references obtained from the backend, so
    // they are read before it is stopped.
    engine::StopWindowed();
  }
  engine::online::DeepLinkChannel::Close();
  app.Reset();
  return exitCode;
}
