"""Sound review sheets, for our own ears by measurement: the loudness of every clip by
kind, and spectrograms of the loops played twice round so their seam sits mid-picture.
"""
import os
import subprocess
import tempfile
import wave

from packgen import loudness, sounds

LOOPS = ("main screen.mp3", "Level Screen.mp3", "hair dryer.mp3", "hair trimmer.mp3",
         "hair straightener.mp3", "hair design machine sound.mp3", "Spa_Shower.mp3",
         "steam machine.mp3")


def _kind(name):
    if name in ("main screen.mp3", "Level Screen.mp3"):
        return "music"
    return "speech" if sounds.is_spoken(name) else "effects"


def _decoded(d, clip):
    wav = os.path.join(d, "x.wav")
    subprocess.run(["lame", "--quiet", "--decode", clip, wav], check=True)
    return wav


def _samples(wav):
    """(rate, floats) of a mono 16-bit WAV at whatever rate it was made."""
    with wave.open(wav, "rb") as w:
        data = memoryview(w.readframes(w.getnframes())).cast("h")
        return w.getframerate(), [v / 32768.0 for v in data]


def levels_sheet(path, pack, names):
    """One line a clip: kind, loudness, peak; each kind's range at the top."""
    rows = []
    with tempfile.TemporaryDirectory() as d:
        for n in names:
            rate, s = _samples(_decoded(d, os.path.join(pack, n)))
            rows.append((_kind(n), loudness.lufs(s, rate), max(map(abs, s), default=0.0), n))
    rows.sort()
    lines = []
    for kind in ("speech", "effects", "music"):
        vals = [r[1] for r in rows if r[0] == kind]
        if vals:
            lines.append(f"{kind:8} {len(vals):3} clips {min(vals):6.1f} to {max(vals):6.1f} LUFS")
    lines.append("")
    lines += [f"{k:8} {lufs:6.1f} LUFS  peak {peak:.2f}  {n}" for k, lufs, peak, n in rows]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def loop_spectrogram(path, pack, name):
    """The loop twice over (the music: its last and first 3 s), seam in the middle."""
    with tempfile.TemporaryDirectory() as d:
        wav = _decoded(d, os.path.join(pack, name))
        twice = os.path.join(d, "twice.wav")
        subprocess.run(["sox", wav, wav, twice], check=True)
        span = []
        if _kind(name) == "music":
            seconds = float(subprocess.run(["soxi", "-D", wav], capture_output=True, text=True,
                                           check=True).stdout)
            span = ["trim", f"{seconds - 3:.3f}", "6"]
        subprocess.run(["sox", twice, "-n", *span, "spectrogram", "-x", "900", "-y", "300", "-z", "90",
                        "-t", f"{name}: end joined to start (mid-picture)", "-o", path], check=True)


def jobs(pack, review):
    clips = sorted(n for n in os.listdir(pack) if n.strip().endswith(".mp3"))  # one name ends in a space
    out = [{"name": "sound_levels.txt", "kind": "review", "path": os.path.join(review, "sound_levels.txt"),
            "fn": levels_sheet, "args": (pack, clips)}]
    for n in LOOPS:
        if n in clips:
            fname = "sound_loop_" + n.replace(".mp3", "").replace(" ", "_") + ".png"
            out.append({"name": fname, "kind": "review", "path": os.path.join(review, fname),
                        "fn": loop_spectrogram, "args": (pack, n)})
    return out
