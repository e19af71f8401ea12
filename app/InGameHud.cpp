/*
 * Builds the display over play under the in-game page and keeps its band fitted to the interface's
 * width. Elements are first laid out for the tall band; HudBandLayout then holds handles to their
 * rectangles and moves them when HudLayout::BandFor picks the other shape. Objects created
 * inactive are switched on only after their components are joined by handles. The praise picture
 * runs through a shared animator: PraiseClip consumes its trigger and tweens the picture's scale
 * and alpha. The tutorial holder is built by a separate call, and the first level's overlay is a
 * template registered with the object pool.
 */
#include "app/InGameHud.h"

#include "app/AssetNames.h"
#include "app/HudLayout.h"
#include "app/Widgets.h"
#include "engine/media/Animator.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/hud/CompletionSlider.h"
#include "game/hud/DebugLevelName.h"
#include "game/hud/FtueBase.h"
#include "game/hud/FtueContainer.h"
#include "game/hud/HardLevelAnnouncerUI.h"
#include "game/hud/HighlightZone.h"
#include "game/hud/InGameFeedbackText.h"
#include "game/hud/InGameProgressionUI.h"
#include "game/hud/LevelName.h"
#include "game/hud/LevelNumberUI.h"
#include "game/hud/ProgressionUIElement.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace Pictures = Assets::Pictures;

namespace {

using Widgets::Centred;
using Widgets::Label;
using Widgets::Picture;
using Widgets::Stretched;

// The band's backing: a deep blue panel with a lighter rim along its lower edge.
constexpr glm::vec4 backingColour{0.07f, 0.09f, 0.20f, 1.0f};
constexpr glm::vec4 backingRimColour{0.26f, 0.32f, 0.58f, 1.0f};
constexpr float backingRim = 6.0f; // units
constexpr glm::vec4 debugCaptionColour{0.55f, 0.60f, 0.78f, 1.0f};
// The progression strip's markers: the current one gold, the others the rim's blue.
constexpr glm::vec4 currentMarkerColour{0.98f, 0.73f, 0.25f, 1.0f};
constexpr glm::vec4 markerColour{0.26f, 0.32f, 0.58f, 1.0f};
constexpr float markerFontSize = 34.0f;
constexpr glm::vec2 arrowSize{36.0f, 24.0f};
constexpr float levelNumberFontSize = 36.0f;
// The hard-level notice, in the middle of the screen.
constexpr glm::vec4 noticeVeil{0.04f, 0.05f, 0.12f, 0.72f};
constexpr glm::vec2 noticeSize{900.0f, 460.0f};
constexpr glm::vec2 noticeTextSize{820.0f, 200.0f};
constexpr float noticeFontSize = 40.0f;
constexpr glm::vec2 closeButtonSize{420.0f, 130.0f};
// The praise picture, from the middle of the screen.
constexpr glm::vec2 praisePosition{0.0f, 300.0f};
constexpr glm::vec2 praiseSize{640.0f, 220.0f};

// The praise animation: it grows from praiseStartScale with an overshoot, holds, and fades.
constexpr float praiseStartScale = 0.6f;
constexpr float praisePopTime = 0.25f;  // seconds
constexpr float praiseHoldTime = 0.5f;  // seconds
constexpr float praiseFadeTime = 0.35f; // seconds

// The first level's overlay: the panel in the upper middle of the screen, the frame over the
// board and the bar below it.
constexpr glm::vec4 veilColour{0.0f, 0.0f, 0.0f, 0.35f};
constexpr glm::vec2 panelPosition{0.0f, 320.0f};
constexpr glm::vec2 panelSize{920.0f, 300.0f};
constexpr glm::vec2 handSize{150.0f, 150.0f};
constexpr glm::vec2 zonePosition{0.0f, -330.0f};
// The zone is centred 330 units below the middle and is 1180 high, so it reaches from 260 above
// the middle to 920 below. On a 1920-unit-high screen that leaves 40 units under it.
constexpr glm::vec2 zoneSize{1000.0f, 1180.0f};

// Plays the praise picture's animation each time its animator is told "Play".
class PraiseClip : public engine::Behaviour {
public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Image> image;

protected:
    // Polls the animator once a frame and starts the clip on the frame that finds the trigger set.
    // Consuming the trigger makes one request play once.
    void Update() override {
        engine::Animator* player = animator.Get();
        if (player == nullptr || !player->ConsumeTrigger(InGameFeedbackText::playTrigger)) {
            return;
        }
        // The trigger is already used up here, so a request that finds no picture or no tween
        // system is dropped, not kept for a later frame.
        engine::Image* picture = image.Get();
        auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
        if (picture == nullptr || tweens == nullptr) {
            return;
        }
        // A second praise can arrive while the first is still playing. The old sequence has to
        // stop first, or both would write the same scale and alpha.
        clip_.Kill();
        // The picture is built with alpha 0 and each finished run fades it back to 0, so alpha
        // must be raised before the pop. Red, green and blue are kept as they are.
        glm::vec4 colour = picture->Color();
        colour.a = 1.0f;
        picture->SetColor(colour);
        GetTransform().SetLocalScale(glm::vec3(praiseStartScale));
        // The steps run one after another: 0.25 s growing, 0.5 s holding, 0.35 s fading, 1.1 s in
        // all. The scale stays at 1 afterwards, and only the alpha hides the picture.
        clip_ = tweens->CreateSequence();
        clip_.Append(tweens->LocalScale(Object(), 1.0f, praisePopTime).SetEase(engine::Easing::OutBack))
            .AppendInterval(praiseHoldTime)
            .Append(engine::TweenAlpha(*tweens, *picture, 0.0f, praiseFadeTime));
    }

private:
    engine::Sequence clip_;
};

// Anchored at the top of the screen (HudLayout::Spot), turning about the same point of its own
// top edge.
engine::RectTransform& InBand(engine::SceneObject& object, const HudLayout::Spot& spot) {
    // Anchor and pivot are the same point, so the spot's position is the distance between matching
    // corners. For the tall strip, anchorX 1 and x -32 put its right edge 32 units inside the
    // page's right edge.
    return Widgets::Place(object, {spot.anchorX, 1.0f}, {spot.anchorX, 1.0f}, spot.position, spot.size);
}

engine::SceneObject& BuildBacking(engine::Scene& scene, engine::Transform& page) {
    engine::SceneObject& backing = scene.CreateObject("HudBacking", &page);
    auto& rect = backing.AddComponent<engine::RectTransform>();
    // The anchors span the page's whole width, so a width offset of 0 means exactly as wide as the
    // page. Only the height is a fixed number, and HudBandLayout changes it later.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeOffset({0.0f, HudLayout::tallBand.height});
    Picture(backing, Pictures::none).SetColor(backingColour);
    engine::SceneObject& rim = scene.CreateObject("Rim", &backing.GetTransform());
    auto& rimRect = rim.AddComponent<engine::RectTransform>();
    // Tied to the backing's lower edge, so the rim follows by itself when the backing's height
    // changes between 300 and 176.
    rimRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rimRect.SetPivot({0.5f, 0.0f});
    rimRect.SetSizeOffset({0.0f, backingRim});
    Picture(rim, Pictures::none).SetColor(backingRimColour);
    backing.GetTransform().SetAsFirstSibling(); // under everything on the page
    return backing;
}

// Five numbered markers in a row, the first one current with the arrow under it.
KV::UI::InGameProgressionUI* BuildProgressionStrip(engine::Scene& scene, engine::Transform& page) {
    // Created inactive and switched on at the end, once the markers, the arrow and the handles are
    // in place.
    engine::SceneObject& strip = scene.CreateObject("InGameProgressionUI", &page, false);
    InBand(strip, HudLayout::tallBand.strip);
    strip.AddComponent<engine::CanvasGroup>();
    auto& row = strip.AddComponent<engine::HorizontalLayout>();
    // Five markers of 56 and four spaces of 12 make 328 units, exactly stripSize.x. Changing the
    // marker size, count or spacing in HudLayout keeps the two in step.
    row.SetSpacing(HudLayout::markerSpacing);
    row.SetAlignment(engine::HorizontalLayout::Alignment::Right);
    engine::SceneObject* first = nullptr;
    for (int i = 0; i < HudLayout::progressionMarkers; ++i) {
        engine::SceneObject& marker =
            scene.CreateObject("ProgressionUIElement" + std::to_string(i + 1), &strip.GetTransform(), false);
        marker.AddComponent<engine::RectTransform>().SetSizeOffset(HudLayout::markerSize);
        // The badge is a child of its own, so that the number and the arrow are written on the
        // band rather than squeezed inside the small badge's rim.
        engine::SceneObject& badge = scene.CreateObject("Badge", &marker.GetTransform());
        Stretched(badge);
        Picture(badge, Pictures::panel).SetColor(i == 0 ? currentMarkerColour : markerColour);
        engine::SceneObject& number = scene.CreateObject("Number", &marker.GetTransform());
        Stretched(number);
        auto& text = Label(number, std::to_string(i + 1), markerFontSize);
        auto& element = marker.AddComponent<ProgressionUIElement>();
        element.text = number.GetHandle(&text);
        marker.SetActive(true);
        // The arrow is hung from this marker after the loop without a null check, so
        // progressionMarkers must be at least 1.
        if (first == nullptr) {
            first = &marker;
        }
    }
    engine::SceneObject& arrow = scene.CreateObject("Arrow", &first->GetTransform());
    // Hangs from the middle of the marker's lower edge by the middle of its own top edge, 2 units
    // down. In the tall band the markers end 218 units from the top of the screen, so the arrow
    // takes 220 to 244 and stays clear of the completion bar at 250.
    auto& arrowRect = Widgets::Place(arrow, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, -2.0f}, arrowSize);
    Label(arrow, "\u25B2", arrowSize.y).SetColor(currentMarkerColour);
    auto& progression = strip.AddComponent<KV::UI::InGameProgressionUI>();
    progression.arrowParent = arrow.GetHandle(&arrowRect);
    strip.SetActive(true);
    return &progression;
}

// The notice over a dimmed background, both hidden until something opens it.
HardLevelAnnouncerUI* BuildHardLevelNotice(engine::Scene& scene, engine::Transform& page) {
    // The background is created before the notice, so the notice is drawn over it. They are
    // siblings, not parent and child, so the notice's own scale does not touch the background,
    // which has its own canvas group.
    engine::SceneObject& holder = scene.CreateObject("HardLevelNotice", &page);
    Stretched(holder);
    engine::SceneObject& background = scene.CreateObject("Background", &holder.GetTransform());
    Stretched(background);
    auto& veil = background.AddComponent<engine::Image>();
    veil.SetColor(noticeVeil);
    auto& backgroundGroup = background.AddComponent<engine::CanvasGroup>();

    engine::SceneObject& notice = scene.CreateObject("HardLevelAnnouncerUI", &holder.GetTransform(), false);
    Centred(notice, {0.0f, 0.0f}, noticeSize);
    Picture(notice, Pictures::panel).SetColor({0.16f, 0.21f, 0.40f, 1.0f});
    engine::SceneObject& text = scene.CreateObject("NoticeText", &notice.GetTransform());
    Widgets::Place(text, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, noticeTextSize);
    auto& noticeText = Label(text, "", noticeFontSize);
    engine::SceneObject& close = scene.CreateObject("CloseButton", &notice.GetTransform());
    // Measured from the notice's lower edge. In a panel 460 high the button takes 280 to 410 from
    // the top, and the text above it ends at 250, which leaves 30 units between them.
    Widgets::Place(close, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 50.0f}, closeButtonSize);
    Picture(close, Pictures::buttonWide).SetRaycastTarget(true);
    // A plain pill: a caption on it would show while the notice is shrunk away, as long as text
    // is not drawn at its panel's scale.
    auto& closeButton = close.AddComponent<engine::Button>();

    auto& announcer = notice.AddComponent<HardLevelAnnouncerUI>();
    announcer.closeButton = close.GetHandle(&closeButton);
    announcer.noticeText = text.GetHandle(&noticeText);
    announcer.background = background.GetHandle(&backgroundGroup);
    // Hidden from the start, not only from its first frame on.
    announcer.ResetValues();
    notice.SetActive(true);
    return &announcer;
}

// Builds one overlay with no parent and returns it still inactive; placing it and switching it on
// are left to the caller. The child order matters for drawing: the info panel comes after the
// highlight frame because the two overlap, the panel reaching down to 170 above the middle and the
// frame up to 260.
engine::SceneObject& BuildFirstLevelTutorial(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject(Assets::Templates::firstLevelTutorial, nullptr, false);
    Stretched(root);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    // The veil: it dims the board and takes every touch while the overlay is up.
    auto& veil = root.AddComponent<engine::Image>();
    veil.SetColor(veilColour);
    auto& tapTarget = root.AddComponent<engine::Button>();
    auto& ftue = root.AddComponent<FtueBase>();
    // The listener keeps a reference to the FtueBase on this same object, so the button and the
    // FtueBase must stay together for as long as clicks can arrive.
    tapTarget.AddClickListener([&ftue] { ftue.OnTutClicked(); });
    ftue.overlayGroup = root.GetHandle(&group);

    // The frame over the board and the bar, invisible until it fades in.
    engine::SceneObject& zone = scene.CreateObject("HighlightZone", &root.GetTransform());
    Centred(zone, zonePosition, zoneSize);
    auto& ring = Picture(zone, Pictures::highlightRing);
    ring.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    auto& highlight = zone.AddComponent<HighlightZone>();
    // HighlightZone's field is a handle to the base type Graphic, so the handle is built
    // explicitly from the zone's object and the picture.
    highlight.image = engine::Handle<engine::Graphic>(zone.Handle(), &ring);
    ftue.previewMask = zone.GetHandle(&highlight);

    engine::SceneObject& panel = scene.CreateObject("InfoPanel", &root.GetTransform());
    Centred(panel, panelPosition, panelSize);
    Picture(panel, Pictures::tutorialPanel);
    ftue.infoPanel = panel.Handle();

    engine::SceneObject& hand = scene.CreateObject("Hand", &panel.GetTransform());
    auto& handRect = hand.AddComponent<engine::RectTransform>();
    handRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    handRect.SetPivot({0.0f, 0.5f});
    handRect.SetAnchoredPosition({30.0f, 0.0f});
    handRect.SetSizeOffset(handSize);
    Picture(hand, Pictures::hand);

    // Adds one line of text to the panel. The width is the panel's less 240, so 680 of 920, and
    // the shift of 90 moves it right: it runs from 210 to 890, clear of the hand, which takes 30
    // to 180.
    const auto line = [&](const char* name, const char* text, float y, float fontSize) {
        engine::SceneObject& object = scene.CreateObject(name, &panel.GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
        rect.SetAnchoredPosition({90.0f, y});
        rect.SetSizeOffset({-240.0f, 70.0f});
        Label(object, text, fontSize);
    };
    line("TapLine", "Tap a card to send it to the bar", 80.0f, 46.0f);
    line("MatchLine", "Fill the bar with equal cards", 0.0f, 46.0f);
    line("CloseLine", "Tap to play", -85.0f, 36.0f);
    return root;
}

} // namespace

// The width is checked every frame, so a resized window is picked up without an event. Apply
// returns early while the shape is unchanged.
void HudBandLayout::Update() {
    Apply();
}

void HudBandLayout::Apply() {
    // Without the interface system there is no width to choose by. applied_ is left alone, so the
    // next frame tries again.
    const auto* ui = GetScene().GetSystem<engine::UiSystem>();
    if (ui == nullptr) {
        return;
    }
    // BandFor returns one of two constants, so comparing addresses is enough to tell the shapes
    // apart. The switch lies at 2 * 1174 + 840 + 64 = 3252 units: an interface 1080 wide gets the
    // tall band, one 3413 wide the wide band.
    const HudLayout::Band& shape = HudLayout::BandFor(ui->CanvasSize().x);
    if (&shape == applied_) {
        return;
    }
    // From here the shape counts as applied, even for handles that are empty. A rectangle handed
    // over later is not placed until the shape changes again, so set the handles before the first
    // Apply.
    applied_ = &shape;
    if (engine::RectTransform* rect = backing.Get()) {
        rect->SetSizeOffset({0.0f, shape.height});
    }
    // Follows the same rule as InBand, for rectangles that already exist. Anchors and pivot are
    // written along with the position because the position is measured from them; an empty handle
    // is skipped.
    const auto place = [](engine::Handle<engine::RectTransform>& handle, const HudLayout::Spot& spot) {
        if (engine::RectTransform* rect = handle.Get()) {
            rect->SetAnchors({spot.anchorX, 1.0f}, {spot.anchorX, 1.0f});
            rect->SetPivot({spot.anchorX, 1.0f});
            rect->SetAnchoredPosition(spot.position);
            rect->SetSizeOffset(spot.size);
        }
    };
    place(countdown, shape.countdown);
    place(lives, shape.lives);
    place(caption, shape.caption);
    place(debugCaption, shape.debugCaption);
    place(strip, shape.strip);
    place(levelNumber, shape.levelNumber);
    place(completion, shape.completion);
}

// Places the elements by the tall band first and lets the band layout correct them at the end. A
// null `countdown` or `lives` is allowed: the band then leaves that element out.
InGameHud BuildInGameHud(engine::Scene& scene, engine::Transform& page, engine::RectTransform* countdown,
                         engine::RectTransform* lives) {
    InGameHud hud;
    hud.backing = BuildBacking(scene, page).Handle();

    engine::SceneObject& caption = scene.CreateObject("LevelName", &page, false);
    InBand(caption, HudLayout::tallBand.caption);
    auto& captionText = Label(caption, "", HudLayout::captionFontSize, engine::TextAlignment::Left);
    hud.levelName = engine::HandleTo(caption.AddComponent<LevelName>());
    hud.levelName->textLevel = caption.GetHandle(&captionText);
    caption.SetActive(true);

    engine::SceneObject& debugName = scene.CreateObject("DebugLevelName", &page, false);
    InBand(debugName, HudLayout::tallBand.debugCaption);
    Label(debugName, "", HudLayout::debugCaptionFontSize, engine::TextAlignment::Left)
        .SetColor(debugCaptionColour);
    hud.debugName = engine::HandleTo(debugName.AddComponent<KV::UI::DebugLevelName>());
    debugName.SetActive(true);

    hud.progression = engine::HandleTo(*BuildProgressionStrip(scene, page));
    engine::SceneObject& levelNumber = scene.CreateObject("LevelNumberUI", &page, false);
    InBand(levelNumber, HudLayout::tallBand.levelNumber);
    Label(levelNumber, "Level", levelNumberFontSize, engine::TextAlignment::Right);
    hud.levelNumber = engine::HandleTo(levelNumber.AddComponent<KV::UI::LevelNumberUI>());
    levelNumber.SetActive(true);

    engine::SceneObject& bar = scene.CreateObject("CompletionBar", &page, false);
    InBand(bar, HudLayout::tallBand.completion);
    Picture(bar, Pictures::barBack);
    auto& slider = bar.AddComponent<engine::Bar>();
    slider.SetMax(0.0f);
    engine::SceneObject& fill = scene.CreateObject("Fill", &bar.GetTransform());
    auto& fillRect = fill.AddComponent<engine::RectTransform>();
    // A size offset of zero adds nothing to what the anchors give; the bar receives this rectangle
    // through SetFill.
    fillRect.SetSizeOffset({0.0f, 0.0f});
    Picture(fill, Pictures::barFill);
    slider.SetFill(&fillRect);
    hud.completion = engine::HandleTo(bar.AddComponent<CompletionSlider>());
    hud.completion->slider = bar.GetHandle(&slider);
    bar.SetActive(true);

    engine::SceneObject& praise = scene.CreateObject("PraiseFeedback", &page, false);
    Centred(praise, praisePosition, praiseSize);
    auto& praiseImage = Picture(praise, Pictures::none);
    praiseImage.SetColor({1.0f, 1.0f, 1.0f, 0.0f}); // shown only while its animation plays
    auto& animator = praise.AddComponent<engine::Animator>("praise");
    hud.praise = engine::HandleTo(praise.AddComponent<InGameFeedbackText>());
    // The feedback text and PraiseClip below must share this animator and this picture: the clip
    // reacts only to a trigger on its own animator and fades only its own image.
    hud.praise->animator = praise.GetHandle(&animator);
    hud.praise->imageToChange = praise.GetHandle(&praiseImage);
    hud.praise->sprites = {Pictures::praiseNice, Pictures::praiseGreat, Pictures::praisePerfect};
    // Sits on the praise object itself because the clip scales the object it belongs to.
    auto& clip = praise.AddComponent<PraiseClip>();
    clip.animator = praise.GetHandle(&animator);
    clip.image = praise.GetHandle(&praiseImage);
    praise.SetActive(true);

    hud.hardLevel = engine::HandleTo(*BuildHardLevelNotice(scene, page));

    // The backing is already active, so the handles are filled in right here, before the Apply
    // below records a shape.
    hud.band = engine::HandleTo(hud.backing->AddComponent<HudBandLayout>());
    const auto handle = [](engine::RectTransform* rect) {
        return rect != nullptr ? rect->Object().GetHandle(rect) : engine::Handle<engine::RectTransform>();
    };
    const auto rectOf = [](engine::SceneObject& object) {
        return object.GetComponent<engine::RectTransform>();
    };
    hud.band->backing = handle(rectOf(*hud.backing));
    hud.band->countdown = handle(countdown);
    hud.band->lives = handle(lives);
    hud.band->caption = handle(rectOf(caption));
    hud.band->debugCaption = handle(rectOf(debugName));
    hud.band->strip = handle(rectOf(hud.progression->Object()));
    hud.band->levelNumber = handle(rectOf(levelNumber));
    hud.band->completion = handle(rectOf(bar));
    // Applied at once, so that a wide window does not have to wait for the first Update to leave
    // the tall layout.
    hud.band->Apply();
    return hud;
}

// The holder starts with no overlay in it.
FtueContainer* BuildTutorialHolder(engine::Scene& scene, engine::Transform& page) {
    engine::SceneObject& holder = scene.CreateObject("TutorialHolder", &page, false);
    Stretched(holder);
    auto& container = holder.AddComponent<FtueContainer>();
    holder.SetActive(true);
    return &container;
}

// The name given here is also the name of the root object that the builder creates; both come from
// the same constant.
void RegisterTutorialTemplates(engine::ObjectPool& pool) {
    pool.RegisterTemplate(Assets::Templates::firstLevelTutorial, BuildFirstLevelTutorial);
}
