/*
 * Draws nodes that hold or combine other pictures (a colour layer, a menu item with two images, a
 * sprite batch) into small images and checks single pixels. Pictures loaded by name are written to
 * a temporary content folder, which must be mounted before the nodes are created. Pixel positions
 * count y upwards, like the node positions.
 */
#include <gtest/gtest.h>

#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "NodesTestSupport.h"

using namespace engine;
using nodes_test::at;
using nodes_test::near;
using nodes_test::render;
using nodes_test::solid;

TEST(LayerColor, FillsItsRectangleUnderItsChildren) {
    RefPtr<LayerColor> layer = LayerColor::create({0, 0, 255, 128}, Size(10, 10));
    RefPtr<Sprite> s = Sprite::createWithTexture(makeRef<Texture>(solid(2, 2, {255, 0, 0, 255}), "red"));
    s->setPosition(5, 5);
    layer->addChild(s);
    const Image img = render(*layer, 20, 20);
    // Image colours are premultiplied: blue 255 at alpha 128 is stored as 128. This point is clear
    // of the small sprite.
    EXPECT_TRUE(near(at(img, 2, 2), {0, 0, 128, 128}));
    // The opaque child hides the layer completely, so no blue is mixed in.
    EXPECT_EQ(at(img, 5, 5), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(img, 12, 12), (Color4B{0, 0, 0, 0}));
}

TEST(MenuItemImage, ShowsTheSelectedPictureWhileHeld) {
    nodes_test::TempContent content;
    content.picture("up.png", solid(6, 4, {255, 0, 0, 255}));
    content.picture("down.png", solid(6, 4, {0, 255, 0, 255}));
    content.mount();
    int fired = 0;
    RefPtr<MenuItemImage> item = MenuItemImage::create("up.png", "down.png", [&fired](MenuItem*) { ++fired; });
    // With the anchor in the corner the picture fills the 6 by 4 image exactly.
    item->setAnchorPoint({0, 0});
    EXPECT_EQ(item->contentSize(), Size(6, 4));
    EXPECT_EQ(at(render(*item, 6, 4), 3, 2), (Color4B{255, 0, 0, 255}));
    item->selected();
    EXPECT_EQ(at(render(*item, 6, 4), 3, 2), (Color4B{0, 255, 0, 255}));
    item->unselected();
    item->activate();
    // One call in total also shows that selected() and unselected() do not fire the callback.
    EXPECT_EQ(fired, 1);
    item->setOpacity(0);  // a menu item's opacity is its picture's
    EXPECT_EQ(at(render(*item, 6, 4), 3, 2).a, 0);
}

TEST(SpriteBatchNode, SpritesOfItsTextureDrawAsItsChildren) {
    nodes_test::TempContent content;
    content.picture("bubble.png", solid(4, 4, {0, 255, 0, 255}));
    content.mount();
    RefPtr<SpriteBatchNode> batch = SpriteBatchNode::create("bubble.png", 500);
    EXPECT_EQ(batch->capacity(), 500);
    for (int i = 0; i < 3; ++i) {
        RefPtr<Sprite> s = Sprite::createWithTexture(batch->textureRef());
        // Centres at 5, 15 and 25 leave gaps between the 4-pixel squares, so one sampled pixel
        // stands for one sprite.
        s->setPosition(5.0f + 10.0f * i, 5);
        batch->addChild(s, 0, 5000 + i);
    }
    EXPECT_EQ(batch->children()[1]->tag(), 5001);
    EXPECT_EQ(static_cast<Sprite*>(batch->children()[0].get())->texture(), batch->texture());
    // Takes out the middle sprite by its tag; below, x = 15 must be empty while its neighbours
    // still draw.
    batch->removeChild(batch->getChildByTag(5001));
    const Image img = render(*batch, 30, 10);
    EXPECT_EQ(at(img, 5, 5), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(img, 15, 5).a, 0);
    EXPECT_EQ(at(img, 25, 5), (Color4B{0, 255, 0, 255}));
}
