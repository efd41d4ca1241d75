"""Spoken clips (festival), effects (sox) and music loops, all encoded by lame.

Every clip goes through the same tail: a mono 22.05 kHz WAV, then lame at 64 kbit/s.
lame writes no ID3 tag and no date unless asked, and sox runs in repeatable mode
(-R) without dither, so the same recipe gives the same bytes.
"""
import os
import re
import subprocess
import tempfile

RATE = 22050
# Festival's HTS voice of a young woman: far clearer than a formant voice. Raised by
# two half-tones it sounds bright and friendly without losing words (the pack's speech
# check measures that with a recogniser).
VOICE = "voice_cmu_us_slt_arctic_hts"
HALF_TONES_UP = 2.0

# Words festival would spell out or swallow, and what to hand it instead.
_SAY_AS = {"Hmm": "Hmmm,"}


def _sh(*cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def encode(wav, path):
    """Encodes a WAV file as mono 64 kbit/s MP3."""
    _sh("lame", "--quiet", "-m", "m", "-b", "64", "--noreplaygain", wav, path)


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
        encode(wav, path)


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
    from packgen import effects
    table = {"TRESSALY.mp3": (speak, ("Tressaly!",))}
    table.update(effects.clips())
    return table
