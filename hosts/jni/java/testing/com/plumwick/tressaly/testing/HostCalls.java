package com.plumwick.tressaly.testing;

import java.util.ArrayList;
import java.util.List;

/** What the game asked of a test host, in order, with the thread each call came on. */
public final class HostCalls {
    /** One call: "hideMore", "call_multilang 13", "showMessageBox AdColony|AdColony ad Available". */
    public record Call(String text, Thread thread) {}

    private static final List<Call> calls = new ArrayList<>();

    private HostCalls() {}

    /** Records a call made on the current thread. */
    public static synchronized void record(String text) {
        calls.add(new Call(text, Thread.currentThread()));
    }

    /** A mark for {@link #since}. */
    public static synchronized int mark() {
        return calls.size();
    }

    /** The calls after the mark. */
    public static synchronized List<Call> since(int mark) {
        return new ArrayList<>(calls.subList(mark, calls.size()));
    }

    /** The texts of the calls after the mark. */
    public static List<String> textsSince(int mark) {
        List<String> texts = new ArrayList<>();
        for (Call c : since(mark)) texts.add(c.text());
        return texts;
    }

    /** Every call so far. */
    public static List<Call> all() {
        return since(0);
    }
}
