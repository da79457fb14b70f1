// Signals of the interstitial ads.
#pragma once
#include "framework/signals/ISignal.h"

namespace Game::Signals::Ads {

// The player asked to watch an ad.
class ShowAdSignal : public ISignal {};

// An ad was shown to its end.
class AdWatchedSignal : public ISignal {};

// Today's limit of watched ads was reached.
class AdsRewardedSignal : public ISignal {};

}  // namespace Game::Signals::Ads
