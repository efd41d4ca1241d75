"""The particle definitions the game loads by name.

Angles follow the usual convention: 0 to the right, 90 straight up, 270 down; gravity
in units per second squared, y up. Bursts have a finite duration so they end by
themselves; tools' streams run until the room stops them (-1).
"""
import base64
import gzip
import io
import math

import cairo

from packgen import common as K
from packgen.plists import particle

SRC_ALPHA, ONE, ONE_MINUS_SRC_ALPHA = 770, 1, 771
DOT = "HairParticleImage.png"


def _stamp(draw, size=64):
    """A particle picture carried inside its definition (textureImageData): base64 of
    a gzip-compressed PNG, as particle tools write it. gzip is told mtime 0, so the
    bytes repeat."""
    s = K.surface(size, size)
    c = K.ctx(s)
    c.translate(size / 2, size / 2)
    draw(c, size / 2)
    buf = io.BytesIO()
    s.write_to_png(buf)
    return base64.b64encode(gzip.compress(buf.getvalue(), 9, mtime=0)).decode("ascii")


def _glow(c, r, a):
    g = cairo.RadialGradient(0, 0, 0, 0, 0, r)
    g.add_color_stop_rgba(0, 1, 1, 1, a)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    c.set_source(g)
    c.arc(0, 0, r, 0, 2 * math.pi)
    c.fill()


def star_stamp(c, r):
    """A plump five-point star, white so the particle colour tints it, with a soft
    glow, a rim a little darker than its face (it reads on skin and on white) and a
    shine."""
    _glow(c, r, 0.45)
    K.star(c, 0, 2, r * 0.78, r * 0.38)
    g = cairo.RadialGradient(-r * 0.15, -r * 0.2, 0, 0, 0, r * 0.8)
    g.add_color_stop_rgb(0, 1, 1, 1)
    g.add_color_stop_rgb(1, 0.82, 0.82, 0.82)
    c.set_source(g)
    c.fill_preserve()
    c.set_line_width(r * 0.07)
    c.set_source_rgba(0.55, 0.55, 0.55, 0.9)
    c.stroke()
    K.ellipse(c, -r * 0.16, -r * 0.14, r * 0.12, r * 0.08)
    K.rgba(c, K.WHITE)
    c.fill()


def sparkle_stamp(c, r):
    """A four-point twinkle with a bright core and a halo."""
    _glow(c, r * 0.7, 0.6)
    for k, (long_, thin) in enumerate(((0.98, 0.13), (0.55, 0.09))):
        c.save()
        c.rotate(k * math.pi / 4)
        K.star(c, 0, 0, r * long_, r * thin, 4, 0)
        K.rgba(c, K.WHITE, 1.0 if k == 0 else 0.8)
        c.fill()
        c.restore()
    _glow(c, r * 0.3, 1.0)


def _colour(prefix, rgba, var=(0, 0, 0, 0)):
    r, g, b, a = rgba
    vr, vg, vb, va = var
    return {f"{prefix}ColorRed": r, f"{prefix}ColorGreen": g, f"{prefix}ColorBlue": b,
            f"{prefix}ColorAlpha": a,
            f"{prefix}ColorVarianceRed": vr, f"{prefix}ColorVarianceGreen": vg,
            f"{prefix}ColorVarianceBlue": vb, f"{prefix}ColorVarianceAlpha": va}


def _p(start, finish, start_var=(0, 0, 0, 0), finish_var=(0, 0, 0, 0), **kw):
    d = {}
    d.update(_colour("start", start, start_var))
    d.update(_colour("finish", finish, finish_var))
    d.update(kw)
    return particle(**d)


def event_burst():
    """Point burst: a quick pop of candy-coloured stars, drawn over what they land on
    (not added to it), so they stay stars on her face as well as on the walls."""
    return _p((1.0, 0.45, 0.7, 1.0), (1.0, 0.8, 0.3, 0.0), (0.0, 0.35, 0.3, 0.0), (0.0, 0.15, 0.3, 0.0),
              duration=0.3, maxParticles=70, particleLifespan=0.9, particleLifespanVariance=0.3,
              angle=90.0, angleVariance=180.0, speed=240.0, speedVariance=80.0,
              gravityy=-250.0, startParticleSize=40.0, startParticleSizeVariance=14.0,
              finishParticleSize=14.0, FinishParticleSizeVariance=6.0,
              rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=200.0, rotationEndVariance=160.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE_MINUS_SRC_ALPHA, textureFileName=DOT,
              textureImageData=_stamp(star_stamp))


def phase_complete():
    """Completion shower: twinkles falling over the whole screen, as the point burst's
    stars are already seen."""
    return _p((1.0, 0.5, 0.75, 1.0), (1.0, 0.85, 0.45, 0.0), (0.0, 0.4, 0.25, 0.0), (0.0, 0.15, 0.3, 0.0),
              duration=2.5, maxParticles=260, particleLifespan=2.6, particleLifespanVariance=0.6,
              angle=270.0, angleVariance=25.0, speed=120.0, speedVariance=60.0,
              gravityy=-160.0, tangentialAcceleration=0.0, tangentialAccelVariance=40.0,
              sourcePositionx=0.0, sourcePositiony=0.0,
              sourcePositionVariancex=400.0, sourcePositionVariancey=520.0,
              startParticleSize=46.0, startParticleSizeVariance=18.0,
              finishParticleSize=22.0, FinishParticleSizeVariance=8.0,
              rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=0.0, rotationEndVariance=270.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE_MINUS_SRC_ALPHA, textureFileName=DOT,
              textureImageData=_stamp(sparkle_stamp))


def tap_hint():
    """Under the hint hand: a small ring that pops and fades."""
    return _p((1.0, 1.0, 1.0, 0.9), (1.0, 0.7, 0.9, 0.0), (0, 0, 0, 0.1), (0, 0, 0, 0),
              emitterType=1, duration=0.4, maxParticles=30, particleLifespan=0.6,
              particleLifespanVariance=0.1, angle=0.0, angleVariance=360.0, speed=0.0,
              maxRadius=10.0, maxRadiusVariance=0.0, minRadius=60.0, minRadiusVariance=0.0,
              rotatePerSecond=120.0, rotatePerSecondVariance=20.0,
              startParticleSize=22.0, startParticleSizeVariance=6.0, finishParticleSize=6.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE, textureFileName=DOT)


def shower():
    """The shower spray. The room puts the emitter 44 units right of and 105 above the
    finger, in front of the head's plate, and wets the hair 120 left of and 11 above the
    finger: so the water leaves at about 200 degrees and falls onto that hair."""
    return _p((0.55, 0.8, 1.0, 0.95), (0.75, 0.9, 1.0, 0.2), (0.1, 0.05, 0.0, 0.05), (0, 0, 0, 0),
              duration=-1.0, maxParticles=160, particleLifespan=0.62, particleLifespanVariance=0.12,
              angle=200.0, angleVariance=9.0, speed=300.0, speedVariance=40.0,
              gravityy=-300.0, sourcePositionVariancex=6.0, sourcePositionVariancey=6.0,
              startParticleSize=15.0, startParticleSizeVariance=5.0,
              finishParticleSize=11.0, FinishParticleSizeVariance=3.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE_MINUS_SRC_ALPHA,
              textureFileName="sprywater.png")


def hub_shower():
    """The little shower in the hub's spa window (the hub narrows it further)."""
    return _p((0.6, 0.85, 1.0, 0.9), (0.75, 0.9, 1.0, 0.0),
              duration=-1.0, maxParticles=40, particleLifespan=0.7, particleLifespanVariance=0.0,
              angle=270.0, angleVariance=10.0, speed=90.0, speedVariance=15.0,
              gravityy=-120.0, sourcePositionVariancex=4.0,
              startParticleSize=10.0, startParticleSizeVariance=0.0, finishParticleSize=10.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE_MINUS_SRC_ALPHA,
              textureFileName="sprywater.png")


def air_stamp(c, r):
    """Three wavy wind streaks along the picture's height (the way the air goes), white
    with a blue edge so they show on the mirror and on her skin."""
    for k, (x, a) in enumerate(((-0.45, 0.8), (0.0, 1.0), (0.45, 0.8))):
        c.move_to(x * r, r * 0.9)
        c.curve_to(x * r + r * 0.22, r * 0.3, x * r - r * 0.22, -r * 0.3, x * r, -r * 0.9)
        c.set_line_width(r * 0.26)
        c.set_source_rgba(0.4, 0.62, 0.92, 0.9 * a)
        c.stroke_preserve()
        c.set_line_width(r * 0.12)
        c.set_source_rgba(1, 1, 1, a)
        c.stroke()


def dryer_air():
    """Warm air streaming out of the dryer. The room turns the emitter with the blown
    hair (front strand 1), whose tips point up its picture: so in the emitter's turned
    space the air goes straight up (90 degrees), the way the hair blows."""
    return _p((1.0, 1.0, 1.0, 0.95), (1.0, 0.97, 0.92, 0.0), (0, 0, 0, 0.05), (0, 0, 0, 0),
              duration=-1.0, maxParticles=50, particleLifespan=0.55, particleLifespanVariance=0.15,
              angle=90.0, angleVariance=12.0, speed=300.0, speedVariance=60.0,
              sourcePositionVariancex=10.0, sourcePositionVariancey=4.0,
              startParticleSize=40.0, startParticleSizeVariance=8.0,
              finishParticleSize=72.0, FinishParticleSizeVariance=10.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE_MINUS_SRC_ALPHA, textureFileName=DOT,
              textureImageData=_stamp(air_stamp))


def hair_oil():
    """Golden oil drops sprinkling down from the bottle."""
    return _p((1.0, 0.82, 0.3, 0.95), (1.0, 0.65, 0.2, 0.0), (0.0, 0.1, 0.1, 0.05), (0, 0, 0, 0),
              duration=-1.0, maxParticles=60, particleLifespan=0.8, particleLifespanVariance=0.2,
              angle=270.0, angleVariance=20.0, speed=90.0, speedVariance=30.0,
              gravityy=-300.0, sourcePositionVariancex=12.0,
              startParticleSize=16.0, startParticleSizeVariance=5.0, finishParticleSize=6.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE, textureFileName=DOT)


def soap_bubbles():
    """Soap bubbles rising slowly and wobbling."""
    return _p((1.0, 1.0, 1.0, 0.9), (1.0, 1.0, 1.0, 0.0), (0, 0, 0, 0.1), (0, 0, 0, 0),
              duration=-1.0, maxParticles=40, particleLifespan=1.4, particleLifespanVariance=0.4,
              angle=90.0, angleVariance=40.0, speed=60.0, speedVariance=25.0,
              gravityy=30.0, tangentialAcceleration=0.0, tangentialAccelVariance=30.0,
              sourcePositionVariancex=30.0, sourcePositionVariancey=20.0,
              startParticleSize=26.0, startParticleSizeVariance=12.0,
              finishParticleSize=34.0, FinishParticleSizeVariance=10.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE_MINUS_SRC_ALPHA,
              textureFileName="ShampooBubble.png")


def steam():
    """Steam rising from the steamer: soft white clouds that grow and fade."""
    return _p((1.0, 1.0, 1.0, 0.55), (1.0, 1.0, 1.0, 0.0), (0, 0, 0, 0.1), (0, 0, 0, 0),
              duration=-1.0, maxParticles=80, particleLifespan=1.6, particleLifespanVariance=0.4,
              angle=90.0, angleVariance=18.0, speed=70.0, speedVariance=20.0,
              gravityy=20.0, sourcePositionVariancex=18.0,
              startParticleSize=30.0, startParticleSizeVariance=10.0,
              finishParticleSize=90.0, FinishParticleSizeVariance=20.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE_MINUS_SRC_ALPHA, textureFileName=DOT)


def powder():
    """Face powder puffing out of the applier: fine peach dust."""
    return _p((1.0, 0.88, 0.8, 0.7), (1.0, 0.92, 0.88, 0.0), (0, 0.04, 0.04, 0.1), (0, 0, 0, 0),
              duration=-1.0, maxParticles=90, particleLifespan=0.9, particleLifespanVariance=0.3,
              angle=90.0, angleVariance=180.0, speed=50.0, speedVariance=25.0,
              gravityy=-30.0, sourcePositionVariancex=16.0, sourcePositionVariancey=10.0,
              startParticleSize=12.0, startParticleSizeVariance=6.0, finishParticleSize=26.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE_MINUS_SRC_ALPHA, textureFileName=DOT)


def small_puff(col):
    """A little pop where a pimple or a brow hair comes away."""
    return _p(col + (1.0,), col + (0.0,), (0.05, 0.05, 0.05, 0.0), (0, 0, 0, 0),
              duration=0.2, maxParticles=24, particleLifespan=0.5, particleLifespanVariance=0.15,
              angle=90.0, angleVariance=180.0, speed=90.0, speedVariance=30.0,
              gravityy=-120.0, startParticleSize=14.0, startParticleSizeVariance=5.0,
              finishParticleSize=4.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE, textureFileName=DOT)


def tables():
    return {
        "eventPartical1.plist": (event_burst, ()),
        "PhaseCompleteParticle.plist": (phase_complete, ()),
        "TapParticalNew.plist": (tap_hint, ()),
        "shower_view1_particle.plist": (shower, ()),
        "my_Shower.plist": (hub_shower, ()),
        "DrierNew.plist": (dryer_air, ()),
        "HairOilParticalNew.plist": (hair_oil, ()),
        "Buble.plist": (soap_bubbles, ()),
        "steamSp.plist": (steam, ()),
        "talkemsp.plist": (powder, ()),
        "New_pimple.plist": (small_puff, ((1.0, 0.75, 0.7),)),
        "eyebrow_pra.plist": (small_puff, ((1.0, 0.95, 0.7),)),
    }
