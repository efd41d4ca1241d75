#!/usr/bin/python3
"""Listens to a generated pack's clips by measurement, with tools we did not write.

    check_sound.py levels|loops --pack DIR --names JSON [--table]

Clips are decoded by lame (which honours the encoder's gapless header, as the game's
decoders do) and measured with libebur128, the reference meter of ITU-R BS.1770:
K-weighted, gated loudness in LUFS, not peaks.

- levels: spoken clips (praise, instructions, the title) sit within 1.5 dB of one voice
  level; every effect 6 to 10 dB under it; the music 10 to 12 dB under it; nothing
  reaches full scale.
- loops: the music has no silent gaps and no energy up where plain square waves alias;
  every clip the game loops as a steady hum joins its end to its start without a dip or
  a click.
Prints every fault (and with --table every clip's figures) and exits non-zero on a fault.
"""
import argparse
import ctypes
import ctypes.util
import json
import math
import os
import statistics
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from packgen import sounds  # noqa: E402

MUSIC = ("main screen.mp3", "Level Screen.mp3")
# Clips the rooms loop while a tool is held, meant to hum without a break (the comb,
# scissors and rubs repeat a rhythm and may rest between strokes).
HUMS = ("hair dryer.mp3", "hair trimmer.mp3", "hair straightener.mp3",
        "hair design machine sound.mp3", "Spa_Shower.mp3", "steam machine.mp3")

SPEECH_SPREAD = 1.5          # dB either side of the voice level
EFFECTS_UNDER = (6.0, 10.0)  # dB under the voice level
MUSIC_UNDER = (10.0, 12.0)
PEAK_LIMIT = 0.98            # of full scale, after decoding
SHORTEST = 0.4               # s: one gating block; shorter clips are heard with their silence

WINDOW = 0.05                # s, for gaps in the music
GAP_DB = 20.0                # a music window this far under the loop's level is a hole
SEAM_WINDOW = 0.02           # s: short enough to hear a fade at the seam, long enough for noise
SEAM_DIP_DB = 3.0
HIGH_BAND_HZ = 6000
HIGH_BAND_UNDER_DB = 30.0


class Meter:
    """BS.1770 integrated loudness of mono 16-bit samples, by libebur128."""
    MODE_I = (1 << 2) | (1 << 0)

    def __init__(self):
        path = ctypes.util.find_library("ebur128") or "libebur128.so.1"
        self.lib = ctypes.CDLL(path)
        self.lib.ebur128_init.restype = ctypes.c_void_p
        self.lib.ebur128_init.argtypes = [ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.lib.ebur128_add_frames_short.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t]
        self.lib.ebur128_loudness_global.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_double)]
        self.lib.ebur128_destroy.argtypes = [ctypes.POINTER(ctypes.c_void_p)]

    def lufs(self, samples, rate):
        pad = max(0, int(SHORTEST * rate) - len(samples))
        data = (ctypes.c_short * (len(samples) + pad))(*samples)
        st = ctypes.c_void_p(self.lib.ebur128_init(1, rate, self.MODE_I))
        try:
            self.lib.ebur128_add_frames_short(st, data, len(data))
            out = ctypes.c_double()
            self.lib.ebur128_loudness_global(st, ctypes.byref(out))
            return out.value
        finally:
            self.lib.ebur128_destroy(ctypes.byref(st))


def decode(path):
    """(rate, samples) of a mono MP3 as lame decodes it."""
    with tempfile.TemporaryDirectory() as d:
        wav = os.path.join(d, "x.wav")
        subprocess.run(["lame", "--quiet", "--decode", path, wav], check=True)
        with wave.open(wav, "rb") as w:
            if w.getnchannels() != 1 or w.getsampwidth() != 2:
                raise ValueError(f"{path}: not mono 16-bit")
            return w.getframerate(), list(memoryview(w.readframes(w.getnframes())).cast("h"))


def sound_names(names):
    return [e["name"] for e in names["files"] if e["kind"] == "sound"]


def group_of(name):
    if name in MUSIC:
        return "music"
    return "speech" if sounds.is_spoken(name) else "effects"


def rms_db(samples):
    if not samples:
        return -math.inf
    p = sum(v * v for v in samples) / len(samples)
    return 10 * math.log10(p / 32768.0 ** 2) if p > 0 else -math.inf


def window_levels(samples, rate, wrap, window=WINDOW):
    """dB of each window-long stretch, stepping half a window; with wrap, round the seam."""
    n, step = int(window * rate), int(window * rate / 2)
    src = samples + samples[:n] if wrap else samples
    return [rms_db(src[i:i + n]) for i in range(0, len(src) - n + 1, step)]


def check_levels(pack, names, table):
    meter = Meter()
    faults = []
    figures = {}
    for n in sound_names(names):
        rate, s = decode(os.path.join(pack, n))
        peak = max((abs(v) for v in s), default=0) / 32768.0
        figures[n] = (group_of(n), meter.lufs(s, rate), rms_db(s), peak)
        if peak > PEAK_LIMIT:
            faults.append(f"{n!r} peaks at {peak:.3f} of full scale")
    speech = [f[1] for f in figures.values() if f[0] == "speech"]
    if not speech:
        print("FAULT: no spoken clips")
        return 1
    # The voice level is the mean in dB: one clip's level among a few dozen moves it little.
    voice = statistics.fmean(speech)
    bands = {"speech": (voice - SPEECH_SPREAD, voice + SPEECH_SPREAD),
             "effects": (voice - EFFECTS_UNDER[1], voice - EFFECTS_UNDER[0]),
             "music": (voice - MUSIC_UNDER[1], voice - MUSIC_UNDER[0])}
    for n, (g, lufs, _rms, _peak) in sorted(figures.items()):
        lo, hi = bands[g]
        if not lo <= lufs <= hi:
            where = f"{voice - lufs:.1f} dB under" if lufs <= voice else f"{lufs - voice:.1f} dB over"
            faults.append(f"{n!r} ({g}) at {lufs:.1f} LUFS, {where} the voice; want {lo:.1f} to {hi:.1f}")
    if table:
        for n, (g, lufs, rms, peak) in sorted(figures.items(), key=lambda kv: (kv[1][0], kv[1][1])):
            print(f"{g:8} {lufs:6.1f} LUFS  {rms:6.1f} dB RMS  peak {peak:.2f}  {n}")
    print(f"voice level {voice:.1f} LUFS")
    for g in ("speech", "effects", "music"):
        vals = sorted(f[1] for f in figures.values() if f[0] == g)
        if vals:
            print(f"{g:8} {len(vals):3} clips: {vals[0]:6.1f} to {vals[-1]:6.1f} LUFS "
                  f"(median {statistics.median(vals):.1f}, spread {vals[-1] - vals[0]:.1f} dB)")
    for f in faults:
        print("FAULT:", f)
    print(f"levels: {len(figures)} checked, {len(faults)} faults")
    return 1 if faults else 0


def high_band_under(path, rate):
    """How far the clip's level above HIGH_BAND_HZ lies under its whole level, by sox."""
    def level(*effects):
        r = subprocess.run(["sox", path, "-n", *effects, "stats"], capture_output=True, text=True,
                           check=True)
        for line in r.stderr.splitlines():
            if line.startswith("RMS lev dB"):
                return float(line.split()[3])
        raise ValueError("sox stats printed no RMS level")
    return level() - level("sinc", str(HIGH_BAND_HZ))


def check_loops(pack, names, table):
    faults = []
    have = set(sound_names(names))
    for n in [m for m in MUSIC + HUMS if m in have]:
        path = os.path.join(pack, n)
        rate, s = decode(path)
        levels = window_levels(s, rate, wrap=True)
        whole = rms_db(s)
        if n in MUSIC:
            holes = [i for i, v in enumerate(levels) if v < whole - GAP_DB]
            if holes:
                faults.append(f"{n!r}: {len(holes)} stretches of {WINDOW * 1000:.0f} ms more than "
                              f"{GAP_DB:.0f} dB under its level (first at {holes[0] * WINDOW / 2:.2f} s)")
            with tempfile.TemporaryDirectory() as d:
                wav = os.path.join(d, "m.wav")
                subprocess.run(["lame", "--quiet", "--decode", path, wav], check=True)
                under = high_band_under(wav, rate)
            if under < HIGH_BAND_UNDER_DB:
                faults.append(f"{n!r}: above {HIGH_BAND_HZ} Hz only {under:.1f} dB under its level")
            if table:
                print(f"{n}: quietest {WINDOW * 1000:.0f} ms {min(levels) - whole:+.1f} dB, "
                      f"above {HIGH_BAND_HZ} Hz {-under:+.1f} dB")
        # The window that straddles the seam against the typical window of the clip.
        half = int(SEAM_WINDOW * rate / 2)
        seam = rms_db(s[-half:] + s[:half])
        typical = statistics.median(window_levels(s, rate, wrap=False, window=SEAM_WINDOW))
        dip = typical - seam
        steps = sorted(abs(s[i + 1] - s[i]) for i in range(len(s) - 1))
        big_step = steps[int(0.999 * (len(steps) - 1))]
        jump = abs(s[0] - s[-1])
        if dip > SEAM_DIP_DB:
            faults.append(f"{n!r}: dips {dip:.1f} dB where its end meets its start")
        if jump > big_step:
            faults.append(f"{n!r}: clicks where its end meets its start (a step of {jump}, "
                          f"inside it 99.9 % of steps are under {big_step})")
        if table:
            print(f"{n}: seam {-dip:+.1f} dB, step {jump} (inside {big_step}), {len(s) / rate:.3f} s")
    for f in faults:
        print("FAULT:", f)
    print(f"loops: {len(faults)} faults")
    return 1 if faults else 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("check", choices=["levels", "loops"])
    ap.add_argument("--pack", required=True)
    ap.add_argument("--names", required=True)
    ap.add_argument("--table", action="store_true", help="print every clip's figures")
    a = ap.parse_args()
    with open(a.names, encoding="utf-8") as f:
        names = json.load(f)
    if not os.path.isdir(a.pack):
        print(f"FAULT: no pack at {a.pack}")
        return 1
    return {"levels": check_levels, "loops": check_loops}[a.check](a.pack, names, a.table)


if __name__ == "__main__":
    sys.exit(main())
