// A music track: a data asset with its credits, the colour and image of its disk on
// the now-playing card, and the path of its clip.
#pragma once
#include <string>

#include "engine/math/Vec.h"

namespace Game::Audio {

struct Track {
  std::string AuthorName;
  std::string TrackName;
  engine::Color DiskColor;
  std::string DiskImage;  // sprite name
  std::string Clip;       // clip path
};

}  // namespace Game::Audio
