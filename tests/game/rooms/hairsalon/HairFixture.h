// HairFixture: a running scene with a bare room layer and strand pictures of a known
// size (20 x 200, so a strand's length in units is 190 x its scale above the root), so
// strand rules and tools can be tried on a handful of strands placed by hand.
// One per test; it puts the director, the cache and the game state back when it goes.
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/draw/Image.h"
#include "engine/run/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/rooms/hairsalon/HairStrands.h"
#include "game/shell/GameState.h"

class HairFixture : public ::testing::Test {
protected:
    static constexpr int kTexW = 20, kTexH = 200;

    void SetUp() override {
        engine::Log::setEcho(false);
        resetGameState();
        My_ScreenSize = engine::Size(768, 1024);
        engine::Director::instance().reset();
        engine::seedRandom(7);
        auto& cache = engine::TextureCache::instance();
        cache.removeAll();
        for (const char* name : {"Straight_Hair_1.png", "Straight_Hair_2.png", "Curl_Hair_1.png", "Curl_Hair_2.png",
                                 "Soft_Curl_Hair_1.png", "Soft_Curl_Hair_2.png"}) {
            engine::Image im(kTexW, kTexH);
            im.fill({255, 255, 255, 255});
            cache.add(name, engine::makeRef<engine::Texture>(std::move(im), name));
        }
        scene_ = engine::Scene::create();
        room_ = engine::Layer::create();
        scene_->addChild(room_);
        engine::Director::instance().runWithScene(scene_);
        step();
        hair_ = std::make_unique<HairStrands>(room_.get());
    }

    void TearDown() override {
        hair_.reset();
        engine::Director::instance().reset();
        engine::TextureCache::instance().removeAll();
        resetGameState();
        engine::Log::setEcho(true);
    }

    // Runs frames for `seconds` of game time.
    void step(float seconds = 1.0f / 60.0f) {
        const int frames = std::max(1, int(std::lround(seconds * 60.0f)));
        for (int i = 0; i < frames; ++i) engine::Director::instance().mainLoop(1.0f / 60.0f);
    }

    // A strand at `root` with a rotation and a length.
    int strand(HairLayer layer, engine::Vec2 root, float rotation = 0, float length = 1) {
        hair_->addStrand(layer, root);
        const int i = hair_->count(layer) - 1;
        hair_->sprite(layer, i)->setRotation(rotation);
        hair_->sprite(layer, i)->setScaleY(length);
        return i;
    }
    engine::Sprite* front(int i) const { return hair_->sprite(HairLayer::Front, i); }
    engine::Sprite* back(int i) const { return hair_->sprite(HairLayer::Back, i); }

    // The room's children that are not strands (falling pieces, colour dots...).
    int extraChildren() const {
        return int(room_->children().size()) - hair_->count(HairLayer::Front) - hair_->count(HairLayer::Back);
    }

    engine::RefPtr<engine::Scene> scene_;
    engine::RefPtr<engine::Layer> room_;
    std::unique_ptr<HairStrands> hair_;
};
