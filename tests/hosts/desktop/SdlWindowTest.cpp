// The desktop window on SDL's offscreen video driver, whose one display is a 1024 x 768
// landscape screen: what the window surface shows and where the mouse lands, in a window
// and in full screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/run/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "hosts/desktop/SdlInput.h"
#include "hosts/desktop/SdlWindow.h"

namespace {

using desktop::SdlInput;
using desktop::SdlWindow;
using engine::PixelRect;

// A layer that notes where each touch began, in design points.
class Pointer : public engine::Layer {
public:
    static engine::RefPtr<Pointer> make() {
        engine::RefPtr<Pointer> l(new Pointer());
        l->setTouchEnabled(true);
        return l;
    }
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override {
        for (const engine::Touch* t : touches) began.push_back(t->location);
    }
    std::vector<engine::Vec2> began;
};

TEST(SdlWindowFit, TheFramesShapeFitsAnyAreaCentred) {
    struct Case { int w, h; PixelRect expected; };
    const Case cases[] = {
        {576, 768, {0, 0, 576, 768}},        // the frame's own shape: all of it
        {1024, 768, {224, 0, 800, 768}},     // landscape: the sides left over
        {2560, 1080, {875, 0, 1685, 1080}},  // a wide monitor
        {1080, 2400, {0, 480, 1080, 1920}},  // a tall phone: above and below
        {0, 768, {0, 0, 0, 768}},            // nothing to fit into
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlWindow::fitted(768, 1024, c.w, c.h), c.expected) << c.w << " x " << c.h;
}

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        std::string error;
        window = SdlWindow::create("test", engine::Size(576, 768), engine::Size(768, 1024), &error);
        ASSERT_TRUE(window) << error;
        // A frame whose left half is red and right half blue.
        frame = engine::Image(768, 1024);
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 768; ++x) frame.setPixel(x, y, x < 384 ? engine::Color4B{255, 0, 0, 255} : engine::Color4B{0, 0, 255, 255});
        engine::Director& d = engine::Director::instance();
        d.reset();
        auto scene = engine::Scene::create();
        pointer = Pointer::make();
        scene->addChild(pointer);
        d.runWithScene(scene);
        d.mainLoop();
    }
    void TearDown() override {
        input.reset();
        window.reset();
        engine::Director::instance().reset();
        SDL_Quit();
        engine::Log::setEcho(true);
    }

    // Handles every pending SDL event, as the host's loop does.
    void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) input->handle(e);
    }
    // The surface pixel's colour as (r, g, b).
    std::vector<int> shown(int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(window->handle());
        uint32_t v = 0;
        std::memcpy(&v, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
        uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(v, s->format, &r, &g, &b);
        return {r, g, b};
    }
    // A left click at a window point; where (if anywhere) the game felt it begin.
    std::vector<engine::Vec2> click(int x, int y) {
        pointer->began.clear();
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            input->handle(e);
            engine::Director::instance().mainLoop();
        }
        return pointer->began;
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlInput> input;
    engine::Image frame;
    engine::RefPtr<Pointer> pointer;
};

TEST_F(SdlWindowTest, FullScreenOnALandscapeScreenKeepsTheShapeAndTheMouseFollows) {
    input = std::make_unique<SdlInput>(*window, SdlInput::Hooks{
        {}, {}, [](engine::Size s) { engine::Director::instance().setFrameSize(s); }});
    engine::Director::instance().setFrameSize(window->pictureArea().size);
    window->present(frame);
    // In a window of the frame's shape, all of it is the picture.
    EXPECT_EQ(window->pictureArea(), engine::Rect(0, 0, 576, 768));
    EXPECT_EQ(shown(10, 384), (std::vector<int>{255, 0, 0}));
    ASSERT_EQ(click(288 + 100, 384).size(), 1u);

    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    input->handle(f11);
    pump();
    ASSERT_TRUE(window->isFullScreen());
    ASSERT_EQ(window->size(), engine::Size(1024, 768));
    window->present(frame);
    // 576 x 768 in the middle of the 1024 x 768 screen; black at the sides, the halves
    // meeting in the middle of the screen (stretched, red would reach x = 512 - 1 only
    // from x = 0).
    EXPECT_EQ(window->pictureArea(), engine::Rect(224, 0, 576, 768));
    for (int x : {0, 100, 223, 800, 1023}) EXPECT_EQ(shown(x, 384), (std::vector<int>{0, 0, 0})) << x;
    EXPECT_EQ(shown(230, 384), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(shown(505, 384), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(shown(519, 384), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(shown(795, 384), (std::vector<int>{0, 0, 255}));
    // Uncovered (the screen repainted): the sides stay black.
    window->show();
    EXPECT_EQ(shown(100, 384), (std::vector<int>{0, 0, 0}));

    // The mouse lands where the picture shows: the play button's point, and the
    // settings gear's at the top left.
    struct Case { int x, y; engine::Vec2 design; };
    const Case cases[] = {{224 + 389 * 576 / 768, 768 - 150 * 768 / 1024, {389, 150}},
                          {224 + 54 * 576 / 768, 768 - 980 * 768 / 1024, {54, 980}}};
    for (const Case& c : cases) {
        const std::vector<engine::Vec2> began = click(c.x, c.y);
        ASSERT_EQ(began.size(), 1u) << c.x << ", " << c.y;
        EXPECT_NEAR(began[0].x, c.design.x, 1.5f) << c.x << ", " << c.y;
        EXPECT_NEAR(began[0].y, c.design.y, 1.5f) << c.x << ", " << c.y;
    }
    // A click on the black sides is nobody's.
    EXPECT_TRUE(click(100, 384).empty());
    EXPECT_TRUE(click(900, 384).empty());

    // Back to the window: all of it is the picture again.
    input->handle(f11);
    pump();
    EXPECT_FALSE(window->isFullScreen());
    window->present(frame);
    EXPECT_EQ(window->pictureArea().origin, engine::Vec2(0, 0));
    EXPECT_EQ(shown(10, 384), (std::vector<int>{255, 0, 0}));
}

}  // namespace
