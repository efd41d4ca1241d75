"""Loudness of a mono clip as listeners hear it: the K-weighted, gated measure of
ITU-R BS.1770 (LUFS), so clips of different kinds can be set against one voice level.

The pack's check measures the finished clips again with an independent meter
(libebur128); this one only decides each clip's gain before it is encoded.
"""
import math

# A clip shorter than one gating block is heard with the silence around it.
BLOCK = 0.4
STEP = 0.1
ABSOLUTE_GATE = -70.0
RELATIVE_GATE = -10.0


def _biquad(x, b, a):
    b0, b1, b2 = b
    _a0, a1, a2 = a
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y[i] = out
    return y


def k_weighted(x, rate):
    """The samples through the standard's head shelf and low cut, for any rate."""
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf_b = ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0)
    shelf_a = (1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    cut_b = (1.0, -2.0, 1.0)
    cut_a = (1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    return _biquad(_biquad(x, shelf_b, shelf_a), cut_b, cut_a)


def lufs(samples, rate):
    """Integrated loudness of samples in -1..1 at rate; -inf for silence."""
    block, step = int(BLOCK * rate), int(STEP * rate)
    x = list(samples) + [0.0] * max(0, block - len(samples))
    y = k_weighted(x, rate)
    # Running sums of squares, so each block costs two look-ups.
    sums = [0.0]
    acc = 0.0
    for v in y:
        acc += v * v
        sums.append(acc)
    powers = [(sums[i + block] - sums[i]) / block for i in range(0, len(y) - block + 1, step)]

    def loud(p):
        return -0.691 + 10 * math.log10(p) if p > 0 else -math.inf

    kept = [p for p in powers if loud(p) > ABSOLUTE_GATE]
    if not kept:
        return -math.inf
    gate = loud(sum(kept) / len(kept)) + RELATIVE_GATE
    kept = [p for p in kept if loud(p) > gate]
    return loud(sum(kept) / len(kept))
