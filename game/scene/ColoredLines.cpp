/*
 * Initialize gives back the old stripes, then takes one per lane from the pool and scales, places
 * and colours it. The handles in lines record which stripes are out, and ClearStripes works from
 * them, whether Initialize or the DestroyLevel channel calls it. Disabling ends only the
 * subscription; stripes already laid stay.
 */
#include "game/scene/ColoredLines.h"

#include "engine/media/Renderer.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Channels.h"
#include "game/utilities/Maths.h"

#include <cstddef>

using KV::Utilities::Maths;

void ColoredLines::OnEnable() {
    subscriptions_.Add(LevelControllerEvents::DestroyLevel, this, &ColoredLines::ClearStripes);
}

void ColoredLines::OnDisable() {
    subscriptions_.RemoveAll();
}

void ColoredLines::Initialize(int numberOfLines, float widthSpacing) {
    // Comes before the count check, so a board of zero lanes also clears the stripes of the last
    // one.
    ClearStripes();
    if (numberOfLines <= 0) {
        return;
    }
    engine::ObjectPool* pool = GetScene().GetSystem<engine::ObjectPool>();
    if (pool == nullptr) {
        engine::Log::Error("ColoredLines on {0} finds no object pool; no lane stripes are laid.",
                           Object().Name());
        return;
    }
    const auto lanes = static_cast<std::size_t>(numberOfLines);
    if (Colors.size() < lanes) {
        engine::Log::Warning("ColoredLines on {0} has {1} colours for {2} lanes; the colours repeat.",
                             Object().Name(), Colors.size(), lanes);
    }
    // Each stripe covers one lane of the board's whole width (numberOfLines x widthSpacing).
    const float widthScale = 1.0f / static_cast<float>(numberOfLines);
    for (std::size_t i = 0; i < lanes; ++i) {
        engine::SceneObject* stripe = pool->Take(LineTemplate, &GetTransform());
        if (stripe == nullptr) {
            // The stripes taken so far are already in lines, so the next clear still returns them.
            return; // the pool has said why
        }
        engine::Transform& transform = stripe->GetTransform();
        // The x scale is replaced, not multiplied, so a reused stripe does not shrink further with
        // each level: 4 lanes give 0.25 every time.
        transform.SetLocalScale(Maths::ReplaceX(transform.LocalScale(), widthScale));
        transform.SetPosition(Maths::ReplaceX(transform.Position(), static_cast<float>(i) * widthSpacing));
        if (auto* renderer = stripe->GetComponent<engine::Renderer>();
            renderer != nullptr && !Colors.empty()) {
            // With 3 colours, lane 3 takes colour 0 again and lane 4 colour 1. The check for an
            // empty list above also keeps this remainder from dividing by zero.
            renderer->SetColor(Colors[i % Colors.size()]);
        }
        lines.push_back(stripe->Handle());
    }
}

void ColoredLines::ClearStripes() {
    engine::ObjectPool* pool = GetScene().GetSystem<engine::ObjectPool>();
    for (const engine::ObjectHandle& line : lines) {
        engine::SceneObject* stripe = line.Get();
        // Skips a stripe that is gone or already back in the pool, so none is returned twice.
        if (pool != nullptr && stripe != nullptr && pool->IsInUse(*stripe)) {
            pool->Return(*stripe);
        }
    }
    lines.clear();
}
