package com.plumwick.tressaly;

import com.plumwick.tressaly.testing.HostCalls;

/** The incomplete host's activity base: records the advert request, which the hub makes. */
public class TressalyActivityBase {
    public static void showInterstitialAd() {
        HostCalls.record("showInterstitialAd");
    }
}
