/*
 * Forwards each static call straight to the Host that Host::shared() returns, looked up afresh
 * every time, so no reference is kept between calls.
 */
#include "game/bridge/demoClass.h"

#include <string>

#include "engine/platform/Host.h"

namespace {
engine::Host& host() { return engine::Host::shared(); }
}  // namespace

void demoClass::Open_Share_Sheet() { host().sharePicture("Image_Save.png"); }

// The index itself is sent as digits: 13 goes out as "13", not "en".
void demoClass::My_LanguageCodeIs(int languageID) { host().sendLanguageCode(std::to_string(languageID)); }

void demoClass::NIMBPromotion_ShowMoreButton() { host().showMoreButton(); }

void demoClass::NIMBPromotion_HideMoreButton() { host().hideMoreButton(); }

void demoClass::NIMBPromotion_ShowHomeScreenPopup(bool on) { host().setHomeScreenPromotion(on); }

void demoClass::ShowFullScreenAd() { host().showFullScreenAd(); }

void demoClass::HandOverBackKey() { host().handOverBackKey(); }
