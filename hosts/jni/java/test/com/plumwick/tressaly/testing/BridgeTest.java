package com.plumwick.tressaly.testing;

import com.plumwick.tressaly.TressalyBridge;
import com.plumwick.tressaly.TressalyRenderer;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;

/**
 * A JVM host plays the game through every native and every host method: from the
 * splash to the title, into the hub and the hair salon, shares, and back to the title.
 *   BridgeTest CONTENT_DIR WRITABLE_DIR OUT_DIR
 * It runs the game in a child JVM and then reads what the library logged.
 */
public final class BridgeTest {
    static final int WIDTH = 1536, HEIGHT = 2048;  // a 2x surface: every touch goes through the exact fit

    public static void main(String[] args) throws Exception {
        if (args.length == 4 && args[0].equals("--child")) {
            play(Path.of(args[1]), Path.of(args[2]), Path.of(args[3]));
            System.out.println("BridgeTest: the game played through");
            return;
        }
        Check.equal(3, args.length, "arguments: CONTENT_DIR WRITABLE_DIR OUT_DIR");
        ChildRun run = ChildRun.of(BridgeTest.class, "--child", args[0], args[1], args[2]);
        Check.equal(0, run.exitCode, "the child JVM's exit status");
        Check.that(!run.linesWith("BridgeTest: the game played through").isEmpty(), "the child reached its end");
        // Each bad call was refused with a line of its own.
        for (String refusal : List.of("nativeStep before the game started", "nativeInit before nativeSetFolders",
                 "nativeFrameWidth before the game started", "nativeReadPixels before the game started",
                 "nativeTouchBegin before the game started", "nativeKeyDown before the game started",
                 "nativeOnPause before the game started", "nativeInit: surface 0 x 2048 is empty",
                 "nativeInit: surface -1 x 5 is empty", "nativeReadPixels: the array is null",
                 "nativeReadPixels: room for 10 pixels", "nativeTouchBegin: finger 1 at (nan",
                 "nativeTouchMove: finger 2 at (5, inf", "ScaleMyView: the text is null",
                 "nativeSetFolders: a folder is null", "nativeSetFolders after the game started",
                 "nativeFrameBuffer before the game started", "nativeTakeFrameChanges before the game started",
                 "nativeTakeFrameChanges: the array is null", "nativeTakeFrameChanges: room for 3 ints"))
            run.expectLog(refusal, 1);
        run.expectLog("setLogLevel: 7 is no level", 1);
        // The callbacks from other threads ran; the complete host lacked nothing and threw nothing.
        run.expectLog("Sharing Done", 1);
        run.expectLog("89 View Scale", 1);
        run.expectLog("Back Key Click", 1);
        run.expectLog("is missing", 0);
        run.expectCleanJni();
        run.expectLog(" threw ", 0);
        System.out.println("BridgeTest: passed");
    }

    static void play(Path content, Path writable, Path out) throws Exception {
        final Thread render = Thread.currentThread();
        Game game = new Game(WIDTH, HEIGHT);
        TressalyBridge.setShareHandler(name -> HostCalls.record("SaveImageAndroidJNI " + name));

        // Too early: every renderer native is refused and nothing reaches the host.
        TressalyRenderer.nativeStep(Game.FRAME);
        TressalyRenderer.nativeInit(WIDTH, HEIGHT);
        Check.equal(0, TressalyRenderer.nativeFrameWidth(), "frame width before the start");
        TressalyRenderer.nativeReadPixels(new int[4]);
        TressalyRenderer.nativeTouchBegin(1, 10, 10);
        TressalyRenderer.nativeKeyDown(TressalyRenderer.KEY_BACK);
        TressalyRenderer.nativeOnPause();
        Check.that(TressalyRenderer.frameBuffer() == null, "no frame buffer before the start");
        Check.equal(-1, TressalyRenderer.nativeTakeFrameChanges(new int[4]), "frame changes before the start");
        Check.equal(List.of(), HostCalls.textsSince(0), "host calls before the start");

        // Start: a fresh writable folder, a 2x surface.
        deleteTree(writable);
        TressalyRenderer.nativeSetFolders(content.toString(), writable.toString());
        TressalyRenderer.nativeInit(0, HEIGHT);
        Check.equal(List.of(), HostCalls.textsSince(0), "host calls after an empty surface");
        TressalyRenderer.nativeInit(WIDTH, HEIGHT);
        List<String> launch = HostCalls.textsSince(0);
        int language = launch.indexOf("call_multilang 13"), hide = launch.indexOf("hideMore");
        Check.that(launch.indexOf("getDeviceLanguage") >= 0 && launch.indexOf("getDeviceLanguage") < language,
                   "the device language is asked before the code is sent: " + launch);
        Check.that(language >= 0 && hide > language, "call_multilang(\"13\"), then hideMore: " + launch);
        Check.that(Pictures.match(Game.frame(), Pictures.content(content, "Default~ipad 2.png")) > 0.9,
                   "the splash is drawn by the first nativeInit");
        // A host that shows the frame from the buffer, uploading only what changed.
        HandOff handOff = new HandOff(Game.DESIGN_WIDTH, Game.DESIGN_HEIGHT);
        Check.equal(1, handOff.update(), "the first frame comes whole");
        Check.that(java.util.Arrays.equals(handOff.argb(), Game.pixels()), "the hand-off holds the splash");

        // The title screen, read back and written as a PNG by javax.imageio. A second
        // after it appears it asks for the "more" button and the home-screen promotion.
        game.step(1.6);
        List<String> onTitle = HostCalls.textsSince(0);
        Check.that(onTitle.contains("showMore") && onTitle.contains("mainScreenTrue"), "the title's promotion: " + onTitle);
        BufferedImage title = Game.frame();
        BufferedImage titleBackground = Pictures.content(content, "MS_bg.png");
        double titleMatch = Pictures.match(title, titleBackground);
        Check.that(titleMatch > 0.4, "the title's curtains fill the frame (" + titleMatch + ")");
        handOff.update();
        Check.that(java.util.Arrays.equals(handOff.argb(), Game.pixels()), "the hand-off holds the title");
        Path titlePng = out.resolve("title.png");
        Pictures.write(title, titlePng);
        BufferedImage reread = Pictures.read(titlePng);
        Check.that(reread.getWidth() == 768 && reread.getHeight() == 1024, "title.png is 768 x 1024");
        Check.that(samePixels(title, reread), "title.png holds the frame as read");

        // Pause: frames do nothing and the clock stands still; resume carries on.
        int[] beforePause = Game.pixels();
        int mark = HostCalls.mark();
        TressalyRenderer.nativeOnPause();
        game.step(2.5);
        Check.that(java.util.Arrays.equals(beforePause, Game.pixels()), "the frame stays while paused");
        TressalyRenderer.nativeOnResume();
        // The title is 1.1 s old by its own clock, paused time not counted (3.6 s if it
        // were): its back key, on at 3 s, is still off, so nothing reaches the host.
        game.back();
        game.step(0.5);
        Check.that(!HostCalls.textsSince(mark).contains("getInstance"), "no back key in the title's first 3 s");

        // A second nativeInit (the context made again) leaves the scene as it was.
        mark = HostCalls.mark();
        TressalyRenderer.nativeInit(WIDTH, HEIGHT);
        Check.equal(List.of(), HostCalls.textsSince(mark), "host calls of a second nativeInit");
        game.step(0.1);
        Check.that(Pictures.match(Game.frame(), titleBackground) > 0.4, "still the title after a second nativeInit");

        // Back on the title once its back key is on: handed to the host. Other keys do nothing.
        game.step(1.5);
        mark = HostCalls.mark();
        TressalyRenderer.nativeKeyDown(24);
        game.step(Game.FRAME);
        Check.equal(List.of(), HostCalls.textsSince(mark), "host calls after another key");
        game.back();
        Check.equal(List.of("getInstance"), HostCalls.textsSince(mark), "the back key on the title");

        // Play, tapped in surface pixels: the hub, which asks for the "more" button and an advert.
        mark = HostCalls.mark();
        game.tap(389, 150);
        game.step(2.2);
        List<String> toHub = HostCalls.textsSince(mark);
        Check.that(toHub.contains("showMore") && toHub.contains("showInterstitialAd"), "the hub opened: " + toHub);
        BufferedImage hubBackground = Pictures.content(content, "LS_bg.png");
        Check.that(Pictures.match(Game.frame(), hubBackground) > 0.3, "the hub is drawn");

        // The hair salon: drawn at 85 % height hanging from the top, its floor showing
        // in the strip under it (never an empty black band).
        mark = HostCalls.mark();
        game.tap(537, 436);
        game.step(2.4);
        Check.that(HostCalls.textsSince(mark).contains("mainScreenFalse"), "the room opened");
        BufferedImage room = Game.frame();
        Pictures.write(room, out.resolve("hairsalon.png"));
        Check.that(Pictures.black(room, 880, 1024) < 0.05, "room 1 shows its floor in its bottom 15 %");
        Check.that(Pictures.black(room, 0, 860) < 0.2, "room 1 fills the rest");
        handOff.update();
        Check.that(java.util.Arrays.equals(handOff.argb(), Game.pixels()), "the hand-off holds the hair salon");

        // A finger on the panel's gear that slides and is cancelled (the system took
        // the gesture) must not fold the panel out: the share below would miss if it did.
        TressalyRenderer.nativeTouchBegin(1, game.surfaceX(60), game.surfaceY(977));
        game.step(Game.FRAME);
        TressalyRenderer.nativeTouchMove(1, game.surfaceX(62), game.surfaceY(975));
        game.step(Game.FRAME);
        TressalyRenderer.nativeTouchCancel(1, game.surfaceX(62), game.surfaceY(975));
        game.step(0.2);

        // The settings panel, then share: once the picture is written (a quarter second,
        // off the frame), the sheet is asked for and the picture is in the writable folder, whole.
        game.tap(60, 977);
        game.step(2.1);
        mark = HostCalls.mark();
        game.tap(484, 977);
        game.step(0.3);
        Check.equal(List.of("SaveImageAndroidJNI Image_Save.png"), HostCalls.textsSince(mark), "share");
        BufferedImage shared = Pictures.read(writable.resolve("Image_Save.png"));
        Check.that(shared.getWidth() == 768 && shared.getHeight() == 1024, "Image_Save.png is 768 x 1024");
        double roomMatch = Pictures.match(shared, Pictures.content(content, "Hairsalon_bg.png"));
        Check.that(roomMatch > 0.3, "Image_Save.png shows the hair salon (" + roomMatch + ")");

        // The host's callbacks from another thread run on the render thread at a later step.
        mark = HostCalls.mark();
        onAnotherThread(() -> {
            TressalyBridge.saveShareCallback();
            TressalyBridge.isAdColonyAdAvailable();
        });
        Check.equal(List.of(), HostCalls.textsSince(mark), "callbacks wait for the next step");
        game.step(Game.FRAME);
        Check.equal(List.of("showMessageBox AdColony|AdColony ad Available"), HostCalls.textsSince(mark),
                    "the advert notice");
        Check.equal("true", storedAdFlag(writable), "the advert flag is stored");
        onAnotherThread(TressalyBridge::AdColonyVideoShown);
        game.step(Game.FRAME);
        Check.equal("false", storedAdFlag(writable), "the advert flag is lowered");

        // Back to the hub, then back to the title.
        game.step(1.0);
        mark = HostCalls.mark();
        game.back();
        game.step(1.6);
        Check.that(HostCalls.textsSince(mark).contains("showInterstitialAd"), "back in the room leads to the hub");
        Check.that(Pictures.match(Game.frame(), hubBackground) > 0.3, "the hub is drawn again");
        game.step(1.6);
        game.back();
        game.step(1.6);
        Check.that(Pictures.match(Game.frame(), titleBackground) > 0.4, "back in the hub leads to the title");

        // A squeeze from another thread while frames run: applied at a following frame,
        // the top edge fixed, the bottom left empty (the girl hangs a little below the
        // curtains, so only the last rows are empty all across).
        Check.that(Pictures.black(Game.frame(), 995, 1024) < 0.05, "the title reaches the bottom edge");
        Thread squeezer = new Thread(() -> {
            sleep(30);
            TressalyBridge.ScaleMyView("89");
        });
        squeezer.start();
        while (squeezer.isAlive()) game.step(Game.FRAME);
        game.step(0.6);
        BufferedImage squeezed = Game.frame();
        Pictures.write(squeezed, out.resolve("title-squeezed.png"));
        Check.that(Pictures.black(squeezed, 995, 1024) > 0.99, "the squeeze leaves the bottom empty");
        Check.that(Pictures.match(squeezed, titleBackground, 0, 20) > 0.8, "the top edge stays where it was");

        // Bad input: one log line each (the parent counts them), nothing changes.
        int[] shortArray = new int[10];
        TressalyRenderer.nativeReadPixels(null);
        TressalyRenderer.nativeReadPixels(shortArray);
        Check.that(java.util.Arrays.equals(new int[10], shortArray), "a short array is left alone");
        TressalyRenderer.nativeTouchBegin(1, Float.NaN, 5);
        TressalyRenderer.nativeTouchMove(2, 5, Float.POSITIVE_INFINITY);
        TressalyBridge.ScaleMyView(null);
        TressalyRenderer.nativeSetFolders(null, writable.toString());
        TressalyRenderer.nativeSetFolders(content.toString(), writable.toString());
        TressalyRenderer.nativeInit(-1, 5);
        Check.equal(-1, TressalyRenderer.nativeTakeFrameChanges(null), "frame changes into null");
        Check.equal(-1, TressalyRenderer.nativeTakeFrameChanges(new int[3]), "frame changes into 3 ints");
        game.step(0.2);
        Check.that(Pictures.match(Game.frame(), titleBackground, 0, 900) > 0.4, "the game goes on");

        for (HostCalls.Call call : HostCalls.all())
            Check.that(call.thread() == render, call.text() + " came on " + call.thread().getName());

        // The host may take the log: lines come with their level and source, at or above
        // the level it asked for, and go back to standard error when it lets go.
        List<String> taken = new java.util.ArrayList<>();
        TressalyBridge.setLogHandler((level, source, text) -> taken.add(level + " " + source + " " + text));
        TressalyBridge.ScaleMyView(null);
        TressalyBridge.setLogLevel(TressalyBridge.LOG_ERROR);
        TressalyBridge.ScaleMyView(null);  // a warning: below the level, shown nowhere
        TressalyBridge.setLogLevel(TressalyBridge.LOG_DEBUG);
        TressalyBridge.setLogHandler(null);
        TressalyBridge.setLogLevel(7);  // no level: refused with one line
        Check.equal(List.of(TressalyBridge.LOG_WARNING + " jni ScaleMyView: the text is null; ignored"), taken,
                    "the lines the host's handler took");
    }

    static boolean samePixels(BufferedImage a, BufferedImage b) {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getRGB(x, y) != b.getRGB(x, y)) return false;
        return true;
    }

    // The settings are written off the render thread after the step. A pause waits until
    // every write is on disk (an app going away must), so the flag is read after one,
    // however long a loaded machine takes to write it; then the game resumes.
    static String storedAdFlag(Path writable) throws IOException {
        TressalyRenderer.nativeOnPause();
        String flag = adFlag(writable);
        TressalyRenderer.nativeOnResume();
        return flag;
    }

    // The bool stored under "isAdColonyAdAvailable" in the user-defaults file.
    static String adFlag(Path writable) throws IOException {
        Path file = writable.resolve("UserDefault.xml");
        if (!Files.exists(file)) return "no UserDefault.xml";
        String xml = Files.readString(file, StandardCharsets.UTF_8);
        int key = xml.indexOf("<key>isAdColonyAdAvailable</key>");
        if (key < 0) return "no advert flag in " + xml;
        String rest = xml.substring(key + "<key>isAdColonyAdAvailable</key>".length()).strip();
        return rest.startsWith("<true/>") ? "true" : rest.startsWith("<false/>") ? "false" : rest;
    }

    static void onAnotherThread(Runnable work) throws InterruptedException {
        Thread t = new Thread(work, "host-ui");
        t.start();
        t.join();
    }

    static void sleep(long ms) {
        try {
            Thread.sleep(ms);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    static void deleteTree(Path root) throws IOException {
        if (!Files.exists(root)) return;
        try (var walk = Files.walk(root)) {
            for (Path p : walk.sorted(Comparator.reverseOrder()).toList()) Files.delete(p);
        }
    }
}
