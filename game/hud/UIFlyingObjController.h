// The money counter: shows the player's money, stored under "PlayerMoneyAmount" in the
// progress store (0 until first written). Every coin that reaches the counter adds objectValue
// to it; the spending operations take a cost off. The amount is never bounded, so spending more
// than there is leaves a negative amount, shown with its minus sign. Every read and write goes
// straight to the store; the text shows the amount as of the last UpdateText.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "game/core/Subscriptions.h"

#include <string_view>

class FlyingObj;
class FlyingObjSpawner;
class FlyingObjSpawnTweenSettings;
class UIFlyingObjImage;

namespace engine {
class Text;
}

class UIFlyingObjController : public engine::Behaviour {
public:
    static constexpr std::string_view moneyKey = "PlayerMoneyAmount";

    UIFlyingObjController() = default;

    // Set in the scene.
    int objectValue = 10; // money per arriving coin
    // Part of the authored contract: nothing reads it today; kept on purpose.
    engine::Handle<UIFlyingObjImage> flyingObjImage;
    engine::Handle<engine::Text> text;
    engine::Handle<FlyingObjSpawner> flyingObjSpawner;
    // The bursts of a regular match, a match of one colour and a won level.
    // Part of the authored contract: nothing reads it today; kept on purpose.
    const FlyingObjSpawnTweenSettings* regularMatchSettings = nullptr;
    // Part of the authored contract: nothing reads it today; kept on purpose.
    const FlyingObjSpawnTweenSettings* sameColorMatchSettings = nullptr;
    // Part of the authored contract: nothing reads it today; kept on purpose.
    const FlyingObjSpawnTweenSettings* endWinMatchSettings = nullptr;

    static int MoneyAmount();
    static void SetMoneyAmount(int amount);

    // The text shows MoneyAmount in decimal.
    void UpdateText();
    // Heard on the spawner's FlyingObjArrivedToUI: objectValue more, and the text follows.
    void CoinArrivedToUI(FlyingObj* coin);
    // Spending: cost taken off, and the text follows.
    void ClickedGetMoreDrawCardsButton(int cost);
    void OnUndoButtonClicked(int cost);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Subscriptions subscriptions_;
};
