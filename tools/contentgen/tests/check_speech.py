#!/usr/bin/python3
"""Checks that every spoken clip of a pack is understood, with a speech recogniser.

    check_speech.py --pack DIR --names JSON

Two listenings, both by pocketsphinx with its US English model:
- closed: the recogniser may only answer with one of the pack's phrases; each clip
  must come out as its own phrase. A clip that says nothing, mumbles or says another
  phrase fails here.
- open: the recogniser's full vocabulary, as a stranger would listen. Single words out
  of context are hard for it, so each clip only needs most of its letters right, and
  three clips in four must manage that (the formant voice this pack used before
  managed three in seventy, and a third of its clips among the phrases).
Prints every clip it misheard and exits non-zero on a fault.
"""
import argparse
import concurrent.futures
import difflib
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from packgen import sounds  # noqa: E402

MODEL = "/usr/share/pocketsphinx/model/en-us"
# Words of the pack the recogniser's dictionary lacks, in its phone set.
EXTRA_WORDS = {"tressaly": "T R EH S AH L IY", "hmm": "HH M", "blackheads": "B L AE K HH EH D Z"}
OPEN_SHARE = 0.75
OPEN_LETTERS = 0.6


def words_of(text):
    """Lower-case words, as the recogniser writes them."""
    return re.sub(r"[^a-z' ]", " ", text.lower()).split()


def letters_of(text):
    """The words' letters run together, so "hair cut" and "haircut" compare equal."""
    expanded = " ".join(words_of(text)).replace("i'm", "i am").replace("that's", "that is")
    return re.sub(r"[^a-z]", "", expanded)


def spoken_clips(pack, names):
    """(file name, words) of every spoken clip in the pack."""
    out = []
    for e in names["files"]:
        if e["kind"] == "sound" and sounds.is_spoken(e["name"]):
            out.append((e["name"], sounds.spoken_text(e["name"])))
    return out


def write_grammar(folder, phrases):
    """A grammar of exactly the given phrases, and a dictionary of their words."""
    vocab = sorted({w for p in phrases for w in p.split()})
    known = {}
    with open(os.path.join(MODEL, "cmudict-en-us.dict"), encoding="utf-8") as f:
        for line in f:
            word, _, phones = line.strip().partition(" ")
            if word in vocab and word not in known:
                known[word] = phones
    missing = [w for w in vocab if w not in known and w not in EXTRA_WORDS]
    with open(os.path.join(folder, "clips.dict"), "w", encoding="utf-8") as f:
        for w in vocab:
            if w in known or w in EXTRA_WORDS:
                f.write(f"{w} {known.get(w) or EXTRA_WORDS[w]}\n")
    with open(os.path.join(folder, "clips.jsgf"), "w", encoding="utf-8") as f:
        f.write("#JSGF V1.0;\ngrammar clips;\npublic <clip> = ")
        f.write(" | ".join(f"( {p} )" for p in phrases) + ";\n")
    return missing


def listen(folder, ids, *model_args):
    """The recogniser's answer for each 16 kHz WAV folder/ID.wav, by id."""
    def one(i):
        run = subprocess.run(["pocketsphinx_continuous", "-infile", os.path.join(folder, f"{i}.wav"),
                              "-hmm", os.path.join(MODEL, "en-us"), *model_args],
                             check=True, capture_output=True, text=True)
        return i, run.stdout.strip()
    # One clip a run: the batch decoder normalises differently and hears less than a
    # listener would; the model loads in a fraction of a second.
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        return dict(pool.map(one, ids))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--pack", required=True)
    ap.add_argument("--names", required=True)
    a = ap.parse_args()
    with open(a.names, encoding="utf-8") as f:
        names = json.load(f)
    clips = spoken_clips(a.pack, names)
    faults = []
    with tempfile.TemporaryDirectory() as d:
        ids = []
        for n, (name, _text) in enumerate(clips):
            clip = os.path.join(a.pack, name)
            if not os.path.isfile(clip):
                faults.append(f"{name!r} is missing")
                continue
            subprocess.run(["sox", "-t", "mp3", clip, "-r", "16000", "-c", "1", "-b", "16",
                            os.path.join(d, f"c{n}.wav")], check=True)
            ids.append(f"c{n}")
        phrases = sorted({" ".join(words_of(t)) for _n, t in clips})
        missing = write_grammar(d, phrases)
        if missing:
            faults.append(f"no pronunciation for {missing}")
        closed = listen(d, ids, "-jsgf", os.path.join(d, "clips.jsgf"),
                        "-dict", os.path.join(d, "clips.dict"))
        opened = listen(d, ids, "-lm", os.path.join(MODEL, "en-us.lm.bin"),
                        "-dict", os.path.join(MODEL, "cmudict-en-us.dict"))
    understood = 0
    for n, (name, text) in enumerate(clips):
        want = " ".join(words_of(text))
        got = closed.get(f"c{n}", "")
        if got != want:
            faults.append(f"{name!r} was heard as {got!r} among the pack's phrases, not {want!r}")
        heard = opened.get(f"c{n}", "")
        score = difflib.SequenceMatcher(None, letters_of(text), letters_of(heard)).ratio()
        mark = "ok" if score >= OPEN_LETTERS else "misheard"
        understood += score >= OPEN_LETTERS
        print(f"{mark:8} {score:.2f}  {text!r} heard as {heard!r}")
    if clips and understood < OPEN_SHARE * len(clips):
        faults.append(f"only {understood} of {len(clips)} clips were understood without a "
                      f"phrase list (want {OPEN_SHARE:.0%})")
    for f in faults:
        print("FAULT:", f)
    print(f"speech: {len(clips)} clips, {understood} understood openly, {len(faults)} faults")
    return 1 if faults or not clips else 0


if __name__ == "__main__":
    sys.exit(main())
