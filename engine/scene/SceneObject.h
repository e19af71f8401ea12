// A scene object: a name, an active flag, a transform and components. Objects are made and
// destroyed by their Scene; destruction is deferred to the end of the frame.
//
// Activation: an object is active in the hierarchy when it and all its parents are active.
// Activating wakes (Awake) and enables its behaviours and those of its children, parent first;
// deactivating disables them and stops their routines. To set up behaviours before they wake,
// make the object inactive, add and configure them, then activate it.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Scene;

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& GetScene() const { return *scene_; }
    ObjectHandle Handle() const { return handle_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Destruction was asked for; the object goes at the end of the frame and gets no further
    // calls but its OnDisable and OnDestroy.
    bool IsBeingDestroyed() const { return beingDestroyed_; }

    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    template <typename T> T* GetComponent() const {
        for (const auto& component : components_) {
            if (T* found = As<T>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // The component as a T, or nullptr. A final type can only be itself, which one type
    // comparison tells; a search through the bases is needed for the others.
    template <typename T> static T* As(Component* component) {
        if constexpr (std::is_same_v<std::remove_const_t<T>, Behaviour>) {
            return component->AsBehaviour();
        } else if constexpr (std::is_final_v<T>) {
            return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
        } else {
            return dynamic_cast<T*>(component);
        }
    }

    // The first component of type T on this object or below it, depth first.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (const Transform* child : transform_.Children()) {
            if (T* found = child->Object().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (const auto& component : components_) {
            if (T* found = As<T>(component.get())) {
                out.push_back(found);
            }
        }
        for (const Transform* child : transform_.Children()) {
            child->Object().GetComponentsInChildren<T>(out, includeInactive);
        }
    }

    template <typename T> engine::Handle<T> GetHandle(T* component) const { return {handle_, component}; }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Engine notifications delivered to every active and enabled behaviour of this object.
    void SendTriggerEnter(Component& other);
    void SendParticleSystemStopped();

private:
    friend class Scene;
    friend class Transform;

    SceneObject(Scene& scene, std::string name, ObjectHandle handle);
    void Attach(std::unique_ptr<Component> component);
    void Reparent(Transform* parent, bool keepWorldPlacement);
    // Recomputes activity in the hierarchy below a change and delivers the calls it implies.
    void UpdateActivity();
    // Sets the active-in-hierarchy flag of this object and its branch, listing those that changed.
    void MarkActivity(std::vector<SceneObject*>& changed);

    Scene* scene_;
    std::string name_;
    ObjectHandle handle_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool beingDestroyed_ = false;
    bool collected_ = false; // gathered for freeing at the end of the frame
};

// A handle to `component`, through its object.
template <typename T> Handle<T> HandleTo(T& component) {
    return component.Object().GetHandle(&component);
}

} // namespace engine
