// Today's ad counter: ads watched today and whether today's limit (3) was reached,
// mirrored in the settings keys "DailyAdsWatched", "AdsRewarded" (1 when reached) and
// "AdsRewardedLastDay" (day of the month of the last watched ad).
#pragma once

namespace Game::Ads {

struct AdsRewardInfo {
  static constexpr const char* kDailyAdsWatchedKey = "DailyAdsWatched";
  static constexpr const char* kAdsRewardedKey = "AdsRewarded";
  static constexpr const char* kAdsRewardedLastDayKey = "AdsRewardedLastDay";

  int DailyWatchedAds = 0;
  int DailyAdLimit = 3;
  bool GotReward = false;
  bool Reset = false;  // the running game's day check reset the counter
};

}  // namespace Game::Ads
