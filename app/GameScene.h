// The game scene, assembled in code in this one place: the engine systems, the services, the
// cameras, the board with its scrolling and lane stripes, the inventory bar, the tap input and
// the object pool templates of everything made during play. The program, its verbs and the
// tests all build the scene through this, so they play the same game.
//
// Authored values that belong to the scene are chosen and named here: the game opens straight
// into play (StartingGameState InGame) on the level loaded last; the scene camera's angle and lens
// are chosen for each board and window, and its rig frames the board with them; the lane colours.
//
// Building the scene loads the authored records of the data folder (levels, card and cell
// settings, curves), unless it is handed records loaded already, installs the progress store and the
// analytics service it was asked for, and puts the previous ones back when it goes. Nothing runs until the
// scene is stepped: the first frame enters InGame and loads the level loaded last.
#pragma once

#include "engine/scene/Handle.h"
#include "game/cards/EntityValue.h"
#include "game/cards/SettingsLibrary.h"
#include "game/levels/LevelLibrary.h"

#include <filesystem>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BoardFraming;
struct GameRecords;
class CameraController;
class ColoredLines;
class GameManager;
struct GamePages;
struct PlayFeedback;
class GridScrolling;
class GameTimer;
class LevelController;
class LifeManager;
class LimitWall;
class NotificationSettings;
class NotificationsManager;
class ScoreManager;
class PlayerController;

namespace engine {
class Analytics;
class Camera;
class CameraRig;
class InputSystem;
class KeyValueStore;
class NotificationService;
class ObjectPool;
class ParticleEffect;
class PhysicsWorld;
class Renderer;
class Scene;
class SceneObject;
class Transform;
class TweenSystem;
class UiSystem;
} // namespace engine

namespace KV {
class RandomManager;
}

namespace HomeExtras {
struct CoinBursts;
}

namespace KV::Grid {
class GridManager;
class InventoryManager;
} // namespace KV::Grid

namespace KV::LevelManagement {
class DailyPuzzles;
class LevelLoader;
} // namespace KV::LevelManagement

struct GameSceneOptions {
    // The authored records: levels/, cards/, cells/, curves/.
    std::filesystem::path dataFolder;
    // The player's progress goes to this SQLite file; empty keeps it in memory (headless runs and
    // tests), gone with the scene.
    std::filesystem::path storeFile;
    // Analytics reports are appended to this file; empty switches analytics off.
    std::filesystem::path analyticsFile;
    // Reminders scheduled when the game goes to the background are kept in this file; empty
    // keeps them in memory.
    std::filesystem::path notificationsFile{};
    // Frames every board with the fixed reference camera instead of one chosen for the board
    // and the window (BoardFraming::referenceCamera): for the headless verbs, whose bot plays
    // through the camera and whose tables must not move with the screen's layout.
    bool referenceCamera = false;
    // Records loaded already from dataFolder (GameRecords::Load), shared by every scene a
    // command builds; none loads them anew.
    std::shared_ptr<const GameRecords> records{};
};

class GameScene {
public:
    // A lane colour with the name it goes by.
    struct LaneColour {
        std::string_view name;
        glm::vec4 rgba;
    };
    static const std::vector<LaneColour>& LaneColours();

    // Assembles the game into a scene of its own.
    explicit GameScene(GameSceneOptions options);
    // Assembles the game into `scene`. The scene keeps its own share of the records its
    // behaviours point into, so it may go before this object or after it; this object reaches
    // into the scene, so it is used only while the scene lives.
    GameScene(engine::Scene& scene, GameSceneOptions options);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // Every authored record loaded; the problems otherwise (each one also logged).
    bool RecordsLoaded() const { return recordErrors_.empty(); }
    const std::vector<std::string>& RecordErrors() const { return recordErrors_; }

    engine::Scene& Scene() const { return *scene_; }
    engine::InputSystem& Input() const { return *input_; }
    engine::UiSystem& Ui() const { return *ui_; }
    engine::TweenSystem& Tweens() const { return *tweens_; }
    engine::PhysicsWorld& Physics() const { return *physics_; }
    engine::ObjectPool& Pool() const { return *pool_; }

    const KV::LevelManagement::LevelLibrary& Levels() const { return levels_; }
    const SettingsLibrary& Settings() const { return settings_; }

    GameManager& Game() const { return *gameManager_; }
    KV::RandomManager& Random() const { return *randomManager_; }
    KV::LevelManagement::LevelLoader& Loader() const { return *loader_; }
    CameraController& Cameras() const { return *cameraController_; }
    engine::Camera& GameCamera() const { return *gameCamera_; }
    // The camera that draws the board, for the window to draw through (Frontend::UseCamera).
    engine::Handle<engine::Camera> GameCameraHandle() const { return gameCamera_; }
    BoardFraming& Framing() const { return *framing_; }
    engine::CameraRig& Rig() const { return *rig_; }
    engine::Camera& InterfaceCamera() const { return *uiCamera_; }

    KV::Grid::GridManager& Grid() const { return *grid_; }
    GridScrolling& Scrolling() const { return *scrolling_; }
    ColoredLines& LaneStripes() const { return *laneStripes_; }
    engine::Renderer& Conveyor() const { return *conveyor_; }
    engine::ParticleEffect& Frost() const { return *frost_; }
    KV::Grid::InventoryManager& Inventory() const { return *inventory_; }
    PlayerController& Player() const { return *player_; }
    LimitWall& Wall() const { return *limitWall_; }
    LifeManager& Lives() const { return *lifeManager_; }
    GameTimer& Countdown() const { return *gameTimer_; }
    ScoreManager& Score() const { return *scoreManager_; }
    LevelController& Rules() const { return *levelController_; }
    NotificationsManager& Reminders() const { return *reminders_; }
    // The interface pages and what they hold (app/GamePages.h).
    const GamePages& Pages() const { return *pages_; }
    // What play shows where the player looks: the line's flash, the countdown's warning, the
    // bar's flash (app/PlayFeedback.h).
    const PlayFeedback& Feedback() const { return *feedback_; }
    engine::NotificationService& Notifications() const { return *notifications_; }

private:
    void InstallServices();
    void Build();
    void RegisterTemplates();
    void BuildServices();
    void BuildCameras();
    void BuildBoard();
    void BuildBar();
    void BuildPlay();
    void RegisterHudTemplates();
    void BuildHud();
    // app/GamePages.cpp: the page manager and the pages first (the display over play goes on
    // the in-game page), then what every page holds.
    void BuildInterfaceRoot();
    engine::Transform& InGamePageTransform() const;
    void BuildPages();
    void BuildInGamePage();
    void BuildEndPages();
    void BuildHomePage();
    void BuildInformationPages();

    GameSceneOptions options_;
    std::shared_ptr<const GameRecords> records_;
    const KV::LevelManagement::LevelLibrary& levels_;
    const SettingsLibrary& settings_;
    const std::vector<std::string>& recordErrors_;
    const HomeExtras::CoinBursts* coinBursts_;
    const NotificationSettings* notificationSettings_;
    const KV::LevelManagement::DailyPuzzles* dailyPuzzles_; // none when its records failed

    std::unique_ptr<engine::KeyValueStore> store_;
    engine::KeyValueStore* previousStore_ = nullptr;
    std::unique_ptr<engine::Analytics> analytics_;
    engine::Analytics* previousAnalytics_ = nullptr;
    std::unique_ptr<engine::NotificationService> notifications_;
    engine::NotificationService* previousNotifications_ = nullptr;

    engine::Scene* scene_ = nullptr;
    engine::InputSystem* input_ = nullptr;
    engine::UiSystem* ui_ = nullptr;
    engine::TweenSystem* tweens_ = nullptr;
    engine::PhysicsWorld* physics_ = nullptr;
    engine::ObjectPool* pool_ = nullptr;

    engine::Handle<GameManager> gameManager_;
    engine::Handle<KV::RandomManager> randomManager_;
    engine::Handle<KV::LevelManagement::LevelLoader> loader_;
    engine::Handle<CameraController> cameraController_;
    engine::Handle<engine::Camera> gameCamera_;
    engine::Handle<engine::CameraRig> rig_;
    engine::Handle<BoardFraming> framing_;
    engine::Handle<engine::Camera> uiCamera_;
    engine::Handle<KV::Grid::GridManager> grid_;
    engine::Handle<GridScrolling> scrolling_;
    engine::Handle<ColoredLines> laneStripes_;
    engine::Handle<engine::Renderer> conveyor_;
    engine::Handle<engine::ParticleEffect> frost_;
    engine::Handle<KV::Grid::InventoryManager> inventory_;
    engine::Handle<PlayerController> player_;
    engine::Handle<LimitWall> limitWall_;
    engine::Handle<LifeManager> lifeManager_;
    engine::Handle<GameTimer> gameTimer_;
    engine::Handle<ScoreManager> scoreManager_;
    engine::Handle<LevelController> levelController_;
    engine::Handle<NotificationsManager> reminders_;
    engine::ObjectHandle interfaceRoot_;
    std::unique_ptr<GamePages> pages_;
    std::unique_ptr<PlayFeedback> feedback_;

    // Last, so that a scene of its own goes first, while the records it points into remain.
    std::unique_ptr<engine::Scene> ownScene_;
};
