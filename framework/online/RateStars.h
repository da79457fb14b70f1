// The star-rating widget: five stars, whole or half, set by where the player taps
// (each 100 screen units right of the reference point is one star, rounded to the
// nearest half; half a star is the least, 5 the most). The rating only shows in the widget.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game::Presenters {

class RatingStar : public engine::Component {
 public:
  engine::Ref<engine::Image> _imageComponent;
  std::string _emptyStar = "Star Empty", _halfStar = "Star Half", _fullStar = "Star Full";

  void SetEmpty() { Set(_emptyStar); }
  void SetHalf() { Set(_halfStar); }
  void SetFull() { Set(_fullStar); }

 private:
  void Set(const std::string& sprite) {
    if (_imageComponent) _imageComponent->SetSprite(sprite);
  }
};

class RateStars : public engine::Component, public engine::IPointerClickHandler {
 public:
  std::vector<engine::Ref<RatingStar>> _ratingStars;
  float _rating = 0;
  engine::Ref<engine::Text> _ratingText;
  engine::Ref<engine::RectTransform> _clickReferencePosition;

  float Rating() const { return _rating; }
  // The rating for a tap d = (x - reference x) / 100 stars right of the reference.
  static float RatingForDistance(float d);
  // Sets the rating from a tap at screen x.
  void GetClickPosition(float tapX);
  void ShowRating(float rating);

  void OnPointerClick(engine::PointerEventData& e) override { GetClickPosition(e.Position.x); }
  void OnEnable() override;

 private:
  bool _shown = false;
};

}  // namespace Game::Presenters
