/*
 * Builds a small sample scene in code: a moving belt with cards and simple shapes, two running
 * effects and an interface with a working button. RegisterDemoAssets supplies the mesh and the
 * card pictures that BuildDemoScene refers to by name, so the names in the two must agree. The
 * helpers Shape, Element and Label create the common kinds of object, and two behaviours move the
 * belt and the comet. The scene owns its objects; DemoScene holds that scene along with plain
 * pointers to the parts a caller may want.
 */
#include "frontend/sdl/demo/DemoScene.h"

#include "engine/input/InputSystem.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleEffect.h"
#include "engine/media/Renderer.h"
#include "engine/media/TrailEffect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "frontend/gl/MeshLibrary.h"
#include "frontend/gl/PictureLibrary.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace frontend {

namespace {

// Moves the belt's texture towards the player.
class BeltScroll final : public engine::Behaviour {
public:
    float speed = 0.25f; // repeats per second

protected:
    // Needs a Renderer on the same object, which Shape adds before BeltScroll is attached.
    void Update() override {
        auto* renderer = Object().GetComponent<engine::Renderer>();
        glm::vec2 offset = renderer->TextureOffset();
        // The remainder keeps the offset below one repeat, so that it loses no precision over a
        // long run. At 0.25 repeats a second the belt's texture comes round every 4 seconds.
        offset.y = std::fmod(offset.y + speed * Clock().deltaTime, 1.0f);
        renderer->SetTextureOffset(offset);
    }
};

// Flies in a circle above the belt.
class Orbit final : public engine::Behaviour {
public:
    glm::vec3 centre{0.0f};
    float radius = 1.0f;
    float speed = 2.0f; // radians per second

protected:
    void Update() override {
        // The angle comes from the clock's time and is not summed up frame by frame, so uneven
        // frames cannot make the path drift. At 2 radians a second a full circle takes about 3.1
        // seconds.
        const auto angle = static_cast<float>(Clock().time) * speed;
        GetTransform().SetPosition(centre + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius);
    }
};

// Paints from back to front, each call over the one before: the card, a tinted frame, the inner
// area, then the big rank, the suit and the small rank in the corner.
Canvas2D MakeCardFace(PictureLibrary& pictures, const std::string& rank, const std::string& suit,
                      glm::vec4 ink) {
    // The face is as tall against its width as the slabs are long against theirs (1.5 : 1.1).
    const int width = 220;
    // 220 * 1.5 / 1.1 = 300. Another ratio would stretch the picture on the slab.
    const int height = 300;
    Canvas2D face(width, height);
    face.FillRoundedRect(0.0f, 0.0f, 220.0f, 300.0f, 26.0f, {0.99f, 0.98f, 0.95f, 1.0f});
    // Inset by 9 pixels, while the next rectangle is inset by 14, so a ring 5 pixels wide stays
    // visible in a pale tint of the ink. The corner radius shrinks with the inset to keep the ring
    // even: 26, 19, 15.
    face.FillRoundedRect(9.0f, 9.0f, 202.0f, 282.0f, 19.0f, glm::vec4(glm::vec3(ink), 0.16f));
    face.FillRoundedRect(14.0f, 14.0f, 192.0f, 272.0f, 15.0f, {0.99f, 0.98f, 0.95f, 1.0f});
    TextStyle big{150, true, ink, LineAlignment::Center};
    // Centred at 110, half the width; the suit below uses the same line.
    face.BlitCentered(pictures.Text(rank, big), {110.0f, 125.0f});
    TextStyle mark{96, false, ink, LineAlignment::Center};
    face.BlitCentered(pictures.Text(suit, mark), {110.0f, 232.0f});
    TextStyle corner{40, true, ink, LineAlignment::Center};
    face.BlitCentered(pictures.Text(rank, corner), {36.0f, 40.0f});
    return face;
}

// Mesh and picture are given by name. The object belongs to the scene, and the reference is
// returned so that the caller can turn it or add components.
engine::SceneObject& Shape(engine::Scene& scene, const char* name, const char* mesh, const char* picture,
                           glm::vec3 position, glm::vec3 scale, glm::vec4 color) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<engine::Renderer>(mesh, picture);
    renderer.SetColor(color);
    return object;
}

// Both anchors are the same point, which pins the element to one spot of its parent instead of
// stretching it. The position is counted from there: anchor (0.5, 1) with y at -130 lies below the
// top edge, and (0.5, 0) with y at 200 lies above the bottom edge.
engine::SceneObject& Element(engine::Scene& scene, const char* name, engine::SceneObject& parent,
                             glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    engine::SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeOffset(size);
    return object;
}

engine::Text& Label(engine::SceneObject& object, std::string text, float size, glm::vec4 color) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    // Text takes no part in hit tests, so a press on the word "Play" reaches the button behind it.
    label.SetRaycastTarget(false);
    return label;
}

} // namespace

void RegisterDemoAssets(PictureLibrary& pictures, MeshLibrary& meshes) {
    // The second number is the belt's length over its width, about 3.04, and matches the scale of
    // 4.6 by 14 in BuildDemoScene. Change the two together, or the belt's pattern is stretched.
    meshes.Register("demo-belt", MakePlane({1.0f, 14.0f / 4.6f}));
    // The function is handed the library to work with, since MakeCardFace draws its letters and
    // suits through it; it captures nothing.
    pictures.Register("demo-card-A", [](PictureLibrary& library) {
        return MakeCardFace(library, "A", "\u2665", {0.85f, 0.12f, 0.2f, 1.0f});
    });
    pictures.Register("demo-card-7", [](PictureLibrary& library) {
        return MakeCardFace(library, "7", "\u2660", {0.1f, 0.25f, 0.7f, 1.0f});
    });
    pictures.Register("demo-card-Q", [](PictureLibrary& library) {
        return MakeCardFace(library, "Q", "\u2666", {0.1f, 0.55f, 0.25f, 1.0f});
    });
}

std::unique_ptr<DemoScene> BuildDemoScene() {
    auto demo = std::make_unique<DemoScene>();
    engine::Scene& scene = demo->scene;
    demo->input = &scene.AddSystem<engine::InputSystem>();
    // The interface is given the input system, so that one has to be added first.
    demo->ui = &scene.AddSystem<engine::UiSystem>(scene, *demo->input);

    engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    // Seven units up and behind the cards, looking ahead and about 43 degrees down: the target
    // lies 7 lower and 7.6 further along z. The look-at function for left-handed axes expects a
    // direction of length 1, hence the normalising.
    const glm::vec3 eye(0.0f, 7.0f, -6.0f);
    const glm::vec3 target(0.0f, 0.0f, 1.6f);
    cameraObject.GetTransform().SetPositionAndRotation(
        eye, glm::quatLookAtLH(glm::normalize(target - eye), glm::vec3(0.0f, 1.0f, 0.0f)));
    demo->camera = &cameraObject.AddComponent<engine::Camera>();
    demo->camera->SetPerspective(50.0f, 0.3f, 100.0f);

    engine::SceneObject& belt =
        Shape(scene, "Belt", "demo-belt", "belt", {0.0f, 0.0f, 3.0f}, {4.6f, 1.0f, 14.0f}, glm::vec4(1.0f));
    belt.AddComponent<BeltScroll>();
    for (const float x : {-2.1f, 2.1f}) {
        auto& stripe = Shape(scene, "Lane stripe", "plane", "stripe", {x, 0.0f, 3.0f}, {0.35f, 1.0f, 14.0f},
                             {1.0f, 0.78f, 0.2f, 1.0f});
        // The stripes lie at the same height as the belt, so depth alone cannot put them in front;
        // the higher sorting layer sets the order.
        stripe.GetComponent<engine::Renderer>()->SetSortingLayer(1);
    }

    const glm::vec3 slab(1.1f, 1.0f, 1.5f);
    // Where each card lies and how far it is turned about the vertical axis, in degrees, so that
    // the row looks loosely dealt.
    const struct {
        const char* picture;
        glm::vec3 position;
        float turn;
    } cards[] = {{"demo-card-A", {-1.3f, 0.06f, -0.2f}, -8.0f},
                 {"demo-card-7", {0.0f, 0.06f, 0.2f}, 4.0f},
                 {"demo-card-Q", {1.3f, 0.06f, -0.1f}, 10.0f}};
    for (const auto& card : cards) {
        auto& object = Shape(scene, "Card", "slab", card.picture, card.position, slab, glm::vec4(1.0f));
        object.GetTransform().SetEulerAngles({0.0f, card.turn, 0.0f});
    }
    demo->redSlab =
        &Shape(scene, "Red slab", "slab", "white", {-0.7f, 0.06f, 2.6f}, slab, glm::vec4(demoRed, 1.0f));
    // A card in mid-air, turning over.
    auto& flying =
        Shape(scene, "Flying card", "slab", "demo-card-7", {1.2f, 1.3f, 2.4f}, slab, glm::vec4(1.0f));
    flying.GetTransform().SetEulerAngles({-35.0f, -20.0f, 15.0f});

    // Lies just over the third card: same x and z, the same turn of 10 degrees, slightly larger
    // and a little higher. Move the two together. Its sorting layer comes after that of the
    // stripes.
    auto& frost =
        Shape(scene, "Frost", "plane", "frost", {1.3f, 0.11f, -0.1f}, {1.2f, 1.0f, 1.6f}, glm::vec4(1.0f));
    frost.GetTransform().SetEulerAngles({0.0f, 10.0f, 0.0f});
    frost.GetComponent<engine::Renderer>()->SetSortingLayer(2);

    // A cylinder flattened to 0.12 along its axis and then tipped by 70 degrees, so that its face
    // shows.
    auto& coin = Shape(scene, "Coin", "cylinder", "white", {-1.6f, 0.6f, 4.6f}, {0.7f, 0.12f, 0.7f},
                       {0.98f, 0.78f, 0.22f, 1.0f});
    coin.GetTransform().SetEulerAngles({70.0f, 0.0f, 0.0f});
    Shape(scene, "Bomb", "sphere", "white", {1.6f, 0.45f, 4.4f}, glm::vec3(0.9f), {0.16f, 0.17f, 0.2f, 1.0f});
    Shape(scene, "Wall", "box", "white", {0.0f, 0.35f, 7.5f}, {4.6f, 0.7f, 0.3f},
          {0.55f, 0.62f, 0.78f, 1.0f});

    // Created inactive and switched on once everything is set. The effect plays when enabled, so
    // otherwise it could start with its default values.
    engine::SceneObject& sparkle = scene.CreateObject("Sparkle", nullptr, false);
    sparkle.GetTransform().SetPosition({0.0f, 0.6f, 0.2f});
    auto& effect = sparkle.AddComponent<engine::ParticleEffect>();
    effect.SetLooping(true);
    effect.SetPlayOnEnable(true);
    // At 40 particles a second living 0.9 seconds each, about 36 are in the air at a time, besides
    // the burst.
    effect.Emission().rate = 40.0f;
    effect.Emission().burst = 12;
    effect.Emission().lifetime = 0.9f;
    effect.Emission().speed = 1.1f;
    effect.Emission().size = 0.3f;
    effect.Emission().color = {1.0f, 0.85f, 0.3f, 1.0f};
    sparkle.SetActive(true);

    // Set up while inactive, like the sparkle, so that the orbit and the trail start with their
    // final values.
    engine::SceneObject& comet = scene.CreateObject("Comet", nullptr, false);
    auto& orbit = comet.AddComponent<Orbit>();
    orbit.centre = {0.3f, 1.0f, 4.2f};
    orbit.radius = 1.1f;
    auto& trail = comet.AddComponent<engine::TrailEffect>();
    trail.SetPointLifetime(0.6f);
    trail.startWidth = 0.28f;
    trail.startColor = {0.5f, 0.9f, 1.0f, 1.0f};
    // The same colour as at the start with an alpha of 0: the tail fades out without changing hue.
    trail.endColor = {0.5f, 0.9f, 1.0f, 0.0f};
    comet.AddComponent<engine::Renderer>("sphere", "white").SetColor({0.7f, 0.95f, 1.0f, 1.0f});
    comet.GetTransform().SetLocalScale(glm::vec3(0.25f));
    comet.SetActive(true);

    // The interface.
    engine::SceneObject& surface = scene.CreateObject("Interface");
    surface.AddComponent<engine::Canvas>();
    auto& title = Element(scene, "Title", surface, {0.5f, 1.0f}, {0.0f, -130.0f}, {900.0f, 140.0f});
    Label(title, "Deckline", 96.0f, {1.0f, 1.0f, 1.0f, 1.0f});

    auto& barObject = Element(scene, "Bar", surface, {0.5f, 1.0f}, {0.0f, -250.0f}, {640.0f, 44.0f});
    auto& track = barObject.AddComponent<engine::Image>();
    track.SetPicture("rounded-rect");
    track.SetColor({0.05f, 0.06f, 0.1f, 0.75f});
    auto& fillObject = scene.CreateObject("Fill", &barObject.GetTransform());
    auto& fillRect = fillObject.AddComponent<engine::RectTransform>();
    // With the pivot in the middle of the left edge, the fill grows to the right from a fixed
    // start when its width changes.
    fillRect.SetPivot({0.0f, 0.5f});
    fillRect.SetSizeOffset({0.0f, 0.0f});
    auto& fill = fillObject.AddComponent<engine::Image>();
    fill.SetPicture("rounded-rect");
    fill.SetColor({0.3f, 0.85f, 0.45f, 1.0f});
    auto& bar = barObject.AddComponent<engine::Bar>();
    // The bar keeps to a part of its own child object, so the fill has to exist before the bar is
    // set up.
    bar.SetFill(&fillRect);
    bar.SetValue(0.65f);

    auto& buttonObject =
        Element(scene, "Play button", surface, {0.5f, 0.0f}, {0.0f, 200.0f}, {460.0f, 160.0f});
    auto& buttonImage = buttonObject.AddComponent<engine::Image>();
    buttonImage.SetPicture("rounded-rect");
    buttonImage.SetColor(glm::vec4(demoButtonBlue, 1.0f));
    auto& button = buttonObject.AddComponent<engine::Button>();
    auto& buttonLabel = scene.CreateObject("Label", &buttonObject.GetTransform());
    Label(buttonLabel, "Play", 80.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    demo->button = &buttonObject;

    auto& clicksObject = Element(scene, "Clicks", surface, {0.5f, 0.0f}, {0.0f, 340.0f}, {600.0f, 70.0f});
    demo->clicksLabel = &Label(clicksObject, "Clicks: 0", 44.0f, {0.85f, 0.88f, 0.95f, 1.0f});
    // The listener needs an address that outlives this function. The DemoScene stays where it is
    // on the heap when the owning pointer is returned, whereas a reference to the local `demo`
    // would be left dangling. The button that holds the listener lives in that same DemoScene's
    // scene.
    DemoScene* state = demo.get();
    button.AddClickListener([state] {
        // Counted first, so that the first click shows "Clicks: 1".
        ++state->clicks;
        state->clicksLabel->SetText("Clicks: " + std::to_string(state->clicks));
    });
    return demo;
}

} // namespace frontend
