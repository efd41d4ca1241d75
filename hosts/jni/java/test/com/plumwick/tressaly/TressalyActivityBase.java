package com.plumwick.tressaly;

import com.plumwick.tressaly.testing.HostCalls;

/** The test host's activity base: records the advert request. */
public class TressalyActivityBase {
    public static void showInterstitialAd() {
        HostCalls.record("showInterstitialAd");
    }
}
