package com.plumwick.tressaly;

import com.plumwick.tressaly.testing.HostCalls;

/**
 * A deliberately incomplete host activity: it has no showMore at all, and its hideMore
 * throws. The game must play on regardless.
 */
public class tressaly extends TressalyActivityBase {
    private static final tressaly instance = new tressaly();

    public static void call_multilang(String code) {
        HostCalls.record("call_multilang " + code);
    }

    public static tressaly hideMore() {
        HostCalls.record("hideMore");
        throw new IllegalStateException("no more button here");
    }

    public static tressaly mainScreenTrue() {
        return instance;
    }

    public static tressaly mainScreenFalse() {
        return instance;
    }

    public static tressaly getInstance() {
        return instance;
    }

    public static String getDeviceLanguage() {
        return "en";
    }

    public static void showMessageBox(String title, String text) {}
}
