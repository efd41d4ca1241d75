package com.plumwick.tressaly;

import java.util.Locale;

/**
 * The sample host's activity. A phone's activity would show or hide its promotion
 * button here and leave the app on getInstance; this one says what it was asked.
 */
public class tressaly extends TressalyActivityBase {
    private static final tressaly instance = new tressaly();

    public static void call_multilang(String code) {
        say("the game speaks language " + code);
    }

    public static tressaly showMore() {
        say("show the \"more\" button");
        return instance;
    }

    public static tressaly hideMore() {
        say("hide the \"more\" button");
        return instance;
    }

    public static tressaly mainScreenTrue() {
        say("home-screen promotion on");
        return instance;
    }

    public static tressaly mainScreenFalse() {
        say("home-screen promotion off");
        return instance;
    }

    public static tressaly getInstance() {
        say("back key on the title: the host may leave the app");
        return instance;
    }

    public static String getDeviceLanguage() {
        return Locale.getDefault().getLanguage();
    }

    public static void showMessageBox(String title, String text) {
        say("message box \"" + title + "\": " + text);
    }

    static void say(String what) {
        System.err.println("sample host: " + what);
    }
}
