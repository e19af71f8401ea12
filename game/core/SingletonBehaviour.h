// The base of the services that exist once in the scene (GameManager, RandomManager, the level
// loader, the interface manager, the camera): the first instance to wake registers itself in a
// per-type slot that anybody reaches through Instance(). A second one logs an error and removes
// its own object. An instance that is destroyed clears its slot, so Instance() never hands out
// a destroyed service.
//
// Subclasses that add creation steps run this base step first and stop when they were refused:
//   void Awake() override { SingletonBehaviour::Awake(); if (Instance() != this) return; ... }
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeName.h"

template <typename T> class SingletonBehaviour : public engine::Behaviour {
public:
    // The registered instance, or nullptr. Never creates one.
    static T* Instance() { return static_cast<T*>(slot_); }

    ~SingletonBehaviour() override {
        if (slot_ == this) {
            slot_ = nullptr;
        }
    }

protected:
    SingletonBehaviour() = default;

    void Awake() override {
        if (slot_ != nullptr && slot_ != this) {
            engine::Log::Error("{0} of {1} already exists, aborting creation of a new instance.",
                               "SingletonBehaviour", engine::TypeName<T>());
            GetScene().Destroy(Object());
            return;
        }
        slot_ = this;
    }

private:
    static inline SingletonBehaviour* slot_ = nullptr;
};
