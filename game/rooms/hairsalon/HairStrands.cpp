#include "game/rooms/hairsalon/HairStrands.h"

#include <algorithm>
#include <cmath>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeTo.h"
#include "engine/action/Move.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateTo.h"
#include "engine/action/Sequence.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Animate.h"
#include "engine/scene/Animation.h"
#include "game/shell/ScreenFit.h"

using engine::Vec2;

namespace {

constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

const char* const kStyleFiles[3][2] = {
    {"Straight_Hair_1.png", "Straight_Hair_2.png"},
    {"Curl_Hair_1.png", "Curl_Hair_2.png"},
    {"Soft_Curl_Hair_1.png", "Soft_Curl_Hair_2.png"},
};

// Anything outside 1..3 becomes style 1 rather than the nearest style, so both 0 and 5 give
// straight hair and the result minus one is a valid texture index.
int clampStyle(int style) { return style < 1 || style > 3 ? 1 : style; }

// The crown under the front roots: over the face picture (z 5, added after it), under
// the front strands, whose blow order lifts them far above.
constexpr const char* kScalpFile = "Hairsalon_Scalp.png";
constexpr float kScalpX = 387.0f, kScalpY = 700.0f;
constexpr int kScalpZ = 5;
// The part of the head the scalp picture spans across (design units).
constexpr float kScalpWidth = 384.0f;

// A lock is drawn curling to its right, or to its left when mirrored. Mirroring it
// where the lock points leftwards makes it curl downwards, the way it falls, so a lock
// standing out sideways droops like hair instead of sticking out as a straight ray;
// one hanging down curls in under her face. Only the look changes: the mirror keeps
// the rectangle, the rotation and the root the rules work with.
constexpr float kFaceMidX = 387.0f;
void settle(engine::Sprite* s, float rootX) {
    const float r = s->rotation() / kRadToDeg;
    const float side = std::sin(r);
    if (std::fabs(side) > 0.2f) {
        s->setFlippedX(side < 0);
    } else {
        // Pointing up or down (the bend then goes right, or left): away from her face
        // going up, in under it hanging down; mirrored on her left side either way.
        s->setFlippedX(rootX < kFaceMidX * POSX());
    }
}

}  // namespace

HairStrands::HairStrands(engine::Node* room) : room_(room) {
    front_.anchorY = kFrontAnchorY;
    front_.z = kFrontZ;
    back_.anchorY = kBackAnchorY;
    back_.z = kBackZ;
    for (int s = 0; s < 3; ++s)
        for (int f = 0; f < 2; ++f) textures_[s][f] = engine::TextureCache::instance().load(kStyleFiles[s][f]);
    reorderNodes_.reserve(kCapacity);
    front_.near.reserve(kCapacity);
    back_.near.reserve(kCapacity);
    reorderZ_.reserve(kCapacity);
}

bool HairStrands::addStrand(HairLayer layer, Vec2 designRoot) {
    Layer& l = layerOf(layer);
    if (l.roots.size() >= size_t(kCapacity)) {
        engine::logf(engine::LogLevel::Warning, "hair salon", "hair: a layer holds at most %d strands; root (%.2f, %.2f) left out", kCapacity,
                     designRoot.x, designRoot.y);
        return false;
    }
    const Vec2 root(designRoot.x * POSX(), designRoot.y * POSY());
    const size_t i = l.roots.size();
    l.roots.push_back(root);
    // Neighbours for evening cuts, both ways.
    l.near.emplace_back();
    const float reach = kEvenReach * POSM();
    for (size_t j = 0; j < i; ++j)
        if (l.roots[j].distance(root) <= reach) {
            l.near[i].push_back(int(j));
            l.near[j].push_back(int(i));
        }
    auto s = LockSprite::create(textures_[0][0]);
    s->setSwingPictures({textures_[0][1].get(), textures_[1][1].get(), textures_[2][1].get()});
    s->setPosition(root);
    s->setScale(POSM());
    s->setAnchorPoint({0.5f, l.anchorY});
    s->setColor(kStartTint);
    if (room_) room_->addChild(s, l.z);
    l.sprites[i] = s;
    l.styles[i] = 1;
    l.previous[i] = 0;
    l.wasCut[i] = false;
    return true;
}

void HairStrands::addStrands(const StrandRow* front, int frontCount, const StrandRow* back, int backCount) {
    if (room_ && !scalp_[0]) {
        // Bands of the one picture side by side, each placed where it lies in the whole.
        const engine::RefPtr<engine::Texture> picture = engine::TextureCache::instance().load(kScalpFile);
        const float w = picture ? float(picture->width()) : 0, h = picture ? float(picture->height()) : 0;
        for (int k = 0; k < kScalpBands; ++k) {
            const float x0 = std::round(w * float(k) / kScalpBands), x1 = std::round(w * float(k + 1) / kScalpBands);
            auto band = engine::Sprite::createWithTexture(picture, engine::Rect(x0, 0, x1 - x0, h));
            band->setAnchorPoint({0, 0.5f});
            band->setPosition(kScalpX * POSX() + (x0 - w / 2) * POSM(), kScalpY * POSY());
            band->setScale(POSM());
            band->setColor(kStartTint);
            room_->addChild(band, kScalpZ);
            scalp_[size_t(k)] = band;
        }
    }
    for (int i = 0; i < frontCount; ++i) addStrand(HairLayer::Front, front[i].root);
    for (int i = 0; i < backCount; ++i) addStrand(HairLayer::Back, back[i].root);
}

void HairStrands::applyShape(HairLayer layer, int i, const StrandRow& row) {
    if (!valid(layer, i)) return;
    engine::Sprite* s = sprite(layer, i);
    s->setRotation(row.rotation);
    s->setScaleY(row.length * POSM());
    restyle(layer, i, row.style);
    settle(s, root(layer, i).x);
    layerOf(layer).wasCut[size_t(i)] = false;
    evenCutsNear(layer, i);
}

void HairStrands::applyDefaultShape(const StrandRow* front, int frontCount, const StrandRow* back, int backCount) {
    for (int i = 0; i < frontCount && i < count(HairLayer::Front); ++i) applyShape(HairLayer::Front, i, front[i]);
    for (int i = 0; i < backCount && i < count(HairLayer::Back); ++i) applyShape(HairLayer::Back, i, back[i]);
    // Taken after both layers are shaped, so the first relative turn starts from the default
    // rotations and not from the zeros set in addStrand.
    SetPreviousRotation();
}

int HairStrands::count(HairLayer layer) const { return int(layerOf(layer).roots.size()); }

bool HairStrands::valid(HairLayer layer, int i) const { return i >= 0 && i < count(layer); }

engine::Sprite* HairStrands::sprite(HairLayer layer, int i) const { return lock(layer, i); }

LockSprite* HairStrands::lock(HairLayer layer, int i) const {
    return valid(layer, i) ? layerOf(layer).sprites[size_t(i)].get() : nullptr;
}

Vec2 HairStrands::root(HairLayer layer, int i) const { return valid(layer, i) ? layerOf(layer).roots[size_t(i)] : Vec2(); }

int HairStrands::style(HairLayer layer, int i) const { return valid(layer, i) ? layerOf(layer).styles[size_t(i)] : 0; }

float HairStrands::previousRotation(HairLayer layer, int i) const {
    return valid(layer, i) ? layerOf(layer).previous[size_t(i)] : 0;
}

engine::Texture* HairStrands::styleTexture(int style, int frame) const {
    return textures_[clampStyle(style) - 1][frame == 2 ? 1 : 0].get();
}

// --- rules ---

bool HairStrands::contains(HairLayer layer, int i, Vec2 p) const {
    const engine::Sprite* s = sprite(layer, i);
    if (!s) return false;
    // Only the strand's own transform: the point is already in the room's space.
    const Vec2 local = s->nodeToParentTransform().inverted().apply(p);
    // The lock pictures are drawn wider than the lock to leave room for its bend; the
    // rectangle stays the lock's own width, centred on the root.
    const engine::Size size = s->contentSize();
    const float half = std::min(size.width, kHitWidth) / 2;
    const float mid = size.width / 2;
    return local.x >= mid - half && local.x <= mid + half && local.y >= 0 && local.y <= size.height;
}

bool HairStrands::isUsable(HairLayer layer, int i) const {
    const engine::Sprite* s = sprite(layer, i);
    return s && s->scaleX() > kUsableWidth * POSM();
}

// With a root at (100, 100), p at (100, 250.7) and a texture 300 high, the distance 150.7 is
// truncated to 150 and the ratio is 0.5. A texture without height gives 0 instead of a division by
// zero.
float HairStrands::cutRatio(HairLayer layer, int i, Vec2 p) const {
    const engine::Sprite* s = sprite(layer, i);
    if (!s) return 0;
    const float d = std::trunc(root(layer, i).distance(p));
    const float h = s->contentSize().height;
    return h > 0 ? d / h : 0;
}

bool HairStrands::cutApplies(HairLayer layer, int i, Vec2 p) const {
    const engine::Sprite* s = sprite(layer, i);
    if (!s) return false;
    const float length = s->scaleY();
    // The floor tests the length before the cut, not the result, so a cut near the root may leave
    // less than 0.2, after which the strand refuses further cuts. The strict comparison makes a
    // second cut at the same point do nothing.
    return length > kCutFloor && length > cutRatio(layer, i, p);
}

bool HairStrands::cut(HairLayer layer, int i, Vec2 p) {
    if (!cutApplies(layer, i, p)) return false;
    engine::Sprite* s = sprite(layer, i);
    const float ratio = cutRatio(layer, i, p);
    // The piece is made before the strand shortens, so it is the part cut off.
    if (engine::random32() & 1u) ParticleGenerator(s, p, ratio);
    s->setScaleY(ratio);
    layerOf(layer).wasCut[size_t(i)] = true;
    evenCutsNear(layer, i);
    return true;
}

void HairStrands::evenCutsNear(HairLayer layer, int i) {
    if (!valid(layer, i)) return;
    Layer& l = layerOf(layer);
    evenCut(l, i);
    for (int j : l.near[size_t(i)]) evenCut(l, j);
}

void HairStrands::evenCut(Layer& l, int i) {
    LockSprite* s = l.sprites[size_t(i)].get();
    const float own = s->scaleY();
    if (!l.wasCut[size_t(i)]) {
        s->setDrawnLength(own, own);
        return;
    }
    // The scissors end each lock where they crossed it; the cut locks around it, nearer
    // ones counting more, say where a tidy line runs.
    const float reach = kEvenReach * POSM();
    float sum = own, weight = 1;
    for (int j : l.near[size_t(i)]) {
        const LockSprite* n = l.sprites[size_t(j)].get();
        if (!l.wasCut[size_t(j)] || !n->isVisible() || n->scaleX() <= kUsableWidth * POSM()) continue;
        const float w = 1.0f - 0.5f * l.roots[size_t(i)].distance(l.roots[size_t(j)]) / reach;
        sum += w * n->scaleY();
        weight += w;
    }
    const float m = POSM();
    s->setDrawnLength(own, std::clamp(sum / weight, std::max(0.0f, own - kEvenLess * m), own + kEvenMore * m));
}

void HairStrands::ParticleGenerator(engine::Sprite* strand, Vec2 point, float ratio) {
    if (strand) dropPiece(strand, point, strand->scaleX(), strand->scaleY() - ratio * POSM());
}

void HairStrands::dropWhole(HairLayer layer, int i, Vec2 point) {
    const engine::Sprite* s = sprite(layer, i);
    if (!s) return;
    // A stub is too small to see fall: what falls is the strand it was cut from.
    const Scales whole =
        isUsable(layer, i) ? Scales{s->scaleX(), s->scaleY()} : layerOf(layer).beforeStub[size_t(i)];
    dropPiece(s, point, whole.width, whole.length);
}

void HairStrands::dropPiece(const engine::Sprite* strand, Vec2 point, float width, float length) {
    if (!room_) return;
    auto piece = engine::Sprite::createWithTexture(strand->textureRef());
    piece->setPosition(point);
    piece->setScaleX(width);
    piece->setScaleY(length);
    piece->setColor(strand->color());
    piece->setFlippedX(strand->isFlippedX());
    room_->addChild(piece, strand->zOrder());
    const float turn = float(engine::random32() % 360u);
    piece->runAction(engine::FadeOut::create(kPieceSeconds));
    piece->runAction(engine::MoveTo::create(kPieceSeconds, Vec2(point.x, point.y - kPieceFall)));
    piece->runAction(engine::RotateTo::create(kPieceSeconds, turn));
    engine::Node* raw = piece.get();
    piece->runAction(engine::Sequence::create({engine::DelayTime::create(kPieceSeconds),
                                               engine::CallFunc::create([this, raw] { RemoveChildSeq(raw); })}));
}

void HairStrands::RemoveChildSeq(engine::Node* piece) {
    if (piece && piece->parent()) piece->removeFromParent(true);
}

void HairStrands::stub(HairLayer layer, int i) {
    engine::Sprite* s = sprite(layer, i);
    if (!s) return;
    if (isUsable(layer, i)) layerOf(layer).beforeStub[size_t(i)] = {s->scaleX(), s->scaleY()};
    s->setScale(kStubScale * POSM());
    // A stub is no lock to line up with.
    evenCutsNear(layer, i);
}

void HairStrands::remove(HairLayer layer, int i) {
    if (engine::Sprite* s = sprite(layer, i)) s->setVisible(false);
    evenCutsNear(layer, i);
}

void HairStrands::regrow(HairLayer layer, int i) {
    engine::Sprite* s = sprite(layer, i);
    if (!s || s->scaleY() >= 1.0f * POSM()) return;
    s->setScaleX(1.0f * POSM());
    s->setScaleY(s->scaleY() + kRegrowStep * POSM());
    s->setVisible(true);
    // Grown out again, it hangs at its own length.
    layerOf(layer).wasCut[size_t(i)] = false;
    evenCutsNear(layer, i);
}

void HairStrands::restyle(HairLayer layer, int i, int style) {
    engine::Sprite* s = sprite(layer, i);
    if (!s) return;
    const int k = clampStyle(style);
    s->setTexture(textures_[k - 1][0]);
    // Stored beside the texture because startFlutter picks its two frames from this number, not
    // from the sprite.
    layerOf(layer).styles[size_t(i)] = k;
}

void HairStrands::tint(HairLayer layer, int i, engine::Color3B colour) {
    engine::Sprite* s = sprite(layer, i);
    if (!s) return;
    s->setColor(colour);
    if (engine::Sprite* band = scalp(scalpBand(root(layer, i).x))) band->setColor(colour);
}

engine::Sprite* HairStrands::scalp(int band) const {
    return band >= 0 && band < kScalpBands ? scalp_[size_t(band)].get() : nullptr;
}

int HairStrands::scalpBand(float x) {
    const float left = (kScalpX - kScalpWidth / 2) * POSX();
    const int k = int(std::floor((x - left) / (kScalpWidth * POSX()) * kScalpBands));
    return std::clamp(k, 0, kScalpBands - 1);
}

void HairStrands::relativeTurn(HairLayer layer, int i, Vec2 start, Vec2 p) {
    engine::Sprite* s = sprite(layer, i);
    if (!s) return;
    // x difference first: the angle runs clockwise from straight up, like a rotation.
    const float a = std::atan2(p.x - start.x, p.y - start.y) * kRadToDeg;
    s->setRotation(s->rotation() + (a - previousRotation(layer, i)));
    settle(s, root(layer, i).x);
    SetPreviousRotation();
}

void HairStrands::SetPreviousRotation() {
    for (Layer* l : {&front_, &back_})
        for (size_t i = 0; i < l->roots.size(); ++i) l->previous[i] = l->sprites[i]->rotation();
}

// The result depends on the angle alone. With p straight above the root, blow measures 90 and
// passes -90, giving 180, so the strand hangs down, away from p.
float HairStrands::changingAngleAccordingToCoordinateSystem(Vec2, Vec2, float angle) { return angle + 270.0f; }

void HairStrands::blow(Vec2 p) {
    reorderNodes_.clear();
    reorderZ_.clear();
    for (int pass = 0; pass < 2; ++pass) {
        const HairLayer layer = pass == 0 ? HairLayer::Front : HairLayer::Back;
        Layer& l = layerOf(layer);
        for (size_t i = 0; i < l.roots.size(); ++i) {
            engine::Sprite* s = l.sprites[i].get();
            const Vec2 r = l.roots[i];
            if (s->isVisible() && isUsable(layer, int(i))) {
                const float g = std::atan2(p.y - r.y, p.x - r.x) * kRadToDeg;
                s->setRotation(changingAngleAccordingToCoordinateSystem(r, p, -g));
                settle(s, r.x);
            }
            if (layer == HairLayer::Front) {
                const float e = float(kBlowReach) - r.distance(p);
                if (e >= 1.0f) {
                    reorderNodes_.push_back(s);
                    reorderZ_.push_back(int(e));
                }
            }
        }
    }
    if (room_) {
        // One sort for the whole layer instead of one per strand.
        room_->reorderChildren(reorderNodes_.data(), reorderZ_.data(), reorderNodes_.size());
    } else {
        for (size_t k = 0; k < reorderNodes_.size(); ++k) reorderNodes_[k]->setZOrder(reorderZ_[k]);
    }
}

void HairStrands::hangWet(HairLayer layer, int i) {
    if (engine::Sprite* s = sprite(layer, i)) {
        s->setRotation(180.0f);
        settle(s, root(layer, i).x);
    }
}

void HairStrands::startFlutter() {
    for (int pass = 0; pass < 2; ++pass) {
        const HairLayer layer = pass == 0 ? HairLayer::Front : HairLayer::Back;
        Layer& l = layerOf(layer);
        for (size_t i = 0; i < l.roots.size(); ++i) {
            if (!isUsable(layer, int(i))) continue;
            const int k = clampStyle(l.styles[i]) - 1;
            const float delay = 0.05f + float(engine::randomFraction()) * 0.15f;
            auto animation = engine::Animation::createWithTextures({textures_[k][0], textures_[k][1]}, delay);
            l.sprites[i]->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
            l.sprites[i]->setLift(1);
        }
    }
}

void HairStrands::stopAllActions() {
    for (Layer* l : {&front_, &back_})
        for (size_t i = 0; i < l->roots.size(); ++i) {
            l->sprites[i]->stopAllActions();
            l->sprites[i]->setLift(0);
        }
}
