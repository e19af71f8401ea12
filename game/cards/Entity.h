// What every card is made of: a value, a visual model taken from the object pool for that value,
// a sphere tap volume fitted to the model, and the grid position of its home cell. Item (the
// card) derives from it and adds the taps and the flights.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "game/cards/EntityColor.h"
#include "game/cards/EntityValue.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace engine {
class Renderer;
class SceneObject;
class SphereCollider;
class Text;
} // namespace engine

class Entity : public engine::Behaviour {
public:
    // The grid position of a card that belongs to no cell.
    static constexpr glm::ivec2 noGridPosition{-1, -1};

    // Set in the scene.
    engine::Handle<engine::Renderer> renderer;             // the card's own renderer
    engine::Handle<engine::Text> valueText;                // a caption on the card; none: no caption
    engine::Handle<engine::SphereCollider> entityCollider; // what the ray of a tap hits

    // Never assigned: every card keeps 0.
    EntityColor Color() const { return color_; }
    EntityValue Value() const { return value_; }
    // The model instance the card shows; nullptr without one.
    engine::SceneObject* Model() const;
    // Lane and row of the home cell; noGridPosition while the card belongs to no cell.
    glm::ivec2 GridPosition() const { return gridPosition_; }
    void SetGridPosition(glm::ivec2 position) { gridPosition_ = position; }

    // Shows an instance of the model template on the card and fits the tap volume to the
    // model's own sphere volume, scaled by the template's scale; a model without one gives the
    // default volume (centre (0, 0.3, 0), radius 0.34) and a warning.
    void InitModel(std::string_view modelTemplate);
    // Returns the model to the pool, if the card shows one.
    void DestroyModel();
    void SetVisibility(bool visible);
    void SetColor(glm::vec4 color);
    void SetValue(std::string caption);

    // Leaving for the pool: the card belongs to no cell any more.
    void OnReturnedToPool() override;

protected:
    Entity() = default;

    void Awake() override;

    EntityValue value_ = EntityValue::Ace;
    glm::ivec2 gridPosition_ = noGridPosition;

private:
    EntityColor color_ = static_cast<EntityColor>(0);
    engine::ObjectHandle model_;
};
