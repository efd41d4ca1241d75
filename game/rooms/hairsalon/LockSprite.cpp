#include "game/rooms/hairsalon/LockSprite.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <cmath>

#include "engine/draw/Renderer.h"
#include "engine/draw/SpanKernels.h"
#include "engine/scene/Node.h"

using engine::Affine;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// Each step turns by weight x (curl + droop x pull): the pull grows with how far the
// step stands out from hanging (1 for sideways or up, 0 hanging down, little for the
// slant her hair rests at, which must keep clear of her eyes). A sideways lock ends
// about 50 degrees lower than its root; one hanging down only curls a little.
constexpr float kCurl = 1.5f;
constexpr float kDroop = 9.0f;
// While the dryer blows, its air holds the locks out nearly straight (they fall when it
// stops): it takes this much of the droop and the curl away...
constexpr float kHold = 0.85f;
// ...and the flutter's swung picture bends this much further at each step.
constexpr float kSwing = 1.5f;
// Further from the root a lock bends more freely.
constexpr std::array<float, LockSprite::kSteps> kWeights = {0.0f, 0.6f, 0.8f, 1.0f, 1.1f, 1.2f, 1.3f};
// Each piece after the first starts this many texels back under the one before, so
// the outside of a joint shows no notch.
constexpr float kOverlap = 3.0f;

// A float's bits (the web build's library has no bit_cast).
uint32_t bitsOf(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

float wrap180(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// A clockwise turn (y up), as node transforms turn.
Affine turned(float degrees) {
    const float r = degrees * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, -sn, sn, cs, 0, 0};
}

// A lock's picture already in its colour: the renderer's plain loops are cheaper than
// its tinting ones, and a room shows its 228 locks in only a few colours. Kept for the
// process, the last kKeptTints of them (keyed by the pixels' revision, which no other
// pixels ever take, and the colour).
constexpr size_t kKeptTints = 64;

const engine::Image& tinted(const engine::Texture& texture, engine::Color3B c) {
    struct Kept {
        uint64_t revision;
        engine::Color3B colour;
        engine::Image image;
    };
    static std::deque<Kept> kept;
    for (const Kept& k : kept)
        if (k.revision == texture.revision() && k.colour == c) return k.image;
    const engine::Image& from = texture.image();
    engine::Image to(from.width(), from.height());
    const int tint[3] = {c.r, c.g, c.b};
    for (int y = 0; y < from.height(); ++y) {
        const uint8_t* a = from.row(y);
        uint8_t* b = to.row(y);
        for (int x = 0; x < from.width() * 4; x += 4) {
            for (int ch = 0; ch < 3; ++ch) b[x + ch] = uint8_t((a[x + ch] * tint[ch] + 127) / 255);
            b[x + 3] = a[x + 3];
        }
    }
    if (kept.size() >= kKeptTints) kept.pop_front();
    kept.push_back({texture.revision(), c, std::move(to)});
    return kept.back().image;
}

}  // namespace

engine::RefPtr<LockSprite> LockSprite::create(engine::RefPtr<engine::Texture> texture) {
    engine::RefPtr<LockSprite> s(new LockSprite());
    s->setTexture(std::move(texture));
    return s;
}

void LockSprite::setLift(float lift) { lift_ = std::clamp(lift, 0.0f, 1.0f); }

void LockSprite::setDrawnLength(float forLength, float drawn) {
    drawnFor_ = forLength;
    drawn_ = drawn;
}

float LockSprite::drawnLength() const { return scaleY() == drawnFor_ ? drawn_ : scaleY(); }

bool LockSprite::swinging() const {
    const engine::Texture* t = texture();
    return t && std::find(swing_.begin(), swing_.end(), t) != swing_.end();
}

void LockSprite::chain(std::array<float, kSteps>& turns, std::array<Vec2, kSteps + 1>& joints) const {
    const float h = contentSize().height;
    const float length = drawnLength();
    // Which way it curls: the mirror flag says where its tip should go (left when set).
    const float side = isFlippedX() ? -1.0f : 1.0f;
    const float swing = swinging() ? kSwing : 0.0f;
    const float droop = kDroop * (1.0f - kHold * lift_), curl = kCurl * (1.0f - kHold * lift_);
    float turn = 0;
    joints[0] = Vec2(0, -anchorPoint().y * h * length);
    for (int k = 0; k < kSteps; ++k) {
        if (k > 0) {
            // The turn that would bring this piece to hang straight down.
            const float down = wrap180(180.0f - (rotation() + turn));
            float pull;
            if (std::fabs(down) > 160.0f) pull = side;  // standing up: it flops to its side
            else if (std::fabs(down) > 90.0f) pull = down > 0 ? 1.0f : -1.0f;
            else pull = down * std::fabs(down) / (90.0f * 90.0f);  // gentle until well off hanging
            turn += kWeights[size_t(k)] * (side * (curl + swing) + droop * pull);
        }
        turns[size_t(k)] = turn;
        const float span = h / kSteps * length;
        const float r = turn * kDegToRad;
        joints[size_t(k) + 1] = joints[size_t(k)] + Vec2(span * std::sin(r), span * std::cos(r));
    }
}

int LockSprite::pieceCount() const {
    const Piece* ps = nullptr;
    return pieces(ps);
}

LockSprite::Shape LockSprite::shapeNow() const {
    return {rotation(), scaleX(), scaleY(), drawnLength(), lift_, isFlippedX(), swinging(), texture(), textureRect(),
            anchorPoint(), contentSize().width, contentSize().height};
}

int LockSprite::pieces(const Piece*& out) const {
    // The painter asks for the picture and then draws, often in several parts: the sums
    // behind the pieces (a dozen turns) are done once per change.
    const Shape now = shapeNow();
    if (!kept_ || !(now == shape_)) {
        keptCount_ = makePieces(kept_pieces_);
        shape_ = now;
        kept_ = true;
    }
    out = kept_pieces_.data();
    return keptCount_;
}

std::array<float, LockSprite::kSteps> LockSprite::turns() const {
    std::array<float, kSteps> t{};
    std::array<Vec2, kSteps + 1> j{};
    chain(t, j);
    return t;
}

Vec2 LockSprite::drawnTip() const {
    std::array<float, kSteps> t{};
    std::array<Vec2, kSteps + 1> j{};
    chain(t, j);
    // The root's turned frame into the parent: the sprite's own turn about its position.
    return position() + turned(rotation()).applyVector(j[kSteps]);
}

int LockSprite::makePieces(std::array<Piece, kSteps>& out) const {
    const engine::Texture* tex = texture();
    const float sx = scaleX(), sy = scaleY(), length = drawnLength();
    const engine::Size size = contentSize();
    if (!tex || tex->image().empty() || sx == 0 || sy == 0 || length == 0 || !(size.width > 0 && size.height > 0))
        return 0;
    std::array<float, kSteps> turn{};
    std::array<Vec2, kSteps + 1> joint{};
    chain(turn, joint);
    // As few pieces as keep each joint within kJointTurn (half as much again while the
    // air whips the locks about, where a joint cannot be told); the first (the root's)
    // is the longest, since that end follows the head.
    const float most = kJointTurn * (1.0f + 0.5f * lift_);
    const int n = std::clamp(1 + int(std::fabs(turn[kSteps - 1]) / most), 1, kSteps);
    const Rect& rect = textureRect();
    const float band = std::min(kBandWidth, size.width);
    const float left = (size.width - band) / 2;
    const Vec2 anchor = anchorPointInPoints();
    // Parent units about the root back into the sprite's local units.
    const Affine toLocal = Affine::translation(anchor.x, anchor.y) * Affine::scaling(1 / sx, 1 / sy);
    const float step = size.height / kSteps;
    int from = 0;
    for (int k = 0; k < n; ++k) {
        const int to = from + kSteps / n + (k < kSteps % n ? 1 : 0);
        const float back = k == 0 ? 0.0f : kOverlap;
        const float y0 = step * float(from), y1 = step * float(to);
        // Along the chord of its steps, stretched to reach the next joint.
        const Vec2 chord = joint[size_t(to)] - joint[size_t(from)];
        const float along = std::hypot(chord.x, chord.y) / (y1 - y0);
        const float angle = std::atan2(chord.x, chord.y) / kDegToRad;
        Piece& p = out[size_t(k)];
        // Texture rows run down from the top; the lock's local y runs up from its bottom.
        p.source = Rect(rect.minX() + left, rect.minY() + size.height - y1, band, y1 - y0 + back);
        p.size = engine::Size(band, y1 - y0 + back);
        p.local = toLocal * Affine::translation(joint[size_t(from)].x, joint[size_t(from)].y) * turned(angle) *
                  Affine::scaling(sx, along) * Affine::translation(left - anchor.x, -back);
        from = to;
    }
    return n;
}

void LockSprite::draw(engine::Renderer& renderer, const Affine& transform) {
    if (opacity() == 0 && engine::blendKeepsTargetUnderClear(blendFunc())) return;
    const Piece* ps = nullptr;
    const int n = pieces(ps);
    if (n == 0) return;
    const engine::Texture* tex = texture();
    const engine::Color3B c = color();
    const bool white = c == engine::Color3B::white();
    const engine::Image& picture = white ? tex->image() : tinted(*tex, c);
    const engine::Color4B paint{255, 255, 255, opacity()};
    for (int k = 0; k < n; ++k) {
        const Piece& p = ps[k];
        renderer.drawImage(picture, p.source, p.size, transform * p.local, paint, blendFunc(), tex->isOpaque());
    }
}

engine::Picture LockSprite::picture() {
    const Piece* ps = nullptr;
    const int n = opacity() == 0 && engine::blendKeepsTargetUnderClear(blendFunc()) ? 0 : pieces(ps);
    if (n == 0) return {};
    Rect bounds;
    for (int k = 0; k < n; ++k) {
        const Piece& p = ps[k];
        // The quad and the texel round it that its filtered edge reaches.
        const Rect r = p.local.applyRect(Rect(-1, -1, p.size.width + 2, p.size.height + 2));
        bounds = bounds.size.width > 0 ? bounds.unionWith(r) : r;
    }
    const engine::Color3B c = color();
    engine::Picture pic;
    pic.bounds = bounds;
    pic.content = texture()->revision();
    // What bends the chain besides the transform: the air, the drawn length, the swing.
    pic.detail = (uint64_t(bitsOf(lift_)) << 32) ^ bitsOf(drawnLength()) ^
                 (swinging() ? 1ull << 63 : 0);
    pic.source = textureRect();
    pic.paint = engine::Color4B{c.r, c.g, c.b, opacity()};
    pic.mode = engine::pictureMode(blendFunc(), isFlippedX() ? 1u : 0u);
    return pic;
}

Rect LockSprite::changedBounds(const engine::Picture&) { return picture().bounds; }

bool LockSprite::drawsNothingIn(const Rect&) const { return false; }
