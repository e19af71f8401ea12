// The owner of the game's top-level state: home screen, play, and the two end screens. It
// moves between them in answer to the level channels and the go-home button, and announces
// every real change on GameStateChanged. Every request goes through SetGameState, from any
// state; asking for the state the game is already in only logs a warning.
//
//   start of GameManager           -> StartingGameState
//   LevelLoader.OnLoadLevelData    -> InGame (nothing for an empty level)
//   LevelController.LevelCleared   -> EndWin
//   LevelController.LevelFailed    -> EndLose
//   GoHomeButton.Clicked           -> Home
#pragma once

#include "game/core/Channels.h"
#include "game/core/GameState.h"
#include "game/core/SingletonBehaviour.h"
#include "game/core/Subscriptions.h"

class GameManager : public SingletonBehaviour<GameManager>, public GameManagerEvents {
public:
    // Entered before the first frame; a scene setting (the game scene opens straight into play).
    GameState StartingGameState = GameState::None;

    // The current state, shared by the whole program; None until the first change.
    static GameState CurrentState() { return currentState; }
    // Changes the state and raises GameStateChanged, whose listeners already read the new
    // state. The state the game is in already: a warning, and nothing is raised.
    static void SetGameState(GameState gameState);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    // The registered instance takes the state with it: a new GameManager starts from None.
    void OnDestroy() override;

private:
    void OnLoadLevelData(const LevelData* levelData);
    void OnLevelCleared(const LevelData* levelData, LevelController* levelController);
    void OnLevelFailed(const LevelData* levelData, LevelController* levelController);
    void OnClickedGoHomeButton();

    static inline GameState currentState = GameState::None;

    Subscriptions subscriptions_;
};
