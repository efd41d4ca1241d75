package com.plumwick.tressaly.testing;

import com.plumwick.tressaly.TressalyRenderer;
import java.nio.file.Path;
import java.util.Collections;

/**
 * A host without showMore, whose hideMore throws, still gets from the splash to the
 * hub; the missing method is named in one log line, each throw in one line.
 *   IncompleteHostTest CONTENT_DIR WRITABLE_DIR
 */
public final class IncompleteHostTest {
    public static void main(String[] args) throws Exception {
        if (args.length == 3 && args[0].equals("--child")) {
            play(Path.of(args[1]), Path.of(args[2]));
            return;
        }
        Check.equal(2, args.length, "arguments: CONTENT_DIR WRITABLE_DIR");
        ChildRun run = ChildRun.of(IncompleteHostTest.class, "--child", args[0], args[1]);
        Check.equal(0, run.exitCode, "the child JVM's exit status");
        run.expectLog("IncompleteHostTest: hideMore called ", 1);
        int hides = Integer.parseInt(run.linesWith("IncompleteHostTest: hideMore called ").get(0).replaceAll("\\D", ""));
        Check.that(hides >= 2, "the splash and the play button both hid the button (" + hides + ")");
        run.expectLog("tressaly.showMore", 1);
        run.expectCleanJni();
        run.expectLog("host: tressaly.hideMore threw java.lang.IllegalStateException: no more button here", hides);
        System.out.println("IncompleteHostTest: passed");
    }

    static void play(Path content, Path writable) {
        Game game = new Game(1536, 2048);
        TressalyRenderer.nativeSetFolders(content.toString(), writable.toString());
        TressalyRenderer.nativeInit(game.width, game.height);
        game.step(1.6);
        game.tap(389, 150);
        game.step(2.2);
        Check.that(HostCalls.textsSince(0).contains("showInterstitialAd"), "the hub opened: " + HostCalls.textsSince(0));
        Check.that(Pictures.black(Game.frame(), 0, 1024) < 0.5, "the hub is drawn");
        System.out.println("IncompleteHostTest: hideMore called " + Collections.frequency(HostCalls.textsSince(0), "hideMore") + " times");
    }
}
