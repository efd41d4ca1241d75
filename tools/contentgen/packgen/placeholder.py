"""Stand-in pictures for names no art module draws yet: right size class, soft colour."""
import re

from packgen import common as K

FULL = re.compile(r"(_bg|IPadBg|I pad Size|I-Pad-bg|Default~ipad|Complete_PopupBg)", re.I)
STRAND = re.compile(r"^(Straight|Curl|Soft_Curl)_Hair_\d\.png$")


def size_for(name):
    """A plausible picture size for a name."""
    if FULL.search(name):
        return 768, 1024
    if STRAND.match(name):
        return 24, 220
    if name.startswith("FlagNo_"):
        return 96, 64
    if "Dummy" in name or name == "Black_Dot.png":
        return 40, 40
    if "Penal" in name and ("Side" in name or name.endswith("_Penal.png") and "Tool" not in name):
        return 120, 120
    return 110, 110


def draw(name, w, h):
    s = K.surface(w, h)
    c = K.ctx(s)
    r = K.rng(name)
    col = [K.PINK, K.PEACH, K.LILAC, K.MINT, K.GOLD, K.SKY][r.randrange(6)]
    K.rounded_rect(c, 2, 2, w - 4, h - 4, min(w, h) * 0.2)
    K.fill_outline(c, col, 2.0, alpha=0.9)
    return s


def _placeholder(name):
    w, h = size_for(name)
    return draw, (name, w, h)


def pictures():
    return {"__placeholder__": _placeholder}
