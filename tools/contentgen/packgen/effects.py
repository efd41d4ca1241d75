"""Sound effects: short sox segments joined or mixed, and the tools' steady hums.

A hum loops while a tool is held, so its end must run into its start: tones hold
whole cycles, noise is cross-faded over the seam (see `hum`).
"""
import math
import os
import subprocess
import tempfile

from packgen import sounds

RATE = sounds.RATE


def _sox(*args):
    subprocess.run(["sox", "-R", "-D", *args], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.PIPE)


# Square and sawtooth sweeps are drawn with hard edges; made at this many times the
# rate, cut under the top of the band and brought down, their upper harmonics no
# longer fold back as whistles.
OVERSAMPLE = 4
OVERSAMPLED_TOP = 12000


def _seg(d, i, chain, oversample=False):
    p = os.path.join(d, f"s{i:02d}.wav")
    if oversample:
        _sox("-r", str(RATE * OVERSAMPLE), "-n", "-r", str(RATE), "-c", "1", "-b", "16", p, *chain,
             "lowpass", str(OVERSAMPLED_TOP))
    else:
        _sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", p, *chain)
    return p


def layered(path, sequence=None, mix=None, post=(), oversample=False):
    """Joins `sequence` segments end to end, or mixes the `mix` segments, then encodes."""
    with tempfile.TemporaryDirectory() as d:
        parts = [_seg(d, i, ch, oversample) for i, ch in enumerate(sequence or mix)]
        out = os.path.join(d, "out.wav")
        if mix and len(parts) > 1:
            _sox("-m", *parts, out, *post, "norm", "-2")
        else:
            _sox(*parts, out, *post, "norm", "-2")
        sounds.encode(out, path)


layered.cost = 2

# A hum's noise is rendered this much longer than the loop and its overhang laid over
# the loop's start, fading across; the filters' first moments are dropped.
HUM_OVERLAP = 0.12
HUM_LEAD = 0.05


def hum(path, seconds, layers, post=()):
    """A steady loop of `seconds`: each layer a sox synth source and its filters.

    A layer is (source, filters, volume). Tones must hold whole cycles in the loop and
    are cut to length as they are; noise has no period, so its overhang is cross-faded
    over its start with equal power (the two stretches are unrelated, so their powers
    add), and the joined loop keeps its level right through the seam.
    """
    n = int(round(seconds * RATE))
    fade = int(HUM_OVERLAP * RATE)
    lead = int(HUM_LEAD * RATE)
    total = [0.0] * n
    with tempfile.TemporaryDirectory() as d:
        for i, (source, filters, vol) in enumerate(layers):
            wav = os.path.join(d, f"l{i}.wav")
            length = (n + fade + lead) / RATE
            _sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", wav, "synth", f"{length:.6f}",
                 *source, *filters, "vol", str(vol))
            a = sounds.read_wav(wav)[lead:lead + n + fade]
            if source[0].endswith("noise"):
                for k in range(fade):
                    th = 0.5 * math.pi * k / fade
                    a[k] = a[k] * math.sin(th) + a[n + k] * math.cos(th)
            for k in range(n):
                total[k] += a[k]
        mixed = os.path.join(d, "mix.wav")
        peak = max(abs(v) for v in total) or 1.0
        sounds.write_wav(mixed, [v * 0.5 / peak for v in total])
        out = os.path.join(d, "out.wav")
        _sox(mixed, out, *post)
        sounds.encode(out, path)


hum.cost = 3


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
    "lazer.mp3": dict(sequence=[["synth", "0.45", "square", "1800-300", "fade", "0", "0.45", "0.2",
                                 "vol", "0.4"],
                                ["synth", "0.3", "square", "1400-250", "fade", "0", "0.3", "0.2",
                                 "vol", "0.35"]], oversample=True),
    "spray.mp3": dict(sequence=[noise(0.5, "whitenoise", (3000, 10000), (0.02, 0.25), 0.8)]),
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

# Steady loops the rooms play while a tool is held. Tones hold whole cycles in their
# loop (the dryer's 118.75 Hz makes 190 in 1.6 s) and any tremolo whole periods.
HUMS = {
    "hair dryer.mp3": (1.6, [(["brownnoise"], [], 0.9),
                             (["sawtooth", "118.75"], ["lowpass", "1200"], 0.25),
                             (["pinknoise"], ["sinc", "800-4000"], 0.4)], ()),
    "hair trimmer.mp3": (1.2, [(["square", "95"], ["lowpass", "2500"], 0.4),
                               (["sawtooth", "190"], ["lowpass", "3000"], 0.25),
                               (["whitenoise"], ["sinc", "3000-8000"], 0.15)], ()),
    "hair design machine sound.mp3": (1.2, [(["sawtooth", "140"], ["lowpass", "2500"], 0.3),
                                            (["square", "70"], ["lowpass", "1500"], 0.2)],
                                      ("tremolo", "10", "40")),
    "hair straightener.mp3": (1.2, [(["whitenoise"], ["sinc", "2500-9000"], 0.5),
                                    (["sine", "60"], [], 0.2)], ("tremolo", "2.5", "30")),
    "Spa_Shower.mp3": (1.8, [(["whitenoise"], ["sinc", "1200-9000"], 0.6),
                             (["pinknoise"], ["sinc", "300-2000"], 0.5)], ("tremolo", "15", "20")),
    "steam machine.mp3": (1.6, [(["whitenoise"], ["sinc", "1500-7000"], 0.6),
                                (["sine", "55"], [], 0.25)], ("tremolo", "2.5", "35")),
}


def clips():
    t = {}
    for name, spec in RECIPES.items():
        t[name] = (_recipe, (name,))
    for name, (seconds, layers, post) in HUMS.items():
        t[name] = (hum, (seconds, layers, post))
    return t


def _recipe(path, name):
    spec = RECIPES[name]
    layered(path, spec.get("sequence"), spec.get("mix"), spec.get("post", ()),
            spec.get("oversample", False))


_recipe.cost = 2
