// The riders' gear as the menus and rides show it: the helmet models of the equipment
// catalogue ("Helmets/...", plain meshes under a rider's helmet mount) and the little
// pictures of riders, helmets and currencies the choosers' buttons show.
#pragma once

namespace content {

// Registers every helmet model the equipment catalogue names.
void RegisterHelmetTemplates();
// Adds the sprites "RiderIcons/<id>", "Helmets/<icon>", "Currency/Money", "Currency/Diamond".
void RegisterGearIcons();

}  // namespace content
