// TexelMap: where the pixel rows of a target fall on a source image for one quad, worked
// out once per draw call (in doubles) and then handed out row by row as runs of pixels
// with 16.16 fixed-point texel coordinates, so the inner loops only add and shift.
// A plain value; it holds no pointers and lives for one draw call.
#pragma once
#include <cstdint>

#include "engine/base/Affine.h"
#include "engine/base/Rect.h"
#include "engine/draw/SampleHull.h"

namespace engine {

class RowTrim;

// One row's run of covered pixels and the texel position of the first pixel's centre.
struct RowSpan {
    int x0 = 0, x1 = 0;    // pixel columns, half-open
    int32_t u = 0, v = 0;  // 16.16 texel coordinates (origin top left of the image)
    int i0 = 0, i1 = 0;    // offsets from x0 whose four bilinear taps all exist
    bool empty() const { return x1 <= x0; }
};

class TexelMap {
public:
    // Maps `source` (image texels, y down) onto the local quad (0,0)..size (y up), through
    // `transform` into a target of `targetHeight` rows (target y up). Pixels count as covered
    // when their centre lies within the source rectangle grown by `grow` texels. Texels
    // [tx0, tx1) x [ty0, ty1) exist; taps outside them read as transparent.
    TexelMap(const Rect& source, Size size, const Affine& transform, int targetHeight,
             int tx0, int ty0, int tx1, int ty1, double grow);

    // False for a degenerate, hair-thin or non-finite quad: draw nothing.
    bool valid() const { return valid_; }
    // Narrows the half-open row range [y0, y1) to the rows the quad can touch.
    void clipRows(int& y0, int& y1) const;
    // The covered pixels of row y within columns [x0, x1), with their texel coordinates and
    // the run that can be sampled without checks. Texel coordinates need the source within
    // 16384 texels of the origin.
    RowSpan rowSpan(int y, int x0, int x1) const;
    // What rowSpan(y, x0, x1) shares across the rows of an upright quad (axisAligned): its
    // columns, u and clean run; only v and the row's own bounds are left for each row.
    struct UprightColumns {
        RowSpan span;           // v unset; i0/i1 as when the row's v is clean
        double X = 0;           // centre of the first covered column counted from column 0
        bool live = false;      // false: no row has a span
        bool shiftClean = false;  // whether a clean v keeps span's clean run
    };
    // The columns of rowSpan(y, x0, x1) for an upright quad, the same for every row.
    UprightColumns uprightColumns(int x0, int x1) const;
    // rowSpan(y, x0, x1) of an upright quad from its columns: the same span, worked out per row.
    RowSpan uprightRow(int y, const UprightColumns& c) const;
    // rowSpan for `count` rows from y on, into out. Rows are independent, so a batch lets
    // their arithmetic overlap instead of waiting on one row at a time. With a trim, each span
    // is then narrowed to it (the pixels kept sample exactly as before).
    void rowSpans(int y, int count, int x0, int x1, RowSpan* out, const RowTrim* trim = nullptr) const;
    // Only the covered columns of row y (for solid fills).
    RowSpan coverage(int y, int x0, int x1) const;
    // A run worked out from column 0 cut to start at column x0 or later, stepped there the
    // way the inner loops step, so a scissor never changes the texel coordinates of a pixel.
    RowSpan startingAt(RowSpan s, int x0) const;

    // Per-pixel steps along a row, 16.16.
    int32_t du() const { return du_; }
    int32_t dv() const { return dv_; }
    // Texel bounds, half-open, integers.
    int tx0() const { return tx0_; }
    int ty0() const { return ty0_; }
    int tx1() const { return tx1_; }
    int ty1() const { return ty1_; }
    // True when texels land one to one on pixel centres (no rotation, scale or fraction);
    // then texel (x + offsetX, y + offsetY) is exactly pixel (x, y).
    bool aligned() const { return aligned_; }
    // True when the quad is neither rotated nor sheared: u depends on the column only and v on
    // the row only, so taps can be worked out once per column and once per row.
    bool axisAligned() const { return valid_ && ib_ == 0 && ic_ == 0; }
    int offsetX() const { return offX_; }
    int offsetY() const { return offY_; }
    // When aligned: the texels, half-open, that land on covered pixels.
    int alignedX0() const { return ax0_; }
    int alignedY0() const { return ay0_; }
    int alignedX1() const { return ax1_; }
    int alignedY1() const { return ay1_; }

private:
    friend class RowTrim;
    // Narrows [a, b] to the pixels whose taps stay inside the texel region on the values
    // stepped from (u0, v0), the 16.16 tap coordinates of pixel 0 less half a texel; v is
    // left out when `withV` is false (it is the same along the row). The passing pixels
    // form one interval, so both ends passing means all between do.
    void trimToClean(int64_t u0, int64_t v0, bool withV, int& a, int& b) const;
    // The columns of a row where one texel coordinate stays within bounds: X from
    // lo + slope*Y to hi + slope*Y, or, when the coordinate is constant along rows (flat),
    // all or nothing depending on whether c*Y + b lies in [min, max].
    struct Band {
        double lo = 0, hi = 0, slope = 0;
        bool flat = false;
        double c = 0, b = 0, min = 0, max = 0;
        // Band of a*X + c*Y + b within [min, max].
        static Band of(double a, double c, double b, double min, double max);
        // For a flat band, whether the row at Y is inside; always true otherwise.
        bool rowInside(double Y) const;
    };

    // Texel (u, v) of the pixel-space point (X, Y), Y down: u = ia*X + ic*Y + iu, v = ib*X + id*Y + iv.
    double ia_ = 0, ib_ = 0, ic_ = 0, id_ = 0, iu_ = 0, iv_ = 0;
    Band coverU_, coverV_;  // the quad grown by the border
    Band cleanU_, cleanV_;  // where all four taps exist
    bool anyFlat_ = false;  // a coordinate is constant along rows (quarter turns)

    // Rows worked out side by side: the drawn columns and their texel coordinates, and the
    // clean run's estimate (a, b, counted from the first covered column) with what an exact
    // trim needs when the estimate's ends do not both pass (`exact` clear).
    static constexpr int kLanes = 8;
    struct Lanes {
        int x0[kLanes], x1[kLanes], u[kLanes], v[kLanes];
        int a[kLanes], b[kLanes], from[kLanes], u0[kLanes], v0[kLanes];
        int drawn, clean, exact;  // one bit per row
    };
    void spanLanesAvx2(int y, int count, int x0, int x1, const RowTrim* trim, Lanes& lanes) const;
    // The same sums two rows at a time, on 64-bit ARM.
    void spanLanesNeon(int y, int count, int x0, int x1, const RowTrim* trim, Lanes& lanes) const;
    double u0_ = 0, u1_ = 0, v0_ = 0, v1_ = 0;  // covered texel region (grown)
    double rowTop_ = 0, rowBottom_ = 0;          // pixel-space Y extent of the quad
    int32_t du_ = 0, dv_ = 0;
    int tx0_ = 0, ty0_ = 0, tx1_ = 0, ty1_ = 0;
    int offX_ = 0, offY_ = 0;
    int ax0_ = 0, ay0_ = 0, ax1_ = 0, ay1_ = 0;
    bool aligned_ = false;
    bool valid_ = false;
};

// Where along the rows of one quad the samples can be other than clear: an image's sample
// hull mapped into pixel space. Pixels outside it are clear, so they need not be sampled.
// A plain value for one draw call, like the map it comes from.
class RowTrim {
public:
    // A trim that cuts nothing.
    RowTrim() = default;
    // The trim of `map`'s rows within columns [x0, x1) to `hull`.
    RowTrim(const TexelMap& map, const SampleHull& hull, int x0, int x1);
    // False when the hull holds the whole quad, so trimming would cut nothing.
    bool cuts() const { return cuts_; }
    // Narrows the span of row y (as rowSpan gives it) to the pixels whose samples can be other
    // than clear. The pixels kept sample exactly as before.
    void apply(int y, RowSpan& span) const;

private:
    friend class TexelMap;
    // A hull side: the lines base + slope * Y whose greatest (left side) or least (right
    // side) is the side's X on row Y. Lines that never win are left out.
    struct Side {
        double base[SampleHull::kMaxEdges], slope[SampleHull::kMaxEdges];
        int count = 0;
        // Keeps the lines that are the greatest (`greatest` false: the least) somewhere.
        void envelope(const double* base, const double* slope, int n, bool greatest);
    };
    // Keeps columns [a, n) of a span, counted from its first; n <= a empties it.
    void keep(RowSpan& s, int a, int n) const;
    Side left_, right_;
    double top_ = 0, bottom_ = 0;  // rows whose centre lies outside [top, bottom] are clear
    int32_t du_ = 0, dv_ = 0;
    bool cuts_ = false;
};

}  // namespace engine
