// SpanVectors: the vector versions of the renderer's loops, one source file per instruction
// set, each giving exactly the pixels of the plain loops in PixelOps. SSE2 is the x86-64
// baseline; AVX2 is compiled alongside and picked at run time; NEON is 64-bit ARM's baseline.
// Internal to engine/draw.
#pragma once
#include <cstdint>

#include "engine/draw/SpanKernels.h"

#if defined(__SSE2__)
#define TRESSALY_SSE2 1
#endif
#if defined(__x86_64__) && defined(__GNUC__) && defined(__SSE2__)
#define TRESSALY_AVX2 1
#endif
#if defined(__aarch64__) && defined(__ARM_NEON)
#define TRESSALY_NEON 1
#endif

namespace engine {

#if defined(TRESSALY_SSE2)
// The SSE2 quad and blit routines for a paint.
QuadFn sse2QuadFor(const SpanPaint& paint);
TexelRowFn sse2TexelRowFor(const SpanPaint& paint);
// out[i] = lerp(a[i], b[i], w) for n packed pixels, w in 0..255.
void lerpRowsSse2(uint32_t* out, const uint8_t* a, const uint8_t* b, int n, uint32_t w);
// Normal blend of one premultiplied colour over n pixels.
void fillNormalSse2(uint8_t* dst, int n, uint32_t color);
// out[i] = lerp(row[at[i]], row[at[i] + 4], w[i]) for n pixels (byte offsets, each weight
// four times over), the horizontal taps of an upright quad.
void tapPairsSse2(uint32_t* out, const uint8_t* row, const int32_t* at, const uint64_t* w, int n);
// The taps of tapPairsSse2 blended straight into dst under the normal blend, untinted.
void tapPairsOverSse2(uint8_t* dst, const uint8_t* row, const int32_t* at, const uint64_t* w, int n);
#endif
#if defined(TRESSALY_AVX2)
// The AVX2 quad routine for a paint; only call it on CPUs with AVX2.
QuadFn avx2QuadFor(const SpanPaint& paint);
// lerpRowsSse2 eight pixels at a time; only call it on CPUs with AVX2.
void lerpRowsAvx2(uint32_t* out, const uint8_t* a, const uint8_t* b, int n, uint32_t w);
// The mix of lerpRowsAvx2 blended straight into dst under the normal blend, untinted.
void mixOverAvx2(uint8_t* dst, const uint8_t* a, const uint8_t* b, int n, uint32_t w);
// tapPairsOverSse2 eight pixels at a time; only call it on CPUs with AVX2.
void tapPairsOverAvx2(uint8_t* dst, const uint8_t* row, const int32_t* at, const uint64_t* w, int n);
#endif
#if defined(TRESSALY_NEON)
// The NEON quad and blit routines for a paint.
QuadFn neonQuadFor(const SpanPaint& paint);
TexelRowFn neonTexelRowFor(const SpanPaint& paint);
// out[i] = lerp(a[i], b[i], w) for n packed pixels, w in 0..255.
void lerpRowsNeon(uint32_t* out, const uint8_t* a, const uint8_t* b, int n, uint32_t w);
// The mix of lerpRowsNeon blended straight into dst under the normal blend, untinted.
void mixOverNeon(uint8_t* dst, const uint8_t* a, const uint8_t* b, int n, uint32_t w);
// Normal blend of one premultiplied colour over n pixels.
void fillNormalNeon(uint8_t* dst, int n, uint32_t color);
// tapPairsSse2 for NEON.
void tapPairsNeon(uint32_t* out, const uint8_t* row, const int32_t* at, const uint64_t* w, int n);
void tapPairsOverNeon(uint8_t* dst, const uint8_t* row, const int32_t* at, const uint64_t* w, int n);
#endif

}  // namespace engine
