package com.plumwick.tressaly.testing;

import com.plumwick.tressaly.TressalyRenderer;
import java.nio.ByteBuffer;

/**
 * A host's copy of the frame kept the cheap way: only the rectangles the library says
 * changed are copied out of its frame buffer, as an Android host uploads them into its
 * bitmap or texture.
 */
public final class HandOff {
    final ByteBuffer buffer;
    final int width, height;
    final byte[] shown;  // premultiplied R, G, B, A, top row first
    final int[] rects = new int[4 * 16];
    public long uploadedPixels;

    public HandOff(int width, int height) {
        this.width = width;
        this.height = height;
        buffer = TressalyRenderer.frameBuffer();
        Check.that(buffer != null && buffer.isDirect(), "the frame buffer is a direct buffer");
        Check.equal(width * height * 4, buffer.capacity(), "the frame buffer's size in bytes");
        shown = new byte[width * height * 4];
    }

    /** Copies what changed since the last call; answers how many rectangles that was. */
    public int update() {
        int n = TressalyRenderer.nativeTakeFrameChanges(rects);
        Check.that(n >= 0, "nativeTakeFrameChanges answered " + n);
        for (int i = 0; i < n; ++i) {
            int x = rects[4 * i], y = rects[4 * i + 1], w = rects[4 * i + 2], h = rects[4 * i + 3];
            for (int row = y; row < y + h; ++row) buffer.get((row * width + x) * 4, shown, (row * width + x) * 4, w * 4);
            uploadedPixels += (long) w * h;
        }
        return n;
    }

    /** The copy as 0xAARRGGBB with straight colour, as nativeReadPixels gives it. */
    public int[] argb() {
        int[] out = new int[width * height];
        for (int i = 0; i < out.length; ++i) {
            int r = shown[4 * i] & 0xFF, g = shown[4 * i + 1] & 0xFF, b = shown[4 * i + 2] & 0xFF, a = shown[4 * i + 3] & 0xFF;
            if (a == 0) continue;
            if (a < 255) {
                r = Math.min(255, (r * 255 + a / 2) / a);
                g = Math.min(255, (g * 255 + a / 2) / a);
                b = Math.min(255, (b * 255 + a / 2) / a);
            }
            out[i] = a << 24 | r << 16 | g << 8 | b;
        }
        return out;
    }
}
