// Quads that are neither rotated nor sheared (sprites under a layer's scale): the horizontal
// taps are worked out once per quad, and each row first mixes its two source rows with one
// weight, so no pixel steps texel coordinates. The pixels are exactly the filtered path's.
#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "engine/draw/PixelOps.h"
#include "engine/draw/SpanKernels.h"
#include "engine/draw/SpanVectors.h"

namespace engine {
namespace {

using namespace pixel;

// One target column: its two texels (clamped to the source), the weight towards the second,
// and how much of it the quad covers across, 0..256.
struct Column {
    int t0, t1;
    uint32_t fx, cover;
};

// out[i] = lerp(a[i], b[i], w) for n pixels.
void lerpRows(uint32_t* out, const uint8_t* a, const uint8_t* b, int n, uint32_t w) {
#if defined(TRESSALY_AVX2)
    if (avx2InUse()) return lerpRowsAvx2(out, a, b, n, w);
#endif
#if defined(TRESSALY_SSE2)
    lerpRowsSse2(out, a, b, n, w);
#elif defined(TRESSALY_NEON)
    lerpRowsNeon(out, a, b, n, w);
#else
    for (int i = 0; i < n; ++i) out[i] = lerp(load(a + i * 4), load(b + i * 4), w);
#endif
}

// out[i] = lerp(row[at[i]], row[at[i] + 4], w[i]) for n pixels: each column's two taps are
// neighbouring texels, read as one pair. w holds each weight four times, one per channel.
void tapPairs(uint32_t* out, const uint8_t* row, const int32_t* at, const uint64_t* w, int n) {
#if defined(TRESSALY_SSE2)
    tapPairsSse2(out, row, at, w, n);
#elif defined(TRESSALY_NEON)
    tapPairsNeon(out, row, at, w, n);
#else
    for (int i = 0; i < n; ++i) out[i] = lerp(load(row + at[i]), load(row + at[i] + 4), uint32_t(w[i] & 0xFFFF));
#endif
}

// The taps of tapPairs blended straight into dst under the normal blend, where a vector form
// of that exists and `over` (untinted normal blend) holds; false when nothing was drawn.
bool tapPairsOver(uint8_t* dst, const uint8_t* row, const int32_t* at, const uint64_t* w, int n, bool over) {
    if (!over) return false;
#if defined(TRESSALY_AVX2)
    if (avx2InUse()) {
        tapPairsOverAvx2(dst, row, at, w, n);
        return true;
    }
#endif
#if defined(TRESSALY_SSE2)
    tapPairsOverSse2(dst, row, at, w, n);
    return true;
#elif defined(TRESSALY_NEON)
    tapPairsOverNeon(dst, row, at, w, n);
    return true;
#else
    (void)dst, (void)row, (void)at, (void)w, (void)n;
    return false;
#endif
}

}  // namespace

void axisQuad(const TexelMap& map, Image& target, int y0, int y1, int x0, int x1, const SpanSource& src,
              const SpanPaint& paint, bool opaque, PendingClear* pending) {
    const TexelRowFn blit = texelRowFor(paint);
    const bool copy = opaque && !paint.tinted && paint.blend == BlendFunc::normal();
    const bool over = !paint.tinted && paint.blend == BlendFunc::normal();
#if defined(TRESSALY_NEON)
    const bool mixOver = !paint.tinted && paint.blend == BlendFunc::normal();
#else
    [[maybe_unused]] const bool mixOver = !paint.tinted && paint.blend == BlendFunc::normal() && avx2InUse();
#endif
    // Scratch rows kept between quads: a brush stroke draws many small quads a frame and
    // should not allocate for each.
    thread_local std::vector<Column> cols;
    thread_local std::vector<uint32_t> mixed, out;
    // The same columns for the vector taps: where each pair starts in the mixed row, and its
    // weight spread over the four channels.
    thread_local std::vector<int32_t> pairAt;
    thread_local std::vector<uint64_t> pairW;
    cols.clear();
    int spanX0 = 0, spanX1 = 0;
    int32_t spanU = 0;       // the run the columns were worked out for
    int first = 0, last = 0;  // columns the quad covers at all
    int tlo = 0, thi = 0;     // texels those columns read, half-open
    bool identity = false;    // column first + i shows texel cols[first].t0 + i, whole
    int pairs0 = 0, pairs1 = 0;  // columns read as whole pairs of neighbouring texels
    const TexelMap::UprightColumns columns = map.uprightColumns(x0, x1);
    for (int y = y0; y < y1; ++y) {
        const RowSpan s = map.uprightRow(y, columns);
        if (s.empty()) continue;
        if (cols.empty() || s.x0 != spanX0 || s.x1 != spanX1 || s.u != spanU) {
            spanX0 = s.x0;
            spanX1 = s.x1;
            spanU = s.u;
            const int n = s.x1 - s.x0;
            cols.resize(size_t(n));
            // Stepped like the filtered path steps u, so every tap and weight match it.
            uint32_t u = uint32_t(s.u) - 0x8000;
            for (int i = 0; i < n; ++i, u += uint32_t(map.du())) {
                const int32_t uu = int32_t(u);
                const int x = uu >> 16;
                const uint32_t fx = (uu >> 8) & 255;
                cols[size_t(i)] = {std::clamp(x, src.tx0, src.tx1 - 1), std::clamp(x + 1, src.tx0, src.tx1 - 1), fx,
                                   edgeCover(x, fx, src.tx0, src.tx1)};
            }
            // Uncovered columns draw a clear pixel, which leaves the target as it is.
            first = 0;
            last = n;
            while (first < last && cols[size_t(first)].cover == 0) ++first;
            while (last > first && cols[size_t(last - 1)].cover == 0) --last;
            tlo = INT_MAX;
            thi = INT_MIN;
            identity = first < last;
            for (int i = first; i < last; ++i) {
                const Column& c = cols[size_t(i)];
                tlo = std::min({tlo, c.t0, c.t1});
                thi = std::max({thi, c.t0 + 1, c.t1 + 1});
                identity = identity && c.fx == 0 && c.cover == 256 && c.t0 == cols[size_t(first)].t0 + (i - first);
            }
            if (first < last) {
                mixed.resize(size_t(thi - tlo));
                out.resize(size_t(last - first));
            }
            // Inside the quad's edges every column reads a texel and the next, wholly covered.
            const auto paired = [&](int i) {
                const Column& c = cols[size_t(i)];
                return c.cover == 256 && c.t1 == c.t0 + 1;
            };
            pairs0 = first;
            pairs1 = last;
            while (pairs0 < pairs1 && !paired(pairs0)) ++pairs0;
            while (pairs1 > pairs0 && !paired(pairs1 - 1)) --pairs1;
            for (int i = pairs0; i < pairs1 && pairs0 < pairs1; ++i)
                if (!paired(i)) pairs0 = pairs1;  // a gap inside: taps one by one
            pairAt.resize(size_t(std::max(0, pairs1 - pairs0)));
            pairW.resize(pairAt.size());
            for (int i = pairs0; i < pairs1; ++i) {
                const Column& c = cols[size_t(i)];
                pairAt[size_t(i - pairs0)] = (c.t0 - tlo) * 4;
                pairW[size_t(i - pairs0)] = uint64_t(c.fx) * 0x0001000100010001ull;
            }
        }
        if (first >= last) continue;
        const int32_t vv = int32_t(uint32_t(s.v) - 0x8000);
        const int ty = vv >> 16;
        const uint32_t fy = (vv >> 8) & 255;
        const uint32_t coverY = edgeCover(ty, fy, src.ty0, src.ty1);
        if (coverY == 0) continue;
        const uint8_t* r0 = src.pixels + ptrdiff_t(std::clamp(ty, src.ty0, src.ty1 - 1)) * src.stride + tlo * 4;
        const uint8_t* r1 = src.pixels + ptrdiff_t(std::clamp(ty + 1, src.ty0, src.ty1 - 1)) * src.stride + tlo * 4;
        const bool mix = fy != 0 && r0 != r1;
        uint8_t* dst = target.row(y) + (s.x0 + first) * 4;
        const int m = last - first;
        const bool whole = copy && identity && coverY == 256;
        if (pending) {
            if (whole && s.x0 + first == 0 && s.x0 + last == target.width()) pending->rows[y] = 0;
            else pending->flush(target, y, y + 1);
        }
        if (whole) {
            // Opaque texels one to one across: the mix is the final pixel.
            const int at = (cols[size_t(first)].t0 - tlo) * 4;
            if (mix) lerpRows(reinterpret_cast<uint32_t*>(dst), r0 + at, r1 + at, m, fy);
            else std::memcpy(dst, r0 + at, size_t(m) * 4);
            continue;
        }
#if defined(TRESSALY_AVX2) || defined(TRESSALY_NEON)
        if (mixOver && identity && coverY == 256) {
            // Mixed and blended in one pass, skipping clear stretches.
            const int at = (cols[size_t(first)].t0 - tlo) * 4;
#if defined(TRESSALY_NEON)
            mixOverNeon(dst, r0 + at, mix ? r1 + at : r0 + at, m, mix ? fy : 0);
#else
            mixOverAvx2(dst, r0 + at, mix ? r1 + at : r0 + at, m, mix ? fy : 0);
#endif
            continue;
        }
#endif
        // Texel tlo of this row's vertical mix; with no weight the top row is the mix.
        const uint8_t* row = r0;
        if (mix) {
            lerpRows(mixed.data(), r0, r1, thi - tlo, fy);
            row = reinterpret_cast<const uint8_t*>(mixed.data());
        }
        if (identity && coverY == 256) {
            const uint8_t* from = row + (cols[size_t(first)].t0 - tlo) * 4;
            blit(dst, from, m, paint);
            continue;
        }
        const auto taps = [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                const Column& c = cols[size_t(i)];
                const uint32_t p = lerp(load(row + (c.t0 - tlo) * 4), load(row + (c.t1 - tlo) * 4), c.fx);
                out[size_t(i - first)] = scale256(p, (c.cover * coverY) >> 8);
            }
        };
        const auto outAt = [&](int i) { return reinterpret_cast<const uint8_t*>(out.data() + (i - first)); };
        if (coverY != 256 || pairs0 >= pairs1 || paint.plain) {
            taps(first, last);
            blit(dst, outAt(first), m, paint);
            continue;
        }
        taps(first, pairs0);
        taps(pairs1, last);
        uint8_t* const pairsDst = dst + (pairs0 - first) * 4;
        if (tapPairsOver(pairsDst, row, pairAt.data(), pairW.data(), pairs1 - pairs0, over)) {
            // Mixed and blended in one pass; the edge columns on their own.
            blit(dst, outAt(first), pairs0 - first, paint);
            blit(pairsDst + (pairs1 - pairs0) * 4, outAt(pairs1), last - pairs1, paint);
        } else {
            tapPairs(out.data() + (pairs0 - first), row, pairAt.data(), pairW.data(), pairs1 - pairs0);
            blit(dst, outAt(first), m, paint);
        }
    }
}

}  // namespace engine
