// Chooses how the scene camera looks at each board, for the board's shape and the window's:
// the angle below the horizon and the lens, among a few of each, that make the cards at the near
// end of the board (by the line, where the player acts) widest on the screen, provided the far
// end stays readable: a card there keeps at least farShare of the width a card at the near end
// has. Then it frames the board with the rig between the display band at the top of the screen
// and the bottom edge.
//
// A steep camera shows the cards face on but has to stand far back to fit a long board, so they
// are small; a low one with a wide lens makes the near end large and squashes the far end. A
// narrow board in a tall window ends up framed by its width, a long board in a wide window by
// the height.
//
// The margins: the rig keeps the far end of the board just under the display band (its height,
// HudLayout::BandFor(...).height, is in interface units, so its share of the screen follows the
// interface's scale and the band's shape), and a little free room on the sides and at the
// bottom, under the bar.
//
// It frames again after every level load (after the camera controller has placed the corner
// markers) and whenever the camera's viewport changes size.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "game/core/Subscriptions.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class CameraTargetPoints;
class LevelData;

namespace engine {
class Camera;
class CameraRig;
} // namespace engine

class BoardFraming final : public engine::Behaviour {
public:
    // Set in the scene; required.
    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::CameraRig> rig;
    engine::Handle<CameraTargetPoints> markers;
    // Two objects of its own that it adds to the rig's targets: where the far row's outer cards
    // reach, turned any way. On a board whose cells are smaller than a card, the cards stick
    // out of the corner markers; these keep them in the frame too.
    engine::ObjectHandle farLeftReach;
    engine::ObjectHandle farRightReach;
    // World units from a card's centre to its corners (a card is 2.4 x 3.2).
    static constexpr float cardReach = 2.0f;
    // When set, every board is framed with the reference camera instead: 55 degrees down, a
    // 40-degree lens, and the margins of the first layout (the top quarter of the screen kept
    // free), on the four corner markers alone. The headless verbs use it, so that what their
    // bot sees of the board, and therefore their tables, do not move with the window's layout.
    bool referenceCamera = false;
    static constexpr float referencePitch = 55.0f;
    static constexpr float referenceLens = 40.0f;

    // The choices, degrees.
    static constexpr float lowestPitch = 30.0f;
    static constexpr float highestPitch = 60.0f;
    static constexpr float narrowestLens = 20.0f; // vertical field of view
    static constexpr float widestLens = 60.0f;
    static constexpr float step = 5.0f;
    // Free room, fractions of the view.
    static constexpr float sideMargin = 0.02f;
    static constexpr float bottomMargin = 0.015f;
    static constexpr float gapUnderBand = 0.01f; // between the band and the board's far end
    // Of a near card's width, at least this much for a card at the far end.
    static constexpr float farShare = 0.3f;

    float Pitch() const { return pitch_; }             // degrees below the horizon, the last choice
    float FieldOfView() const { return fieldOfView_; } // degrees

    // The share of a screen of `pixels` that the display band covers from the top.
    static float BandShare(glm::vec2 pixels);

    // Chooses and frames now; false when there is no camera, rig or board to frame.
    bool Frame();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnLoadLevelData(const LevelData* levelData);
    // How good the camera is as the rig has placed it: the far end readable, and a square of
    // the board at the near end this many pixels wide.
    struct Score {
        bool farReadable = false;
        float nearWidth = 0.0f;
    };
    Score Measure() const;

    bool boardPlaced_ = false;
    bool reachTargetsAdded_ = false;
    // Places the reach targets for the level's board.
    void PlaceReachTargets();
    float lastLane_ = 0.0f;   // world x of the last lane
    float farRow_ = 0.0f;     // world depth of the farthest cards at rest (sign of the level's side)
    float side_ = 1.0f;       // -1 on an inverted level
    glm::vec3 nearEnd_{0.0f}; // the board's near and far ends at rest, in the middle of its width
    glm::vec3 farEnd_{0.0f};
    glm::ivec2 framedViewport_{0};
    float pitch_ = lowestPitch;
    float fieldOfView_ = widestLens;

    Subscriptions subscriptions_;
};
