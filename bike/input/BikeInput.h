// What the rider asks of the bike this frame. Controls write it (touch widgets or the
// gamepad map); the bike controller, rider rig, camera, sound and HUD read it. One
// record per level, bound in the container under BikeInput by its owner; readers
// resolve it and never keep their own copy.
//
//   in   Throttle, Brake (0..1), Horizontal, Vertical (-1..1, pull back < 0), Clutch,
//        GearUp, GearDown, Action (one-shot, cleared by the reader that acts on them),
//        HorizontalAim, VerticalAim (camera)
//   out  SmoothHorizontal (smoothed steering), RearBrake: written by the bike controller
#pragma once

// The record names no namespace of its own: its full name is BikeInput.

class BikeInput {
 public:
  float Throttle = 0;
  float Brake = 0;
  float RearBrake = 0;
  float Horizontal = 0;
  float SmoothHorizontal = 0;
  float HorizontalAim = 0;
  float VerticalAim = 0;
  float Vertical = 0;
  bool Clutch = false;
  bool GearDown = false;
  bool GearUp = false;
  bool Action = false;
};
