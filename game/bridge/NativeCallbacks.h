// The host's callbacks into the game: the view squeeze, the end of a share and the
// two advert notices. Each runs on the main thread and only sets game state (the
// running scene picks it up on its next frame) or the user-defaults store.
// Lifetime: free functions; no state of their own.
#pragma once
#include <string_view>

// The host asks for a vertical squeeze; the text holds a whole number n (scale n + 1 %).
void ScaleMyView(std::string_view text);
// The host finished sharing the picture.
void saveShareCallback();
// An advert became available: remembered in the user-defaults store.
void isAdColonyAdAvailable();
// The advert video was shown: the flag in the store goes back down.
void AdColonyVideoShown();
