package com.plumwick.tressaly;

/**
 * The game's renderer natives. Call them all on one thread, the render thread: first
 * {@link #nativeSetFolders}, then {@link #nativeInit} with the surface size, then one
 * {@link #nativeStep} a frame, reading the frame back with {@link #nativeReadPixels}.
 * Touches are in surface pixels with the origin at the top left.
 */
public final class TressalyRenderer {
    static {
        System.loadLibrary("tressaly");
    }

    /** The platform's key code for the back key. */
    public static final int KEY_BACK = 4;

    private TressalyRenderer() {}

    /** Where content is read and where pictures and settings are written; before the first nativeInit. */
    public static native void nativeSetFolders(String contentDir, String writableDir);

    /** The first call starts the game on a surface of this size; a later one (context recreated) keeps the scene. */
    public static native void nativeInit(int width, int height);

    /** Runs one frame of that many seconds and draws it. */
    public static native void nativeStep(float seconds);

    /** The width of the last drawn frame (the 768 x 1024 design size once started). */
    public static native int nativeFrameWidth();

    /** The height of the last drawn frame. */
    public static native int nativeFrameHeight();

    /** Copies the last frame into argb as 0xAARRGGBB, top row first; argb holds at least width x height ints. */
    public static native void nativeReadPixels(int[] argb);

    public static native void nativeTouchBegin(int id, float x, float y);

    public static native void nativeTouchMove(int id, float x, float y);

    public static native void nativeTouchEnd(int id, float x, float y);

    public static native void nativeTouchCancel(int id, float x, float y);

    /** A key press; {@link #KEY_BACK} is the back key, other codes are ignored. */
    public static native void nativeKeyDown(int keyCode);

    /** The app went to the background. */
    public static native void nativeOnPause();

    /** The app came back to the foreground. */
    public static native void nativeOnResume();
}
