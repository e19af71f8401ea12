#include "app/GameScene.h"

#include "app/AssetNames.h"
#include "app/BoardFraming.h"
#include "app/GamePages.h"
#include "app/GameRecords.h"
#include "app/GameSound.h"
#include "app/HomeExtras.h"
#include "app/HudLayout.h"
#include "app/InGameHud.h"
#include "app/Palette.h"
#include "app/PlayFeedback.h"
#include "engine/input/InputSystem.h"
#include "engine/media/Camera.h"
#include "engine/media/CameraRig.h"
#include "engine/media/ParticleEffect.h"
#include "engine/media/Renderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Analytics.h"
#include "engine/services/Notifications.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/ProgressStore.h"
#include "engine/store/StoreRetry.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/board/GridScrolling.h"
#include "game/board/LimitWall.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/Item.h"
#include "game/cards/PlayerController.h"
#include "game/cards/PooledParticleSystem.h"
#include "game/core/GameManager.h"
#include "game/core/RandomManager.h"
#include "game/levels/DailyPuzzles.h"
#include "game/levels/LevelLoader.h"
#include "game/rules/GameTimer.h"
#include "game/rules/LevelController.h"
#include "game/rules/LifeManager.h"
#include "game/rules/ScoreManager.h"
#include "game/scene/CameraController.h"
#include "game/scene/CameraTargetPoints.h"
#include "game/scene/ColoredLines.h"
#include "game/scene/UICamera.h"
#include "game/services/NotificationSettings.h"
#include "game/services/NotificationsManager.h"
#include "game/services/ZarvikCaller.h"

#include <glm/gtc/quaternion.hpp>
#include <utility>

namespace Meshes = Assets::Meshes;
namespace Pictures = Assets::Pictures;
namespace Templates = Assets::Templates;

namespace {

// The scene camera looks down the board from behind the bar; BoardFraming chooses its angle and
// lens for each board and window, and its rig frames the board (and the bar) with them.
constexpr float cameraNearClip = 0.3f; // world units
constexpr float cameraFarClip = 500.0f;

// The records a scene setting names.
constexpr std::string_view accelerationCurve = "acceleration";
constexpr std::string_view cellSettings = "default";

// A card model: a card lying on the floor; its sphere is the size the tap volume is fitted to.
// The model's own sphere is switched off, so that only the card's volume answers a tap.
constexpr glm::vec3 cardVolumeCenter{0.0f, 0.3f, 0.0f};
constexpr float cardVolumeRadius = 1.2f;
// What the limit line senses of a cell: a thin slab across the tile at its centre, so a cell
// reaches the line when its middle does.
constexpr glm::vec3 cellSensorSize{3.6f, 0.1f, 0.2f};
constexpr glm::vec3 cellSensorCenter{0.0f, -0.05f, 0.0f};

// The limit line: a trigger box across the board at the floor, as high as the cells' sensors
// (only a cell reaching it counts) and no higher, so that a tap on a card close to the line,
// seen from a low camera, passes over it; it lies just past the line on the hole's side (the
// wall turns it there for each level, and stands its object 4 units below the floor); its width
// is set for each level too.
constexpr glm::vec3 limitVolumeCenter{0.0f, 3.95f, -0.4f};
constexpr glm::vec3 limitVolumeSize{1.0f, 0.3f, 0.5f};

constexpr float tapEffectTime = 0.4f;   // seconds
constexpr float matchEffectTime = 0.8f; // seconds

engine::SceneObject& Effect(engine::Scene& scene, Assets::TemplateName name, float seconds,
                            glm::vec4 colour) {
    engine::SceneObject& object = scene.CreateObject(name, nullptr, false);
    auto& effect = object.AddComponent<engine::ParticleEffect>();
    effect.SetDuration(seconds);
    effect.SetPlayOnEnable(true); // taken from the pool, it plays without being asked
    effect.Emission().burst = 12;
    effect.Emission().color = colour;
    object.AddComponent<PooledParticleSystem>();
    return object;
}

} // namespace

const std::vector<GameScene::LaneColour>& GameScene::LaneColours() {
    // Lane 0 first, the bright colours of the cards' palette, so that lanes stay apart for
    // colour-blind players too; neighbouring lanes never share a colour, and the colours repeat
    // from the first beyond eight lanes.
    static const std::vector<LaneColour> colours = [] {
        std::vector<LaneColour> lanes;
        for (const std::size_t index : {0u, 1u, 3u, 2u, 6u, 5u, 4u, 9u}) {
            const NamedColour& colour = CardPalette()[index];
            lanes.push_back({colour.name, glm::vec4(colour.rgb, 1.0f)});
        }
        return lanes;
    }();
    return colours;
}

namespace {

std::shared_ptr<const GameRecords> RecordsFor(const GameSceneOptions& options) {
    return options.records != nullptr ? options.records : GameRecords::Load(options.dataFolder);
}

// The scene's share of the records its behaviours point into: systems go after every object,
// so the records stay for as long as anything in the scene can read them.
class HeldRecords final : public engine::SceneSystem {
public:
    explicit HeldRecords(std::shared_ptr<const GameRecords> records) : records_(std::move(records)) {}

private:
    std::shared_ptr<const GameRecords> records_;
};

} // namespace

GameScene::GameScene(GameSceneOptions options)
    : options_(std::move(options)), records_(RecordsFor(options_)), levels_(records_->levels),
      settings_(records_->settings), recordErrors_(records_->errors), coinBursts_(&records_->coinBursts),
      notificationSettings_(records_->notificationSettings.get()),
      dailyPuzzles_(records_->daily ? &*records_->daily : nullptr),
      ownScene_(std::make_unique<engine::Scene>()) {
    scene_ = ownScene_.get();
    Build();
}

GameScene::GameScene(engine::Scene& scene, GameSceneOptions options)
    : options_(std::move(options)), records_(RecordsFor(options_)), levels_(records_->levels),
      settings_(records_->settings), recordErrors_(records_->errors), coinBursts_(&records_->coinBursts),
      notificationSettings_(records_->notificationSettings.get()),
      dailyPuzzles_(records_->daily ? &*records_->daily : nullptr), scene_(&scene) {
    Build();
}

GameScene::~GameScene() {
    ownScene_.reset();
    if (engine::Storage::Current() == store_.get()) {
        engine::Storage::Use(previousStore_);
    }
    if (engine::Analytics::Current() == analytics_.get()) {
        engine::Analytics::Use(previousAnalytics_);
    }
    if (engine::NotificationService::Current() == notifications_.get()) {
        engine::NotificationService::Use(previousNotifications_);
    }
}

void GameScene::Build() {
    scene_->AddSystem<HeldRecords>(records_);
    InstallServices();
    // Input first, so that the interface hears pointer events through it.
    input_ = &scene_->AddSystem<engine::InputSystem>();
    ui_ = &scene_->AddSystem<engine::UiSystem>(*scene_, *input_);
    tweens_ = &scene_->AddSystem<engine::TweenSystem>(*scene_);
    physics_ = &scene_->AddSystem<engine::PhysicsWorld>();
    pool_ = &scene_->AddSystem<engine::ObjectPool>(*scene_);
    scene_->AddSystem<engine::StoreRetry>();
    RegisterTemplates();
    RegisterHudTemplates();
    BuildServices();
    BuildCameras();
    BuildBoard();
    BuildBar();
    BuildInterfaceRoot();
    BuildPlay();
    BuildPages();
    feedback_ = std::make_unique<PlayFeedback>(BuildPlayFeedback(*this));
    BuildSoundCues(*this);
}

void GameScene::InstallServices() {
    previousStore_ = engine::Storage::Current();
    if (options_.storeFile.empty()) {
        store_ = std::make_unique<engine::MemoryStore>();
    } else {
        store_ = engine::OpenProgressStore(options_.storeFile);
    }
    engine::Storage::Use(store_.get());

    previousAnalytics_ = engine::Analytics::Current();
    if (!options_.analyticsFile.empty()) {
        analytics_ = std::make_unique<engine::Analytics>(options_.analyticsFile);
    }
    engine::Analytics::Use(analytics_.get());

    previousNotifications_ = engine::NotificationService::Current();
    notifications_ = std::make_unique<engine::NotificationService>(options_.notificationsFile);
    engine::NotificationService::Use(notifications_.get());
}

void GameScene::RegisterTemplates() {
    engine::PhysicsWorld& physics = *physics_;
    const CellSetting* cellSetting = settings_.FindCellSetting(cellSettings);
    if (cellSetting == nullptr) {
        engine::Log::Error("The data folder has no cell settings '{0}'; cells fall as a new record says.",
                           cellSettings);
    }

    const auto cell = [&physics, cellSetting](Assets::TemplateName name, Assets::MeshName tile,
                                              Assets::PictureName tilePicture, bool sensed) {
        return [&physics, cellSetting, name, tile, tilePicture,
                sensed](engine::Scene& scene) -> engine::SceneObject& {
            engine::SceneObject& object = scene.CreateObject(name, nullptr, false);
            auto& gridCell = object.AddComponent<KV::Grid::GridCell>();
            auto& renderer = object.AddComponent<engine::Renderer>(tile, tilePicture);
            gridCell.renderer = object.GetHandle(&renderer);
            gridCell.cardTemplate = Templates::card;
            gridCell.cellSetting = cellSetting;
            if (sensed) {
                auto& body =
                    object.AddComponent<engine::BoxCollider>(physics, cellSensorCenter, cellSensorSize);
                gridCell.cellCollider = engine::Handle<engine::Collider>(object.Handle(), &body);
            }
            return object;
        };
    };
    // A board cell has a body the limit line senses; a bar slot has none.
    pool_->RegisterTemplate(Templates::gridCell,
                            cell(Templates::gridCell, Meshes::cellTile, Pictures::cellTile, true));
    pool_->RegisterTemplate(Templates::inventorySlot,
                            cell(Templates::inventorySlot, Meshes::slotTile, Pictures::slotTile, false));

    pool_->RegisterTemplate(Templates::card, [&physics](engine::Scene& scene) -> engine::SceneObject& {
        engine::SceneObject& object = scene.CreateObject(Templates::card, nullptr, false);
        auto& item = object.AddComponent<Item>();
        auto& volume = object.AddComponent<engine::SphereCollider>(physics);
        auto& renderer = object.AddComponent<engine::Renderer>(Meshes::cardShadow, Pictures::cardShadow);
        engine::SceneObject& shine = scene.CreateObject("Shine", &object.GetTransform(), false);
        shine.AddComponent<engine::Renderer>(Meshes::shine, Pictures::starShine);
        item.entityCollider = object.GetHandle(&volume);
        item.renderer = object.GetHandle(&renderer);
        item.shineStarMatch = shine.Handle();
        item.tapFX = Templates::tapEffect;
        item.matchFX = Templates::matchEffect;
        return object;
    });

    for (const auto& entry : engine::EnumNames<EntityValue>::entries) {
        const std::string name = Assets::CardModelTemplate(entry.value);
        const std::string picture = Assets::CardFacePicture(entry.value);
        pool_->RegisterTemplate(
            name, [&physics, name, picture](engine::Scene& scene) -> engine::SceneObject& {
                engine::SceneObject& object = scene.CreateObject(name, nullptr, false);
                object.AddComponent<engine::Renderer>(Meshes::card, picture);
                auto& volume =
                    object.AddComponent<engine::SphereCollider>(physics, cardVolumeCenter, cardVolumeRadius);
                volume.SetEnabled(false);
                return object;
            });
    }

    pool_->RegisterTemplate(Templates::tapEffect, [](engine::Scene& scene) -> engine::SceneObject& {
        return Effect(scene, Templates::tapEffect, tapEffectTime, {1.0f, 1.0f, 1.0f, 0.8f});
    });
    pool_->RegisterTemplate(Templates::matchEffect, [](engine::Scene& scene) -> engine::SceneObject& {
        return Effect(scene, Templates::matchEffect, matchEffectTime, {1.0f, 0.85f, 0.3f, 1.0f});
    });
    pool_->RegisterTemplate(Templates::laneStripe, [](engine::Scene& scene) -> engine::SceneObject& {
        engine::SceneObject& object = scene.CreateObject(Templates::laneStripe, nullptr, false);
        object.AddComponent<engine::Renderer>(Meshes::laneStripe, Pictures::none);
        object.GetTransform().SetLocalPosition({0.0f, -0.02f, 0.0f}); // just under the tiles
        return object;
    });
}

void GameScene::RegisterHudTemplates() {
    pool_->RegisterTemplate(Templates::lifeIcon, [](engine::Scene& scene) -> engine::SceneObject& {
        engine::SceneObject& icon = scene.CreateObject(Templates::lifeIcon, nullptr, false);
        icon.AddComponent<engine::RectTransform>().SetSizeOffset(HudLayout::lifeIconSize);
        auto& image = icon.AddComponent<engine::Image>();
        image.SetPicture(Pictures::lifeHeart);
        image.SetRaycastTarget(false);
        return icon;
    });
    RegisterTutorialTemplates(*pool_);
    HomeExtras::RegisterCoinTemplate(*pool_);
}

void GameScene::BuildServices() {
    // GameManager first: it enters the starting state before the loader loads the level loaded
    // last, and it hears each level load before anybody else.
    engine::SceneObject& game = scene_->CreateObject("GameManager", nullptr, false);
    gameManager_ = game.GetHandle(&game.AddComponent<GameManager>());
    gameManager_->StartingGameState = GameState::InGame;
    game.SetActive(true);

    engine::SceneObject& random = scene_->CreateObject("RandomManager");
    randomManager_ = random.GetHandle(&random.AddComponent<KV::RandomManager>());

    engine::SceneObject& loader = scene_->CreateObject("LevelLoader", nullptr, false);
    loader_ = loader.GetHandle(&loader.AddComponent<KV::LevelManagement::LevelLoader>());
    loader_->mainLevels = &levels_.MainLevels();
    loader.SetActive(true);

    // The reminders left when the game goes to the background, and the analytics hook.
    engine::SceneObject& reminders = scene_->CreateObject("NotificationsManager", nullptr, false);
    reminders_ = reminders.GetHandle(&reminders.AddComponent<NotificationsManager>());
    reminders_->notificationSettings = notificationSettings_;
    reminders.AddComponent<ZarvikCaller>();
    reminders.SetActive(true);
}

void GameScene::BuildCameras() {
    engine::SceneObject& camera = scene_->CreateObject("GameCamera", nullptr, false);
    gameCamera_ = camera.GetHandle(&camera.AddComponent<engine::Camera>());
    gameCamera_->SetPerspective(BoardFraming::widestLens, cameraNearClip, cameraFarClip);
    rig_ = camera.GetHandle(&camera.AddComponent<engine::CameraRig>());
    rig_->SetEulerAngles({BoardFraming::lowestPitch, 0.0f, 0.0f});
    rig_->SetFramingEveryFrame(false); // framed for each level and each window size
    camera.SetActive(true);

    engine::SceneObject& uiCamera = scene_->CreateObject("UICamera", nullptr, false);
    uiCamera_ = uiCamera.GetHandle(&uiCamera.AddComponent<engine::Camera>());
    uiCamera_->SetOrthographic(960.0f, 0.3f, 100.0f);
    uiCamera.AddComponent<UICamera>();
    uiCamera.SetActive(true);

    engine::SceneObject& points = scene_->CreateObject("CameraTargetPoints");
    auto& targetPoints = points.AddComponent<CameraTargetPoints>();

    engine::SceneObject& controller = scene_->CreateObject("CameraController", nullptr, false);
    cameraController_ = controller.GetHandle(&controller.AddComponent<CameraController>());
    cameraController_->camera = gameCamera_;
    cameraController_->cameraUI = uiCamera_;
    cameraController_->cameraTargetPoints = points.GetHandle(&targetPoints);
    controller.SetActive(true);

    // After the controller, so that it frames each board once the markers are placed.
    engine::SceneObject& framingObject = scene_->CreateObject("BoardFraming", nullptr, false);
    framing_ = framingObject.GetHandle(&framingObject.AddComponent<BoardFraming>());
    framing_->camera = gameCamera_;
    framing_->rig = rig_;
    framing_->markers = points.GetHandle(&targetPoints);
    framing_->referenceCamera = options_.referenceCamera;
    framing_->farLeftReach = scene_->CreateObject("FarLeftCardReach", &framingObject.GetTransform()).Handle();
    framing_->farRightReach = scene_->CreateObject("FarRightCardReach", &framingObject.GetTransform()).Handle();
    framingObject.SetActive(true);
}

void GameScene::BuildBoard() {
    engine::SceneObject& board = scene_->CreateObject("Board", nullptr, false);
    grid_ = board.GetHandle(&board.AddComponent<KV::Grid::GridManager>());
    scrolling_ = board.GetHandle(&board.AddComponent<GridScrolling>());
    grid_->gridCellTemplate = Templates::gridCell;
    grid_->settingsLibrary = &settings_;
    grid_->gridScrolling = scrolling_;
    scrolling_->gridManager = grid_;
    if (const engine::AnimationCurve* curve = settings_.FindCurve(accelerationCurve)) {
        scrolling_->animCurve = *curve;
    } else {
        engine::Log::Error("The data folder has no curve '{0}'; the board scrolls without acceleration.",
                           accelerationCurve);
    }

    // The floor of the board stays where it is: the belt's texture scrolls, and the stripes mark
    // the lanes from the limit line on.
    engine::SceneObject& conveyor = scene_->CreateObject("Conveyor");
    conveyor_ = conveyor.GetHandle(
        &conveyor.AddComponent<engine::Renderer>(Meshes::conveyor, Pictures::conveyorBelt));
    conveyor.GetTransform().SetLocalPosition({0.0f, -0.05f, 0.0f});
    scrolling_->conveyorRend.push_back(conveyor_);

    engine::SceneObject& stripes = scene_->CreateObject("LaneStripes", nullptr, false);
    laneStripes_ = stripes.GetHandle(&stripes.AddComponent<ColoredLines>());
    laneStripes_->LineTemplate = Templates::laneStripe;
    for (const LaneColour& colour : LaneColours()) {
        laneStripes_->Colors.push_back(colour.rgba);
    }
    stripes.SetActive(true);
    scrolling_->coloredLines = laneStripes_;

    engine::SceneObject& frost = scene_->CreateObject("FrostEffect", nullptr, false);
    frost_ = frost.GetHandle(&frost.AddComponent<engine::ParticleEffect>());
    frost_->SetLooping(true);
    frost_->Emission().color = {0.75f, 0.9f, 1.0f, 0.7f};
    frost.SetActive(true);
    scrolling_->freezeParticle = frost_;

    board.SetActive(true);
}

void GameScene::BuildBar() {
    engine::SceneObject& bar = scene_->CreateObject("InventoryBar", nullptr, false);
    inventory_ = bar.GetHandle(&bar.AddComponent<KV::Grid::InventoryManager>());
    inventory_->InventorySlotTemplate = Templates::inventorySlot;
    engine::SceneObject& container = scene_->CreateObject("InventoryCells", &bar.GetTransform());
    engine::SceneObject& ponton = scene_->CreateObject("Ponton", &bar.GetTransform());
    ponton.AddComponent<engine::Renderer>(Meshes::ponton, Pictures::ponton);
    inventory_->inventoryCellsContainer = container.Handle();
    inventory_->pontonObject = ponton.Handle();
    bar.SetActive(true);
}

void GameScene::BuildPlay() {
    engine::SceneObject& player = scene_->CreateObject("PlayerController");
    player_ = player.GetHandle(&player.AddComponent<PlayerController>());

    engine::SceneObject& wall = scene_->CreateObject("LimitWall", nullptr, false);
    limitWall_ = wall.GetHandle(&wall.AddComponent<LimitWall>());
    wall.AddComponent<engine::BoxCollider>(*physics_, limitVolumeCenter, limitVolumeSize).SetTrigger(true);
    engine::SceneObject& conveyorEnd = scene_->CreateObject("ConveyorEnd");
    conveyorEnd.AddComponent<engine::Renderer>(Meshes::conveyorEnd, Pictures::conveyorEnd);
    limitWall_->conveyorAnchorPoint = conveyorEnd.Handle();
    limitWall_->gridManager = grid_;
    wall.SetActive(true);

    BuildHud();

    engine::SceneObject& score = scene_->CreateObject("ScoreManager");
    scoreManager_ = score.GetHandle(&score.AddComponent<ScoreManager>());

    engine::SceneObject& rules = scene_->CreateObject("LevelController", nullptr, false);
    levelController_ = rules.GetHandle(&rules.AddComponent<LevelController>());
    levelController_->gridManager = grid_;
    levelController_->inventoryManager = inventory_;
    rules.SetActive(true);
}

void GameScene::BuildHud() {
    // The lives and the countdown, on the in-game page, in the first row of the display band.
    engine::SceneObject& hud = scene_->CreateObject("Hud", &InGamePageTransform(), false);
    auto& hudRect = hud.AddComponent<engine::RectTransform>();
    hudRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    hudRect.SetSizeOffset({0.0f, 0.0f});

    // The lives, one icon each, right-aligned beside the countdown.
    engine::SceneObject& lives = scene_->CreateObject("Lives", &hud.GetTransform());
    auto& livesRect = lives.AddComponent<engine::RectTransform>();
    // Placed by the band (HudBandLayout), as the countdown is.
    livesRect.SetSizeOffset(HudLayout::livesSize);
    auto& row = lives.AddComponent<engine::HorizontalLayout>();
    row.SetSpacing(HudLayout::lifeIconSpacing);
    row.SetAlignment(engine::HorizontalLayout::Alignment::Right);
    lifeManager_ = lives.GetHandle(&lives.AddComponent<LifeManager>());
    lifeManager_->lifeIconTemplate = Templates::lifeIcon;

    // The countdown, top right.
    engine::SceneObject& countdown = scene_->CreateObject("Countdown", &hud.GetTransform());
    auto& countdownRect = countdown.AddComponent<engine::RectTransform>();
    countdownRect.SetSizeOffset(HudLayout::countdownSize);
    auto& countdownText = countdown.AddComponent<engine::Text>();
    countdownText.SetFontSize(HudLayout::countdownFontSize);
    countdownText.SetAlignment(engine::TextAlignment::Right);
    countdownText.SetRaycastTarget(false);
    gameTimer_ = countdown.GetHandle(&countdown.AddComponent<GameTimer>());
    gameTimer_->countdownText = countdown.GetHandle(&countdownText);

    hud.SetActive(true);
}
