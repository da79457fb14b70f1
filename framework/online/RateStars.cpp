/*
 * Turns the horizontal position of a tap into a rating and draws it on the stars. A click goes to
 * GetClickPosition, which scales the distance, then to RatingForDistance for rounding, then to
 * ShowRating, which stores and paints the result.
 */
#include "framework/online/RateStars.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Game::Presenters {

// To the nearest half star (3.3 gives 3.5, 3.2 gives 3), at least half a star.
float RateStars::RatingForDistance(float d) {
  if (d < 0.5f) return 0.5f;
  float rating = std::round(d * 2.f) / 2.f;
  return std::clamp(rating, 0.5f, 5.f);
}

void RateStars::GetClickPosition(float tapX) {
  float zero = _clickReferencePosition ? _clickReferencePosition->ScreenCenter().x : 0.f;
  // With the reference at x = 200, a tap at 530 gives d = 3.3 and so 3.5 stars. Without a
  // reference the distance counts from x = 0.
  float d = (tapX - zero) / 100.f;
  ShowRating(RatingForDistance(d));
  engine::Log::Info(engine::ToString(engine::FormatArg(d)));
}

void RateStars::ShowRating(float rating) {
  _rating = rating;
  for (auto& star : _ratingStars)
    if (star) star->SetEmpty();
  // For 3.5, whole is 3: indexes 0 to 2 turn full and index 3 turns half.
  int whole = static_cast<int>(std::trunc(rating));
  for (int i = 0; i < whole && i < static_cast<int>(_ratingStars.size()); ++i)
    if (_ratingStars[static_cast<size_t>(i)]) _ratingStars[static_cast<size_t>(i)]->SetFull();
  if (rating - static_cast<float>(whole) > 0 && whole < static_cast<int>(_ratingStars.size()))
    if (_ratingStars[static_cast<size_t>(whole)]) _ratingStars[static_cast<size_t>(whole)]->SetHalf();
  if (_ratingText) _ratingText->SetText(engine::ToString(engine::FormatArg(rating)));
}

void RateStars::OnEnable() {
  if (_shown) return;
  _shown = true;
  ShowRating(_rating);
}

}  // namespace Game::Presenters
