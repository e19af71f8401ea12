#include "game/rules/LifeManager.h"

#include "engine/pool/ObjectPool.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cstddef>

namespace {
constexpr float colorTolerance = 1e-5f;
}

bool LifeManager::ColorsEqual(glm::vec4 a, glm::vec4 b) {
    const glm::vec4 d = a - b;
    const float squares = d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
    return squares < colorTolerance * colorTolerance;
}

void LifeManager::OnEnable() {
    subscriptions_.Add(InitLife, this, &LifeManager::OnInitLife);
    subscriptions_.Add(LimitWallEvents::CardOutOfBound, this, &LifeManager::OnRemoveLife);
    subscriptions_.Add(SetLifeScore, this, &LifeManager::OnSetLifeScore);
}

void LifeManager::OnDisable() {
    subscriptions_.RemoveAll();
}

bool LifeManager::IsActive(const engine::Image& icon) const {
    return ColorsEqual(icon.Color(), activeColor);
}

int LifeManager::ActiveLifeCount() const {
    return static_cast<int>(std::count_if(lifeList.begin(), lifeList.end(), [this](const auto& icon) {
        return icon.Get() != nullptr && IsActive(*icon.Get());
    }));
}

void LifeManager::OnInitLife(int value) {
    ClearLifes();
    if (value <= 0) {
        return;
    }
    engine::ObjectPool* pool = GetScene().GetSystem<engine::ObjectPool>();
    if (pool == nullptr) {
        engine::Log::Error("LifeManager on {0} finds no object pool; no life icons are shown.",
                           Object().Name());
        return;
    }
    for (int i = 0; i < value; ++i) {
        // Taken at the root and then put under the row, so that it becomes the row's last child
        // even when it is an icon of an earlier level that never left the row: the row lays its
        // children out in child order, and the last icon made must be the rightmost.
        engine::SceneObject* taken = pool->Take(lifeIconTemplate);
        if (taken == nullptr) {
            return; // the pool has said why
        }
        taken->GetTransform().SetParent(&GetTransform(), false);
        auto* icon = taken->GetComponent<engine::Image>();
        if (icon == nullptr) {
            engine::Log::Error("The life icon template {0} has no image.", lifeIconTemplate);
            pool->Return(*taken);
            return;
        }
        icon->SetColor(activeColor);
        lifeList.push_back(taken->GetHandle(icon));
        punches_.emplace_back();
    }
}

void LifeManager::OnRemoveLife() {
    GridScrollingEvents::SetRewind.Raise(rewindTime, rewindSpeed);
    for (std::size_t i = lifeList.size(); i-- > 0;) {
        engine::Image* icon = lifeList[i].Get();
        if (icon == nullptr || !IsActive(*icon)) {
            continue;
        }
        icon->SetColor(disabledColor);
        if (auto* tweens = GetScene().GetSystem<engine::TweenSystem>()) {
            punches_[i].Kill();
            punches_[i] =
                tweens->PunchScale(icon->Object(), punchScale, punchDuration, punchVibrato, punchElasticity);
        }
        CheckDeath();
        return;
    }
    CallDeath();
}

void LifeManager::CheckDeath() {
    if (ActiveLifeCount() == 0) {
        CallDeath();
    }
}

void LifeManager::CallDeath() {
    ClearLifes();
    Death.Raise();
}

void LifeManager::OnSetLifeScore(const LevelData* levelData) {
    LevelControllerEvents::SetFinalScore.Raise(ActiveLifeCount(), levelData);
}

void LifeManager::ClearLifes() {
    engine::ObjectPool* pool = GetScene().GetSystem<engine::ObjectPool>();
    for (std::size_t i = 0; i < lifeList.size(); ++i) {
        // A punch still swinging would go on scaling the icon in the pool and after its next take.
        punches_[i].Kill();
        engine::Image* icon = lifeList[i].Get();
        if (icon == nullptr) {
            continue;
        }
        icon->SetColor(activeColor);
        if (pool != nullptr && pool->IsInUse(icon->Object())) {
            pool->Return(icon->Object());
        }
    }
    lifeList.clear();
    punches_.clear();
}
