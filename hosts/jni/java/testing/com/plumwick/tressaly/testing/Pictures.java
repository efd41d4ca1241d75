package com.plumwick.tressaly.testing;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import javax.imageio.ImageIO;

/** Pictures read and compared the way a host's own code would. */
public final class Pictures {
    private Pictures() {}

    /** A PNG read with javax.imageio. */
    public static BufferedImage read(Path file) throws IOException {
        Check.that(Files.isRegularFile(file), file + " exists");
        BufferedImage image = ImageIO.read(file.toFile());
        Check.that(image != null, file + " is a picture javax.imageio reads");
        return image;
    }

    /** Writes a PNG with javax.imageio. */
    public static void write(BufferedImage image, Path file) throws IOException {
        Files.createDirectories(file.getParent());
        Check.that(ImageIO.write(image, "png", new File(file.toString())), "a PNG writer exists");
    }

    /** The content pack's picture of that name (found anywhere under the pack). */
    public static BufferedImage content(Path contentDir, String name) throws IOException {
        try (var found = Files.walk(contentDir)) {
            Path file = found.filter(p -> p.getFileName().toString().equals(name)).findFirst()
                .orElseThrow(() -> new AssertionError(name + " is in the content pack " + contentDir));
            return read(file);
        }
    }

    /**
     * The share of pixels in rows [top, bottom) where the frame shows the picture,
     * each channel within a small tolerance (the frame is drawn with filtering).
     * The picture is stretched over the frame, as the game shows its backgrounds.
     */
    public static double match(BufferedImage frame, BufferedImage picture, int top, int bottom) {
        int w = frame.getWidth(), h = frame.getHeight();
        int same = 0, seen = 0;
        for (int y = top; y < bottom; y += 2) {
            int py = (int) ((y + 0.5) * picture.getHeight() / h);
            for (int x = 0; x < w; x += 2) {
                int px = (int) ((x + 0.5) * picture.getWidth() / w);
                ++seen;
                if (close(frame.getRGB(x, y), picture.getRGB(px, py))) ++same;
            }
        }
        return seen == 0 ? 0 : (double) same / seen;
    }

    /** The share of the whole frame that shows the picture. */
    public static double match(BufferedImage frame, BufferedImage picture) {
        return match(frame, picture, 0, frame.getHeight());
    }

    /** The share of pixels in rows [top, bottom) that are black (where nothing is drawn). */
    public static double black(BufferedImage frame, int top, int bottom) {
        int dark = 0, seen = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < frame.getWidth(); ++x) {
                ++seen;
                if ((frame.getRGB(x, y) & 0xFFFFFF) == 0) ++dark;
            }
        }
        return seen == 0 ? 0 : (double) dark / seen;
    }

    private static boolean close(int a, int b) {
        for (int shift = 0; shift <= 16; shift += 8)
            if (Math.abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > 12) return false;
        return true;
    }
}
