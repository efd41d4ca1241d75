package com.plumwick.tressaly;

import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.Transparency;
import java.awt.color.ColorSpace;
import java.awt.image.BufferedImage;
import java.awt.image.ComponentColorModel;
import java.awt.image.DataBuffer;
import java.awt.image.DataBufferByte;
import java.awt.image.Raster;
import java.awt.image.WritableRaster;
import java.io.File;
import java.nio.ByteBuffer;
import javax.imageio.ImageIO;

/**
 * A small host: starts the game on a surface of WIDTHxHEIGHT pixels (900x700, a landscape
 * window, unless given), shows the frame there letterboxed (its own shape, as large as
 * fits, centred, the sides black), runs it on the real clock at 60 frames a second for
 * SECONDS of play, taps its way into the hair salon and shares a picture, and saves the
 * last surface picture as a PNG.
 *   SampleHost CONTENT_DIR WRITABLE_DIR SECONDS OUT.png [WIDTHxHEIGHT]
 * Each frame it copies only the rectangles the library says changed out of the frame
 * buffer into its picture, as an Android host would upload them into its bitmap or
 * texture, and at the end it says what that hand-off cost a frame.
 */
public final class SampleHost {
    static final int FRAME_WIDTH = 768, FRAME_HEIGHT = 1024;

    // Where the picture sits on the surface: the frame's shape, as large as fits, centred.
    final int surfaceWidth, surfaceHeight, pictureX, pictureY, pictureWidth, pictureHeight;

    SampleHost(int surfaceWidth, int surfaceHeight) {
        this.surfaceWidth = surfaceWidth;
        this.surfaceHeight = surfaceHeight;
        double scale = Math.min((double) surfaceWidth / FRAME_WIDTH, (double) surfaceHeight / FRAME_HEIGHT);
        pictureWidth = (int) Math.round(FRAME_WIDTH * scale);
        pictureHeight = (int) Math.round(FRAME_HEIGHT * scale);
        pictureX = (surfaceWidth - pictureWidth) / 2;
        pictureY = (surfaceHeight - pictureHeight) / 2;
    }

    /** A finger on the surface, as the platform reports it: handed on in picture pixels. */
    void touch(int phase, int id, float surfaceX, float surfaceY) {
        float x = surfaceX - pictureX, y = surfaceY - pictureY;
        // A finger that lands on the black sides is not the game's.
        if (phase == 0 && (x < 0 || y < 0 || x >= pictureWidth || y >= pictureHeight)) return;
        switch (phase) {
            case 0 -> TressalyRenderer.nativeTouchBegin(id, x, y);
            case 1 -> TressalyRenderer.nativeTouchMove(id, x, y);
            default -> TressalyRenderer.nativeTouchEnd(id, x, y);
        }
    }

    /** Where a finger lands on the surface to touch a point of the game's design (origin bottom left). */
    float surfaceX(double designX) {
        return (float) (pictureX + designX * pictureWidth / FRAME_WIDTH);
    }

    float surfaceY(double designY) {
        return (float) (pictureY + (FRAME_HEIGHT - designY) * pictureHeight / FRAME_HEIGHT);
    }

    /**
     * Copies the rectangles changed since the last frame out of the frame buffer into the
     * host's picture (an Android host would upload them into its texture or bitmap);
     * answers how many pixels that was.
     */
    static long upload(ByteBuffer frameBuffer, byte[] picture, int[] rects) {
        int n = TressalyRenderer.nativeTakeFrameChanges(rects);
        long changed = 0;
        for (int i = 0; i < n; ++i) {
            int x = rects[4 * i], y = rects[4 * i + 1], w = rects[4 * i + 2], h = rects[4 * i + 3];
            for (int row = y; row < y + h; ++row) {
                int at = (row * FRAME_WIDTH + x) * 4;
                frameBuffer.get(at, picture, at, w * 4);
            }
            changed += (long) w * h;
        }
        return changed;
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 4 && args.length != 5) {
            System.err.println("usage: SampleHost CONTENT_DIR WRITABLE_DIR SECONDS OUT.png [WIDTHxHEIGHT]");
            System.exit(2);
        }
        int width = 900, height = 700;
        if (args.length == 5) {
            String[] size = args[4].split("x");
            width = Integer.parseInt(size[0]);
            height = Integer.parseInt(size[1]);
        }
        SampleHost host = new SampleHost(width, height);
        TressalyBridge.setShareHandler(name -> tressaly.say("share " + name + " from " + args[1]));
        TressalyRenderer.nativeSetFolders(args[0], args[1]);
        // The library stretches the size it is given over the frame: the picture's size.
        TressalyRenderer.nativeInit(host.pictureWidth, host.pictureHeight);
        tressaly.say("surface " + width + " x " + height + ", the frame shown at " + host.pictureWidth + " x "
                     + host.pictureHeight + " from (" + host.pictureX + ", " + host.pictureY + ")");

        // The host's copy of the frame: premultiplied RGBA bytes, the bitmap's layout.
        ByteBuffer frameBuffer = TressalyRenderer.frameBuffer();
        byte[] pixels = new byte[FRAME_WIDTH * FRAME_HEIGHT * 4];
        int[] rects = new int[4 * 16];

        // Taps at design points once the screen before has had time to appear: play on
        // the title, the hair salon's door in the hub, the settings gear, then share.
        double[][] taps = {{2.0, 389, 150}, {4.5, 537, 436}, {9.0, 60, 977}, {11.3, 484, 977}};
        int nextTap = 0;

        final long frameNanos = 1_000_000_000L / 60;
        final double seconds = Double.parseDouble(args[2]);
        double played = 0;  // game time, which a stall does not fling forward
        long handOffNanos = 0, worstHandOff = 0, frames = 0, restNanos = 0, restFrames = 0, restPixels = 0;
        long last = System.nanoTime();
        while (played < seconds) {
            long now = System.nanoTime();
            float dt = Math.min((now - last) / 1e9f, 0.1f);
            last = now;
            TressalyRenderer.nativeStep(dt);
            played += dt;

            long t0 = System.nanoTime();
            long changed = upload(frameBuffer, pixels, rects);
            long spent = System.nanoTime() - t0;
            handOffNanos += spent;
            worstHandOff = Math.max(worstHandOff, spent);
            ++frames;
            // The room at rest after its opening, before the gear is tapped.
            if (played > 7.5 && played < 9.0) {
                restNanos += spent;
                restPixels += changed;
                ++restFrames;
            }

            if (nextTap < taps.length && played > taps[nextTap][0]) {
                float x = host.surfaceX(taps[nextTap][1]), y = host.surfaceY(taps[nextTap][2]);
                host.touch(0, 1, x, y);
                TressalyRenderer.nativeStep(1f / 60);
                host.touch(2, 1, x, y);
                ++nextTap;
            }
            long spare = now + frameNanos - System.nanoTime();
            if (spare > 0) Thread.sleep(spare / 1_000_000, (int) (spare % 1_000_000));
        }

        // What the whole-frame copy costs, for comparison.
        int[] argb = new int[FRAME_WIDTH * FRAME_HEIGHT];
        long readStart = System.nanoTime();
        for (int i = 0; i < 20; ++i) TressalyRenderer.nativeReadPixels(argb);
        long readNanos = (System.nanoTime() - readStart) / 20;
        tressaly.say(String.format("hand-off of %d frames: %.1f us a frame on average, %.1f us at worst; in the room at "
                                   + "rest %.1f us a frame for %.1f %% of the frame; nativeReadPixels %.1f us",
                                   frames, handOffNanos / 1e3 / frames, worstHandOff / 1e3,
                                   restFrames > 0 ? restNanos / 1e3 / restFrames : 0.0,
                                   restFrames > 0 ? 100.0 * restPixels / restFrames / (FRAME_WIDTH * FRAME_HEIGHT) : 0.0,
                                   readNanos / 1e3));

        // The surface as the player sees it: the frame letterboxed on black.
        ComponentColorModel model = new ComponentColorModel(ColorSpace.getInstance(ColorSpace.CS_sRGB), true, true,
                                                            Transparency.TRANSLUCENT, DataBuffer.TYPE_BYTE);
        WritableRaster raster = Raster.createInterleavedRaster(new DataBufferByte(pixels, pixels.length), FRAME_WIDTH,
                                                               FRAME_HEIGHT, FRAME_WIDTH * 4, 4, new int[] {0, 1, 2, 3}, null);
        BufferedImage frame = new BufferedImage(model, raster, true, null);
        BufferedImage surface = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        Graphics2D g = surface.createGraphics();
        g.setColor(Color.BLACK);
        g.fillRect(0, 0, width, height);
        g.setRenderingHint(RenderingHints.KEY_INTERPOLATION, RenderingHints.VALUE_INTERPOLATION_BILINEAR);
        g.drawImage(frame, host.pictureX, host.pictureY, host.pictureWidth, host.pictureHeight, null);
        g.dispose();
        File out = new File(args[3]);
        if (out.getParentFile() != null) out.getParentFile().mkdirs();
        ImageIO.write(surface, "png", out);
        tressaly.say("saved the last frame as " + out);
    }
}
