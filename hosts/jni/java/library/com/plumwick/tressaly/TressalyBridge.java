package com.plumwick.tressaly;

import java.util.function.Consumer;

/**
 * The host's callbacks into the game (any thread; they are carried out at the render
 * thread's next nativeStep, in order) and the game's share request to the host.
 */
public final class TressalyBridge {
    static {
        System.loadLibrary("tressaly");
    }

    private static volatile Consumer<String> shareHandler =
        fileName -> System.err.println("TressalyBridge: no share handler for " + fileName);

    private TressalyBridge() {}

    /** A vertical squeeze request: the text holds a whole number n, the view is drawn at n + 1 per cent. */
    public static native void ScaleMyView(String n);

    /** The host finished sharing the picture. */
    public static native void saveShareCallback();

    /** An advert became available. */
    public static native void isAdColonyAdAvailable();

    /** The advert video was shown. */
    public static native void AdColonyVideoShown();

    /** Chooses who shares the pictures the game saves; called on the render thread. */
    public static void setShareHandler(Consumer<String> handler) {
        shareHandler = handler;
    }

    /** Called by the game on the render thread: fileName was just saved into the writable folder. */
    static void SaveImageAndroidJNI(String fileName) {
        Consumer<String> handler = shareHandler;
        if (handler != null) handler.accept(fileName);
    }
}
