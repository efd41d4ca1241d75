"""The two music loops: soft, band-limited instruments played legato.

A loop is a whole number of bars rendered sample by sample into one buffer; every
note that rings past the end wraps round to the start, and the small room reverb runs
over the loop twice and keeps the second pass, so the seam is continuous and the loop
repeats on an exact period. Under the melody (a mallet with a soft held tone beside
it) plucked chord tones fill the off-beats, a bass holds the roots and a pad sustains
each chord into the next, so the music never falls silent between notes.

Every voice is a few damped sine partials (one complex multiply a sample each), all
far below the top of the band, so nothing aliases.
"""
import cmath
import math
import os
import tempfile
from itertools import accumulate, repeat
from operator import mul

from packgen import sounds

RATE = sounds.RATE
NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# Voices: partials as (frequency ratio, amplitude, decay per second).
MALLET = [(1.0, 1.0, 2.2), (2.0, 0.12, 5.0), (3.93, 0.06, 14.0)]
HELD = [(1.0, 1.0, 0.25), (2.0, 0.18, 0.6)]
PLUCK = [(float(n), 1.0 / n ** 1.6, 3.0 + 5.0 * n) for n in range(1, 6)]
BASS = [(1.0, 1.0, 0.7), (2.0, 0.3, 1.5), (3.0, 0.08, 3.0)]
PAD = [(1.0, 0.5, 0.0), (1.0024, 0.5, 0.0), (2.0, 0.08, 0.0)]  # two strings a few cents apart


def freq(name):
    """Frequency of a note like 'C5' or 'F#4'."""
    n = NOTE[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        n += 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((n + 12 * (octave + 1) - 69) / 12.0)


def voice(f, hold, release, partials, attack, vol):
    """One note: the partials for hold seconds, then eased out over release seconds."""
    n = int((hold + release) * RATE)
    out = [0.0] * n
    for ratio, amp, decay in partials:
        if f * ratio > 0.4 * RATE:
            continue
        w = cmath.exp(complex(-decay, 2 * math.pi * f * ratio) / RATE)
        for i, z in enumerate(accumulate(repeat(w, n - 1), mul, initial=complex(amp * vol, 0))):
            out[i] += z.imag
    rise = max(1, int(attack * RATE))
    fall = max(1, int(release * RATE))
    for i in range(min(rise, n)):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / rise)
    for k in range(fall):
        i = n - fall + k
        if i >= 0:
            out[i] *= 0.5 + 0.5 * math.cos(math.pi * k / fall)
    return out


def kick(vol):
    """A soft low thump: a sine falling from 110 to 50 Hz."""
    n = int(0.16 * RATE)
    out = []
    ph = 0.0
    for i in range(n):
        t = i / RATE
        ph += (50 + 60 * math.exp(-t * 35)) / RATE
        out.append(math.sin(2 * math.pi * ph) * math.exp(-t * 20) * min(1.0, i / 60.0) * vol)
    return out


def _add(buf, start, samples):
    n = len(buf)
    for i, v in enumerate(samples):
        buf[(start + i) % n] += v


def room(dry, wet=0.18):
    """A small damped room (four combs, two all-passes) on a loop, run round it twice."""
    n = len(dry)
    x = dry + dry
    acc = [0.0] * (2 * n)
    for delay_ms, fb in ((29.7, 0.78), (37.1, 0.76), (41.1, 0.74), (43.7, 0.72)):
        d = int(delay_ms * RATE / 1000)
        line = [0.0] * d
        lp = 0.0
        j = 0
        for i, v in enumerate(x):
            out = line[j]
            lp = 0.6 * out + 0.4 * lp  # damping: the tail darkens as it fades
            line[j] = v + fb * lp
            acc[i] += out
            j = j + 1 if j + 1 < d else 0
    for delay_ms, g in ((5.0, 0.6), (1.7, 0.6)):
        d = int(delay_ms * RATE / 1000)
        line = [0.0] * d
        j = 0
        for i, v in enumerate(acc):
            held = line[j]
            y = held - g * v
            line[j] = v + g * y
            acc[i] = y
            j = j + 1 if j + 1 < d else 0
    return [dry[i] + wet * 0.25 * acc[n + i] for i in range(n)]


def loop(bpm, key_shift, melody, chords):
    """The samples of a loop of len(chords) bars in 4/4 at bpm."""
    beat = 60.0 / bpm
    bars = len(chords)
    total = int(round(bars * 4 * beat * RATE))
    buf = [0.0] * total
    k = 2 ** (key_shift / 12.0)
    at = lambda beats: int(round(beats * beat * RATE))  # noqa: E731
    for b, chord in enumerate(chords):
        tones = [freq(n) * k for n in chord]
        root = tones[0]
        # The pad holds the chord for the bar and fades into the next one.
        for f in tones:
            _add(buf, at(4 * b), voice(f, 4 * beat, 0.6, PAD, 0.35, 0.05))
        # Bass: the root for two beats, then its fifth, each held into the next.
        _add(buf, at(4 * b), voice(root / 2, 2 * beat, 0.08, BASS, 0.01, 0.30))
        _add(buf, at(4 * b + 2), voice(root * 0.75, 2 * beat, 0.08, BASS, 0.01, 0.26))
        # Plucked chord tones on the off-beats, climbing through the chord.
        for step in range(4):
            f = tones[step % len(tones)] * (2 if step == 3 else 1)
            _add(buf, at(4 * b + step + 0.5), voice(f, 0.5 * beat, 0.12, PLUCK, 0.003, 0.09))
        for step in (0, 2):
            _add(buf, at(4 * b + step), kick(0.22))
    pos = 0.0
    for name, length in melody:
        if name != "-":
            f = freq(name) * k
            _add(buf, at(pos), voice(f, length * beat, 0.15, MALLET, 0.004, 0.22))
            _add(buf, at(pos), voice(f, length * beat, 0.1, HELD, 0.05, 0.06))
        pos += length
    assert abs(pos - bars * 4) < 1e-6, "melody must fill the loop exactly"
    return room(buf)


def music(path, bpm, key_shift, melody, chords):
    """Renders a loop and encodes it at the music's level, under the voice."""
    samples = loop(bpm, key_shift, melody, chords)
    peak = max(abs(v) for v in samples) or 1.0
    with tempfile.TemporaryDirectory() as d:
        wav = os.path.join(d, "loop.wav")
        sounds.write_wav(wav, [v * 0.8 / peak for v in samples])
        sounds.encode(wav, path, sounds.MUSIC_LUFS)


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
    return {"main screen.mp3": (music, (112, 0, TITLE_MELODY, TITLE_CHORDS)),
            "Level Screen.mp3": (music, (128, 5, HUB_MELODY, HUB_CHORDS))}
