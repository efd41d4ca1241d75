package com.plumwick.tressaly;

import java.awt.image.BufferedImage;
import java.io.File;
import javax.imageio.ImageIO;

/**
 * A small host: starts the game on a phone-sized surface, runs it on the real clock
 * at 60 frames a second for SECONDS of play, taps play, and saves the last frame as a
 * PNG.
 *   SampleHost CONTENT_DIR WRITABLE_DIR SECONDS OUT.png
 */
public final class SampleHost {
    public static void main(String[] args) throws Exception {
        if (args.length != 4) {
            System.err.println("usage: SampleHost CONTENT_DIR WRITABLE_DIR SECONDS OUT.png");
            System.exit(2);
        }
        final int width = 1080, height = 1440;
        TressalyBridge.setShareHandler(name -> tressaly.say("share " + name + " from " + args[1]));
        TressalyRenderer.nativeSetFolders(args[0], args[1]);
        TressalyRenderer.nativeInit(width, height);

        final long frameNanos = 1_000_000_000L / 60;
        final double seconds = Double.parseDouble(args[2]);
        double played = 0;  // game time, which a stall does not fling forward
        boolean tapped = false;
        long last = System.nanoTime();
        while (played < seconds) {
            long now = System.nanoTime();
            float dt = Math.min((now - last) / 1e9f, 0.1f);
            last = now;
            TressalyRenderer.nativeStep(dt);
            played += dt;
            // The play button, in surface pixels, once the title has had time to appear.
            if (!tapped && played > 2) {
                float x = 389f * width / 768, y = (1024 - 150f) * height / 1024;
                TressalyRenderer.nativeTouchBegin(1, x, y);
                TressalyRenderer.nativeTouchEnd(1, x, y);
                tapped = true;
            }
            long spare = now + frameNanos - System.nanoTime();
            if (spare > 0) Thread.sleep(spare / 1_000_000, (int) (spare % 1_000_000));
        }

        int w = TressalyRenderer.nativeFrameWidth(), h = TressalyRenderer.nativeFrameHeight();
        int[] argb = new int[w * h];
        TressalyRenderer.nativeReadPixels(argb);
        BufferedImage frame = new BufferedImage(w, h, BufferedImage.TYPE_INT_ARGB);
        frame.setRGB(0, 0, w, h, argb, 0, w);
        File out = new File(args[3]);
        if (out.getParentFile() != null) out.getParentFile().mkdirs();
        ImageIO.write(frame, "png", out);
        tressaly.say("saved the last frame as " + out);
    }
}
