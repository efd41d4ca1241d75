#include "engine/assets/TextRenderer.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/assets/FontFace.h"
#include "engine/assets/FontLibrary.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace engine {

namespace {

constexpr int kMaxSide = 8192;
constexpr long long kMaxPixels = 32LL * 1024 * 1024;

// ---- characters ---------------------------------------------------------------

// Decodes UTF-8; each malformed byte becomes U+FFFD so bad text still shows something.
void decodeUtf8(std::string_view s, std::vector<uint32_t>& cps, std::vector<uint32_t>& offsets) {
    for (size_t i = 0; i < s.size();) {
        offsets.push_back(static_cast<uint32_t>(i));
        cps.push_back(nextUtf8(s, i));
    }
}

bool isSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0x200B || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x205F;
}

// Ideographs, kana, Hangul and full-width forms: a line may break beside any of them.
bool breaksAnywhere(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing marks that must not start a line.
bool closesPhrase(uint32_t c) {
    switch (c) {
        case 0x3001: case 0x3002: case 0xFF01: case 0xFF0C: case 0xFF0E: case 0xFF1F: case 0xFF09: case 0x300D:
        case 0x300F: case 0x3011: case ',': case '.': case '!': case '?': case ':': case ';': case ')':
            return true;
        default:
            return false;
    }
}

bool isNeutralScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// ---- shaping ------------------------------------------------------------------

struct Shaped {
    uint32_t glyph;
    uint32_t cluster;  // character index in the paragraph
    int32_t advance, xOffset, yOffset;  // 1/64 pixel
};

struct Run {
    size_t start = 0, end = 0;  // characters of the paragraph
    int level = 0;
    FontFace* face = nullptr;
    hb_script_t script = HB_SCRIPT_COMMON;
    std::vector<Shaped> glyphs;  // in visual order within the run, as HarfBuzz gives them
};

struct Line {
    std::vector<PlacedGlyph> glyphs;  // x from the line's start, y 0 at the baseline
    float width = 0;
};

struct Metrics {
    float ascender = 0, descender = 0;
    void include(const FontFace* f) {
        if (!f) return;
        ascender = std::max(ascender, f->ascender());
        descender = std::max(descender, f->descender());
    }
};

class ParagraphShaper {
public:
    ParagraphShaper(FontFace* primary, hb_buffer_t* buffer) : primary_(primary), buffer_(buffer) {}

    // Shapes one paragraph and appends its wrapped lines.
    void run(const uint32_t* cps, const uint32_t* offsets, size_t n, int32_t wrapWidth, std::vector<Line>& lines,
             Metrics& metrics) {
        if (n == 0 || !primary_) {
            lines.emplace_back();
            return;
        }
        levels_.assign(n, 0);
        resolveLevels(cps, n);
        itemize(cps, n);
        for (Run& r : runs_) {
            shape(cps, n, r);
            metrics.include(r.face);
        }
        measureClusters(cps, n);
        // Lines only move forward, so the runs before a line are never looked at again.
        size_t firstRun = 0;
        size_t start = 0;
        while (start < n) {
            const size_t end = wrapWidth > 0 ? lineEnd(cps, n, start, wrapWidth) : n;
            while (runs_[firstRun].end <= start) ++firstRun;
            lines.push_back(place(offsets, start, end, firstRun));
            start = end;
        }
    }

    // True when the last paragraph run reads right to left.
    bool rightToLeft() const { return rtl_; }

private:
    void resolveLevels(const uint32_t* cps, size_t n) {
        std::vector<FriBidiCharType> types(n);
        std::vector<FriBidiBracketType> brackets(n);
        std::vector<FriBidiLevel> levels(n);
        const auto* chars = reinterpret_cast<const FriBidiChar*>(cps);
        fribidi_get_bidi_types(chars, static_cast<FriBidiStrIndex>(n), types.data());
        fribidi_get_bracket_types(chars, static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
        FriBidiParType direction = FRIBIDI_PAR_ON;
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n),
                                                &direction, levels.data()) == 0) {
            direction = FRIBIDI_PAR_LTR;
            std::fill(levels.begin(), levels.end(), 0);
        }
        for (size_t i = 0; i < n; ++i) levels_[i] = static_cast<uint8_t>(levels[i]);  // levels run 0..125
        rtl_ = direction == FRIBIDI_PAR_RTL;
    }

    // Splits the paragraph into runs of one level, one script and one font.
    void itemize(const uint32_t* cps, size_t n) {
        hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
        std::vector<hb_script_t> raw(n), resolved(n);
        for (size_t i = 0; i < n; ++i) raw[i] = hb_unicode_script(unicode, cps[i]);
        // Spaces, digits and marks take the script around them: first from before, and
        // for a paragraph that starts with them, from the first real script after.
        hb_script_t last = HB_SCRIPT_COMMON;
        for (size_t i = 0; i < n; ++i) resolved[i] = isNeutralScript(raw[i]) ? last : (last = raw[i]);
        for (size_t i = 0; i < n && isNeutralScript(resolved[i]); ++i) {
            size_t j = i;
            while (j < n && isNeutralScript(resolved[j])) ++j;
            const hb_script_t next = j < n ? resolved[j] : HB_SCRIPT_COMMON;
            for (; i < j; ++i) resolved[i] = next;
        }
        FontLibrary& fonts = FontLibrary::instance();
        runs_.clear();
        FontFace* previous = nullptr;
        for (size_t i = 0; i < n; ++i) {
            FontFace* face;
            const bool neutral = raw[i] == HB_SCRIPT_COMMON || raw[i] == HB_SCRIPT_INHERITED;
            if (previous && neutral && (raw[i] == HB_SCRIPT_INHERITED || previous->hasCharacter(cps[i])))
                face = previous;  // marks and punctuation stay in their word's font
            else
                face = fonts.faceForCharacter(primary_, cps[i], static_cast<uint32_t>(resolved[i]));
            previous = face;
            if (runs_.empty() || runs_.back().face != face || runs_.back().level != levels_[i] ||
                runs_.back().script != resolved[i]) {
                Run r;
                r.start = i;
                r.level = levels_[i];
                r.face = face;
                r.script = resolved[i];
                runs_.push_back(std::move(r));
            }
            runs_.back().end = i + 1;
        }
    }

    void shape(const uint32_t* cps, size_t n, Run& r) {
        hb_buffer_clear_contents(buffer_);
        hb_buffer_add_utf32(buffer_, cps, static_cast<int>(n), static_cast<unsigned>(r.start),
                            static_cast<int>(r.end - r.start));
        hb_buffer_set_direction(buffer_, (r.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer_, r.script);
        hb_buffer_guess_segment_properties(buffer_);
        hb_shape(r.face->shapingFont(), buffer_, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, nullptr);
        r.glyphs.resize(count);
        for (unsigned k = 0; k < count; ++k)
            r.glyphs[k] = {info[k].codepoint, info[k].cluster, pos[k].x_advance, pos[k].x_offset, pos[k].y_offset};
    }

    // Per-character advances (a cluster's whole width on its first character), where
    // clusters start, for breaking lines between them, and where each end stands with
    // its trailing spaces left out.
    void measureClusters(const uint32_t* cps, size_t n) {
        std::vector<int64_t> advance(n, 0);
        clusterStart_.assign(n + 1, false);
        clusterStart_[n] = true;
        for (const Run& r : runs_) {
            clusterStart_[r.start] = true;
            for (const Shaped& g : r.glyphs) {
                if (g.cluster >= n) continue;
                advance[g.cluster] += g.advance;
                clusterStart_[g.cluster] = true;
            }
        }
        prefix_.assign(n + 1, 0);
        for (size_t i = 0; i < n; ++i) prefix_[i + 1] = prefix_[i] + advance[i];
        unspaced_.assign(n + 1, 0);
        for (size_t i = 1; i <= n; ++i) unspaced_[i] = isSpace(cps[i - 1]) ? unspaced_[i - 1] : i;
    }

    // `end` moved back over the spaces before it, but not before `start`.
    size_t trimmedEnd(size_t start, size_t end) const { return std::max(start, unspaced_[end]); }

    bool canBreakBefore(const uint32_t* cps, size_t i) const {
        if (!clusterStart_[i] || isSpace(cps[i]) || closesPhrase(cps[i])) return false;
        const uint32_t before = cps[i - 1];
        return isSpace(before) || before == '-' || breaksAnywhere(before) || breaksAnywhere(cps[i]);
    }

    // The end of the line that starts at `start`: the last word break that fits, or,
    // for a word wider than the box, the last whole cluster that fits (at least one).
    size_t lineEnd(const uint32_t* cps, size_t n, size_t start, int32_t wrapWidth) const {
        size_t lastBreak = 0, lastCluster = 0;
        for (size_t i = start + 1; i <= n; ++i) {
            if (!clusterStart_[i]) continue;
            const int64_t width = prefix_[trimmedEnd(start, i)] - prefix_[start];
            if (width > wrapWidth) {
                if (lastBreak > start) return lastBreak;
                return lastCluster > start ? lastCluster : i;
            }
            lastCluster = i;
            if (i < n && canBreakBefore(cps, i)) lastBreak = i;
        }
        return n;
    }

    // Lays one line out left to right: runs in bidi visual order (rule L2), glyphs of
    // each run in the order HarfBuzz gave. `firstRun` is the first run that ends after
    // `start`; only the runs and glyphs on the line are visited.
    Line place(const uint32_t* offsets, size_t start, size_t end, size_t firstRun) const {
        end = trimmedEnd(start, end);
        struct Segment {
            const Run* run;
            size_t lo, hi;
        };
        std::vector<Segment> segments;
        int highest = 0, lowestOdd = 1000;
        for (size_t k = firstRun; k < runs_.size() && runs_[k].start < end; ++k) {
            const Run& r = runs_[k];
            const size_t lo = std::max(start, r.start), hi = std::min(end, r.end);
            if (lo >= hi) continue;
            segments.push_back({&r, lo, hi});
            highest = std::max(highest, r.level);
            if (r.level & 1) lowestOdd = std::min(lowestOdd, r.level);
        }
        for (int level = highest; level >= lowestOdd; --level) {
            for (size_t i = 0; i < segments.size();) {
                if (segments[i].run->level < level) {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < segments.size() && segments[j].run->level >= level) ++j;
                std::reverse(segments.begin() + static_cast<ptrdiff_t>(i), segments.begin() + static_cast<ptrdiff_t>(j));
                i = j;
            }
        }
        Line line;
        int64_t pen = 0;
        for (const Segment& s : segments) {
            for (const Shaped& g : glyphsOf(*s.run, s.lo, s.hi)) {
                line.glyphs.push_back({g.glyph, offsets[g.cluster], static_cast<float>(pen + g.xOffset) / 64.f,
                                       static_cast<float>(-g.yOffset) / 64.f, s.run->face});
                pen += g.advance;
            }
        }
        line.width = static_cast<float>(pen) / 64.f;
        return line;
    }

    // The glyphs of a run's characters [lo, hi), in the run's order. HarfBuzz keeps
    // clusters monotone (rising in a left-to-right run, falling in a right-to-left
    // one), so they are one stretch, found by halving.
    static std::span<const Shaped> glyphsOf(const Run& r, size_t lo, size_t hi) {
        const bool falling = r.level & 1;
        auto before = [&](size_t c) {
            return [c, falling](const Shaped& g) { return falling ? g.cluster >= c : g.cluster < c; };
        };
        const auto first = std::partition_point(r.glyphs.begin(), r.glyphs.end(), before(falling ? hi : lo));
        const auto last = std::partition_point(first, r.glyphs.end(), before(falling ? lo : hi));
        // Pointer and count: the browser build's library has no span from two iterators.
        return {r.glyphs.data() + (first - r.glyphs.begin()), static_cast<size_t>(last - first)};
    }

    FontFace* primary_;
    hb_buffer_t* buffer_;
    std::vector<int> levels_;
    std::vector<Run> runs_;
    std::vector<bool> clusterStart_;
    std::vector<int64_t> prefix_;
    std::vector<size_t> unspaced_;  // per end: the end with its trailing spaces left out
    bool rtl_ = false;
};

float sane(float v, float low, float high, float fallback) {
    if (!std::isfinite(v)) return fallback;
    return std::clamp(v, low, high);
}

struct Padding {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Room around a fitted box for the shadow's offset and blur.
Padding shadowPadding(const TextStyle& style) {
    Padding p;
    if (!style.shadow.enabled || style.boxWidth > 0 || style.boxHeight > 0) return p;
    const int blur = static_cast<int>(std::ceil(sane(style.shadow.blur, 0, 64, 0)));
    const float dx = sane(style.shadow.offsetX, -256, 256, 0), dy = sane(style.shadow.offsetY, -256, 256, 0);
    p.left = static_cast<int>(std::ceil(std::max(0.f, -dx))) + blur;
    p.right = static_cast<int>(std::ceil(std::max(0.f, dx))) + blur;
    p.top = static_cast<int>(std::ceil(std::max(0.f, dy))) + blur;
    p.bottom = static_cast<int>(std::ceil(std::max(0.f, -dy))) + blur;
    return p;
}

// Two separable box-blur passes of the given radius over a coverage mask.
void blurMask(std::vector<uint8_t>& mask, int width, int height, int radius) {
    if (radius <= 0) return;
    std::vector<uint8_t> line(static_cast<size_t>(std::max(width, height)));
    const int span = 2 * radius + 1;
    auto pass = [&](uint8_t* first, int count, int stride) {
        for (int i = 0; i < count; ++i) line[static_cast<size_t>(i)] = first[static_cast<ptrdiff_t>(i) * stride];
        int sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < count) ? line[static_cast<size_t>(i)] : 0;
        for (int i = 0; i < count; ++i) {
            first[static_cast<ptrdiff_t>(i) * stride] = static_cast<uint8_t>((sum + span / 2) / span);
            const int out = i - radius, in = i + radius + 1;
            if (out >= 0) sum -= line[static_cast<size_t>(out)];
            if (in < count) sum += line[static_cast<size_t>(in)];
        }
    };
    for (int y = 0; y < height; ++y) pass(mask.data() + static_cast<size_t>(y) * width, width, 1);
    for (int x = 0; x < width; ++x) pass(mask.data() + x, height, width);
}

inline uint8_t mul255(unsigned a, unsigned b) {
    const unsigned t = a * b + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

}  // namespace

TextLayout TextRenderer::layout(const TextStyle& style, std::string_view utf8) {
    TextLayout out;
    const float size = sane(style.fontSize, 1, 1024, 12);
    if (size != style.fontSize) logf(LogLevel::Warning, "assets", "text: font size %g out of range, using %g", style.fontSize, size);
    const float boxWidth = sane(style.boxWidth, 0, kMaxSide, 0), boxHeight = sane(style.boxHeight, 0, kMaxSide, 0);
    FontFace* primary = FontLibrary::instance().primaryFace(style.fontName, size);

    std::vector<uint32_t> cps, offsets;
    cps.reserve(utf8.size());
    offsets.reserve(utf8.size());
    decodeUtf8(utf8, cps, offsets);

    hb_buffer_t* buffer = hb_buffer_create();
    ParagraphShaper shaper(primary, buffer);
    std::vector<Line> lines;
    std::vector<bool> lineRtl;
    Metrics metrics;
    metrics.include(primary);
    const auto wrap = static_cast<int32_t>(std::lround(boxWidth * 64));
    size_t start = 0;
    while (start <= cps.size()) {
        size_t end = start;
        while (end < cps.size() && cps[end] != '\n') ++end;
        size_t textEnd = end;
        if (textEnd > start && cps[textEnd - 1] == '\r') --textEnd;
        shaper.run(cps.data() + start, offsets.data() + start, textEnd - start, wrap, lines, metrics);
        const bool rtl = textEnd > start && shaper.rightToLeft();
        lineRtl.resize(lines.size(), rtl);
        if (end >= cps.size()) break;
        start = end + 1;
    }
    hb_buffer_destroy(buffer);
    if (!primary) metrics = {size * 0.8f, size * 0.2f};  // no font at all: keep the box sensible

    const float ascent = std::ceil(metrics.ascender);
    out.lineHeight = ascent + std::ceil(metrics.descender);
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    const bool emptyText = cps.empty();
    out.width = boxWidth > 0 ? boxWidth : (emptyText ? 0 : std::ceil(widest));
    const float textHeight = out.lineHeight * static_cast<float>(lines.size());
    out.height = boxHeight > 0 ? boxHeight : (emptyText ? 0 : textHeight);

    float top = 0;
    if (style.verticalAlign == TextVerticalAlign::Center) top = std::floor((out.height - textHeight) / 2);
    else if (style.verticalAlign == TextVerticalAlign::Bottom) top = out.height - textHeight;
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& l = lines[k];
        out.lineWidths.push_back(l.width);
        TextAlign align = style.align;
        if (lineRtl[k] && align != TextAlign::Center) align = align == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
        float x = 0;
        if (align == TextAlign::Center) x = std::floor((out.width - l.width) / 2);
        else if (align == TextAlign::Right) x = out.width - l.width;
        const float baseline = top + ascent + out.lineHeight * static_cast<float>(k);
        for (PlacedGlyph g : l.glyphs) {
            g.x += x;
            g.y += baseline;
            out.glyphs.push_back(g);
        }
    }
    return out;
}

FittedText TextRenderer::fitLines(const TextStyle& style, std::string_view utf8, int maxLines, float smallest,
                                  float step) {
    maxLines = std::max(maxLines, 1);
    step = std::isfinite(step) && step > 0 ? step : 1;
    smallest = sane(smallest, 1, 1024, 12);
    const float largest = std::max(sane(style.fontSize, 1, 1024, 12), smallest);
    // Sizes largest, largest - step, ... down to the first at or below `smallest`.
    const int steps = static_cast<int>(std::ceil((largest - smallest) / step));
    auto sizeAt = [&](int k) { return largest - step * static_cast<float>(k); };
    const float last = sizeAt(steps);
    TextStyle trial = style;
    auto fits = [&](std::string_view text, float size) {
        trial.fontSize = size;
        return layout(trial, text).lineWidths.size() <= static_cast<size_t>(maxLines);
    };

    // No line at a legible size holds this many characters, so a longer text cannot fit
    // and only its start is ever laid out.
    const size_t probeCharacters = 256 * static_cast<size_t>(maxLines);
    size_t probeBytes = 0;
    std::vector<size_t> starts;  // byte offset of each character of the probe
    for (size_t characters = 0; probeBytes < utf8.size(); ++probeBytes) {
        if ((static_cast<uint8_t>(utf8[probeBytes]) & 0xC0) == 0x80) continue;
        if (characters++ == probeCharacters) break;
        starts.push_back(probeBytes);
    }
    const bool whole = probeBytes == utf8.size();
    const std::string_view probe = utf8.substr(0, probeBytes);
    if (whole && fits(probe, sizeAt(0))) return {std::string(utf8), sizeAt(0)};
    if (whole && fits(probe, last)) {
        int tooBig = 0, fitting = steps;  // the answer lies in (tooBig, fitting]
        while (fitting - tooBig > 1) {
            const int mid = (tooBig + fitting) / 2;
            (fits(probe, sizeAt(mid)) ? fitting : tooBig) = mid;
        }
        return {std::string(utf8), sizeAt(fitting)};
    }

    // Even the smallest size is too big: the longest start that fits with an ellipsis.
    static constexpr std::string_view kEllipsis = "\u2026";
    auto cutAt = [&](size_t characters) {
        std::string cut(probe.substr(0, characters < starts.size() ? starts[characters] : probe.size()));
        while (!cut.empty() && (cut.back() == ' ' || cut.back() == '\t' || cut.back() == '\n')) cut.pop_back();
        return cut.append(kEllipsis);
    };
    size_t fitting = 0, tooLong = starts.size() + (whole ? 0 : 1);  // the answer lies in [fitting, tooLong)
    while (tooLong - fitting > 1) {
        const size_t mid = (fitting + tooLong) / 2;
        (fits(cutAt(mid), last) ? fitting : tooLong) = mid;
    }
    const std::string head(probe.substr(0, starts.size() > 24 ? starts[24] : probe.size()));
    logf(LogLevel::Warning, "assets", "text: \"%s...\" (%zu bytes) does not fit in %d line(s) at size %g; cut to %zu characters", head.c_str(),
         utf8.size(), maxLines, static_cast<double>(last), fitting);
    return {cutAt(fitting), last};
}

Size TextRenderer::measure(const TextStyle& style, std::string_view utf8) { return measure(style, layout(style, utf8)); }

Size TextRenderer::measure(const TextStyle& style, const TextLayout& l) {
    if (l.width <= 0 || l.height <= 0) return {l.width, l.height};
    const Padding p = shadowPadding(style);
    return {l.width + static_cast<float>(p.left + p.right), l.height + static_cast<float>(p.top + p.bottom)};
}

Image TextRenderer::render(const TextStyle& style, std::string_view utf8) { return render(style, layout(style, utf8)); }

Image TextRenderer::render(const TextStyle& style, const TextLayout& l) {
    const Padding pad = shadowPadding(style);
    int width = static_cast<int>(std::ceil(l.width)) + pad.left + pad.right;
    int height = static_cast<int>(std::ceil(l.height)) + pad.top + pad.bottom;
    if (width <= 0 || height <= 0) return Image();
    if (width > kMaxSide || height > kMaxSide || static_cast<long long>(width) * height > kMaxPixels) {
        width = std::min(width, kMaxSide);
        height = static_cast<int>(std::min<long long>(std::min(height, kMaxSide), kMaxPixels / width));
        logf(LogLevel::Warning, "assets", "text: picture clipped to %dx%d", width, height);
    }

    // Coverage of all glyphs, joined as the union of independent coverages. The
    // inked rows and columns are tracked so the passes below skip the empty box.
    std::vector<uint8_t> mask(static_cast<size_t>(width) * height, 0);
    int x0 = width, y0 = height, x1 = 0, y1 = 0;  // inked area, end exclusive
    for (const PlacedGlyph& g : l.glyphs) {
        if (!g.face) continue;
        const float px = g.x + static_cast<float>(pad.left);
        const float whole = std::floor(px);
        const int phase = static_cast<int>((px - whole) * 4 + 0.5f);
        const GlyphBitmap& bm = g.face->glyph(g.glyph, phase & 3);
        const int ox = static_cast<int>(whole) + (phase >> 2) + bm.left;
        const int oy = static_cast<int>(std::lround(g.y)) + pad.top - bm.top;
        const int fromX = std::max(0, -ox), toX = std::min(bm.width, width - ox);
        const int fromY = std::max(0, -oy), toY = std::min(bm.height, height - oy);
        if (fromX >= toX || fromY >= toY) continue;
        x0 = std::min(x0, ox + fromX);
        x1 = std::max(x1, ox + toX);
        y0 = std::min(y0, oy + fromY);
        y1 = std::max(y1, oy + toY);
        for (int y = fromY; y < toY; ++y) {
            const uint8_t* src = bm.coverage.data() + static_cast<size_t>(y) * bm.width;
            uint8_t* dst = mask.data() + static_cast<size_t>(oy + y) * width + ox;
            for (int x = fromX; x < toX; ++x) {
                const unsigned cover = src[x];
                if (cover) dst[x] = static_cast<uint8_t>(dst[x] + cover - mul255(dst[x], cover));
            }
        }
    }

    Image image(width, height);
    if (x0 >= x1) return image;  // nothing inked
    const Color4B c = style.color;
    auto textPixel = [&](uint8_t* out, uint8_t cover) {
        const uint8_t a = mul255(cover, c.a);
        out[0] = mul255(c.r, a);
        out[1] = mul255(c.g, a);
        out[2] = mul255(c.b, a);
        out[3] = a;
    };
    if (!style.shadow.enabled || style.shadow.opacity == 0) {
        for (int y = y0; y < y1; ++y) {
            const uint8_t* m = mask.data() + static_cast<size_t>(y) * width;
            uint8_t* out = image.row(y);
            for (int x = x0; x < x1; ++x)
                if (m[x]) textPixel(out + x * 4, m[x]);
        }
        return image;
    }

    // A black shadow under the text: the mask moved by the offset (y up), then
    // blurred, worked out only over the area it can reach.
    const int dx = static_cast<int>(std::lround(sane(style.shadow.offsetX, -256, 256, 0)));
    const int dy = -static_cast<int>(std::lround(sane(style.shadow.offsetY, -256, 256, 0)));
    const int radius = static_cast<int>(std::lround(sane(style.shadow.blur, 0, 64, 0)));
    const int sx0 = std::max(0, std::min(x0, x0 + dx) - radius), sx1 = std::min(width, std::max(x1, x1 + dx) + radius);
    const int sy0 = std::max(0, std::min(y0, y0 + dy) - radius), sy1 = std::min(height, std::max(y1, y1 + dy) + radius);
    const int sw = sx1 - sx0, sh = sy1 - sy0;
    std::vector<uint8_t> shadow(static_cast<size_t>(sw) * sh, 0);
    for (int y = std::max(sy0, y0 + dy); y < std::min(sy1, y1 + dy); ++y) {
        const uint8_t* from = mask.data() + static_cast<size_t>(y - dy) * width - dx;
        uint8_t* to = shadow.data() + static_cast<size_t>(y - sy0) * sw - sx0;
        for (int x = std::max(sx0, x0 + dx); x < std::min(sx1, x1 + dx); ++x) to[x] = from[x];
    }
    blurMask(shadow, sw, sh, radius);
    const uint8_t opacity = style.shadow.opacity;
    for (int y = sy0; y < sy1; ++y) {
        const uint8_t* m = mask.data() + static_cast<size_t>(y) * width;
        const uint8_t* sm = shadow.data() + static_cast<size_t>(y - sy0) * sw - sx0;
        uint8_t* out = image.row(y);
        for (int x = sx0; x < sx1; ++x) {
            const uint8_t sa = mul255(sm[x], opacity);
            if (!m[x] && !sa) continue;
            uint8_t* p = out + x * 4;
            textPixel(p, m[x]);
            p[3] = static_cast<uint8_t>(p[3] + mul255(sa, 255 - p[3]));
        }
    }
    return image;
}

}  // namespace engine
