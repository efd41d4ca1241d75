/*
 * Connects the browser's animation frames and input events to the game's entry points. start()
 * installs the engine's shared services, launches the game and registers tick(), through which the
 * browser then drives frame(). Each visible frame advances the game, notes a scene change, draws,
 * and passes the page only the damaged rectangles. The input calls and damageAll() do nothing
 * until start() has run, since they need the running game behind them.
 */
#include "hosts/web/WebGame.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/web/WebAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/draw/Image.h"
#include "engine/draw/PixelRect.h"
#include "engine/net/HttpClient.h"
#include "engine/net/web/FetchHttpTransport.h"
#include "engine/platform/Host.h"
#include "engine/run/Director.h"
#include "engine/store/UserDefaults.h"
#include "game/shell/EntryPoints.h"
#include "hosts/web/WebHost.h"
#include "hosts/web/WebStorage.h"

namespace web {
namespace {

// The pointers are offsets into the program's memory, so the page has to read them during the
// call. `count` is the number of rectangles; `rects` holds four ints for each.
EM_JS(void, page_present, (const uint8_t* pixels, int width, int height, const int* rects, int count), {
    Module.tressalyPage.present(pixels, width, height, rects, count);
});

EM_JS(void, page_scene_started, (const char* name), {
    Module.tressalyPage.sceneStarted(UTF8ToString(name));
});

}  // namespace

WebGame& WebGame::instance() {
    static WebGame game;
    return game;
}

void WebGame::start(const std::string& writableFolder, const std::string& languageCode) {
    if (started_) return;
    started_ = true;
    // A folder that fails only logs a warning and the launch goes on. Both folders come before the
    // services below, because the host and the settings store are given the writable one.
    engine::FileUtils& files = engine::FileUtils::instance();
    if (!files.setContentFolder("/content")) engine::log(engine::LogLevel::Warning, "web", "web: the content pack did not load; everything shows as placeholders");
    if (!files.setWritableFolder(writableFolder))
        engine::logf(engine::LogLevel::Warning, "web", "web: writable folder %s cannot be made; nothing will be saved", writableFolder.c_str());
    WebStorage::watch(files.writableFolder());

    engine::Host::setShared(std::make_unique<WebHost>(languageCode, files.writableFolder()));
    engine::UserDefaults::setShared(engine::UserDefaults::inWritableFolder());
    engine::AudioEngine::setShared(std::make_unique<engine::WebAudioEngine>());
    engine::HttpClient::setShared(std::make_unique<engine::HttpClient>(std::make_unique<engine::FetchHttpTransport>(),
                                                                       engine::HttpClient::Mode::Inline));
    appStart(768, 1024);
    // Taken after appStart so that the launch time does not count as part of the first frame.
    lastTime_ = emscripten_get_now();
    // 0: the browser's animation frames pace us; false: start() returns to the page.
    emscripten_set_main_loop(&WebGame::tick, 0, false);
}

// The browser loop takes a plain function pointer, hence a static method that finds the instance
// itself.
void WebGame::tick() { instance().frame(); }

void WebGame::frame() {
    const double now = emscripten_get_now();
    // A tab that stalled (a debugger, a slow device) must not fling everything forward.
    const float dt = static_cast<float>(std::clamp((now - lastTime_) / 1000.0, 0.0, 0.1));
    // Moved on before the visibility test, so hidden frames never add up into one long step. After
    // a 250 ms stall dt is 0.1 and the other 150 ms are dropped.
    lastTime_ = now;
    if (!visible_) return;
    appFrame(dt);
    noteScene();
    const double drawStart = emscripten_get_now();
    const engine::Image& image = appDrawFrame();
    drawMs_ += emscripten_get_now() - drawStart;
    // Only what the frame drew again goes onto the canvas; a frame at rest paints nothing.
    const std::vector<engine::PixelRect>& damage = engine::Director::instance().frameDamage();
    if (!damage.empty()) {
        rects_.clear();
        for (const engine::PixelRect& r : damage) rects_.insert(rects_.end(), {r.x0, r.y0, r.x1, r.y1});
        page_present(image.data(), image.width(), image.height(), rects_.data(), static_cast<int>(damage.size()));
        ++presented_;
    }
    // Includes the drawing time already added to drawMs_. Hidden frames return earlier and count
    // in neither the sums nor frames_, so the averages cover visible frames alone.
    workMs_ += emscripten_get_now() - now;
    ++frames_;
}

void WebGame::noteScene() {
    const engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene == scene_) return;
    scene_ = scene;
    // The page's log says where the player is, as the headless host's expect-scene does.
    const engine::Node* layer = scene && !scene->children().empty() ? scene->children().front().get() : scene;
    // The first child's type names the scene, or the scene's own type when it has no children.
    const std::string name = layer ? layer->typeName() : "none";
    engine::logf(engine::LogLevel::Info, "web", "web: scene %s (%.0f ms after the page was asked for)", name.c_str(),
                 emscripten_get_now());
    page_scene_started(name.c_str());
}

void WebGame::damageAll() {
    if (started_) engine::Director::instance().damageAll();
}

void WebGame::touches(engine::TouchPhase phase, const std::vector<engine::TouchPoint>& framePoints) {
    if (started_) appTouches(phase, framePoints);
}

void WebGame::backKey() {
    if (started_) appBackKey();
}

void WebGame::setVisible(bool visible) {
    // Repeated reports of one state stop here, so the game sees background and foreground strictly
    // in turn.
    if (!started_ || visible == visible_) return;
    visible_ = visible;
    if (visible) {
        // Restarts the clock, as a browser may hold back animation frames while the tab is hidden.
        lastTime_ = emscripten_get_now();
        appForeground();
        engine::log(engine::LogLevel::Info, "web", "web: foreground");
    } else {
        appBackground();
        engine::log(engine::LogLevel::Info, "web", "web: background");
    }
}

}  // namespace web
