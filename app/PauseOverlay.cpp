/*
 * Builds the pause page as a tree of scene objects and wires up the controller that shows it. Veil
 * and panel are siblings under the page, the veil first, and the title and buttons hang under the
 * panel. The builder returns handles to the parts; clicks are dealt with by the behaviours
 * attached to the buttons. The page is left inactive, while the controller is switched on as the
 * last step.
 */
#include "app/PauseOverlay.h"

#include "app/AssetNames.h"
#include "app/Widgets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rules/LevelController.h"
#include "game/rules/PauseController.h"
#include "game/ui/GoHomeButton.h"
#include "game/ui/InGameRestartButton.h"
#include "game/ui/ResumeButton.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace Pictures = Assets::Pictures;

namespace {

using Widgets::Centred;
using Widgets::Label;
using Widgets::Picture;
using Widgets::Stretched;

// Units of the 1080 x 1920 portrait reference, from the middle of the panel.
constexpr glm::vec2 panelSize{820.0f, 1000.0f};
// Positions give the centre of an element, with y pointing up. The title spans 300 to 440, under
// the panel's top edge at 500, and the Resume button -80 to 220.
constexpr glm::vec2 titlePosition{0.0f, 370.0f};
constexpr glm::vec2 titleSize{720.0f, 140.0f};
constexpr float titleFontSize = 110.0f;
constexpr glm::vec2 resumePosition{0.0f, 70.0f};
constexpr glm::vec2 resumeSize{300.0f, 300.0f};
constexpr glm::vec2 resumeCaptionPosition{0.0f, -150.0f};
constexpr glm::vec2 resumeCaptionSize{600.0f, 80.0f};
constexpr float captionFontSize = 64.0f;
// The lower row spans -430 to -250, which leaves 70 units to the panel's bottom edge at -500.
constexpr float rowY = -340.0f;
// Measured from centre to centre: the two buttons sit at x -120 and 120, and at 180 wide they
// leave a gap of 60.
constexpr float rowSpacing = 240.0f;
constexpr glm::vec2 rowButtonSize{180.0f, 180.0f};

constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 veilColour{0.03f, 0.04f, 0.10f, 0.78f};
constexpr glm::vec4 panelColour{1.0f, 1.0f, 1.0f, 1.0f}; // the panel as drawn
constexpr glm::vec4 goldText{1.0f, 0.86f, 0.35f, 1.0f};

engine::SceneObject& Child(engine::Scene& scene, std::string_view name, engine::SceneObject& parent) {
    return scene.CreateObject(std::string(name), &parent.GetTransform());
}

// A button whose picture catches the touch; `Behaviour` raises its channel when clicked.
template <typename Behaviour>
engine::SceneObject& IconButton(engine::Scene& scene, std::string_view name, engine::SceneObject& parent,
                                glm::vec2 position, glm::vec2 size, Assets::PictureName picture) {
    engine::SceneObject& object = Child(scene, name, parent);
    Centred(object, position, size);
    // The button has no other picture, so this one must be a raycast target for touches to land on
    // it.
    Picture(object, picture).SetRaycastTarget(true);
    object.AddComponent<engine::Button>();
    object.AddComponent<Behaviour>();
    return object;
}

} // namespace

PauseOverlay BuildPauseOverlay(engine::Scene& scene, engine::Transform& interfaceRoot,
                               LevelController& rules) {
    PauseOverlay overlay;
    // The last argument creates the page inactive, so it is not active while its parts are being
    // added.
    engine::SceneObject& page = scene.CreateObject("PausePage", &interfaceRoot, false);
    Stretched(page);
    page.AddComponent<engine::Canvas>();
    page.AddComponent<engine::CanvasGroup>();
    overlay.page = page.Handle();

    // The veil over the whole screen: the board shows dimmed behind it and no touch reaches it.
    engine::SceneObject& veil = Child(scene, "Veil", page);
    Stretched(veil);
    // No picture is wanted, only an area to tint with the veil's colour and to catch touches.
    Picture(veil, Pictures::none).SetRaycastTarget(true);
    veil.GetComponent<engine::Image>()->SetColor(veilColour);
    veil.AddComponent<engine::Button>();
    // The same behaviour as on the Resume button, so a tap on either takes the same path.
    veil.AddComponent<ResumeButton>();
    overlay.veil = veil.Handle();

    // The panel takes the touches that miss its buttons, so they do not resume.
    engine::SceneObject& panel = Child(scene, "Panel", page);
    Centred(panel, {0.0f, 0.0f}, panelSize);
    engine::Image& panelImage = Picture(panel, Pictures::panel);
    panelImage.SetColor(panelColour);
    // The panel is a target without a Button: it stops the touch and does nothing with it.
    panelImage.SetRaycastTarget(true);

    engine::SceneObject& title = Child(scene, "Title", panel);
    Centred(title, titlePosition, titleSize);
    Label(title, "Paused", titleFontSize).SetColor(goldText);

    overlay.resume = IconButton<ResumeButton>(scene, "ResumeButton", panel, resumePosition, resumeSize,
                                              Pictures::buttonResume)
                         .Handle();
    engine::SceneObject& caption = Child(scene, "ResumeCaption", panel);
    Centred(caption, resumeCaptionPosition, resumeCaptionSize);
    Label(caption, "Resume", captionFontSize).SetColor(white);

    overlay.restart = IconButton<KV::Scripts::UI::Buttons::InGameRestartButton>(
                          scene, "InGameRestartButton", panel, {-rowSpacing / 2.0f, rowY}, rowButtonSize,
                          Pictures::buttonRestart)
                          .Handle();
    overlay.home = IconButton<GoHomeButton>(scene, "GoHomeButton", panel, {rowSpacing / 2.0f, rowY},
                                            rowButtonSize, Pictures::buttonHome)
                       .Handle();

    // Created inactive so that both references below are set before the controller first becomes
    // active; switching it on earlier could let it run without them.
    engine::SceneObject& controller = scene.CreateObject("PauseController", nullptr, false);
    overlay.controller = engine::HandleTo(controller.AddComponent<PauseController>());
    // The handle is made through the object that carries `rules`, so `rules` must already be a
    // component of a scene object.
    overlay.controller->levelController = rules.Object().GetHandle<const LevelController>(&rules);
    overlay.controller->pausePage = page.Handle();
    controller.SetActive(true);
    return overlay;
}
