// The common way every screen is built: create() makes the layer and runs its init
// (a failed init gives no layer), scene() wraps a fresh layer in a fresh scene.
// Lifetime: what they return is owned by the caller's RefPtr (then by the director).
#pragma once
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

// Makes a layer of class L and runs its init(); null when init fails.
template <class L>
engine::RefPtr<L> createLayer() {
    engine::RefPtr<L> layer(new L());
    if (!layer->init()) return nullptr;
    return layer;
}

// A new scene holding one freshly created layer of class L; null when it fails.
template <class L>
engine::RefPtr<engine::Scene> sceneWithLayer() {
    engine::RefPtr<L> layer = L::create();
    if (!layer) return nullptr;
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}
