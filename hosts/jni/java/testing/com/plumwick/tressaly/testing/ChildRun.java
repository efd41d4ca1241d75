package com.plumwick.tressaly.testing;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * Runs a test's game in a child JVM so the parent can read what the library logged
 * (the library writes its log to standard error, which a JVM cannot read back itself).
 */
public final class ChildRun {
    public final List<String> lines = new ArrayList<>();
    public final int exitCode;

    private ChildRun(List<String> command) throws IOException, InterruptedException {
        ProcessBuilder builder = new ProcessBuilder(command).redirectErrorStream(true);
        Process child = builder.start();
        try (BufferedReader out =
                 new BufferedReader(new InputStreamReader(child.getInputStream(), StandardCharsets.UTF_8))) {
            for (String line; (line = out.readLine()) != null;) {
                System.out.println("  | " + line);
                lines.add(line);
            }
        }
        exitCode = child.waitFor();
    }

    /**
     * Runs `mainClass` with these arguments in a JVM like this one (same classpath and
     * library path, -ea), with the VM checking every JNI call the library makes.
     */
    public static ChildRun of(Class<?> mainClass, String... args) throws IOException, InterruptedException {
        List<String> command = new ArrayList<>();
        command.add(ProcessHandle.current().info().command().orElse("java"));
        command.add("-ea");
        command.add("-Xcheck:jni");
        command.add("-Djava.library.path=" + System.getProperty("java.library.path"));
        command.add("-cp");
        command.add(System.getProperty("java.class.path"));
        command.add(mainClass.getName());
        command.addAll(List.of(args));
        return new ChildRun(command);
    }

    /** The lines that contain the text. */
    public List<String> linesWith(String text) {
        List<String> found = new ArrayList<>();
        for (String line : lines)
            if (line.contains(text)) found.add(line);
        return found;
    }

    /** Checks that the VM found no JNI call to warn about. */
    public void expectCleanJni() {
        expectLog("WARNING in native method", 0);
    }

    /** Checks that the text was logged exactly `times` times (or at least once for -1). */
    public void expectLog(String text, int times) {
        int n = linesWith(text).size();
        if (times < 0) Check.that(n > 0, "a log line with \"" + text + "\"");
        else Check.equal(times, n, "log lines with \"" + text + "\"");
    }
}
