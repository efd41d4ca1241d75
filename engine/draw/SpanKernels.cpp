#include "engine/draw/SpanKernels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine {
namespace {

// ---- Pixel arithmetic on one packed pixel (R in the low byte), two channels per multiply.

inline uint32_t load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
inline uint32_t alphaOf(uint32_t p) { return p >> 24; }

// a + (b - a) * w / 256 per channel, w in 0..256; exact when w is 0 or 256.
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t iw = 256 - w;
    const uint32_t rb = (((a & 0xFF00FF) * iw + (b & 0xFF00FF) * w + 0x800080) >> 8) & 0xFF00FF;
    const uint32_t ga = (((a >> 8) & 0xFF00FF) * iw + ((b >> 8) & 0xFF00FF) * w + 0x800080) & 0xFF00FF00;
    return rb | ga;
}

// Every channel times f / 255, rounded (exact for all byte values).
inline uint32_t scale(uint32_t p, uint32_t f) {
    uint32_t rb = (p & 0xFF00FF) * f + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    uint32_t ga = ((p >> 8) & 0xFF00FF) * f + 0x800080;
    ga = (ga + ((ga >> 8) & 0xFF00FF)) & 0xFF00FF00;
    return rb | ga;
}

// x * f / 255 for one channel, rounded.
inline uint32_t mul255(uint32_t x, uint32_t f) {
    const uint32_t t = x * f + 128;
    return (t + (t >> 8)) >> 8;
}

// Channel by channel product a * b / 255.
inline uint32_t multiply(uint32_t a, uint32_t b) {
    uint32_t r = 0;
    for (int s = 0; s < 32; s += 8) r |= mul255((a >> s) & 255, (b >> s) & 255) << s;
    return r;
}

// Channel by channel a + b, clamped at 255.
inline uint32_t addSaturate(uint32_t a, uint32_t b) {
    uint32_t rb = (a & 0xFF00FF) + (b & 0xFF00FF);
    rb |= 0x1000100 - ((rb >> 8) & 0x10001);
    uint32_t ga = ((a >> 8) & 0xFF00FF) + ((b >> 8) & 0xFF00FF);
    ga |= 0x1000100 - ((ga >> 8) & 0x10001);
    return (rb & 0xFF00FF) | ((ga & 0xFF00FF) << 8);
}

// ---- Blends

enum class Kind { Normal, Additive, EraseAlpha, EraseColor, Generic };

Kind kindOf(BlendFunc b) {
    if (b == BlendFunc::normal()) return Kind::Normal;
    if (b == BlendFunc::additive()) return Kind::Additive;
    if (b == BlendFunc::eraseAlpha()) return Kind::EraseAlpha;
    if (b == BlendFunc::eraseColor()) return Kind::EraseColor;
    return Kind::Generic;
}

// The per-channel factor of one blend factor for source s over target d.
inline uint32_t factorOf(BlendFactor f, uint32_t s, uint32_t d) {
    switch (f) {
        case BlendFactor::Zero: return 0;
        case BlendFactor::One: return 0xFFFFFFFFu;
        case BlendFactor::SrcAlpha: return alphaOf(s) * 0x01010101u;
        case BlendFactor::OneMinusSrcAlpha: return (255 - alphaOf(s)) * 0x01010101u;
        case BlendFactor::OneMinusSrcColor: return ~s;
        case BlendFactor::DstColor: return d;
    }
    return 0;
}

template <Kind K>
inline uint32_t blend(uint32_t s, uint32_t d, BlendFunc f) {
    if constexpr (K == Kind::Normal) {
        const uint32_t a = alphaOf(s);
        if (a == 255) return s;
        if (s == 0) return d;
        return addSaturate(s, scale(d, 255 - a));
    } else if constexpr (K == Kind::Additive) {
        if (s == 0) return d;
        return addSaturate(scale(s, alphaOf(s)), d);
    } else if constexpr (K == Kind::EraseAlpha) {
        return scale(d, 255 - alphaOf(s));
    } else if constexpr (K == Kind::EraseColor) {
        return multiply(d, ~s);
    } else {
        return addSaturate(multiply(s, factorOf(f.src, s, d)), multiply(d, factorOf(f.dst, s, d)));
    }
}

inline uint32_t tintPixel(uint32_t s, const SpanPaint& p) {
    return mul255(s & 255, p.tint[0]) | mul255((s >> 8) & 255, p.tint[1]) << 8 |
           mul255((s >> 16) & 255, p.tint[2]) << 16 | mul255(s >> 24, p.tint[3]) << 24;
}

// ---- Fetches

// Bilinear sample at 16.16 (u, v); texel centres sit at half-integers.
template <bool Checked>
inline uint32_t sample(const SpanSource& src, int32_t u, int32_t v) {
    const int32_t uu = u - 0x8000, vv = v - 0x8000;
    const int x = uu >> 16, y = vv >> 16;
    const uint32_t fx = (uu >> 8) & 255, fy = (vv >> 8) & 255;
    uint32_t p00, p01, p10, p11;
    if constexpr (Checked) {
        // Pointers are formed only for taps that exist.
        const bool x0in = x >= src.tx0 && x < src.tx1, x1in = x + 1 >= src.tx0 && x + 1 < src.tx1;
        const bool y0in = y >= src.ty0 && y < src.ty1, y1in = y + 1 >= src.ty0 && y + 1 < src.ty1;
        const auto at = [&](int tx, int ty) {
            return load(src.pixels + static_cast<ptrdiff_t>(ty) * src.stride + tx * 4);
        };
        p00 = x0in && y0in ? at(x, y) : 0;
        p01 = x1in && y0in ? at(x + 1, y) : 0;
        p10 = x0in && y1in ? at(x, y + 1) : 0;
        p11 = x1in && y1in ? at(x + 1, y + 1) : 0;
    } else {
        const uint8_t* r0 = src.pixels + static_cast<ptrdiff_t>(y) * src.stride + x * 4;
        const uint8_t* r1 = r0 + src.stride;
        p00 = load(r0);
        p01 = load(r0 + 4);
        p10 = load(r1);
        p11 = load(r1 + 4);
    }
    return lerp(lerp(p00, p01, fx), lerp(p10, p11, fx), fy);
}

template <Kind K, bool Tint, bool Checked>
void sampledRun(uint8_t* dst, int n, int32_t u, int32_t v, int32_t du, int32_t dv,
                const SpanSource& src, const SpanPaint& paint) {
    for (int i = 0; i < n; ++i, u += du, v += dv) {
        uint32_t s = sample<Checked>(src, u, v);
        if constexpr (Tint) s = tintPixel(s, paint);
        store(dst + i * 4, blend<K>(s, load(dst + i * 4), paint.blend));
    }
}

template <Kind K, bool Tint>
void texelRun(uint8_t* dst, const uint8_t* texels, int n, const SpanPaint& paint) {
    for (int i = 0; i < n; ++i) {
        uint32_t s = load(texels + i * 4);
        if constexpr (Tint) s = tintPixel(s, paint);
        store(dst + i * 4, blend<K>(s, load(dst + i * 4), paint.blend));
    }
}

template <Kind K>
void fillRun(uint8_t* dst, int n, uint32_t color, BlendFunc f) {
    for (int i = 0; i < n; ++i) store(dst + i * 4, blend<K>(color, load(dst + i * 4), f));
}

// Calls F<Kind, Tint>::run(args...) for the paint's blend kind and tint.
template <template <Kind, bool> class F, class... A>
void dispatch(const SpanPaint& p, A&&... args) {
    const Kind k = kindOf(p.blend);
    const auto go = [&]<bool T>() {
        switch (k) {
            case Kind::Normal: F<Kind::Normal, T>::run(args...); break;
            case Kind::Additive: F<Kind::Additive, T>::run(args...); break;
            case Kind::EraseAlpha: F<Kind::EraseAlpha, T>::run(args...); break;
            case Kind::EraseColor: F<Kind::EraseColor, T>::run(args...); break;
            case Kind::Generic: F<Kind::Generic, T>::run(args...); break;
        }
    };
    if (p.tinted) go.template operator()<true>();
    else go.template operator()<false>();
}

template <Kind K, bool T>
struct CheckedRun {
    template <class... A>
    static void run(A&&... a) { sampledRun<K, T, true>(a...); }
};
template <Kind K, bool T>
struct CleanRun {
    template <class... A>
    static void run(A&&... a) { sampledRun<K, T, false>(a...); }
};
template <Kind K, bool T>
struct TexelRun {
    template <class... A>
    static void run(A&&... a) { texelRun<K, T>(a...); }
};

}  // namespace

SpanPaint makeSpanPaint(uint8_t r, uint8_t g, uint8_t b, uint8_t a, BlendFunc blend) {
    SpanPaint p;
    p.tint[0] = static_cast<uint8_t>(mul255(r, a));
    p.tint[1] = static_cast<uint8_t>(mul255(g, a));
    p.tint[2] = static_cast<uint8_t>(mul255(b, a));
    p.tint[3] = a;
    p.tinted = (r & g & b & a) != 255;
    p.blend = blend;
    return p;
}

void drawSampledSpan(uint8_t* dst, int n, int32_t u, int32_t v, int32_t du, int32_t dv,
                     const SpanSource& src, const SpanPaint& paint, bool checked) {
    if (n <= 0) return;
    if (checked) dispatch<CheckedRun>(paint, dst, n, u, v, du, dv, src, paint);
    else dispatch<CleanRun>(paint, dst, n, u, v, du, dv, src, paint);
}

void drawTexelSpan(uint8_t* dst, const uint8_t* texels, int n, const SpanPaint& paint) {
    if (n <= 0) return;
    dispatch<TexelRun>(paint, dst, texels, n, paint);
}

void fillSpan(uint8_t* dst, int n, uint32_t color, BlendFunc f) {
    if (n <= 0) return;
    switch (kindOf(f)) {
        case Kind::Normal:
            if (alphaOf(color) == 255) {
                for (int i = 0; i < n; ++i) store(dst + i * 4, color);
                return;
            }
            return fillRun<Kind::Normal>(dst, n, color, f);
        case Kind::Additive: return fillRun<Kind::Additive>(dst, n, color, f);
        case Kind::EraseAlpha: return fillRun<Kind::EraseAlpha>(dst, n, color, f);
        case Kind::EraseColor: return fillRun<Kind::EraseColor>(dst, n, color, f);
        case Kind::Generic: return fillRun<Kind::Generic>(dst, n, color, f);
    }
}

bool blendKeepsTargetUnderClear(BlendFunc f) {
    // With a zero source only the target term is left: d * factor(dst).
    return f.dst == BlendFactor::One || f.dst == BlendFactor::OneMinusSrcAlpha ||
           f.dst == BlendFactor::OneMinusSrcColor;
}

}  // namespace engine
