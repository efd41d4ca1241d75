"""Sound effects (sox recipes) and the two music loops (synthesised here).

Effects are built from short sox segments, joined or mixed. The music is rendered
sample by sample into a buffer of a whole number of bars; notes that ring past the
end wrap round to the start, so the loop's seam is exactly continuous.
"""
import math
import os
import random
import struct
import subprocess
import tempfile
import wave

from packgen import sounds

RATE = sounds.RATE


def _sox(*args):
    subprocess.run(["sox", "-R", "-D", *args], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.PIPE)


def _seg(d, i, chain):
    p = os.path.join(d, f"s{i:02d}.wav")
    _sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", p, *chain)
    return p


def layered(path, sequence=None, mix=None, post=()):
    """Joins `sequence` segments end to end, or mixes the `mix` segments, then encodes."""
    with tempfile.TemporaryDirectory() as d:
        parts = [_seg(d, i, ch) for i, ch in enumerate(sequence or mix)]
        out = os.path.join(d, "out.wav")
        if mix and len(parts) > 1:
            _sox("-m", *parts, out, *post, "norm", "-2")
        else:
            _sox(*parts, out, *post, "norm", "-2")
        sounds.encode(out, path)


layered.cost = 2


def _silence(t):
    return ["trim", "0", str(t)]


# One sox chain per building block, all from silence (-n).
def click(f=1800, t=0.05):
    return ["synth", str(t), "sine", str(f), "fade", "0", str(t), str(t * 0.9)]


def snip():
    return ["synth", "0.07", "whitenoise", "highpass", "3000", "fade", "0", "0.07", "0.065",
            "pad", "0", "0.09"]


def noise(t, kind="pinknoise", band=None, fade=(0.05, 0.1), vol=0.8):
    ch = ["synth", str(t), kind]
    if band:
        ch += ["sinc", f"{band[0]}-{band[1]}"]
    ch += ["fade", "q", str(fade[0]), str(t), str(fade[1]), "vol", str(vol)]
    return ch


def tone(t, f, kind="sine", fade=(0.01, 0.1), vol=0.7):
    return ["synth", str(t), kind, str(f), "fade", "q", str(fade[0]), str(t), str(fade[1]),
            "vol", str(vol)]


def chime(f, t=0.35, vol=0.6):
    return ["synth", str(t), "sine", str(f), "sine", str(f * 2.01), "fade", "0", str(t), str(t * 0.95),
            "vol", str(vol)]


RECIPES = {
    # Short clicks keep a little silent tail, so every clip lasts a third of a second.
    "Other button.mp3": dict(sequence=[click(1500, 0.06), tone(0.12, 1100, "triangle", (0.005, 0.1)),
                                       _silence(0.16)]),
    "Tap button.mp3": dict(sequence=[tone(0.09, 880, "sine", (0.005, 0.07)),
                                     tone(0.14, 1320, "sine", (0.005, 0.12)), _silence(0.1)]),
    "Nose tap.mp3": dict(sequence=[["synth", "0.35", "sine", "600-180", "fade", "0", "0.35", "0.3"]]),
    "scissor cut.mp3": dict(sequence=[snip(), snip(), _silence(0.12)]),
    "comb.mp3": dict(sequence=[click(2600 + 150 * (i % 3), 0.018) + ["pad", "0", "0.022"]
                               for i in range(18)]),
    "brush.mp3": dict(sequence=[noise(0.35, "pinknoise", (1500, 7000), (0.08, 0.2)),
                                noise(0.35, "pinknoise", (1500, 7000), (0.08, 0.2))]),
    # Tool loops: whole numbers of cycles and only 2 ms edges, so they repeat smoothly.
    "hair dryer.mp3": dict(mix=[noise(1.6, "brownnoise", None, (0.002, 0.002), 0.9),
                                tone(1.6, 118.75, "sawtooth", (0.002, 0.002), 0.25),
                                noise(1.6, "pinknoise", (800, 4000), (0.002, 0.002), 0.4)]),
    "hair trimmer.mp3": dict(mix=[tone(1.2, 95, "square", (0.002, 0.002), 0.4),
                                  tone(1.2, 190, "sawtooth", (0.002, 0.002), 0.25),
                                  noise(1.2, "whitenoise", (3000, 8000), (0.002, 0.002), 0.15)]),
    "hair design machine sound.mp3": dict(mix=[tone(1.2, 140, "sawtooth", (0.002, 0.002), 0.3),
                                               tone(1.2, 70, "square", (0.002, 0.002), 0.2)],
                                          post=["tremolo", "10", "40"]),
    "hair straightener.mp3": dict(mix=[noise(1.2, "whitenoise", (2500, 9000), (0.002, 0.002), 0.5),
                                       tone(1.2, 60, "sine", (0.002, 0.002), 0.2)],
                                  post=["tremolo", "2.5", "30"]),
    "lazer.mp3": dict(sequence=[["synth", "0.45", "square", "1800-300", "fade", "0", "0.45", "0.2",
                                 "vol", "0.4"],
                                ["synth", "0.3", "square", "1400-250", "fade", "0", "0.3", "0.2",
                                 "vol", "0.35"]]),
    "Spa_Shower.mp3": dict(mix=[noise(1.8, "whitenoise", (1200, 9000), (0.002, 0.002), 0.6),
                                noise(1.8, "pinknoise", (300, 2000), (0.002, 0.002), 0.5)],
                           post=["tremolo", "15", "20"]),
    "spray.mp3": dict(sequence=[noise(0.5, "whitenoise", (3000, 10000), (0.02, 0.25), 0.8)]),
    "steam machine.mp3": dict(mix=[noise(1.6, "whitenoise", (1500, 7000), (0.002, 0.002), 0.6),
                                   tone(1.6, 55, "sine", (0.002, 0.002), 0.25)],
                              post=["tremolo", "2.5", "35"]),
    "shampoo rub.mp3": dict(sequence=[noise(0.25, "pinknoise", (400, 2500), (0.05, 0.1)),
                                      tone(0.08, 900, "sine", (0.005, 0.06), 0.3),
                                      noise(0.25, "pinknoise", (400, 2500), (0.05, 0.1)),
                                      tone(0.08, 1200, "sine", (0.005, 0.06), 0.3)]),
    "soap rub.mp3": dict(sequence=[noise(0.3, "pinknoise", (300, 1800), (0.08, 0.12)),
                                   noise(0.3, "pinknoise", (300, 1800), (0.08, 0.12))]),
    "towel.mp3": dict(sequence=[noise(0.4, "brownnoise", (200, 3000), (0.1, 0.15)),
                                noise(0.4, "brownnoise", (200, 3000), (0.1, 0.15))]),
    "Cotton bud clean.mp3": dict(sequence=[noise(0.22, "pinknoise", (2000, 6000), (0.04, 0.08), 0.6),
                                           noise(0.22, "pinknoise", (2000, 6000), (0.04, 0.08), 0.6)]),
    "Powder drag.mp3": dict(sequence=[noise(0.6, "pinknoise", (1000, 5000), (0.2, 0.3), 0.5)]),
    "mask spred.mp3": dict(mix=[noise(0.8, "brownnoise", (150, 1500), (0.1, 0.2), 0.7),
                                tone(0.8, 220, "sine", (0.1, 0.3), 0.15)],
                           post=["tremolo", "6", "50"]),
    "hair color spread.mp3": dict(mix=[noise(0.8, "brownnoise", (200, 2000), (0.1, 0.2), 0.7),
                                       tone(0.8, 330, "sine", (0.1, 0.3), 0.12)],
                                  post=["tremolo", "8", "50"]),
    "pimple remove.mp3": dict(sequence=[["synth", "0.12", "sine", "300-1200", "fade", "0", "0.12",
                                         "0.08"],
                                        tone(0.15, 1400, "sine", (0.002, 0.12), 0.4), _silence(0.1)]),
    "cucumber pick out.mp3": dict(sequence=[["synth", "0.18", "sine", "900-300", "fade", "0",
                                             "0.18", "0.12"], _silence(0.15)]),
    "lemon put.mp3": dict(sequence=[["synth", "0.2", "sine", "250-120", "fade", "0", "0.2", "0.15"],
                                    noise(0.12, "pinknoise", (500, 3000), (0.005, 0.1), 0.4)]),
    "eyebrow hair pick.mp3": dict(sequence=[["synth", "0.08", "sine", "1500-2600", "fade", "0",
                                             "0.08", "0.06"], _silence(0.25)]),
    "tape release.mp3": dict(sequence=[noise(0.45, "whitenoise", (800, 6000), (0.01, 0.05), 0.8)],
                             post=["tremolo", "40", "80"]),
    "object use.mp3": dict(sequence=[["synth", "0.25", "sine", "400-900", "fade", "0", "0.25", "0.2"],
                                     chime(1320, 0.25, 0.4)]),
    "hair restoration.mp3": dict(sequence=[chime(f, 0.2, 0.5) for f in (784, 988, 1175, 1568)]),
    "hair particle.mp3": dict(sequence=[chime(f, 0.14, 0.5) for f in (1568, 1976, 2349, 1976, 2637)]),
    "dress up sparkle.mp3": dict(sequence=[chime(f, 0.16, 0.5) for f in (1047, 1319, 1568, 2093)]
                                 + [chime(2637, 0.5, 0.5)]),
    "particle.mp3": dict(sequence=[chime(f, 0.18, 0.5) for f in (523, 659, 784, 1047, 1319, 1568)]
                         + [chime(2093, 0.8, 0.5)]),
    "particleSound.mp3": dict(sequence=[["synth", "0.1", "sine", "300-1500", "fade", "0", "0.1",
                                         "0.05"]] + [chime(f, 0.15, 0.5) for f in (1568, 2093)]),
}


# ------------------------------------------------------------------ music

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(name):
    """Frequency of a note like 'C5' or 'F#4'."""
    n = NOTE[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        n += 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((n + 12 * (octave + 1) - 69) / 12.0)


def _add(buf, start, samples):
    n = len(buf)
    for i, v in enumerate(samples):
        buf[(start + i) % n] += v


def _note(f, dur, kind, vol):
    count = int(dur * RATE)
    out = [0.0] * count
    att, rel = int(0.01 * RATE), int(min(0.25, dur * 0.6) * RATE)
    for i in range(count):
        t = i / RATE
        ph = (f * t) % 1.0
        if kind == "tri":
            v = 4 * abs(ph - 0.5) - 1
        elif kind == "sq":
            v = 0.6 if ph < 0.5 else -0.6
        else:
            v = math.sin(2 * math.pi * ph) + 0.3 * math.sin(4 * math.pi * ph)
        env = min(1.0, i / att) if i < att else 1.0
        env *= math.exp(-2.2 * t / dur)
        if i > count - rel:
            env *= (count - i) / rel
        out[i] = v * env * vol
    return out


def _kick():
    count = int(0.18 * RATE)
    out = []
    ph = 0.0
    for i in range(count):
        t = i / RATE
        f = 50 + 100 * math.exp(-t * 30)
        ph += f / RATE
        out.append(math.sin(2 * math.pi * ph) * math.exp(-t * 16) * 0.8)
    return out


def _hat(r):
    count = int(0.05 * RATE)
    prev = 0.0
    out = []
    for i in range(count):
        w = r.uniform(-1, 1)
        v = w - prev  # a crude high pass: hats are bright
        prev = w
        out.append(v * math.exp(-i / RATE * 80) * 0.18)
    return out


def music(path, bpm, key_shift, seed, melody, chords):
    """A cheerful loop of len(chords) bars in 4/4 at bpm."""
    beat = 60.0 / bpm
    bars = len(chords)
    total = int(round(bars * 4 * beat * RATE))
    buf = [0.0] * total
    r = random.Random(seed)
    k = 2 ** (key_shift / 12.0)
    for b, chord in enumerate(chords):
        t0 = b * 4 * beat
        root = freq(chord[0]) * k
        for step in range(4):
            # Bass on the beats, a chord stab on the off-beats.
            _add(buf, int((t0 + step * beat) * RATE), _note(root / 2, beat * 0.9, "tri", 0.32))
            for n in chord:
                _add(buf, int((t0 + step * beat + beat / 2) * RATE), _note(freq(n) * k, beat * 0.45, "sin", 0.07))
            _add(buf, int((t0 + step * beat) * RATE), _kick() if step % 2 == 0 else _hat(r))
            _add(buf, int((t0 + step * beat + beat / 2) * RATE), _hat(r))
    pos = 0.0
    for name, length in melody:
        if name != "-":
            _add(buf, int(pos * beat * RATE), _note(freq(name) * k, length * beat * 0.95, "sq", 0.16))
        pos += length
    assert abs(pos - bars * 4) < 1e-6, "melody must fill the loop exactly"
    peak = max(abs(v) for v in buf) or 1.0
    with tempfile.TemporaryDirectory() as d:
        wav = os.path.join(d, "loop.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(v / peak * 0.85 * 32767)) for v in buf))
        sounds.encode(wav, path)


music.cost = 20

TITLE_CHORDS = [("C4", "E4", "G4"), ("G3", "B3", "D4"), ("A3", "C4", "E4"), ("F3", "A3", "C4")] * 2
TITLE_MELODY = [("E5", 1), ("G5", 1), ("C6", 1), ("G5", 1), ("D5", 1), ("G5", 1), ("B5", 2),
                ("C5", 1), ("E5", 1), ("A5", 1.5), ("G5", 0.5), ("F5", 1), ("A5", 1), ("C6", 2),
                ("E5", 0.5), ("F5", 0.5), ("G5", 1), ("E5", 1), ("C5", 1), ("D5", 1), ("G5", 1), ("B4", 1),
                ("D5", 1), ("C5", 1), ("E5", 1), ("A5", 1), ("G5", 1), ("F5", 1), ("E5", 1), ("D5", 1),
                ("C5", 1)]
HUB_CHORDS = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")] * 2
HUB_MELODY = [("G5", 0.5), ("E5", 0.5), ("C5", 1), ("E5", 1), ("G5", 1),
              ("A5", 1), ("E5", 1), ("C5", 1), ("-", 1),
              ("F5", 0.5), ("A5", 0.5), ("C6", 1), ("A5", 1), ("F5", 1),
              ("G5", 1), ("B5", 1), ("D6", 1), ("-", 1),
              ("C6", 0.5), ("B5", 0.5), ("A5", 1), ("G5", 1), ("E5", 1),
              ("A5", 1), ("G5", 1), ("E5", 1), ("C5", 1),
              ("F5", 1), ("E5", 1), ("D5", 1), ("C5", 1),
              ("D5", 1), ("E5", 1), ("D5", 1), ("-", 1)]


def clips():
    t = {}
    for name, spec in RECIPES.items():
        t[name] = (_recipe, (name,))
    t["main screen.mp3"] = (music, (112, 0, 11, TITLE_MELODY, TITLE_CHORDS))
    t["Level Screen.mp3"] = (music, (128, 5, 12, HUB_MELODY, HUB_CHORDS))
    return t


def _recipe(path, name):
    spec = RECIPES[name]
    layered(path, spec.get("sequence"), spec.get("mix"), spec.get("post", ()))


_recipe.cost = 2
