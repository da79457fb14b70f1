// Pictures of a real window for the windowed checks: the folder they go to
// (RIDECITY_RIDER_SHOTS when set, else a temporary one removed afterwards), the window,
// and a frame drawn and saved as a PNG or read back as pixels.
#pragma once
#include <filesystem>
#include <string>

#include "engine/app/windowed/Png.h"
#include "engine/app/windowed/SdlBackend.h"

namespace content_test {

class WindowShots {
 public:
  WindowShots();
  ~WindowShots();  // closes the window if still open; a temporary folder goes
  WindowShots(const WindowShots&) = delete;
  WindowShots& operator=(const WindowShots&) = delete;

  // Opens the window (no vsync, fixed size); false, with why, without a display.
  bool Open(int width, int height, std::string& error);
  bool IsOpen() const { return _backend != nullptr; }
  void Close();  // before the engine is reset
  // Draws a frame and saves it under name in the folder; the file's path.
  std::string Save(const std::string& name);
  // Draws a frame and reads it back (rows from the top).
  engine::PixelImage Read();

 private:
  engine::SdlBackend* _backend = nullptr;
  std::filesystem::path _dir;
  bool _removeDir = false;
};

}  // namespace content_test
