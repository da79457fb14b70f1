// The windowed platform layer: an SDL2 window with an OpenGL 3.3 core context, the
// GL renderer, device events and the real clock. PumpEvents turns SDL events into
// InputEvents (see InputEvent.h), keeps Screen's size in step with the window and
// asks the application to quit when the window is closed. Present draws the frame,
// takes a requested screenshot, swaps and holds Application::TargetFrameRate.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/windowed/GlRenderer.h"
#include "engine/app/windowed/InputEvent.h"

namespace engine {

struct WindowOptions {
  std::string Title = "RideCity";
  int Width = 1280;
  int Height = 720;
  bool Resizable = true;
  bool VSync = true;
  bool Fullscreen = false;
  bool Hidden = false;  // no window on screen (still a real context)
  // Accept SDL's offscreen driver when there is no display (pictures and
  // screenshots without a screen); otherwise no display is an error.
  bool AllowOffscreen = false;
};

using InputSink = std::function<void(const InputEvent&)>;

struct FrameTimeSummary {
  int Frames = 0;
  double MedianMs = 0, P95Ms = 0, MaxMs = 0;
};
// Median, 95th percentile and worst of a list of frame times in seconds.
FrameTimeSummary SummarizeFrameTimes(std::vector<double> seconds);

// The portable name of an SDL scancode ("" when it has none).
std::string PortableKeyName(int scancode);

class SdlBackend : public PlatformBackend {
 public:
  // nullptr with a message for the player when there is no display or no GL 3.3.
  static std::unique_ptr<SdlBackend> Create(const WindowOptions& options, std::string* error);
  ~SdlBackend() override;

  void PumpEvents() override;
  void Present() override;
  double NowSeconds() override;

  GlRenderer& GetRenderer() { return *_renderer; }
  // Asks for a new window size; Screen follows when the window system confirms it.
  void SetWindowSize(int width, int height);
  int DrawableWidth() const { return _width; }
  int DrawableHeight() const { return _height; }

  // Every input event goes to the sink as it is pumped; events pumped before a sink
  // is set wait in a queue (the newest 4096) and reach the sink when it is set.
  void SetInputSink(InputSink sink);
  // Takes the queued events (when no sink is set).
  std::vector<InputEvent> DrainInputEvents();
  std::vector<std::string> ConnectedGamepads() const;

  // After the given number of further presented frames, writes the picture to a PNG.
  struct ScreenshotState {
    bool Pending = false;
    bool Done = false;
    bool Ok = false;
    std::string Path;
    std::string Error;
    long long AtFrame = 0;
  };
  void RequestScreenshot(const std::string& path, long long afterFrames);
  const ScreenshotState& Screenshot() const { return _shot; }

  // Seconds between successive presents, one per frame since the window opened
  // (the oldest half is dropped past a million frames).
  const std::vector<double>& FrameTimes() const { return _frameTimes; }
  long long PresentedFrames() const { return _presented; }

 private:
  SdlBackend() = default;
  void Emit(InputEvent e);
  void UpdateSize();

  struct Impl;
  std::unique_ptr<Impl> _impl;
  std::unique_ptr<GlRenderer> _renderer;
  int _width = 0, _height = 0;
  InputSink _sink;
  std::vector<InputEvent> _queue;
  ScreenshotState _shot;
  std::vector<double> _frameTimes;
  double _lastPresent = -1;
  double _nextDeadline = -1;
  long long _presented = 0;
};

}  // namespace engine
