package com.plumwick.tressaly;

/** The sample host's activity base: where a phone's host would show its advert. */
public class TressalyActivityBase {
    public static void showInterstitialAd() {
        tressaly.say("show a full-screen advert");
    }
}
