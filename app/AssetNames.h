// The names of what the game scene makes and draws, each spelled once: the object pool templates
// the scene registers and takes from, the meshes its renderers draw and the pictures its
// renderers and interface images show. The scene's builders use them to name what they make, the
// window's pictures (app/GamePictures.cpp) to register what is drawn under those names, so a name
// mistyped on either side does not compile instead of drawing nothing.
//
// Each kind of name has a type of its own (a mesh name is no picture name). A name turns into the
// text the engine takes wherever a string is expected; the text is what the pool, the renderers
// and the picture cache know it by, so it never changes with a rename here.
//
// The engine's own widgets (the date picker, the rank board) name the pictures they show
// themselves; the ones listed here under their names are the game's drawings of them.
#pragma once

#include "game/cards/EntityValue.h"

#include <string>
#include <string_view>

namespace Assets {

template <typename Kind> class Name {
public:
    constexpr explicit Name(std::string_view text) : text_(text) {}

    constexpr std::string_view Text() const { return text_; }
    operator std::string() const { return std::string(text_); }
    constexpr operator std::string_view() const { return text_; }
    constexpr bool operator==(const Name&) const = default;
    friend constexpr bool operator==(const Name& name, std::string_view text) { return name.text_ == text; }

private:
    std::string_view text_;
};

struct TemplateKind;
struct MeshKind;
struct PictureKind;
using TemplateName = Name<TemplateKind>;
using MeshName = Name<MeshKind>;
using PictureName = Name<PictureKind>;

// Object pool templates, and the cells of the home screen's level list.
namespace Templates {
inline constexpr TemplateName gridCell{"GridCell"};
inline constexpr TemplateName inventorySlot{"InventorySlot"};
inline constexpr TemplateName card{"Card"};
inline constexpr TemplateName tapEffect{"TapFX"};
inline constexpr TemplateName matchEffect{"MatchFX"};
inline constexpr TemplateName laneStripe{"LaneStripe"};
inline constexpr TemplateName lifeIcon{"LifeIcon"};
// A spinning coin picture with a trail, switched off in the pool.
inline constexpr TemplateName coin{"Coin"};
// The overlay of the first level: a veil over the screen that takes the tap that closes it, a
// panel that explains the game and a pulsing frame over the board and the bar.
inline constexpr TemplateName firstLevelTutorial{"FirstLevelTutorial"};
// The home list's cell, whose views are HomeCellViews.
inline constexpr TemplateName homeLevelCell{"HomeCellView"};
// The ring left where the recorded player's finger touched (the play verb's recordings).
inline constexpr TemplateName handRing{"HandRing"};
} // namespace Templates

// The model a card of `value` shows: "CardModel_" and the value's name.
std::string CardModelTemplate(EntityValue value);

namespace Meshes {
inline constexpr MeshName card{"card"};
inline constexpr MeshName cardShadow{"card_shadow"};
inline constexpr MeshName shine{"shine"};
inline constexpr MeshName cellTile{"cell_tile"};
inline constexpr MeshName slotTile{"slot_tile"};
inline constexpr MeshName laneStripe{"lane_stripe"};
inline constexpr MeshName conveyor{"conveyor"};
inline constexpr MeshName ponton{"ponton"};
inline constexpr MeshName conveyorEnd{"conveyor_end"};
// Built into the window's mesh library: a unit square on the floor.
inline constexpr MeshName plane{"plane"};
// Drawn by nothing: a renderer that shows only its picture on a flat sprite.
inline constexpr MeshName none{""};
} // namespace Meshes

namespace Pictures {
// The board, the bar and the cards.
inline constexpr PictureName cardShadow{"card_shadow"};
inline constexpr PictureName starShine{"star_shine"};
inline constexpr PictureName cellTile{"cell_tile"};
inline constexpr PictureName slotTile{"slot_tile"};
inline constexpr PictureName conveyorBelt{"conveyor_belt"};
inline constexpr PictureName ponton{"ponton"};
inline constexpr PictureName conveyorEnd{"conveyor_end"};
inline constexpr PictureName lineFlash{"line_flash"};
// The display over play.
inline constexpr PictureName lifeHeart{"life_heart"};
inline constexpr PictureName praiseNice{"praise_nice"};
inline constexpr PictureName praiseGreat{"praise_great"};
inline constexpr PictureName praisePerfect{"praise_perfect"};
inline constexpr PictureName hand{"hand"};
inline constexpr PictureName highlightRing{"highlight_ring"};
inline constexpr PictureName tutorialPanel{"tutorial_panel"};
// Buttons.
inline constexpr PictureName buttonHome{"button_home"};
inline constexpr PictureName buttonRestart{"button_restart"};
inline constexpr PictureName buttonPause{"button_pause"};
inline constexpr PictureName buttonResume{"button_resume"};
inline constexpr PictureName buttonWide{"button_wide"};
inline constexpr PictureName buttonPrevious{"button_previous"};
inline constexpr PictureName buttonNext{"button_next"};
inline constexpr PictureName soundOn{"sound_on"};
inline constexpr PictureName soundOff{"sound_off"};
inline constexpr PictureName musicOn{"music_on"};
inline constexpr PictureName musicOff{"music_off"};
// Panels and bars.
inline constexpr PictureName panel{"panel"};
inline constexpr PictureName barBack{"bar_back"};
inline constexpr PictureName barFill{"bar_fill"};
// Home, the win page and the rank tab.
inline constexpr PictureName starOn{"star_on"};
inline constexpr PictureName starOff{"star_off"};
inline constexpr PictureName lock{"lock"};
inline constexpr PictureName levelCell{"level_cell"};
inline constexpr PictureName levelCellSelected{"level_cell_selected"};
inline constexpr PictureName coin{"coin"};
inline constexpr PictureName badge{"badge"};
inline constexpr PictureName tabLevels{"tab_levels"};
inline constexpr PictureName tabRank{"tab_rank"};
inline constexpr PictureName calendar{"calendar"};
inline constexpr PictureName calendarDay{"calendar_day"};
inline constexpr PictureName calendarDaySelected{"calendar_day_selected"};
inline constexpr PictureName rankRow{"rank_row"};
inline constexpr PictureName rankRowPlayer{"rank_row_player"};
inline constexpr PictureName confetti{"confetti"};
// Built into the window's picture library: a white ring.
inline constexpr PictureName ring{"ring"};
// No picture: a surface of its colour alone.
inline constexpr PictureName none{""};
} // namespace Pictures

// The face of a card of `value`: "card_" and the value's name in lower case.
std::string CardFacePicture(EntityValue value);

} // namespace Assets
