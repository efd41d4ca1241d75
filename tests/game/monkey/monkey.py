#!/usr/bin/python3
"""Writes a long random headless script that plays Tressaly the way a small child does.

    monkey.py --seed N [--seconds S] [--checks] [--out FILE]

The same seed always gives the same script. The script taps and drags all over the
768 x 1024 screen (and a little past its edges), presses back, goes to the background
and comes back, and sends the host odd scale values; it is biased towards the hub's
room windows, the settings panel's buttons and long strokes over the girl, so every
room gets played for a while.

With --checks, each journey starts by walking home with the back key (waiting out each
screen's 3 s back-key delay) and checks the title screen is running: a screen whose back
key never comes back on shows up as a failed expectation at that line. It then checks the
title is still usable: drawn at the height the host's last sane squeeze asked for (the
odd values sent must change nothing), and its play button, tapped where it is drawn,
still opens the hub.
"""

import argparse
import random
import sys

W, H = 768, 1024

# Hub room windows, screen points (the building is 768 wide, drawn at 90 % height).
ROOM_DOORS = {
    "hairsalon": (537, 436),
    "spa": (235, 607),
    "haircolour": (237, 436),
    "makeup": (512, 600),
    "dressup": (526, 285),
}
PLAY = (389, 150)
TITLE_DRAWER = (54, 974)
HUB_HOME, HUB_LANGUAGE = (55, 970), (155, 970)
PANEL_TOGGLE = (60, 969)
PANEL_NEXT = (708, 969)
LANGUAGE_CLOSE = (700, 800)
PANEL_STEP = 106  # one panel item and its gap
ODD_SCALES = ["89", "-91", "abc", "99999999999", "0", "-1", "1000", "-1000", "85", "100", "", "1e40", "nan", "-0", "12.5",
              " 90 ", "0x10", "-2", "30", "49", "-60"]


def squeeze_for(text):
    """The (anchor y, height) a standard screen takes for a host text, or None when the
    game must ignore it: no whole number, or a height under half the screen or over all of it."""
    t = text.strip(" \t\r\n")
    if t.startswith("+"):
        t = t[1:]
    if not t or not (t.isdigit() or (t[0] == "-" and t[1:].isdigit())):
        return None
    n = int(t)
    if abs(n) > 1000 or not 50 <= abs(n + 1) <= 100:
        return None
    return (0.0 if n + 1 < 0 else 1.0, abs(n + 1) / 100)


class Monkey:
    def __init__(self, seed, seconds, checks, probes=False, shots=0.0):
        self.r = random.Random(seed)
        self.shots = shots
        self.shot_count = 0
        self.budget = seconds
        self.checks = checks
        self.probes = probes
        self.t = 0.0
        self.lines = [f"# monkey run, seed {seed}"]
        self.squeeze = (1.0, 1.0)  # anchor y and height of a standard screen

    # --- output -------------------------------------------------------------
    def emit(self, line, seconds=0.0):
        self.lines.append(line)
        self.t += seconds

    def wait(self, s):
        s = round(s, 2)
        self.emit(f"wait {s:g}", s)

    def tap(self, p):
        self.emit(f"tap {p[0]:g} {p[1]:g}", 2 / 60)

    def drag(self, a, b, s):
        s = round(s, 2)
        self.emit(f"drag {a[0]:g} {a[1]:g} {b[0]:g} {b[1]:g} {s:g}", s + 2 / 60)

    # --- points -------------------------------------------------------------
    def anywhere(self):
        r = self.r
        if r.random() < 0.05:  # a little past the edges
            return (r.randint(-40, W + 40), r.randint(-40, H + 40))
        return (r.randint(0, W), r.randint(0, H))

    def near(self, p, spread=25):
        return (p[0] + self.r.randint(-spread, spread), p[1] + self.r.randint(-spread, spread))

    def girl(self):
        return (self.r.randint(150, 620), self.r.randint(280, 900))

    def tool(self):
        r = self.r
        if r.random() < 0.6:
            return (r.randint(20, 748), r.randint(20, 300))  # the tool bar along the bottom
        return (r.randint(640, 760), r.randint(60, 900))  # the side column

    # --- gestures -----------------------------------------------------------
    def scribble(self, start, steps, spread, slow):
        """A touch that wanders: down, many moves (some with pauses), up."""
        r = self.r
        x, y = start
        self.emit(f"down {x} {y}", 1 / 60)
        for _ in range(steps):
            x = max(-30, min(W + 30, x + r.randint(-spread, spread)))
            y = max(-30, min(H + 30, y + r.randint(-spread, spread)))
            self.emit(f"move {x} {y}", 1 / 60)
            if slow and r.random() < 0.15:
                self.wait(r.choice([0, 1 / 60, 0.1, 0.3]))
        if r.random() < 0.97:
            self.emit(f"up {x} {y}", 1 / 60)
        # else: the finger never lifts; the next down must cope

    def random_gesture(self, target=None):
        r = self.r
        k = r.random()
        a = target() if target else self.anywhere()
        if k < 0.30:
            self.tap(a)
        elif k < 0.55:
            self.drag(a, self.anywhere() if not target else target(), r.choice([0, 0.02, 0.1, 0.3, 0.8, 2.0]))
        elif k < 0.75:
            self.scribble(a, r.randint(1, 60), r.choice([5, 30, 120, 400]), r.random() < 0.5)
        elif k < 0.85:
            for _ in range(r.randint(2, 12)):  # frantic tapping on one spot
                self.tap(self.near(a, 6))
        elif k < 0.90:
            self.emit("back", 1 / 60)
        elif k < 0.93:
            self.backgrounded()
        elif k < 0.96:
            self.host_call()
        else:
            self.wait(r.uniform(0, 4))

    def backgrounded(self):
        r = self.r
        self.emit("background")
        for _ in range(r.randint(0, 3)):  # touches and waits while away do nothing
            r.choice([lambda: self.tap(self.anywhere()), lambda: self.wait(r.uniform(0, 1)),
                      lambda: self.emit("back", 1 / 60)])()
        self.emit("foreground")

    def host_call(self):
        r = self.r
        name = r.choice(["ScaleMyView"] * 4 + ["saveShareCallback", "isAdColonyAdAvailable", "AdColonyVideoShown"])
        if name == "ScaleMyView":
            value = r.choice(ODD_SCALES)
            self.emit(f"host ScaleMyView {value}".rstrip(), 1 / 60)
            self.squeeze = squeeze_for(value) or self.squeeze
        else:
            self.emit(f"host {name}", 1 / 60)

    def chaos(self, n):
        for _ in range(n):
            self.random_gesture()
            if self.r.random() < 0.3:
                self.wait(self.r.choice([0, 0.05, 0.3, 1, self.r.uniform(0, 4)]))

    # --- screens ------------------------------------------------------------
    def title(self):
        r = self.r
        for _ in range(r.choice([0, 0, 1, 3])):
            p = r.choice([TITLE_DRAWER, self.near(TITLE_DRAWER, 5), (54, 974 - r.randint(1, 5) * 106), (384, 958),
                          (384, 1000), self.anywhere()])
            self.tap(p)
            self.wait(r.choice([0, 0.2, 1.1, 2]))
        if r.random() < 0.2:
            self.chaos(r.randint(1, 5))
        if r.random() < 0.15:
            self.tap(TITLE_DRAWER)
            self.wait(1.2)
            self.languages((54, 647))
        self.tap(self.near(PLAY, 20))
        self.wait(r.choice([0, 0.5, 2.5, 3]))

    def hub(self):
        r = self.r
        if r.random() < 0.3:
            self.chaos(r.randint(1, 4))
        if r.random() < 0.1:
            self.tap(r.choice([HUB_HOME, HUB_LANGUAGE]))
            self.wait(r.uniform(0, 2))
        if r.random() < 0.15:
            self.wait(2)
            self.languages(HUB_LANGUAGE)
        self.wait(r.choice([0, 1, 2.1, 2.5]))
        room = r.choice(list(ROOM_DOORS))
        self.tap(self.near(ROOM_DOORS[room], 30))
        if r.random() < 0.2:  # a second tap on another door while the burst plays
            self.tap(r.choice(list(ROOM_DOORS.values())))
        self.wait(r.choice([0.5, 2.2, 2.5, 3]))
        return room

    def languages(self, opener):
        """The language list: opened, scrolled, a row or the close button touched, or back."""
        r = self.r
        self.tap(self.near(opener, 8))
        self.wait(r.choice([0, 0.3, 1]))
        for _ in range(r.randint(1, 4)):
            k = r.random()
            if k < 0.3:
                self.drag((384, r.randint(250, 750)), (384 + r.randint(-60, 60), r.randint(250, 750)),
                          r.choice([0.05, 0.3, 1]))
            elif k < 0.5:
                self.tap((r.randint(120, 650), r.choice([731, 645, 559, 473, 387, 301])))
            elif k < 0.75:
                self.tap(self.near(LANGUAGE_CLOSE, 10))
            else:
                self.emit("back", 1 / 60)
            self.wait(r.choice([0, 0.2, 0.6, 1.5]))

    def panel(self):
        r = self.r
        self.tap(self.near(PANEL_TOGGLE, 10))
        self.wait(r.choice([0, 0.3, 1.1, 2.1]))
        for _ in range(r.randint(0, 3)):
            k = r.randint(1, 5)
            p = r.choice([(60, 969 - k * PANEL_STEP), (60 + k * PANEL_STEP, 969), PANEL_TOGGLE, PANEL_NEXT, (166, 969),
                          (60, 969 - PANEL_STEP - 10)])
            self.tap(self.near(p, 8))
            self.wait(r.choice([0, 0.1, 0.5, 1.5, 3]))

    def probe(self):
        # Never a real scene name: the failure line tells which scene is running.
        if self.probes:
            self.emit("expect-scene ?")

    def room(self, seconds):
        r = self.r
        end = self.t + seconds
        self.probe()
        while self.t < end and self.t < self.budget:
            k = r.random()
            if k < 0.45:  # a tool picked and stroked over the girl
                self.tap(self.tool())
                if r.random() < 0.5:
                    self.scribble(self.girl(), r.randint(5, 90), r.choice([8, 20, 60]), r.random() < 0.4)
                else:
                    self.drag(self.tool(), self.girl(), r.choice([0.1, 0.5, 1, 2]))
            elif k < 0.65:  # wiping over the girl
                self.drag(self.girl(), self.girl(), r.choice([0, 0.05, 0.3, 1.0, 3.0]))
            elif k < 0.72:
                self.panel()
            elif k < 0.74:
                self.rush()
            elif k < 0.75:
                self.held_across()
            elif k < 0.77:
                self.emit("back", 1 / 60)
                if r.random() < 0.5:
                    return  # left for the hub (or the back key was not on yet)
            else:
                self.random_gesture(r.choice([None, self.girl, self.tool]))
            if r.random() < 0.25:
                self.wait(r.choice([0, 0.1, 0.5, 1, r.uniform(0, 4)]))
            self.maybe_shot()

    def maybe_shot(self):
        # Drawing runs only for pictures, so a few are taken to play the drawing code too.
        if self.r.random() < self.shots:
            self.shot_count += 1
            self.emit(f"shot m{self.shot_count:04d}.png")

    def held_across(self):
        """A finger kept down while the screen changes under it, lifted on the next one."""
        r = self.r
        p = self.girl()
        self.emit(f"down {p[0]} {p[1]}", 1 / 60)
        self.wait(r.choice([0.5, 3.5]))
        if r.random() < 0.5:
            self.emit("back", 1 / 60)
        else:
            self.tap(self.near(r.choice([PANEL_NEXT, (166, 969), PANEL_TOGGLE]), 5))
        for _ in range(r.randint(0, 30)):
            p = (p[0] + r.randint(-20, 20), p[1] + r.randint(-20, 20))
            self.emit(f"move {p[0]} {p[1]}", 1 / 60)
            if r.random() < 0.1:
                self.wait(r.uniform(0, 1.5))
        self.emit(f"up {p[0]} {p[1]}", 1 / 60)

    def rush(self):
        """Buttons pressed again and again while screens change: fades, bursts, fold-outs."""
        r = self.r
        spots = [PLAY, PANEL_TOGGLE, PANEL_NEXT, (166, 969), (60, 863), (60, 757), (60, 651), (60, 545),
                 (166, 969), (272, 969), (378, 969), (484, 969), HUB_HOME, HUB_LANGUAGE] + list(ROOM_DOORS.values())
        for _ in range(r.randint(5, 40)):
            k = r.random()
            if k < 0.7:
                self.tap(self.near(r.choice(spots), 5))
            elif k < 0.85:
                self.emit("back", 1 / 60)
            elif k < 0.92:
                self.backgrounded()
            else:
                self.host_call()
            self.wait(r.choice([0, 0, 1 / 60, 0.1, 0.25, 0.5, 0.8, 1.0, 1.6]))
            self.maybe_shot()

    def walk_home(self):
        # Each screen's back key comes on within 3 s; a popup or a fold-out may take one more.
        for _ in range(5):
            self.wait(3.5)
            self.emit("back", 1 / 60)
        self.wait(2)
        self.emit("expect-scene MainScreen")
        self.usable_title()

    def usable_title(self):
        """The title drawn at the height asked for, and its play button, tapped where it is
        drawn, leading to the hub; then back to the title for the journey."""
        anchor, height = self.squeeze
        self.emit(f"expect sceneScaleY {height:g}")
        anchor_y = anchor * H
        self.tap((PLAY[0], round(anchor_y + (PLAY[1] - anchor_y) * height)))
        self.wait(2)
        self.emit("expect-scene LevelScreen")
        self.wait(3.5)
        self.emit("back", 1 / 60)
        self.wait(2)
        self.emit("expect-scene MainScreen")

    def run(self):
        r = self.r
        self.wait(r.choice([0, 0.3, 0.6, 1]))
        if r.random() < 0.3:
            self.chaos(r.randint(1, 6))  # splash and the title's first second
        while self.t < self.budget:
            if self.checks:
                self.walk_home()
            self.title()
            for _ in range(r.randint(1, 3)):
                self.hub()
                self.room(r.uniform(10, 60))
                if self.t >= self.budget:
                    break
                self.wait(r.choice([0.5, 3.5]))
                if r.random() < 0.5:
                    self.emit("back", 1 / 60)  # out of the room, or out of the hub
                    self.wait(r.choice([0.5, 2, 3.5]))
            if r.random() < 0.3:
                self.chaos(r.randint(2, 10))
        if self.checks:
            self.walk_home()
        return "\n".join(self.lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--seed", type=int, required=True)
    ap.add_argument("--seconds", type=float, default=300, help="stepped play time to aim for")
    ap.add_argument("--checks", action="store_true", help="walk home and check the title screen between journeys")
    ap.add_argument("--probes", action="store_true",
                    help="add expectations that always fail, to see which scene runs where")
    ap.add_argument("--shots", type=float, default=0.0, help="chance of a picture after each step in a room")
    ap.add_argument("--out", help="file to write (standard output when not given)")
    a = ap.parse_args()
    text = Monkey(a.seed, a.seconds, a.checks, a.probes, a.shots).run()
    if a.out:
        with open(a.out, "w") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
