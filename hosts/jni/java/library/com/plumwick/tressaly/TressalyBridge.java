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

    /** Receives the game's log lines; level is one of the LOG_ constants. */
    public interface LogHandler {
        void log(int level, String source, String text);
    }

    public static final int LOG_DEBUG = 0, LOG_INFO = 1, LOG_WARNING = 2, LOG_ERROR = 3;

    private static volatile LogHandler logHandler;

    private TressalyBridge() {}

    /**
     * Sends the game's log lines to the handler (an Android host: to android.util.Log),
     * on the thread that wrote each, nearly always the render thread; null sends them to
     * standard error again. Lines of threads the VM does not know stay on standard error.
     */
    public static void setLogHandler(LogHandler handler) {
        logHandler = handler;
        nativeSetLogForwarding(handler != null);
    }

    /** Shows only lines at or above the level (LOG_DEBUG, the default, shows all). */
    public static void setLogLevel(int level) {
        nativeSetLogLevel(level);
    }

    private static native void nativeSetLogForwarding(boolean on);

    private static native void nativeSetLogLevel(int level);

    /** Called by the library for each shown line while a handler is set. */
    static void onLog(int level, String source, String text) {
        LogHandler handler = logHandler;
        if (handler != null) handler.log(level, source, text);
        else System.err.println(text);
    }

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
