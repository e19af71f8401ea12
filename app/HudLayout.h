// Where the display over play goes: a band across the top of the screen with a solid backing,
// which every element of the display lies inside, and below it the board. The camera frames the
// board between the band and the bottom of the screen, where the bar and its tray sit; cards
// that ride in from beyond the far end of the board come out from under the band's backing.
//
// Units of the 1080 x 1920 portrait reference; positions are of an element's top corner on the
// side it is anchored to (its top-left corner for the left edge, its top-right corner for the
// right edge, the middle of its top edge for the middle), from the same point of the top edge
// of the screen.
//
// The band has two shapes. In a window of about the reference's shape it has three rows:
//   row 1 (top 28, 120 high): home, restart and room for one more round button on the left;
//         the hearts and the countdown on the right
//   row 2 (top 160): the level caption on the left with the small name of the level's record
//         under it, for level makers; the level-progression strip and its "Level" label on the
//         right
//   row 3 (top 250, 26 high): the completion bar, centred
// In a wide window (landscape) all of it goes in one row, 176 high: the buttons and the captions
// on the left, the completion bar in the middle, the strip, the hearts and the countdown on the
// right, so that the board gets more of the screen's height.
#pragma once

#include <glm/vec2.hpp>

namespace HudLayout {

// Where an element goes: anchorX 0 for the left edge, 0.5 the middle, 1 the right edge.
struct Spot {
    float anchorX = 0.0f;
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
};

inline constexpr float edge = 32.0f; // from the left and right edges of the screen
inline constexpr float gap = 16.0f;  // between neighbours in a row

// Row 1, the same in both shapes: the round buttons from the top-left corner.
inline constexpr float rowTop = 28.0f;
inline constexpr glm::vec2 roundButtonSize{120.0f, 120.0f};
inline constexpr glm::vec2 homeButtonPosition{edge, -rowTop};
inline constexpr glm::vec2 restartButtonPosition{edge + roundButtonSize.x + gap, -rowTop};
// Kept free for one more round button (a pause button) beside restart.
inline constexpr glm::vec2 spareButtonPosition{edge + 2.0f * (roundButtonSize.x + gap), -rowTop};
inline constexpr float buttonsRight = spareButtonPosition.x + roundButtonSize.x;

// Sizes, the same in both shapes.
inline constexpr glm::vec2 countdownSize{220.0f, roundButtonSize.y};
inline constexpr float countdownFontSize = 60.0f;
inline constexpr glm::vec2 lifeIconSize{64.0f, 64.0f};
inline constexpr float lifeIconSpacing = 10.0f;
inline constexpr int mostLives = 5; // the hearts' row has room for this many
inline constexpr glm::vec2 livesSize{lifeIconSize.x * mostLives + lifeIconSpacing * (mostLives - 1),
                                     lifeIconSize.y};
inline constexpr glm::vec2 captionSize{360.0f, 60.0f};
inline constexpr float captionFontSize = 50.0f;
inline constexpr glm::vec2 debugCaptionSize{360.0f, 26.0f};
inline constexpr float debugCaptionFontSize = 22.0f;
inline constexpr int progressionMarkers = 5;
inline constexpr glm::vec2 markerSize{56.0f, 56.0f};
inline constexpr float markerSpacing = 12.0f;
inline constexpr glm::vec2 stripSize{
    markerSize.x * progressionMarkers + markerSpacing * (progressionMarkers - 1), markerSize.y};
inline constexpr glm::vec2 levelNumberSize{170.0f, markerSize.y};
inline constexpr glm::vec2 completionSize{1080.0f - 2.0f * edge, 26.0f};
inline constexpr glm::vec2 wideCompletionSize{840.0f, completionSize.y};

// One shape of the band.
struct Band {
    float height = 0.0f; // of the backing, from the top of the screen
    Spot countdown;
    Spot lives;
    Spot caption;
    Spot debugCaption;
    Spot strip;
    Spot levelNumber;
    Spot completion;
};

inline constexpr float countdownX = -edge;
inline constexpr float livesX = countdownX - countdownSize.x - gap;
inline constexpr float livesTop = -(rowTop + (roundButtonSize.y - lifeIconSize.y) * 0.5f);

inline constexpr Band tallBand{
    300.0f,
    {1.0f, {countdownX, -rowTop}, countdownSize},
    {1.0f, {livesX, livesTop}, livesSize},
    {0.0f, {edge, -160.0f}, captionSize},
    {0.0f, {edge, -220.0f}, debugCaptionSize},
    {1.0f, {-edge, -162.0f}, stripSize},
    {1.0f, {-edge - stripSize.x - gap, -162.0f}, levelNumberSize},
    {0.5f, {0.0f, -250.0f}, completionSize},
};

inline constexpr float wideStripX = livesX - livesSize.x - 2.0f * gap;
inline constexpr Band wideBand{
    176.0f,
    {1.0f, {countdownX, -rowTop}, countdownSize},
    {1.0f, {livesX, livesTop}, livesSize},
    {0.0f, {buttonsRight + 2.0f * gap, -(rowTop + 8.0f)}, captionSize},
    {0.0f, {buttonsRight + 2.0f * gap, -(rowTop + 8.0f + captionSize.y)}, debugCaptionSize},
    {1.0f, {wideStripX, -(rowTop + (roundButtonSize.y - markerSize.y) * 0.5f)}, stripSize},
    {1.0f,
     {wideStripX - stripSize.x - gap, -(rowTop + (roundButtonSize.y - markerSize.y) * 0.5f)},
     levelNumberSize},
    {0.5f, {0.0f, -(rowTop + (roundButtonSize.y - completionSize.y) * 0.5f)}, wideCompletionSize},
};

// The band takes its wide shape in an interface at least this many units wide: the bar in the
// middle with room on each side for the wider of the two groups (16:9 landscape is 3413 wide).
inline constexpr float wideLeftGroup = buttonsRight + 2.0f * gap + captionSize.x;
inline constexpr float wideRightGroup = -(wideStripX - stripSize.x - gap - levelNumberSize.x);
inline constexpr float wideBandFrom =
    2.0f * (wideLeftGroup > wideRightGroup ? wideLeftGroup : wideRightGroup) + wideCompletionSize.x +
    4.0f * gap;

// The shape for an interface `canvasWidth` units wide.
constexpr const Band& BandFor(float canvasWidth) {
    return canvasWidth >= wideBandFrom ? wideBand : tallBand;
}

} // namespace HudLayout
