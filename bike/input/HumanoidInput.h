// What the walking player asks for this frame: written by the walking controls (touch
// or gamepad), read by the on-foot movement and interaction systems. One record,
// bound in the container under HumanoidInput by its owner.
//
//   Horizontal, Vertical (-1..1)   strafe and forward/back
//   HorizontalAim, VerticalAim      turn and look
//   Crouch, Action                  one-shot, cleared by the reader that acts on them
//   Sprint                          held
#pragma once

class HumanoidInput {
 public:
  float Horizontal = 0;
  float Vertical = 0;
  float HorizontalAim = 0;
  float VerticalAim = 0;
  bool Crouch = false;
  bool Action = false;
  bool Sprint = false;
};
