// demoClass: the game's calls into the host (share, language code, promotion button
// and flag, full-screen advert, back-key hand-over), each made at once on the main
// thread through the engine's Host; nothing waits for an answer.
// Lifetime: static calls only; the Host they reach is installed by the program.
#pragma once

class demoClass {
public:
    // Hands "Image_Save.png" (just written into the writable folder) to the host to share.
    static void Open_Share_Sheet();
    // Tells the host the language index, as decimal text.
    static void My_LanguageCodeIs(int languageID);
    // Shows the promotion "more" button.
    static void NIMBPromotion_ShowMoreButton();
    // Hides the promotion "more" button.
    static void NIMBPromotion_HideMoreButton();
    // Raises or lowers the home-screen promotion flag.
    static void NIMBPromotion_ShowHomeScreenPopup(bool on);
    // Asks the host for a full-screen advertisement.
    static void ShowFullScreenAd();
    // Passes the title screen's back key to the host, which decides about leaving.
    static void HandOverBackKey();
};
