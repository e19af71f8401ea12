// Handles to scene objects and their components that may be destroyed while others still hold
// them. A handle reads null once its object is gone, so nobody ever touches freed memory.
// A handle must not outlive the scene it came from.
#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Scene;
class SceneObject;

class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(const Scene* scene, std::uint32_t index, std::uint32_t generation)
        : scene_(scene), index_(index), generation_(generation) {}

    // The object, or nullptr when it was destroyed (or the handle is empty).
    SceneObject* Get() const;
    SceneObject* operator->() const { return Get(); }
    // The object; only for a handle known to be set (reading through an empty one is an error).
    SceneObject& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    std::uint32_t Index() const { return index_; }
    std::uint32_t Generation() const { return generation_; }
    bool operator==(const ObjectHandle&) const = default;

private:
    const Scene* scene_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// A component of an object, valid as long as the object is. Components live and die with
// their object.
template <typename T> class Handle {
public:
    Handle() = default;
    Handle(ObjectHandle object, T* component) : object_(object), component_(component) {}
    // A handle to a component reads as one to its base class, or to it as const.
    template <typename U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : object_(other.object_), component_(other.component_) {}

    T* Get() const { return object_.Get() != nullptr ? component_ : nullptr; }
    T* operator->() const { return Get(); }
    // The component; only for a handle known to be set (reading through an empty one is an error).
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle&) const = default;

private:
    template <typename U> friend class Handle;

    ObjectHandle object_;
    T* component_ = nullptr;
};

} // namespace engine
