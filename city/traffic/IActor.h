// The actor interface of the runners lives at the bottom of the bike layer, where the
// mission bike adapter implements it too.
#pragma once
#include "bike/seams/IActor.h"
