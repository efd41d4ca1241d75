package com.plumwick.tressaly;

import com.plumwick.tressaly.testing.HostCalls;

/** The test host's activity: every call the game makes is recorded, nothing more. */
public class tressaly extends TressalyActivityBase {
    private static final tressaly instance = new tressaly();

    /** The language the test device reports. */
    public static volatile String deviceLanguage = "en";

    public static void call_multilang(String code) {
        HostCalls.record("call_multilang " + code);
    }

    public static tressaly showMore() {
        HostCalls.record("showMore");
        return instance;
    }

    public static tressaly hideMore() {
        HostCalls.record("hideMore");
        return instance;
    }

    public static tressaly mainScreenTrue() {
        HostCalls.record("mainScreenTrue");
        return instance;
    }

    public static tressaly mainScreenFalse() {
        HostCalls.record("mainScreenFalse");
        return instance;
    }

    public static tressaly getInstance() {
        HostCalls.record("getInstance");
        return instance;
    }

    public static String getDeviceLanguage() {
        HostCalls.record("getDeviceLanguage");
        return deviceLanguage;
    }

    public static void showMessageBox(String title, String text) {
        HostCalls.record("showMessageBox " + title + "|" + text);
    }
}
