/*
 * Runs the window, the GL context, the input stream and frame pacing on SDL2. Creation sets up
 * SDL, then the window and context, then the renderer, because each needs the one before it;
 * destruction undoes them in reverse. Pumping turns SDL events into portable records that go to a
 * sink, or wait in a bounded queue until one is set. Presenting draws at the size kept by
 * UpdateSize, takes a due screenshot before the swap, waits for the target rate and records the
 * frame's length.
 */
#include "engine/app/windowed/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/app/windowed/Png.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

// Bounds the events kept while no sink is set; Emit drops the oldest beyond this.
constexpr size_t kMaxQueued = 4096;
constexpr size_t kMaxFrameTimes = 1 << 20;  // about five hours at 60 frames per second

// An empty name marks a button with no portable equivalent, and PumpEvents drops its events.
const char* ButtonName(SDL_GameControllerButton b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return "buttonSouth";
    case SDL_CONTROLLER_BUTTON_B: return "buttonEast";
    case SDL_CONTROLLER_BUTTON_X: return "buttonWest";
    case SDL_CONTROLLER_BUTTON_Y: return "buttonNorth";
    case SDL_CONTROLLER_BUTTON_BACK: return "select";
    case SDL_CONTROLLER_BUTTON_GUIDE: return "home";
    case SDL_CONTROLLER_BUTTON_START: return "start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "leftStickPress";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "rightStickPress";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "leftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "rightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "dpad/up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "dpad/down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "dpad/left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "dpad/right";
    default: return "";
  }
}

const char* AxisName(SDL_GameControllerAxis a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return "leftStick/x";
    case SDL_CONTROLLER_AXIS_LEFTY: return "leftStick/y";
    case SDL_CONTROLLER_AXIS_RIGHTX: return "rightStick/x";
    case SDL_CONTROLLER_AXIS_RIGHTY: return "rightStick/y";
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "leftTrigger";
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "rightTrigger";
    default: return "";
  }
}

const char* MouseButtonName(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return "left";
    case SDL_BUTTON_RIGHT: return "right";
    case SDL_BUTTON_MIDDLE: return "middle";
    case SDL_BUTTON_X1: return "back";
    case SDL_BUTTON_X2: return "forward";
    default: return "";
  }
}

}  // namespace

// Scancodes name physical key positions, so the result does not change with the keyboard layout.
// An unknown code gives an empty string; PumpEvents still sends that key, with the raw scancode to
// identify it.
std::string PortableKeyName(int code) {
  auto sc = static_cast<SDL_Scancode>(code);
  auto numbered = [](const char* prefix, int n) {
    std::string s(prefix);
    s.append(std::to_string(n));
    return s;
  };
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    std::string s;
    // SDL numbers the letters consecutively, so C, two after A, gives 'a' + 2, or "c".
    s.push_back(static_cast<char>('a' + (sc - SDL_SCANCODE_A)));
    return s;
  }
  // SDL places 0 after 9, in the main row and on the keypad alike, so the ranges run from 1 to 9
  // and each zero is handled separately.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return numbered("digit", 1 + (sc - SDL_SCANCODE_1));
  if (sc == SDL_SCANCODE_0) return "digit0";
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return numbered("f", 1 + (sc - SDL_SCANCODE_F1));
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return numbered("numpad", 1 + (sc - SDL_SCANCODE_KP_1));
  static const std::map<SDL_Scancode, const char*> names = {
      {SDL_SCANCODE_RETURN, "enter"},        {SDL_SCANCODE_ESCAPE, "escape"},
      {SDL_SCANCODE_BACKSPACE, "backspace"}, {SDL_SCANCODE_TAB, "tab"},
      {SDL_SCANCODE_SPACE, "space"},         {SDL_SCANCODE_MINUS, "minus"},
      {SDL_SCANCODE_EQUALS, "equals"},       {SDL_SCANCODE_LEFTBRACKET, "leftBracket"},
      {SDL_SCANCODE_RIGHTBRACKET, "rightBracket"}, {SDL_SCANCODE_BACKSLASH, "backslash"},
      {SDL_SCANCODE_SEMICOLON, "semicolon"}, {SDL_SCANCODE_APOSTROPHE, "quote"},
      {SDL_SCANCODE_GRAVE, "backquote"},     {SDL_SCANCODE_COMMA, "comma"},
      {SDL_SCANCODE_PERIOD, "period"},       {SDL_SCANCODE_SLASH, "slash"},
      {SDL_SCANCODE_CAPSLOCK, "capsLock"},   {SDL_SCANCODE_INSERT, "insert"},
      {SDL_SCANCODE_HOME, "home"},           {SDL_SCANCODE_PAGEUP, "pageUp"},
      {SDL_SCANCODE_DELETE, "delete"},       {SDL_SCANCODE_END, "end"},
      {SDL_SCANCODE_PAGEDOWN, "pageDown"},   {SDL_SCANCODE_RIGHT, "rightArrow"},
      {SDL_SCANCODE_LEFT, "leftArrow"},      {SDL_SCANCODE_DOWN, "downArrow"},
      {SDL_SCANCODE_UP, "upArrow"},          {SDL_SCANCODE_KP_0, "numpad0"},
      {SDL_SCANCODE_KP_ENTER, "numpadEnter"}, {SDL_SCANCODE_LCTRL, "leftCtrl"},
      {SDL_SCANCODE_LSHIFT, "leftShift"},    {SDL_SCANCODE_LALT, "leftAlt"},
      {SDL_SCANCODE_LGUI, "leftMeta"},       {SDL_SCANCODE_RCTRL, "rightCtrl"},
      {SDL_SCANCODE_RSHIFT, "rightShift"},   {SDL_SCANCODE_RALT, "rightAlt"},
      {SDL_SCANCODE_RGUI, "rightMeta"},
  };
  auto it = names.find(sc);
  return it == names.end() ? "" : it->second;
}

// Takes the samples by value, in seconds, because sorting would otherwise disturb the caller's
// order. With no samples it returns early, which keeps the indexing below in bounds.
FrameTimeSummary SummarizeFrameTimes(std::vector<double> t) {
  FrameTimeSummary s;
  s.Frames = static_cast<int>(t.size());
  if (t.empty()) return s;
  std::sort(t.begin(), t.end());
  auto at = [&](double q) {
    // Nearest-rank percentile: with 30 samples, 0.95 * 30 = 28.5 rounds up to rank 29, index 28.
    // With 10 samples it is rank 10, the slowest frame. The subtraction cannot wrap, since t is
    // not empty and q is above zero.
    size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(t.size()))) - 1;
    return t[std::min(i, t.size() - 1)] * 1000.0;
  };
  // An even count averages the two middle samples; the factor 500 both halves the sum and converts
  // to milliseconds. For 0.016 and 0.018 that is 0.034 * 500 = 17 ms.
  s.MedianMs = t.size() % 2 ? t[t.size() / 2] * 1000.0 : (t[t.size() / 2 - 1] + t[t.size() / 2]) * 500.0;
  s.P95Ms = at(0.95);
  s.MaxMs = t.back() * 1000.0;
  return s;
}

// Holds the SDL handles, which keeps SDL types out of the class's own members. The destructor of
// SdlBackend releases them; this struct frees nothing itself.
struct SdlBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Remembers whether the controller subsystem started, so that the destructor quits it only in
  // that case.
  bool controllersInit = false;
  // Open controllers by instance id, the id carried by button, axis and removal events. Each entry
  // owns one open reference.
  std::map<SDL_JoystickID, SDL_GameController*> pads;
  Uint64 frequency = 1;
  Uint64 start = 0;
};

// Returns null on failure, with the reason in error when the caller passed one. Missing
// controllers only cause a warning, because the game can run without them.
std::unique_ptr<SdlBackend> SdlBackend::Create(const WindowOptions& o, std::string* error) {
  auto fail = [&](const std::string& m) {
    if (error) *error = m;
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    // Copied before SDL_Quit, since SDL_GetError points into SDL's own storage.
    std::string why = SDL_GetError();
    SDL_Quit();
    return fail("no display available (" + why + "); run with --headless to play without a window");
  }
  // With no display SDL falls back to drivers that show nothing; a player would see no window.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // A driver that shows nothing is accepted only if the options allow it or the environment asked
  // for that very one: "dummy" passes when SDL_VIDEODRIVER is "dummy", but not when SDL fell back
  // to it unasked.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  bool invisible = driver == "offscreen" || driver == "dummy" || driver == "evdev";
  if (invisible && !o.AllowOffscreen && !(asked && driver == asked)) {
    SDL_Quit();
    return fail("no display available (set DISPLAY or WAYLAND_DISPLAY); run with --headless to play without a window");
  }
  // From here a failed return destroys b, whose destructor closes what has been opened so far. The
  // earlier failures have no object yet and call SDL_Quit themselves.
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  b->_impl = std::make_unique<Impl>();
  Impl& im = *b->_impl;
  im.frequency = SDL_GetPerformanceFrequency();
  im.start = SDL_GetPerformanceCounter();
  im.controllersInit = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!im.controllersInit) Log::Warning(std::string("Game controllers unavailable: ") + SDL_GetError());

  // SDL reads these attributes when it creates the window and context, so they must be set before
  // the loop below.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The scene draws straight into the window at the full render scale, so the window
  // has a depth buffer; without one the renderer draws every scene offscreen.
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (o.Resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= o.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // A stencil of 8 bits keeps the depth at 24 bits (as offscreen) where the driver would
  // otherwise offer 32.
  for (int depthBits : {24, 0}) {
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, depthBits ? 8 : 0);
    // The first pass asks for 24 depth bits and 8 stencil bits, the second sets no minimum for
    // either. The window is made anew each time because its pixel format is fixed at creation.
    // After the loop a non-null window also means a working context.
    im.window = SDL_CreateWindow(o.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 std::max(1, o.Width), std::max(1, o.Height), flags);
    if (!im.window) continue;
    im.context = SDL_GL_CreateContext(im.window);
    if (im.context) break;
    SDL_DestroyWindow(im.window);
    im.window = nullptr;
  }
  if (!im.window)
    return fail(std::string("cannot open a window with an OpenGL 3.3 core context (") + SDL_GetError() +
                "); run with --headless to play without a window");
  SDL_GL_MakeCurrent(im.window, im.context);
  // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
  SDL_GL_SetSwapInterval(o.VSync ? 1 : 0);

  b->_renderer = std::make_unique<GlRenderer>();
  std::string why;
  if (!b->_renderer->Initialize(&why)) return fail("the renderer could not start: " + why);
  // Only a renderer that initialized becomes the active one. The pointer is non-owning, so the
  // destructor clears it before the renderer goes.
  Renderer::SetActive(b->_renderer.get());
  b->UpdateSize();
  Log::Info("Window " + std::to_string(b->_width) + "x" + std::to_string(b->_height) + " on " +
            b->_renderer->DeviceName());
  return b;
}

SdlBackend::~SdlBackend() {
  if (!_impl) return;
  if (Renderer::Active() == _renderer.get()) Renderer::SetActive(nullptr);
  // Another context, or none, may be current by now, and the renderer's GL deletions act on
  // whichever one is.
  if (_impl->context) SDL_GL_MakeCurrent(_impl->window, _impl->context);
  _renderer.reset();  // GL objects go while the context is current
  for (auto& [id, pad] : _impl->pads) SDL_GameControllerClose(pad);
  if (_impl->context) SDL_GL_DeleteContext(_impl->context);
  if (_impl->window) SDL_DestroyWindow(_impl->window);
  if (_impl->controllersInit) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  SDL_Quit();
}

// Seconds since Create. Subtracting the counters as integers first keeps the precision that large
// tick values could lose as doubles.
double SdlBackend::NowSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter() - _impl->start) / static_cast<double>(_impl->frequency);
}

// Takes the size in pixels, which on a high-density display can exceed the window size in SDL's
// units. The minimum of 1 keeps a zero size from reaching the renderer and Screen.
void SdlBackend::UpdateSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_impl->window, &w, &h);
  _width = std::max(1, w);
  _height = std::max(1, h);
  Screen::SetSize(_width, _height);
}

// Takes SDL window units, not pixels. The stored pixel size is left alone here; it follows when
// PumpEvents handles the resulting size event.
void SdlBackend::SetWindowSize(int width, int height) {
  SDL_SetWindowSize(_impl->window, std::max(1, width), std::max(1, height));
}

void SdlBackend::SetInputSink(InputSink sink) {
  _sink = std::move(sink);
  if (_sink) {
    // The queue is moved out before delivery, so a sink that causes new events while running
    // cannot disturb this loop. The backlog arrives oldest first; setting an empty sink leaves it
    // queued.
    auto queued = std::move(_queue);
    _queue.clear();
    for (auto& e : queued) _sink(e);
  }
}

std::vector<InputEvent> SdlBackend::DrainInputEvents() {
  auto out = std::move(_queue);
  _queue.clear();
  return out;
}

// Delivers at once when there is a sink, so handlers run inside PumpEvents. Otherwise the event is
// queued, and a full queue loses its oldest entry to keep the latest input.
void SdlBackend::Emit(InputEvent e) {
  if (_sink) {
    _sink(e);
    return;
  }
  if (_queue.size() >= kMaxQueued) _queue.erase(_queue.begin());
  _queue.push_back(std::move(e));
}

std::vector<std::string> SdlBackend::ConnectedGamepads() const {
  std::vector<std::string> out;
  for (auto& [id, pad] : _impl->pads) {
    const char* n = SDL_GameControllerName(pad);
    out.push_back(n ? n : "Gamepad");
  }
  return out;
}

// Drains SDL's whole queue in one call. All events of a call share one timestamp, taken at its
// start, so their order shows in the sequence and not in Time.
void SdlBackend::PumpEvents() {
  SDL_Event ev;
  double now = NowSeconds();
  int winW = 1, winH = 1;
  SDL_GetWindowSize(_impl->window, &winW, &winH);
  // Window coordinates (top-left origin) to screen pixels (bottom-left origin).
  auto toScreen = [&](float x, float y) {
    float sx = static_cast<float>(_width) / static_cast<float>(std::max(1, winW));
    float sy = static_cast<float>(_height) / static_cast<float>(std::max(1, winH));
    // With an 800x600 window drawn at 1600x1200, the point (100, 50) scales to (200, 100) and
    // flips to y = 1200 - 1 - 100 = 1099. The lambda captures by reference, so a resize during the
    // loop applies to the events after it.
    return Vec2{x * sx, static_cast<float>(_height) - 1.f - y * sy};
  };
  auto padName = [&](SDL_JoystickID id) -> std::string {
    auto it = _impl->pads.find(id);
    const char* n = it != _impl->pads.end() ? SDL_GameControllerName(it->second) : nullptr;
    return n ? n : "Gamepad";
  };
  while (SDL_PollEvent(&ev)) {
    InputEvent e;
    e.Time = now;
    switch (ev.type) {
      case SDL_QUIT:
        Application::Get().Quit();
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED) {
          UpdateSize();
          SDL_GetWindowSize(_impl->window, &winW, &winH);
        } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          e.Type = InputEventType::FocusLost;
          Emit(e);
        } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          e.Type = InputEventType::FocusGained;
          Emit(e);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        e.Type = ev.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
        e.Scancode = ev.key.keysym.scancode;
        e.Control = PortableKeyName(ev.key.keysym.scancode);
        e.Repeat = ev.key.repeat != 0;
        e.Shift = (ev.key.keysym.mod & KMOD_SHIFT) != 0;
        e.Ctrl = (ev.key.keysym.mod & KMOD_CTRL) != 0;
        e.Alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
        e.Value = ev.type == SDL_KEYDOWN ? 1.f : 0.f;
        Emit(e);
        break;
      case SDL_TEXTINPUT:
        e.Type = InputEventType::Text;
        e.Text = ev.text.text;
        Emit(e);
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as touches
        e.Type = InputEventType::PointerMove;
        e.Position = toScreen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
        e.Delta = {static_cast<float>(ev.motion.xrel), -static_cast<float>(ev.motion.yrel)};
        Emit(e);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also makes up mouse clicks from touches; passing them on would report one tap twice.
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;
        e.Type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
        e.Control = MouseButtonName(ev.button.button);
        e.Position = toScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
        e.Value = ev.type == SDL_MOUSEBUTTONDOWN ? 1.f : 0.f;
        Emit(e);
        break;
      case SDL_MOUSEWHEEL:
        e.Type = InputEventType::Scroll;
        e.Delta = {static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)};
        Emit(e);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        e.Type = ev.type == SDL_FINGERDOWN   ? InputEventType::TouchDown
                 : ev.type == SDL_FINGERUP ? InputEventType::TouchUp
                                           : InputEventType::TouchMove;
        e.Device = static_cast<int>(ev.tfinger.fingerId);
        // Finger coordinates run from 0 to 1 from the top-left. At 1600x1200, (0.5, 0.25) becomes
        // x = 800 and y = 0.75 * 1200 - 1 = 899.
        e.Position = {ev.tfinger.x * static_cast<float>(_width),
                      (1.f - ev.tfinger.y) * static_cast<float>(_height) - 1.f};
        e.Delta = {ev.tfinger.dx * static_cast<float>(_width), -ev.tfinger.dy * static_cast<float>(_height)};
        Emit(e);
        break;
      case SDL_CONTROLLERDEVICEADDED: {
        // For an added device, which is a device index; the later events carry the instance id
        // instead, so the id is looked up once the controller is open.
        SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which);
        if (!pad) {
          Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
          break;
        }
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (_impl->pads.count(id)) {  // already open (reported twice at start-up)
          // Opening a controller again raises SDL's reference count, so this close gives back the
          // extra reference and leaves the stored handle open.
          SDL_GameControllerClose(pad);
          break;
        }
        _impl->pads[id] = pad;
        e.Type = InputEventType::GamepadAdded;
        e.Device = id;
        e.DeviceName = padName(id);
        Log::Info("Game controller connected: " + e.DeviceName);
        Emit(e);
        break;
      }
      case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = _impl->pads.find(ev.cdevice.which);
        if (it == _impl->pads.end()) break;
        e.Type = InputEventType::GamepadRemoved;
        e.Device = it->first;
        // The name comes from the open handle, so it is read before the controller is closed and
        // its entry erased.
        e.DeviceName = padName(it->first);
        SDL_GameControllerClose(it->second);
        _impl->pads.erase(it);
        Emit(e);
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        e.Type = ev.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::GamepadButtonDown
                                                     : InputEventType::GamepadButtonUp;
        e.Control = ButtonName(static_cast<SDL_GameControllerButton>(ev.cbutton.button));
        e.Value = ev.type == SDL_CONTROLLERBUTTONDOWN ? 1.f : 0.f;
        e.Device = ev.cbutton.which;
        e.DeviceName = padName(ev.cbutton.which);
        if (!e.Control.empty()) Emit(e);
        break;
      case SDL_CONTROLLERAXISMOTION: {
        auto axis = static_cast<SDL_GameControllerAxis>(ev.caxis.axis);
        e.Type = InputEventType::GamepadAxis;
        e.Control = AxisName(axis);
        float v = static_cast<float>(ev.caxis.value) / 32767.f;
        bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
        // SDL's y axes grow downward, hence the sign change. The raw range is -32768 to 32767, so
        // a stick pushed fully up gives about 1.00003, which the clamp brings to 1.
        e.Value = trigger ? std::clamp(v, 0.f, 1.f) : std::clamp(vertical ? -v : v, -1.f, 1.f);
        e.Device = ev.caxis.which;
        e.DeviceName = padName(ev.caxis.which);
        if (!e.Control.empty()) Emit(e);
        break;
      }
      default:
        break;
    }
  }
}

// Replaces any earlier request along with its result. The count is at least 1: after 10 presented
// frames, a request for 0 is taken at frame 11, during the next Present.
void SdlBackend::RequestScreenshot(const std::string& path, long long afterFrames) {
  _shot = {};
  _shot.Pending = true;
  _shot.Path = path;
  _shot.AtFrame = _presented + std::max(1LL, afterFrames);
}

void SdlBackend::Present() {
  _renderer->RenderFrame(_width, _height);
  ++_presented;
  if (_shot.Pending && _presented >= _shot.AtFrame) {
    _shot.Pending = false;
    _shot.Done = true;
    // Must come after RenderFrame and before the swap, because the back buffer's content is
    // undefined once swapped.
    _shot.Ok = SaveScreenshot(*_renderer, _shot.Path, &_shot.Error);
    if (_shot.Ok) Log::Info("Screenshot written to " + _shot.Path);
    else Log::Error("Screenshot failed: " + _shot.Error);
  }
  SDL_GL_SwapWindow(_impl->window);

  // Hold the target frame rate (the swap may already wait for the display).
  int target = Application::Get().TargetFrameRate;
  double now = NowSeconds();
  if (target > 0) {
    double period = 1.0 / target;
    // A negative deadline means pacing has just begun. Deadlines otherwise advance by whole
    // periods, so at 60 frames per second a frame that is 5 ms late shortens the next wait and the
    // average rate holds.
    if (_nextDeadline < 0 || now - _nextDeadline > period) _nextDeadline = now;  // fell behind: no catch-up burst
    _nextDeadline += period;
    while ((now = NowSeconds()) < _nextDeadline) {
      double left = _nextDeadline - now;
      // Sleeps to about 1 ms before the deadline, since SDL_Delay may overshoot, then spins: with
      // 10.5 ms left it sleeps 9 ms. Below 2 ms it only spins.
      if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
    }
  } else {
    _nextDeadline = -1;
  }
  // The interval runs from the end of one Present to the end of the next, waiting included, so the
  // first call records nothing. A full history drops its older half at once, which avoids shifting
  // the vector every frame.
  if (_lastPresent >= 0) {
    if (_frameTimes.size() >= kMaxFrameTimes) _frameTimes.erase(_frameTimes.begin(), _frameTimes.begin() + kMaxFrameTimes / 2);
    _frameTimes.push_back(now - _lastPresent);
  }
  _lastPresent = now;
}

}  // namespace engine
