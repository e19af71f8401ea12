/*
 * Gives a card its looks and its tap volume. InitModel takes a model from the object pool, puts it
 * on the card and copies the model's sphere, scaled, into the card's own collider; DestroyModel
 * hands the model back. The renderer and the collider have to be wired in the scene, while the
 * caption may be absent.
 */
#include "game/cards/Entity.h"

#include "engine/media/Renderer.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/Text.h"

#include <utility>

namespace {

constexpr glm::vec3 defaultColliderCenter{0.0f, 0.3f, 0.0f};
constexpr float defaultColliderRadius = 0.34f;

} // namespace

engine::SceneObject* Entity::Model() const {
    return model_.Get();
}

// Overwrites model_ without returning what it held, so a card that shows a model goes through
// DestroyModel first.
void Entity::InitModel(std::string_view modelTemplate) {
    engine::ObjectPool* pool = GetScene().GetSystem<engine::ObjectPool>();
    // Taken straight onto the card with the template's own local placement: the model sits
    // square on its card and turns with it, and its scale is the template's.
    engine::SceneObject* model =
        pool != nullptr && !modelTemplate.empty() ? pool->Take(modelTemplate, &GetTransform()) : nullptr;
    engine::SphereCollider* volume = nullptr;
    float templateScale = 1.0f;
    if (model != nullptr) {
        model_ = model->Handle();
        templateScale = model->GetTransform().LocalScale().x;
        model->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        volume = model->GetComponent<engine::SphereCollider>();
    }
    // Also reached without a pool, with an empty template name or when Take gives nothing, so a
    // card without a model still gets a tap volume.
    if (volume == nullptr) {
        engine::Log::Warning("No collider found on item... Creating default collider");
        entityCollider->SetCenter(defaultColliderCenter);
        entityCollider->SetRadius(defaultColliderRadius);
        return;
    }
    // The sphere is in the model's own units, and the x scale stands for all three axes: scale
    // 0.5, centre (0, 0.6, 0) and radius 0.4 give (0, 0.3, 0) and 0.2.
    entityCollider->SetCenter(templateScale * volume->Center());
    entityCollider->SetRadius(templateScale * volume->Radius());
}

void Entity::DestroyModel() {
    if (engine::SceneObject* model = model_.Get()) {
        if (engine::ObjectPool* pool = GetScene().GetSystem<engine::ObjectPool>()) {
            pool->Return(*model);
        }
    }
    model_ = {};
}

void Entity::Awake() {
    engine::RequireWiring(*this, {{"renderer", renderer}, {"entityCollider", entityCollider}});
}

void Entity::SetVisibility(bool visible) {
    renderer->SetVisible(visible);
}

void Entity::SetColor(glm::vec4 color) {
    renderer->SetColor(color);
}

void Entity::SetValue(std::string caption) {
    if (engine::Text* text = valueText.Get()) {
        text->SetText(std::move(caption));
    }
}

void Entity::OnReturnedToPool() {
    gridPosition_ = noGridPosition;
}
