#include "engine/audio/web/WebAudioEngine.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "engine/assets/FileUtils.h"

namespace engine {
namespace {

// The page side: one object on Module holding the context, the two gains, the decoded
// clips, the background track and the sounding effects.
EM_JS(int, webaudio_open, (), {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) return 0;
    const a = {};
    a.ctx = new Context();
    a.music = a.ctx.createGain();
    a.effects = a.ctx.createGain();
    a.music.connect(a.ctx.destination);
    a.effects.connect(a.ctx.destination);
    a.clips = new Map();    // name -> {buffer, failed, waiters}
    a.playing = new Map();  // effect id -> source node
    a.track = null;         // {name, path, loop, source, startedAt, offset, paused}
    a.unlocked = false;

    // Decodes a clip once; calls done(buffer) when it is ready (null when it is not).
    a.clip = (name, path, done) => {
        let c = a.clips.get(name);
        if (c) {
            if (c.buffer || c.failed) done(c.buffer);
            else c.waiters.push(done);
            return;
        }
        c = {buffer: null, failed: false, waiters: [done]};
        a.clips.set(name, c);
        const fail = () => {
            c.failed = true;
            err('missing content: ' + name + ' (the browser cannot decode it)');
            c.waiters.splice(0).forEach((w) => w(null));
        };
        let bytes;
        try {
            bytes = FS.readFile(path);
        } catch (e) {
            fail();
            return;
        }
        a.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
            .then((buffer) => {
                c.buffer = buffer;
                c.waiters.splice(0).forEach((w) => w(buffer));
            }, fail);
    };

    a.startTrack = () => {
        const t = a.track;
        if (!t || t.source || t.paused || !a.unlocked) return;
        a.clip(t.name, t.path, (buffer) => {
            if (a.track !== t || t.source || t.paused || !buffer) return;
            const s = a.ctx.createBufferSource();
            s.buffer = buffer;
            s.loop = t.loop;
            s.connect(a.music);
            const offset = t.loop ? t.offset % buffer.duration : Math.min(t.offset, buffer.duration);
            s.start(0, offset);
            t.startedAt = a.ctx.currentTime - offset;
            t.source = s;
        });
    };

    // Plays a decoded (or first decoded) clip as effect `id`.
    a.playNow = (id, name, path, loop) => {
        a.playing.set(id, null);  // stopping before the clip is decoded cancels it
        a.clip(name, path, (buffer) => {
            if (!a.playing.has(id) || a.playing.get(id) || !buffer) {
                if (!buffer) a.playing.delete(id);
                return;
            }
            const s = a.ctx.createBufferSource();
            s.buffer = buffer;
            s.loop = !!loop;
            s.connect(a.effects);
            s.onended = () => {
                if (a.playing.get(id) === s) a.playing.delete(id);
            };
            a.playing.set(id, s);
            s.start();
        });
    };

    // Browsers let a page sound only after a user activation: a pointer or touch
    // released, a click, a key that is not Escape. Each such event asks the context to
    // run until it does (a first event that was not an activation, as WebKit judges,
    // uses nothing up), and asks again whenever the system suspended it (a call,
    // another app) or the tab comes back into view.
    a.pending = null;  // {id, name, path}: a voice asked for before sound was allowed
    const running = () => {
        if (a.ctx.state !== 'running') return;
        const first = !a.unlocked;
        a.unlocked = true;
        a.startTrack();
        // The voice the screen said before sound was allowed (the title's name) is said now.
        if (first && a.pending) {
            const p = a.pending;
            a.pending = null;
            a.playNow(p.id, p.name, p.path, false);
        }
    };
    a.wake = () => {
        if (a.ctx.state === 'running') return running();
        const r = a.ctx.resume();
        if (r && r.then) r.then(running, () => {});
        else running();
    };
    const activation = (event) => {
        if (event.type === 'keydown' && (event.key === 'Escape' || event.repeat)) return;
        a.wake();
    };
    for (const type of ['pointerup', 'touchend', 'click', 'keydown', 'touchstart', 'pointerdown'])
        document.addEventListener(type, activation, true);
    document.addEventListener('visibilitychange', () => { if (!document.hidden) a.wake(); });
    a.ctx.onstatechange = () => running();
    // The clips a scene will use, decoded as it starts so that none waits on its first use.
    a.prepare = (names) => {
        for (const name of names) a.clip(name, '/content/' + name, () => {});
    };
    // A new scene: a voice the old one asked for before sound was allowed is not said.
    a.sceneChanged = () => { a.pending = null; };
    Module.tressalyAudio = a;
    // A page the browser already lets play (the player came back to it) needs no touch.
    running();
    return 1;
});

EM_JS(void, webaudio_close, (), {
    const a = Module.tressalyAudio;
    if (!a) return;
    a.playing.forEach((s) => s.stop());
    if (a.track && a.track.source) a.track.source.stop();
    a.ctx.close();
    Module.tressalyAudio = null;
});

// The new track object replaces the old one, and that identity is what startTrack's callback
// tests. If A is still decoding when B is requested, A's callback finds a.track is B and returns.
// Before the page is unlocked startTrack does nothing, and unlock calls it again.
EM_JS(void, webaudio_play_track, (const char* name, const char* path, int loop), {
    const a = Module.tressalyAudio;
    if (a.track && a.track.source) a.track.source.stop();
    a.track = {name: UTF8ToString(name), path: UTF8ToString(path), loop: !!loop, source: null,
               startedAt: 0, offset: 0, paused: false};
    a.startTrack();
});

// Setting the track to null also makes a pending decode callback give up.
EM_JS(void, webaudio_stop_track, (), {
    const a = Module.tressalyAudio;
    if (a.track && a.track.source) a.track.source.stop();
    a.track = null;
});

// A stopped source node cannot be started again, so pausing saves the position and drops the node.
// Started at context time 10 and paused at 14.5, the offset is 4.5; a looping 2 second clip then
// resumes at 0.5. A track paused before it has a node keeps its offset and only gets the flag.
EM_JS(void, webaudio_pause_track, (), {
    const a = Module.tressalyAudio;
    const t = a.track;
    if (!t || t.paused) return;
    t.paused = true;
    if (!t.source) return;
    t.offset = a.ctx.currentTime - t.startedAt;
    t.source.stop();
    t.source = null;
});

// Does nothing unless the track is paused. startTrack makes a new node at the saved offset and
// sets startedAt back by it, so a second pause still measures from the clip's start.
EM_JS(void, webaudio_resume_track, (), {
    const a = Module.tressalyAudio;
    if (!a.track || !a.track.paused) return;
    a.track.paused = false;
    a.startTrack();
});

// A nonzero first argument picks the effects gain, 0 the music gain. Sounds already playing change
// too, since they run through these gains.
EM_JS(void, webaudio_set_volume, (int effects, float volume), {
    const a = Module.tressalyAudio;
    (effects ? a.effects : a.music).gain.value = volume;
});

EM_JS(void, webaudio_play_effect, (unsigned id, const char* name, const char* path, int loop), {
    const a = Module.tressalyAudio;
    // Before sound is allowed the browser would hold a sound back and play it late; a
    // one-off voice is kept to be said once it is allowed (the latest only).
    if (!a.unlocked) {
        if (!loop) a.pending = {id, name: UTF8ToString(name), path: UTF8ToString(path)};
        return;
    }
    a.playNow(id, UTF8ToString(name), UTF8ToString(path), loop);
});

// The id goes before the node stops, so the node's later onended finds nothing to remove. An
// unknown or finished id is harmless.
EM_JS(void, webaudio_stop_effect, (unsigned id), {
    const a = Module.tressalyAudio;
    const s = a.playing.get(id);
    a.playing.delete(id);
    if (s) s.stop();
});

// Null entries are effects still decoding; clearing the map cancels those as well.
EM_JS(void, webaudio_stop_all_effects, (), {
    const a = Module.tressalyAudio;
    a.playing.forEach((s) => { if (s) s.stop(); });
    a.playing.clear();
});

}  // namespace

// Gain nodes start at 1, the same as both volume fields, so no volume has to be sent here.
WebAudioEngine::WebAudioEngine() : available_(webaudio_open() != 0) {}

WebAudioEngine::~WebAudioEngine() {
    if (available_) webaudio_close();
}

std::string WebAudioEngine::pathFor(const std::string& file) {
    FileUtils& files = FileUtils::instance();
    std::string path = files.fullPathFor(file);
    if (path.empty()) files.reportMissing(file);
    return path;
}

void WebAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (!available_) return;
    const std::string path = pathFor(file);
    if (path.empty()) {
        // A track that cannot be found still replaces the old one, leaving silence.
        webaudio_stop_track();
        return;
    }
    webaudio_play_track(file.c_str(), path.c_str(), loop ? 1 : 0);
}

void WebAudioEngine::stopBackgroundMusic() {
    if (available_) webaudio_stop_track();
}

void WebAudioEngine::pauseBackgroundMusic() {
    if (available_) webaudio_pause_track();
}

void WebAudioEngine::resumeBackgroundMusic() {
    if (available_) webaudio_resume_track();
}

void WebAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (available_) webaudio_set_volume(0, musicVolume_);
}

unsigned WebAudioEngine::playEffect(const std::string& file, bool loop) {
    // Skips 0 when the counter wraps.
    if (++lastId_ == 0) ++lastId_;
    if (!available_) return lastId_;
    const std::string path = pathFor(file);
    // The caller gets an id even if the file is missing or the page is still locked; stopping such
    // an id has no effect.
    if (!path.empty()) webaudio_play_effect(lastId_, file.c_str(), path.c_str(), loop ? 1 : 0);
    return lastId_;
}

void WebAudioEngine::stopEffect(unsigned id) {
    if (available_) webaudio_stop_effect(id);
}

void WebAudioEngine::stopAllEffects() {
    if (available_) webaudio_stop_all_effects();
}

void WebAudioEngine::setEffectsVolume(float volume) {
    // Stored even without Web Audio, so effectsVolume() still returns what was set.
    effectsVolume_ = clampVolume(volume);
    if (available_) webaudio_set_volume(1, effectsVolume_);
}

}  // namespace engine
