package com.plumwick.tressaly;

import java.nio.ByteBuffer;

/**
 * The game's renderer natives. Call them all on one thread, the render thread: first
 * {@link #nativeSetFolders}, then {@link #nativeInit} with the surface size, then one
 * {@link #nativeStep} a frame. A host shows the frame from {@link #frameBuffer},
 * uploading only the rectangles {@link #nativeTakeFrameChanges} names, or copies it whole
 * with {@link #nativeReadPixels}. Touches are in pixels of the surface given to
 * {@link #nativeInit}, with the origin at its top left, stretched over the frame on both
 * axes: a host that shows the frame letterboxed gives nativeInit the size of the picture
 * and subtracts the picture's corner from each touch.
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

    /**
     * The frame itself as a read-only direct buffer of width x height x 4 bytes:
     * premultiplied R, G, B, A bytes per pixel, top row first, as Bitmap.copyPixelsFromBuffer
     * (ARGB_8888) and a GL RGBA texture take them. Each nativeStep draws into it, so read
     * it between steps, on the render thread. The same memory for the whole run (ask once);
     * null before the start.
     */
    public static ByteBuffer frameBuffer() {
        ByteBuffer frame = nativeFrameBuffer();
        return frame == null ? null : frame.asReadOnlyBuffer();
    }

    private static native ByteBuffer nativeFrameBuffer();

    /**
     * Writes the rectangles of the frame changed since the last call as x, y, width, height
     * (frame pixels, origin top left) into rects and answers how many: 0 when nothing
     * changed, so there is nothing to upload. When they do not all fit, their union comes
     * as one. The first call (and the first after a second nativeInit) names the whole
     * frame. -1 before the start or when rects holds fewer than 4 ints.
     */
    public static native int nativeTakeFrameChanges(int[] rects);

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
