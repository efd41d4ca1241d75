package com.plumwick.tressaly.testing;

import com.plumwick.tressaly.TressalyRenderer;
import java.awt.image.BufferedImage;

/**
 * Drives the game as a host on a surface of a given size would: frames of 1/60 s,
 * taps given at design points (768 x 1024, origin bottom left) and sent in surface
 * pixels (origin top left), and the frame read back.
 */
public final class Game {
    public static final int DESIGN_WIDTH = 768, DESIGN_HEIGHT = 1024;
    public static final float FRAME = 1f / 60f;

    public final int width, height;

    public Game(int width, int height) {
        this.width = width;
        this.height = height;
    }

    /** Runs frames for about that many seconds. */
    public void step(double seconds) {
        for (long n = Math.round(seconds * 60); n > 0; --n) TressalyRenderer.nativeStep(FRAME);
    }

    /** The surface pixel over a design point. */
    public float surfaceX(double designX) {
        return (float) (designX * width / DESIGN_WIDTH);
    }

    public float surfaceY(double designY) {
        return (float) ((DESIGN_HEIGHT - designY) * height / DESIGN_HEIGHT);
    }

    /** A finger down and up at a design point, one frame each. */
    public void tap(double designX, double designY) {
        TressalyRenderer.nativeTouchBegin(1, surfaceX(designX), surfaceY(designY));
        step(FRAME);
        TressalyRenderer.nativeTouchEnd(1, surfaceX(designX), surfaceY(designY));
        step(FRAME);
    }

    /** The back key, then one frame. */
    public void back() {
        TressalyRenderer.nativeKeyDown(TressalyRenderer.KEY_BACK);
        step(FRAME);
    }

    /** The last frame as 0xAARRGGBB pixels. */
    public static int[] pixels() {
        int w = TressalyRenderer.nativeFrameWidth(), h = TressalyRenderer.nativeFrameHeight();
        Check.equal(DESIGN_WIDTH + " x " + DESIGN_HEIGHT, w + " x " + h, "frame size");
        int[] argb = new int[w * h];
        TressalyRenderer.nativeReadPixels(argb);
        return argb;
    }

    /** The last frame as a picture. */
    public static BufferedImage frame() {
        BufferedImage image = new BufferedImage(DESIGN_WIDTH, DESIGN_HEIGHT, BufferedImage.TYPE_INT_ARGB);
        image.setRGB(0, 0, DESIGN_WIDTH, DESIGN_HEIGHT, pixels(), 0, DESIGN_WIDTH);
        return image;
    }
}
