package com.plumwick.tressaly.testing;

/** Checks that hold with or without -ea: a failed one throws with what was seen. */
public final class Check {
    private Check() {}

    public static void that(boolean condition, String what) {
        if (!condition) throw new AssertionError(what);
    }

    public static void equal(Object expected, Object actual, String what) {
        if (!java.util.Objects.equals(expected, actual))
            throw new AssertionError(what + ": expected <" + expected + "> but was <" + actual + ">");
    }
}
