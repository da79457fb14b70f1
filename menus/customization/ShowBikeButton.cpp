/*
 * Slides the panel between two fixed positions; the flag flips when a slide starts, so a tap
 * during one sends the panel back.
 */
#include "menus/customization/ShowBikeButton.h"

#include "engine/tween/Tweens.h"

namespace Code::Customization {

void ShowBikeButton::Start() {
  _opened = true;
  if (_target) _target->SetSprite(_stateSprites[0]);
}

void ShowBikeButton::Toggle() {
  if (_opened)
    Close();
  else
    Open();
}

void ShowBikeButton::Open() {
  _opened = true;
  if (_parent) {
    // Ends a closing slide still running, which would pull against this one.
    engine::Tweens::Kill(*_parent);
    engine::Tweens::AnchorPosX(*_parent, kOpenX, kSeconds);
  }
  if (_target) _target->SetSprite(_stateSprites[0]);
}

void ShowBikeButton::Close() {
  _opened = false;
  if (_parent) {
    engine::Tweens::Kill(*_parent);
    engine::Tweens::AnchorPosX(*_parent, kClosedX, kSeconds);
  }
  if (_target) _target->SetSprite(_stateSprites[1]);
}

}  // namespace Code::Customization
