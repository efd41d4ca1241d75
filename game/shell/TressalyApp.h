// TressalyApp: the application object. It launches the game (design area, volumes,
// language, frame interval, the splash scene), and stops and restarts it when the
// app goes to the background and comes back.
// Lifetime: one process-wide instance; launch happens once per process (or again
// after shutdown(), which tests use). Main thread only.
#pragma once

class TressalyApp {
public:
    // The process-wide application object.
    static TressalyApp& instance();

    // The launch steps; true when the first scene runs.
    bool applicationDidFinishLaunching();
    // The app went to the background: the frame loop stops and the sound goes quiet.
    void applicationDidEnterBackground();
    // The app came back: the loop restarts, each channel comes back if switched on.
    void applicationWillEnterForeground();

    // True once launched (until shutdown()).
    bool isLaunched() const { return launched_; }
    // Drops the running scene and every pending request, and forgets the launch.
    void shutdown();

private:
    TressalyApp() = default;
    bool launched_ = false;
};
