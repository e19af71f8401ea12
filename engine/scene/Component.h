// A part attached to a scene object: a behaviour, a collider, a renderer... It lives and dies
// with its object.
#pragma once

namespace engine {

class Behaviour;
class SceneObject;
class Transform;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    // This component as a behaviour, or nullptr: asked of every component the scene wakes,
    // disables or notifies, so it is a stored answer rather than a cast.
    Behaviour* AsBehaviour() const { return behaviour_; }

protected:
    Component() = default;
    // For behaviours, which pass themselves.
    explicit Component(Behaviour* self) : behaviour_(self) {}

private:
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    Behaviour* behaviour_ = nullptr;
};

} // namespace engine
