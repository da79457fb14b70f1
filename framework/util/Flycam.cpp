/*
 * Sets up the body and cursor once, then turns keyboard and mouse state into a velocity and a
 * rotation each frame. A missing keyboard or mouse reads as no input.
 */
#include "framework/util/Flycam.h"

#include "engine/input/Cursor.h"
#include "engine/input/Devices.h"

namespace taMapper {

using engine::Key;

void Flycam::OnEnable() {
  // Runs once, so enabling the camera again does not take back a cursor that Escape has freed.
  if (_initialised) return;
  _initialised = true;
  if (_rigidbody) _rigidbody->SetUseGravity(false);
  engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
  engine::Cursor::SetVisible(false);
}

void Flycam::Update() {
  engine::Keyboard* keys = engine::Keyboard::Current();
  engine::Mouse* mouse = engine::Mouse::Current();
  if (keys && keys->WasPressedThisFrame(Key::Escape)) {
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
    engine::Cursor::SetVisible(true);
  }
  auto held = [&](Key k) { return keys && keys->IsPressed(k); };
  auto axis = [&](Key negative, Key negative2, Key positive, Key positive2) {
    // Opposite keys cancel out to 0, and holding both keys for one direction still gives 1.
    return (held(positive) || held(positive2) ? 1.f : 0.f) - (held(negative) || held(negative2) ? 1.f : 0.f);
  };
  float horizontal = axis(Key::A, Key::LeftArrow, Key::D, Key::RightArrow);
  float vertical = held(Key::Q) ? -1.f : (held(Key::E) ? 1.f : 0.f);
  float forward = axis(Key::S, Key::DownArrow, Key::W, Key::UpArrow);
  engine::Vec3 velocity = GetTransform().TransformDirection({horizontal, vertical, forward}) * _speed;
  if (held(Key::LeftShift)) velocity *= 3;
  // Set even when no key is held, so the body stops at once instead of drifting on.
  if (_rigidbody) _rigidbody->SetVelocity(velocity);

  engine::Vec2 look = mouse ? mouse->Delta() * kMouseDegreesPerPixel : engine::Vec2{};
  GetTransform().Rotate(engine::Vec3{-look.y, look.x, 0});
  engine::Vec3 euler = GetTransform().EulerAngles();
  // Pitch and yaw turns add up to some roll over time, so it is cleared after each turn.
  GetTransform().SetEulerAngles({euler.x, euler.y, 0});
}

}  // namespace taMapper
