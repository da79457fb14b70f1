// The trick poses' icons ("PoseIcons/<pose name>", the PoseIcon of each pose asset):
// a white pictogram of the rider on the bike in that pose, on a dark round badge,
// drawn in code into the UI's sprite atlas. The pose wheel and the pose panels show them.
#pragma once

namespace content {

// Adds the icons that are not in the atlas yet.
void RegisterPoseIcons();

}  // namespace content
