// HairStrands: the girl's hair as two layers of strand sprites (front over the face,
// back behind it), each strand rooted at a fixed point of the scalp, and the shared
// strand rules every hair tool works through: hit test, cut, falling piece, stub,
// remove, regrow, restyle, tint, the relative turn and its snapshot, the blow rule,
// hanging wet and the dryer's flutter.
// A strand's rotation, length (vertical scale), width (horizontal scale), tint and
// visibility live on its sprite; its root, style and snapshot rotation live here.
// Drawing only: each sprite is a LockSprite, which bends the lock where it falls; a
// cut lock is drawn evened with the cut locks beside it (within kEvenLess / kEvenMore
// of its own length), so a finished cut reads as one neat line; the scalp is drawn in
// bands across the head, each tinted by the last colour its own locks took.
// Points are in the room layer's coordinates.
// Lifetime: owned by the room; the strand sprites and falling pieces are children of
// the room node given at construction, which must outlive this object's use of them.
#pragma once
#include <array>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/draw/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/rooms/hairsalon/HairTables.h"
#include "game/rooms/hairsalon/LockSprite.h"

enum class HairLayer { Front, Back };

class HairStrands {
public:
    static constexpr int kCapacity = 300;  // strands per layer at most
    static constexpr engine::Color3B kStartTint{236, 188, 147};
    static constexpr int kFrontZ = 2;
    static constexpr int kBackZ = 0;
    static constexpr float kFrontAnchorY = 0.05f;
    static constexpr float kBackAnchorY = 0.04f;
    static constexpr float kStubScale = 0.04f;
    static constexpr float kUsableWidth = 0.05f;
    static constexpr float kCutFloor = 0.2f;
    static constexpr float kRegrowStep = 0.1f;
    static constexpr float kPieceSeconds = 0.5f;
    static constexpr float kPieceFall = 100.0f;
    static constexpr int kBlowReach = 1800;
    // A strand's rectangle is at most this wide (texture units), centred on its picture.
    static constexpr float kHitWidth = 28.0f;
    // Cut locks whose roots lie this close (design units) are drawn evened together...
    static constexpr float kEvenReach = 30.0f;
    // ...each drawn at most this much shorter or longer (vertical scale) than it is.
    static constexpr float kEvenLess = 0.10f;
    static constexpr float kEvenMore = 0.05f;
    // The scalp's bands across the head.
    static constexpr int kScalpBands = 4;

    explicit HairStrands(engine::Node* room);

    // --- building ---
    // Appends a root (design units, scaled here by the layout factors) and makes its
    // sprite: "Straight_Hair_1.png", scale 1, the layer's anchor, the start tint, style 1.
    // False (and one log line) when the layer is full.
    bool addStrand(HairLayer layer, engine::Vec2 designRoot);
    // Adds every root of both tables, front first, and the scalp under the front roots
    // (once): "Hairsalon_Scalp.png" at the crown, in bands tinted like the strands.
    void addStrands(const StrandRow* front, int frontCount, const StrandRow* back, int backCount);
    // Gives strand i its default rotation, length and style (texture set from the style).
    void applyShape(HairLayer layer, int i, const StrandRow& row);
    // Applies the rows of both tables (as many as there are strands), then the snapshot.
    void applyDefaultShape(const StrandRow* front, int frontCount, const StrandRow* back, int backCount);

    // --- the strands ---
    int count(HairLayer layer) const;
    engine::Sprite* sprite(HairLayer layer, int i) const;
    LockSprite* lock(HairLayer layer, int i) const;
    engine::Vec2 root(HairLayer layer, int i) const;
    int style(HairLayer layer, int i) const;
    float previousRotation(HairLayer layer, int i) const;

    // --- the rules ---
    // Rule 1 without the visibility condition: p inside the strand's own rectangle
    // (the picture's height, at most kHitWidth of its width about its middle).
    bool contains(HairLayer layer, int i, engine::Vec2 p) const;
    // Rule 2: wider than a stub.
    bool isUsable(HairLayer layer, int i) const;
    // The cut ratio at p: the whole-unit distance from the root over the texture height.
    float cutRatio(HairLayer layer, int i, engine::Vec2 p) const;
    // Rule 3, step 2: the cut at p would shorten the strand.
    bool cutApplies(HairLayer layer, int i, engine::Vec2 p) const;
    // Rule 3: shortens the strand to p when the cut applies (half the time dropping a
    // piece first). True when it applied.
    bool cut(HairLayer layer, int i, engine::Vec2 p);
    // Rule 4: a piece of the strand beyond `ratio` falls from p, fades and goes.
    void ParticleGenerator(engine::Sprite* strand, engine::Vec2 point, float ratio);
    // Rule 4 for a strand a tool takes off whole (stubs or hides): the whole strand, as it
    // was before it became a stub, falls from p. Call it before the stub or the hiding.
    void dropWhole(HairLayer layer, int i, engine::Vec2 point);
    // Takes a finished falling piece (or colour dot) out of the room.
    void RemoveChildSeq(engine::Node* piece);
    // Rule 5: both scales to the stub size (the strand's size before is kept for dropWhole).
    void stub(HairLayer layer, int i);
    // Rule 6: hides the strand.
    void remove(HairLayer layer, int i);
    // Rule 7: a strand shorter than full length gets its width back, grows by a tenth and shows.
    void regrow(HairLayer layer, int i);
    // Rule 8: the first texture of style k (1..3), stored as the strand's style.
    void restyle(HairLayer layer, int i, int style);
    // Rule 9. The scalp's band under the strand's root takes the colour too, so the
    // crown between the roots shows the colour of the locks growing there.
    void tint(HairLayer layer, int i, engine::Color3B colour);
    // Band k (0 at her left) of the crown picture under the front roots (null before
    // addStrands, without a room or out of range).
    engine::Sprite* scalp(int band) const;
    // The band whose part of the head holds x (room units).
    static int scalpBand(float x);
    // Rule 10: turns the strand by the stroke direction from `start` to p relative to
    // its snapshot, then retakes the snapshot of every strand.
    void relativeTurn(HairLayer layer, int i, engine::Vec2 start, engine::Vec2 p);
    // The snapshot: previous rotation = rotation for every strand, front first.
    void SetPreviousRotation();
    // Rule 11: usable visible strands point away from p; front strands nearer p draw on top.
    void blow(engine::Vec2 p);
    // Rule 12: hangs straight down.
    void hangWet(HairLayer layer, int i);
    // Rule 13: every usable strand flickers between the two pictures of its style (and
    // is drawn held up by the air until the actions stop).
    void startFlutter();
    // Ends every action of every strand (the flutter stops on the frame it showed, and
    // the locks fall back under their weight).
    void stopAllActions();
    // Draws the cut locks near strand i (and i) evened with their cut neighbours.
    void evenCutsNear(HairLayer layer, int i);

    // The angle the blow rule gives: `angle` + 270 (the strand then points away from p).
    static float changingAngleAccordingToCoordinateSystem(engine::Vec2 root, engine::Vec2 p, float angle);
    // The first (frame 1) or second (frame 2) texture of a style.
    engine::Texture* styleTexture(int style, int frame) const;

private:
    struct Scales {
        float width = 1, length = 1;
    };
    struct Layer {
        std::vector<engine::Vec2> roots;  // PositionsFrontHair / PositionsBackHair
        std::array<engine::RefPtr<LockSprite>, kCapacity> sprites;  // FrontHair / BackHair
        std::array<int, kCapacity> styles{};  // isFrontHairStraight / isBackHairStraight
        std::array<float, kCapacity> previous{};
        std::array<Scales, kCapacity> beforeStub{};  // what a stub's falling piece shows
        std::array<bool, kCapacity> wasCut{};        // shortened by a cut since it last regrew
        std::vector<std::vector<int>> near;          // per strand: the strands within kEvenReach
        float anchorY = 0;
        int z = 0;
    };
    Layer& layerOf(HairLayer layer) { return layer == HairLayer::Front ? front_ : back_; }
    const Layer& layerOf(HairLayer layer) const { return layer == HairLayer::Front ? front_ : back_; }
    bool valid(HairLayer layer, int i) const;
    void dropPiece(const engine::Sprite* strand, engine::Vec2 point, float width, float length);
    // The drawn length of strand i from its cut neighbours.
    void evenCut(Layer& l, int i);

    engine::Node* room_;
    Layer front_, back_;
    std::array<engine::RefPtr<engine::Sprite>, kScalpBands> scalp_;
    // Index [style - 1][frame - 1]; loaded once so restyling and flutter look up nothing.
    engine::RefPtr<engine::Texture> textures_[3][2];
    // Reused by the blow rule so a dryer step allocates nothing.
    std::vector<engine::Node*> reorderNodes_;
    std::vector<int> reorderZ_;
};
