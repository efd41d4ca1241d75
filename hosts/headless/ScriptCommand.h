// ScriptCommand: one parsed line of a headless script. A plain value.
#pragma once
#include <string>
#include <vector>

namespace headless {

struct ScriptCommand {
    enum class Kind {
        Wait, Tap, Down, Move, Up, Drag, Back, Background, Foreground, Host, Shot,
        ExpectScene, Expect, ExpectLog, ExpectWarning, ExpectSound, Finger
    };
    Kind kind = Kind::Wait;
    int line = 0;                // 1-based line in the script
    std::vector<double> numbers; // wait: seconds; tap/down/move/up: x y; drag: x1 y1 x2 y2 seconds; finger: id
    std::string name;            // host: callback; expect: variable; expect-scene: class; expect-warning: source
    std::string text;            // host: argument; expect: value; shot/expect-log/expect-sound: rest of line
};

}  // namespace headless
