/*
 * Supplies the built-in settings as JSON text, which is also the base that ParseSettings merges
 * the operator's text over, so a value changed here reaches every text that leaves its key out.
 */
#include "backend/settings.h"

namespace gorvex::backend {

// The view points at a literal and stays valid for the whole run. ParseSettings parses this text
// first, so a syntax error in it would make every call raise.
std::string_view DefaultSettingsText() {
    // ParseSettings looks up minimum_version and database_mib without a fallback, so they must
    // stay for texts that omit them. Numbers in ad entries end up as strings in AdFields: spot_id
    // 1001 becomes the text 1001.
    return R"({
  "minimum_version": "3.0.0",
  "suspended_users": [],
  "gifts": [],
  "messages": [],
  "limited": {"rotation_days": 7, "windows": {}},
  "heart_event": {},
  "prices": {"heart5": 120, "heart20": 360, "heart40": 720, "heartcase": 360, "retry": 120},
  "switches": {},
  "database_mib": 1024,
  "ads": {
    "result_send_mode": 0,
    "analytics": false,
    "main": {
      "reload_time": 60,
      "adnetwork": [
        {"ad_code": "admob_mediation", "priority": 40, "mediation_id": "sample-mediation"},
        {"ad_code": "admob", "priority": 30, "banner_ad_unit_id": "sample-banner"},
        {"ad_code": "nend", "priority": 30, "api_key": "sample-key", "spot_id": 1001}
      ],
      "interstitial": [
        {"ad_code": "admob", "priority": 35, "ad_unit_id": "sample-interstitial"},
        {"ad_code": "applovin", "priority": 25},
        {"ad_code": "nend", "priority": 20, "api_key": "sample-key", "spot_id": 1002},
        {"ad_code": "nend_full", "priority": 15, "api_key": "sample-key", "spot_id": 1003},
        {"ad_code": "nend_video", "priority": 5, "api_key": "sample-key", "spot_id": 1004}
      ],
      "movie": [
        {"movie_code": "engine_ads", "priority": 30, "game_id": "sample-game"},
        {"movie_code": "applovin", "priority": 20},
        {"movie_code": "nend", "priority": 10, "api_key": "sample-key", "spot_id": 1005}
      ]
    },
    "orvane": {
      "reload_time": 20,
      "adnetwork": [
        {"ad_code": "orvane", "priority": 100, "orvane_ads": [
          {"image_url": "/banners/gallery.zip", "click_url": "/sample_ad.html",
           "url_scheme": "orvane-gallery", "priority": 10},
          {"image_url": "/banners/tea.zip", "click_url": "/sample_ad.html",
           "url_scheme": "orvane-tea", "priority": 10}
        ]}
      ]
    }
  }
}
)";
}

}  // namespace gorvex::backend
