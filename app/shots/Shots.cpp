// deckline-shots: pictures of the game's moments in a real window, the same every run. Each
// moment is played on a game scene of its own (progress in memory, as a first run) by taps,
// keys and button clicks the way a player makes them, stepped by a fixed 1/60 s, and the frame
// of the moment is saved as a PNG named after it:
//
//   deckline-shots --size 540x960 --out build/shots/540x960 [--data DIR] [--only NAME]
//
// 01-home, 02-level-start, 03-card-in-bar, 04-mismatch, 05-life-lost, 06-tutorial,
// 07-win-confetti, 08-lose, 09-rank-popup, 10-information. scripts/shots runs it for the three
// window sizes and makes the contact sheet.
#include "app/Bot.h"
#include "app/GamePages.h"
#include "app/GamePictures.h"
#include "app/GameScene.h"
#include "engine/input/InputSystem.h"
#include "engine/media/Renderer.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "frontend/sdl/Frontend.h"
#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/Item.h"
#include "game/core/Channels.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelLoader.h"
#include "game/rules/GameTimer.h"
#include "game/rules/LifeManager.h"
#include "game/ui/UIPageSelector.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr float step = 1.0f / 60.0f;

class Shooter {
public:
    Shooter(frontend::Frontend& window, std::filesystem::path data, std::filesystem::path out)
        : window_(window), data_(std::move(data)), out_(std::move(out)) {}

    // A fresh game, stepped into play on its first level.
    void NewGame() {
        window_.UseCamera({}); // the old game's camera goes with it
        game_.reset();
        game_ = std::make_unique<GameScene>(GameSceneOptions{data_, {}, {}});
        window_.UseCamera(game_->GameCameraHandle());
        window_.HandleEvents(game_->Scene()); // the window's size, for the cameras and the interface
        Steps(1);
    }

    GameScene& Game() { return *game_; }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            game_->Scene().Step(step);
        }
    }
    void Seconds(float seconds) { Steps(static_cast<int>(std::lround(seconds / step))); }
    // Steps until the test passes, at most `seconds`; whether it passed.
    bool Until(float seconds, const std::function<bool()>& test) {
        for (int i = 0; i < static_cast<int>(seconds / step); ++i) {
            if (test()) {
                return true;
            }
            Steps(1);
        }
        return test();
    }

    void Load(std::string_view level) {
        if (const LevelData* found = game_->Levels().FindLevel(level)) {
            game_->Loader().LoadLevel(found);
        }
        Steps(1);
    }

    void Tap(glm::vec2 at) {
        game_->Input().QueuePointerDown(0, at);
        Steps(1);
        game_->Input().QueuePointerUp(0, at);
        Steps(1);
    }
    void Click(const engine::SceneObject& widget) {
        if (const auto* rect = widget.GetComponent<engine::RectTransform>()) {
            Tap(rect->ScreenRect().Center());
        }
    }
    void Key(engine::Key key) {
        game_->Input().QueueKeyDown(key);
        Steps(1);
        game_->Input().QueueKeyUp(key);
        Steps(1);
    }

    // A board card in sight that a tap reaches, of the value when one is given (not of it when
    // `other` is set); nullptr for none.
    Item* CardInSight(std::optional<EntityValue> value = {}, bool other = false) {
        for (const KV::Grid::GridCell* cell : game_->Grid().Cells()) {
            Item* card = nullptr;
            if (cell == nullptr || !cell->GetEntity(card) || card->inInventory || card->IsFlying() ||
                !IsNormalValue(card->Value())) {
                continue;
            }
            if (value && ((card->Value() == *value) == other)) {
                continue;
            }
            const glm::vec2 at = Bot::ScreenPosition(*game_, *card);
            if (Bot::CardUnder(*game_, at) == card && !game_->Input().IsOverInterface(at)) {
                return card;
            }
        }
        return nullptr;
    }
    bool TapCard(Item* card) {
        if (card == nullptr) {
            return false;
        }
        Tap(Bot::ScreenPosition(*game_, *card));
        return true;
    }

    void Shoot(const std::string& name) {
        window_.HandleEvents(game_->Scene());
        window_.Draw(game_->Scene());
        const std::filesystem::path path = out_ / (name + ".png");
        if (!window_.SaveScreenshot(path.string())) {
            failed_ = true;
        }
        window_.Present();
    }

    bool Failed() const { return failed_; }

private:
    frontend::Frontend& window_;
    std::filesystem::path data_;
    std::filesystem::path out_;
    std::unique_ptr<GameScene> game_;
    bool failed_ = false;
};

struct Moment {
    std::string name;
    std::function<void(Shooter&)> play;
};

// The level most moments play: four lanes, specials, a brisk belt.
constexpr std::string_view playLevel = "Level_07";

const std::vector<Moment>& Moments() {
    static const std::vector<Moment> moments{
        {"01-home",
         [](Shooter& s) {
             GoHomeButtonEvents::Clicked.Raise();
             s.Seconds(1.0f);
         }},
        {"02-level-start",
         [](Shooter& s) {
             s.Load(playLevel);
             s.Seconds(2.0f);
         }},
        {"03-card-in-bar",
         [](Shooter& s) {
             s.Load(playLevel);
             s.Seconds(8.0f);
             s.TapCard(s.CardInSight());
             s.Seconds(0.8f);
         }},
        {"04-mismatch",
         [](Shooter& s) {
             s.Load(playLevel);
             s.Seconds(8.0f);
             Item* first = s.CardInSight();
             if (!s.TapCard(first)) {
                 return;
             }
             const EntityValue value = first->Value();
             s.Seconds(0.6f);
             s.TapCard(s.CardInSight(value, true));
             // The moment the bar turns red.
             s.Until(2.0f, [&s] {
                 const engine::SceneObject* base = s.Game().Inventory().pontonObject.Get();
                 const auto* renderer = base != nullptr ? base->GetComponent<engine::Renderer>() : nullptr;
                 return renderer != nullptr && renderer->Color().g < 0.4f;
             });
             s.Steps(2);
         }},
        {"05-life-lost",
         [](Shooter& s) {
             s.Load(playLevel);
             const int lives = s.Game().Lives().ActiveLifeCount();
             s.Until(120.0f, [&s, lives] { return s.Game().Lives().ActiveLifeCount() < lives; });
             s.Steps(4);
         }},
        {"06-tutorial",
         [](Shooter& s) {
             // A first run opens on the first level, whose tutorial waits for a tap.
             s.Seconds(2.5f);
         }},
        {"07-win-confetti",
         [](Shooter& s) {
             s.Load(playLevel);
             s.Seconds(3.0f);
             // A win with every life kept: the lives store the stars, as a cleared board has
             // them do, and the game's own shortcut wins the level.
             LifeManagerEvents::SetLifeScore.Raise(s.Game().Loader().CurrentLevelData());
             s.Key(engine::Key::Return);
             s.Until(3.0f, [] { return GameManager::CurrentState() == GameState::EndWin; });
             s.Seconds(3.3f); // the score counted, two stars lit, the confetti still coming
         }},
        {"08-lose",
         [](Shooter& s) {
             s.Load(playLevel);
             s.Seconds(3.0f);
             // The countdown runs out.
             GameTimerEvents::AddTimer.Raise(-s.Game().Countdown().CurrentTime() + 0.1f);
             s.Until(3.0f, [] { return GameManager::CurrentState() == GameState::EndLose; });
             s.Seconds(1.0f);
         }},
        {"09-rank-popup",
         [](Shooter& s) {
             GoHomeButtonEvents::Clicked.Raise();
             s.Seconds(1.0f);
             s.Click(s.Game().Pages().rankTabButton->Object());
             s.Seconds(1.5f);
         }},
        {"10-information",
         [](Shooter& s) {
             s.Load(playLevel);
             s.Seconds(2.0f);
             s.Key(engine::Key::O);
             s.Seconds(1.0f);
         }},
    };
    return moments;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Saves a picture of each of the game's moments, played the same way every run.",
                 "deckline-shots"};
    std::string size = "540x960";
    std::filesystem::path out = "build/shots";
    std::filesystem::path data = DECKLINE_DATA_DIR;
    std::string only;
    app.add_option("--size", size, "Window size, WIDTHxHEIGHT")->capture_default_str();
    app.add_option("--out", out, "The folder the pictures go to")->capture_default_str();
    app.add_option("--data", data, "The folder of the authored records")->capture_default_str();
    app.add_option("--only", only, "Only the moment of this name (01-home ...)");
    CLI11_PARSE(app, argc, argv);

    const auto windowSize = frontend::ParseWindowSize(size);
    if (!windowSize) {
        std::cerr << "--size wants WIDTHxHEIGHT, not \"" << size << "\".\n";
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::cerr << "The folder " << out.string() << " cannot be made: " << error.message() << "\n";
        return 2;
    }

    frontend::FrontendOptions options;
    options.windowSize = *windowSize;
    options.vsync = false;
    options.resizable = false;
    options.highDpi = false;
    frontend::Frontend window;
    RegisterGamePictures(window.Pictures(), window.Meshes());
    if (!window.Open(options)) {
        std::cerr << "deckline-shots cannot open its window (see the error above).\n";
        return 2;
    }

    Shooter shooter(window, data, out);
    for (const Moment& moment : Moments()) {
        if (!only.empty() && moment.name != only) {
            continue;
        }
        engine::LogCapture quiet; // the game's own log of each run is not the point here
        shooter.NewGame();
        moment.play(shooter);
        shooter.Shoot(moment.name);
        std::cout << (out / (moment.name + ".png")).string() << "\n";
    }
    return shooter.Failed() ? 1 : 0;
}
