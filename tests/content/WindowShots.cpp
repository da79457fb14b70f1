/*
 * Opens a window, draws frames into it and hands them back as PNG files or pixels. The constructor
 * settles the folder path, and Open creates that folder after the window has started. Save and
 * Read draw through the backend that Open stores, so they need a successful Open and no Close
 * since.
 */
#include "tests/content/WindowShots.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/app/Windowed.h"

namespace content_test {

WindowShots::WindowShots() {
  if (const char* dir = std::getenv("RIDECITY_RIDER_SHOTS")) {
    _dir = dir;
  } else {
    // The process id keeps the folders of test programs running at the same time apart.
    _dir = std::filesystem::temp_directory_path() / ("ridecity-shots-" + std::to_string(::getpid()));
    _removeDir = true;
  }
}

void WindowShots::Close() {
  if (_backend) engine::StopWindowed();
  // With the pointer cleared, a second Close, such as the destructor's, does nothing.
  _backend = nullptr;
}

WindowShots::~WindowShots() {
  Close();
  std::error_code ignored;
  if (_removeDir) std::filesystem::remove_all(_dir, ignored);
}

bool WindowShots::Open(int width, int height, std::string& error) {
  engine::WindowOptions o;
  o.Width = width;
  o.Height = height;
  o.VSync = false;
  o.Resizable = false;
  auto start = engine::StartWindowed(o, false);
  if (!start.Ok) {
    error = start.Error;
    return false;
  }
  _backend = start.Backend;
  std::filesystem::create_directories(_dir);
  return true;
}

std::string WindowShots::Save(const std::string& name) {
  std::string path = (_dir / name).string();
  std::string error;
  _backend->GetRenderer().RenderFrame(_backend->DrawableWidth(), _backend->DrawableHeight());
  EXPECT_TRUE(engine::SaveScreenshot(_backend->GetRenderer(), path, &error)) << error;
  return path;
}

engine::PixelImage WindowShots::Read() {
  engine::PixelImage img;
  _backend->GetRenderer().RenderFrame(_backend->DrawableWidth(), _backend->DrawableHeight());
  EXPECT_TRUE(_backend->GetRenderer().ReadPixels(img));
  return img;
}

}  // namespace content_test
