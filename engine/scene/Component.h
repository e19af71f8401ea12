// A part attached to a scene object: a behaviour, a collider, a renderer... It lives and dies
// with its object.
#pragma once

namespace engine {

class SceneObject;
class Transform;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;

protected:
    Component() = default;

private:
    friend class SceneObject;
    SceneObject* object_ = nullptr;
};

} // namespace engine
