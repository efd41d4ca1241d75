// tressaly in a browser tab. The page (page/tressaly-page.js) loads the program and
// its content pack, then calls web_play for the game or web_run_script for script
// mode, and hands over input as it comes; these are the calls it makes.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/FontLibrary.h"
#include "engine/base/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/run/Director.h"
#include "game/shell/EntryPoints.h"
#include "hosts/web/WebGame.h"
#include "hosts/web/WebScript.h"

namespace {

// Touches of one event: id, x, y for each, in frame pixels; the page fills it.
constexpr int kMaxTouches = 32;
float touchBuffer[kMaxTouches * 3];

}  // namespace

extern "C" {

// Shows log lines from the named level up ("debug", "info", "warning", "error"); 0 for
// any other name, which changes nothing.
EMSCRIPTEN_KEEPALIVE int web_set_log_level(const char* name) {
    const std::optional<engine::LogLevel> level = engine::levelFromName(name ? name : "");
    if (!level) return 0;
    engine::Log::setShownLevel(*level);
    return 1;
}

// Starts the game, saving into `writableFolder`, in the browser's language.
EMSCRIPTEN_KEEPALIVE void web_play(const char* writableFolder, const char* languageCode) {
    web::WebGame::instance().start(writableFolder, languageCode);
}

// Runs a headless script of `length` bytes (NULs and all); returns the number of failed commands.
EMSCRIPTEN_KEEPALIVE int web_run_script(const char* script, int length, uint32_t seed) {
    return web::WebScript::run(std::string_view(script, length > 0 ? static_cast<size_t>(length) : 0), seed);
}

// Where the page writes the touches of one event.
EMSCRIPTEN_KEEPALIVE float* web_touch_buffer() { return touchBuffer; }

// The most touches one event may carry.
EMSCRIPTEN_KEEPALIVE int web_touch_capacity() { return kMaxTouches; }

// Delivers the `count` touches in the buffer: phase 0 began, 1 moved, 2 ended, 3 cancelled.
EMSCRIPTEN_KEEPALIVE void web_touches(int phase, int count) {
    if (phase < 0 || phase > 3 || count <= 0) return;
    if (count > kMaxTouches) count = kMaxTouches;
    std::vector<engine::TouchPoint> points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        points.push_back({static_cast<int>(touchBuffer[i * 3]), {touchBuffer[i * 3 + 1], touchBuffer[i * 3 + 2]}});
    web::WebGame::instance().touches(static_cast<engine::TouchPhase>(phase), points);
}

// The back key.
EMSCRIPTEN_KEEPALIVE void web_back_key() { web::WebGame::instance().backKey(); }

// The tab was hidden (0) or shown (1).
EMSCRIPTEN_KEEPALIVE void web_set_visible(int visible) { web::WebGame::instance().setVisible(visible != 0); }

// The next frame is painted whole.
EMSCRIPTEN_KEEPALIVE void web_damage_all() { web::WebGame::instance().damageAll(); }

// The shared picture's share sheet closed, or its download was offered.
EMSCRIPTEN_KEEPALIVE void web_share_done() {
    engine::MainThreadQueue::shared().post([] { appSaveShareCallback(); });
}

// Holds the game's frames (while fonts a language needs arrive) and lets them go again.
EMSCRIPTEN_KEEPALIVE void web_pause() { emscripten_pause_main_loop(); }
EMSCRIPTEN_KEEPALIVE void web_resume() { emscripten_resume_main_loop(); }

// Font files arrived in the content folder after the game looked for them.
EMSCRIPTEN_KEEPALIVE void web_fonts_arrived() { engine::FontLibrary::instance().forgetMissing(); }

// Frames that painted anything onto the canvas so far, and frames run.
EMSCRIPTEN_KEEPALIVE double web_frames_presented() { return static_cast<double>(web::WebGame::instance().presented()); }
EMSCRIPTEN_KEEPALIVE double web_frames_run() { return static_cast<double>(web::WebGame::instance().frames()); }

// Seconds the game's own clock has run (frames count 0.1 s at most, so a page held up
// runs it slower than the wall clock).
EMSCRIPTEN_KEEPALIVE double web_game_seconds() { return engine::Director::instance().elapsed(); }

// Average milliseconds of game work per frame so far.
EMSCRIPTEN_KEEPALIVE double web_average_frame_ms() { return web::WebGame::instance().averageFrameMs(); }

// Average milliseconds of drawing per frame so far.
EMSCRIPTEN_KEEPALIVE double web_average_draw_ms() { return web::WebGame::instance().averageDrawMs(); }

}  // extern "C"

int main() { return 0; }
