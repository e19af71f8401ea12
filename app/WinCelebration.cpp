/*
 * Builds the celebration shown at a win: a row of three stars, a counting score with its bar, and
 * confetti on top. The pieces are made under one root, then linked by handles to the score counter
 * and to the controller that runs the page. The root starts inactive and is switched on as the
 * last step, when the links are in place. The same handles go back to the caller in the returned
 * struct.
 */
#include "app/WinCelebration.h"

#include "app/AssetNames.h"
#include "app/Widgets.h"
#include "engine/media/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/home/UIStar.h"
#include "game/hud/EndGameScoreController.h"
#include "game/hud/UIEndWinController.h"
#include "game/rules/ScoreManager.h"

#include <string>

namespace Pictures = Assets::Pictures;

namespace {

using Widgets::Centred;
using Widgets::Picture;
using Widgets::Stretched;

// The star positions below take index 1 as the middle, so another count needs a new layout there,
// not just a new number here.
constexpr int starCount = 3;
// The middle star stands a little higher than the two beside it.
constexpr float middleStarRaise = 40.0f;
constexpr glm::vec2 scoreTextSize{600.0f, 140.0f};
constexpr float scoreFontSize = 120.0f;
constexpr glm::vec2 scoreBarSize{720.0f, 56.0f};

} // namespace

// The score manager is kept by handle through its scene object, not copied, so it must already
// belong to one.
WinCelebration BuildWinCelebration(engine::Scene& scene, engine::Transform& parent,
                                   const ScoreManager& scoreManager) {
    WinCelebration built;
    engine::SceneObject& root = scene.CreateObject("WinCelebration", &parent, false);
    Stretched(root);

    engine::SceneObject& row = scene.CreateObject("Stars", &root.GetTransform());
    // Wide enough for three stars and the two gaps between them, and taller than a star by the
    // raise of the middle one.
    Centred(row, {0.0f, WinCelebration::starRowY},
            {starCount * WinCelebration::starSize + (starCount - 1) * WinCelebration::starSpacing,
             WinCelebration::starSize + middleStarRaise});
    for (int i = 0; i < starCount; ++i) {
        // Gives -1, 0 and 1 times a star plus a gap, which centres the row on its parent.
        const float x = static_cast<float>(i - 1) * (WinCelebration::starSize + WinCelebration::starSpacing);
        // The raise is split evenly: the middle star sits at +20 and its neighbours at -20, 40
        // apart, so together they fill the row's height exactly.
        const float y = i == 1 ? middleStarRaise / 2.0f : -middleStarRaise / 2.0f;
        engine::SceneObject& object = scene.CreateObject("Star" + std::to_string(i + 1), &row.GetTransform());
        Centred(object, {x, y}, {WinCelebration::starSize, WinCelebration::starSize});
        auto& star = object.AddComponent<UIStar>();
        engine::SceneObject& off = scene.CreateObject("Off", &object.GetTransform());
        Stretched(off);
        star.offImage = off.GetHandle(&Picture(off, Pictures::starOff));
        engine::SceneObject& on = scene.CreateObject("On", &object.GetTransform());
        Stretched(on);
        auto& onImage = Picture(on, Pictures::starOn);
        // The lit picture is there from the start but disabled, so the star first shows its unlit
        // one beneath.
        onImage.SetEnabled(false);
        star.onImage = on.GetHandle(&onImage);
        // Added from left to right, the order in which the controller receives them.
        built.stars.push_back(engine::HandleTo(star));
    }

    engine::SceneObject& score = scene.CreateObject("Score", &root.GetTransform());
    Centred(score, {0.0f, WinCelebration::scoreTextY}, scoreTextSize);
    built.scoreText = engine::HandleTo(score.AddComponent<engine::Text>());
    built.scoreText->SetText("0");
    built.scoreText->SetFontSize(scoreFontSize);
    built.scoreText->SetRaycastTarget(false);

    engine::SceneObject& bar = scene.CreateObject("ScoreBar", &root.GetTransform());
    Centred(bar, {0.0f, WinCelebration::scoreBarY}, scoreBarSize);
    Picture(bar, Pictures::barBack);
    built.scoreBar = engine::HandleTo(bar.AddComponent<engine::Bar>());
    // The bar works on a fraction from 0 to 1, not on points.
    built.scoreBar->SetMin(0.0f);
    built.scoreBar->SetMax(1.0f);
    engine::SceneObject& fill = scene.CreateObject("Fill", &bar.GetTransform());
    auto& fillRect = fill.AddComponent<engine::RectTransform>();
    // With no size offset the fill is exactly as large as the span of its anchors.
    fillRect.SetSizeOffset({0.0f, 0.0f});
    Picture(fill, Pictures::barFill);
    built.scoreBar->SetFill(&fillRect);
    built.scoreBar->SetValue(0.0f);

    // Sits on the score's own object and drives the same text and bar that are returned to the
    // caller.
    auto& counter = score.AddComponent<EndGameScoreController>();
    counter.scoreSlider = built.scoreBar;
    counter.scoreText = built.scoreText;
    built.score = engine::HandleTo(counter);

    // Over everything else of the celebration, last among its children: a burst of flakes in
    // five colours from above the stars, thrown up and out, that flutter down over the page,
    // and a stream that keeps coming while the effect plays. Interface units.
    engine::SceneObject& confetti = scene.CreateObject("Confetti", &root.GetTransform());
    Centred(confetti, {0.0f, WinCelebration::confettiY}, {10.0f, 10.0f});
    built.confetti = engine::HandleTo(confetti.AddComponent<engine::ParticleEffect>());
    built.confetti->SetDuration(WinCelebration::confettiTime);
    engine::ParticleEmission& emission = built.confetti->Emission();
    // The cap leaves room for burst and stream together: 160 at once plus about 45 × 3 = 135
    // streamed flakes still alive make 295, under 320. Raising the burst, rate or lifetime means
    // looking at the cap again.
    emission.burst = 160;
    emission.rate = 45.0f;
    emission.maxParticles = 320;
    emission.speed = 1100.0f;
    emission.speedSpread = 0.75f;
    emission.gravity = 700.0f;
    emission.size = 34.0f;
    emission.spin = 7.0f;
    emission.lifetime = 3.0f;
    emission.palette.assign(WinCelebration::confettiColours.begin(), WinCelebration::confettiColours.end());

    // Placed on the root and linked last, since it needs the stars, the counter and the confetti
    // to exist.
    built.controller = engine::HandleTo(root.AddComponent<UIEndWinController>());
    built.controller->stars = built.stars;
    built.controller->endGameScoreController = score.GetHandle(&counter);
    built.controller->scoreManager = scoreManager.Object().GetHandle(&scoreManager);
    built.controller->confetti = built.confetti;

    // Must stay after the wiring above; switched on earlier, the controllers would be active with
    // their links still empty.
    root.SetActive(true);
    return built;
}
