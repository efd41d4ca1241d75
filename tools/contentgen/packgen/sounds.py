"""Spoken clips (festival), effects (sox) and music loops, all encoded by lame.

Every clip goes through the same tail: mono 44.1 kHz samples, set to its kind's
loudness (speech at one voice level, effects and music under it, so a praise clip is
heard over the tool that earned it and the music stays behind both), held under full
scale by a short look-ahead limiter, then lame at 128 kbit/s with its gapless header,
which the desktop's and the browser's decoders use to give back the exact length.
lame writes no ID3 tag and no date unless asked, and sox runs in repeatable mode (-R)
without dither, so the same recipe gives the same bytes.
"""
import os
import re
import subprocess
import tempfile
import wave
from collections import deque

from packgen import loudness

# The rate the desktop mixer runs at, so nothing is resampled on the way out; festival's
# voice is made at 32 kHz and keeps its top octave.
RATE = 44100
KBITS = 128
# Loudness (LUFS) of each kind of clip. Speech is the reference; effects sit 8 dB and
# the music 11 dB under it, in the middle of the bands the pack's check allows.
VOICE_LUFS = -16.0
EFFECT_LUFS = VOICE_LUFS - 8.0
MUSIC_LUFS = VOICE_LUFS - 11.0
CEILING = 0.89           # -1 dBFS before encoding leaves room for the codec's overshoot
LOOKAHEAD = 0.0015       # s either side of a peak over which the limiter eases in and out

# Festival's HTS voice of a young woman: far clearer than a formant voice. Raised by
# two half-tones it sounds bright and friendly without losing words (the pack's speech
# check measures that with a recogniser).
VOICE = "voice_cmu_us_slt_arctic_hts"
HALF_TONES_UP = 2.0

# Words festival would spell out or swallow, and what to hand it instead.
_SAY_AS = {"Hmm": "Hmmm,"}


def _sh(*cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def read_wav(path):
    """Mono 16-bit WAV samples as floats in -1..1."""
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2 or w.getframerate() != RATE:
            raise ValueError(f"{path}: want mono 16-bit {RATE} Hz")
        return [v / 32768.0 for v in memoryview(w.readframes(w.getnframes())).cast("h")]


def write_wav(path, samples):
    """Floats in -1..1 as a mono 16-bit WAV, rounded (no dither: same bytes every run)."""
    data = bytearray()
    for v in samples:
        q = int(round(v * 32767.0))
        data += max(-32768, min(32767, q)).to_bytes(2, "little", signed=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(data))


def limit(samples, ceiling=CEILING):
    """The samples with every peak above ceiling eased down to it, the rest untouched.

    Each sample's allowed gain is the smallest needed within LOOKAHEAD of it, then
    averaged over the same span, so the gain never rises above what a peak needs while
    it bends smoothly (no clicks) around it. A loop is treated as circular.
    """
    n = len(samples)
    span = max(1, int(LOOKAHEAD * RATE))
    need = [min(1.0, ceiling / abs(v)) if v else 1.0 for v in samples]
    if min(need, default=1.0) >= 1.0:
        return list(samples)
    # Running minimum over [i - span, i + span], circularly, with a monotone deque.
    lows = [1.0] * n
    q = deque()
    for j in range(-span, n + span):
        v = need[j % n]
        while q and q[-1][1] >= v:
            q.pop()
        q.append((j, v))
        i = j - span
        while q[0][0] < i - span:
            q.popleft()
        if 0 <= i < n:
            lows[i] = q[0][1]
    width = 2 * span + 1
    acc = sum(lows[k % n] for k in range(-span, span + 1))
    out = [0.0] * n
    for i in range(n):
        out[i] = samples[i] * acc / width
        acc += lows[(i + span + 1) % n] - lows[(i - span) % n]
    return out


def level(samples, target):
    """The samples at target LUFS, limited under the ceiling (two passes: the limiter
    takes a little loudness off the loudest clips)."""
    out = samples
    for _ in range(2):
        gain = 10 ** ((target - loudness.lufs(out, RATE)) / 20.0)
        out = limit([v * gain for v in out])
    return out


def encode(wav, path, target=EFFECT_LUFS):
    """Sets a WAV file to target loudness and encodes it as mono MP3."""
    leveled = wav + ".level.wav"
    write_wav(leveled, level(read_wav(wav), target))
    encode_as_is(leveled, path)


def encode_as_is(wav, path):
    """Encodes a WAV file as mono MP3 without touching its level."""
    _sh("lame", "--quiet", "-m", "m", "-b", str(KBITS), "--noreplaygain", wav, path)


def spoken_text(name):
    """The words a spoken clip says: its file name without extension and number."""
    stem = name.strip()
    stem = re.sub(r"\.mp3$", "", stem).strip()
    stem = re.sub(r"\s*\d+$", "", stem).strip()
    words = stem.lower()
    words = words[0].upper() + words[1:]
    words = re.sub(r"\bi\b", "I", words)
    return words + "!"


def is_spoken(name):
    """Clips named in capitals are speech; the rest are effects or music."""
    stem = re.sub(r"\.mp3\s*$", "", name).strip()
    letters = [ch for ch in stem if ch.isalpha()]
    return bool(letters) and all(ch.isupper() for ch in letters)


def festival_text(words):
    """What festival is given to say words the way a person would."""
    for word, said in _SAY_AS.items():
        words = re.sub(rf"\b{word}\b", said, words)
    return words


def speak(path, words):
    """Renders words in the game's bright voice."""
    with tempfile.TemporaryDirectory() as d:
        setup = os.path.join(d, "voice.scm")
        text = os.path.join(d, "words.txt")
        raw = os.path.join(d, "raw.wav")
        wav = os.path.join(d, "clip.wav")
        with open(setup, "w", encoding="utf-8") as f:
            f.write(f"({VOICE})\n(set! hts_engine_params (append hts_engine_params "
                    f"(list (list \"-fm\" {HALF_TONES_UP}))))\n")
        with open(text, "w", encoding="utf-8") as f:
            f.write(festival_text(words) + "\n")
        _sh("text2wave", "-eval", setup, "-o", raw, text)
        # Trim the silence around the words, keep a short tail.
        _sh("sox", "-R", "-D", raw, "-r", str(RATE), "-c", "1", "-b", "16", wav,
            "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%",
            "reverse", "pad", "0.05", "0.12", "norm", "-1")
        encode(wav, path, VOICE_LUFS)


speak.cost = 2


def sox_effect(path, *chain):
    """Renders a sox synth chain (starting from silence) into an MP3."""
    with tempfile.TemporaryDirectory() as d:
        wav = os.path.join(d, "fx.wav")
        _sh("sox", "-R", "-D", "-n", "-r", str(RATE), "-c", "1", "-b", "16", wav, *chain)
        encode(wav, path)


def default_job(name):
    """A job for a clip no recipe covers yet."""
    if is_spoken(name):
        return speak, (spoken_text(name),)
    if name in ("main screen.mp3", "Level Screen.mp3"):
        return sox_effect, ("synth", "12", "sine", "440", "sine", "554", "vol", "0.3")
    return sox_effect, ("synth", "0.4", "sine", "880", "fade", "0.01", "0.4", "0.2", "vol", "0.5")


def clips():
    from packgen import effects, music
    table = {"TRESSALY.mp3": (speak, ("Tressaly!",))}
    table.update(effects.clips())
    table.update(music.clips())
    return table
