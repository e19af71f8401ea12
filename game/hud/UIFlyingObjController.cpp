/*
 * Keeps the counter's text in step with a stored amount. The object holds no copy of the money:
 * each change reads the store, writes the new amount back and then redraws the text.
 * SetMoneyAmount is static and cannot touch the text, so outside callers need UpdateText
 * afterwards.
 */
#include "game/hud/UIFlyingObjController.h"

#include "engine/scene/Wiring.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/hud/FlyingObjSpawner.h"

#include <fmt/core.h>

int UIFlyingObjController::MoneyAmount() {
    return engine::Storage::GetInt(moneyKey, 0);
}

void UIFlyingObjController::SetMoneyAmount(int amount) {
    engine::Storage::SetInt(moneyKey, amount);
}

void UIFlyingObjController::Awake() {
    engine::RequireWiring(*this, {{"text", text}, {"flyingObjSpawner", flyingObjSpawner}});
}

void UIFlyingObjController::OnEnable() {
    subscriptions_.Add(flyingObjSpawner->FlyingObjArrivedToUI, this, &UIFlyingObjController::CoinArrivedToUI);
}

void UIFlyingObjController::OnDisable() {
    subscriptions_.RemoveAll();
}

void UIFlyingObjController::Start() {
    // Shows the stored amount before any coin has arrived.
    UpdateText();
}

void UIFlyingObjController::UpdateText() {
    text->SetText(fmt::format("{0}", MoneyAmount()));
}

void UIFlyingObjController::CoinArrivedToUI(FlyingObj* /*coin*/) {
    // Money is credited on arrival, not at spawn: with the default objectValue, a stored 40
    // becomes 50 here.
    SetMoneyAmount(MoneyAmount() + objectValue);
    UpdateText();
}

void UIFlyingObjController::ClickedGetMoreDrawCardsButton(int cost) {
    SetMoneyAmount(MoneyAmount() - cost);
    UpdateText();
}

void UIFlyingObjController::OnUndoButtonClicked(int cost) {
    SetMoneyAmount(MoneyAmount() - cost);
    UpdateText();
}
