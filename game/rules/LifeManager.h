// The lives display: one icon per life in a row, and the rules of losing them. A card that
// reaches the limit line costs a life (the rightmost icon still lit turns grey and punches) and
// pushes the board back; when no life is left the icons go away and Death is announced, which
// loses the level. At a win it reports how many lives are left, which become the level's stars.
//
// The icons are the record of the lives: an icon in the active colour is a life left, one in
// the disabled colour a life lost. They are images taken from the object pool as children of
// this object, which lays them out with its own row layout, so the last icon made is the
// rightmost and lives go from the right. The scene assembly creates the object inactive, sets
// the fields, then activates it; the scene needs an object pool and a tween system.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

class LevelData;

namespace engine {
class Image;
}

class LifeManager : public engine::Behaviour, public LifeManagerEvents {
public:
    LifeManager() = default;

    // Set in the scene: the object pool template of one life icon (an object with an Image).
    std::string lifeIconTemplate;
    glm::vec4 disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 activeColor{1.0f, 1.0f, 1.0f, 1.0f};

    // What a lost life does to the board: it scrolls backward this long (seconds) at this speed.
    static constexpr float rewindTime = 2.0f;
    static constexpr float rewindSpeed = 3.0f;
    // The punch of an icon that goes grey.
    static constexpr glm::vec3 punchScale{2.0f, 2.0f, 2.0f};
    static constexpr float punchDuration = 0.3f; // seconds
    static constexpr int punchVibrato = 10;
    static constexpr float punchElasticity = 1.0f;

    // True when the four components differ by a sum of squares below (1e-5)^2.
    static bool ColorsEqual(glm::vec4 a, glm::vec4 b);

    // The icons in the order they were made, left to right on screen.
    const std::vector<engine::Handle<engine::Image>>& LifeList() const { return lifeList; }
    // Icons in the active colour: the lives left.
    int ActiveLifeCount() const;

    // Heard on LifeManager.InitLife: takes the old icons away and makes `value` lit ones.
    void OnInitLife(int value);
    // Heard on LimitWall.CardOutOfBound: pushes the board back, then greys the rightmost lit
    // icon; with none lit (or none at all) the death comes at once.
    void OnRemoveLife();
    // Heard on LifeManager.SetLifeScore: answers with LevelController.SetFinalScore, the lives
    // left and the level.
    void OnSetLifeScore(const LevelData* levelData);

    // Gives every icon back its active colour and returns it to the pool.
    void ClearLifes();
    // Calls the death when no icon is lit.
    void CheckDeath();
    // Takes the icons away, then raises Death.
    void CallDeath();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsActive(const engine::Image& icon) const;

    std::vector<engine::Handle<engine::Image>> lifeList;
    // The punch of each icon, at the same index, ended before the icon goes back to the pool.
    std::vector<engine::Tween> punches_;

    Subscriptions subscriptions_;
};
