// The object pool: many small objects (pieces, effects, markers) come and go all through play, so
// instead of being made and destroyed each time they are taken from a pool and returned to it.
// Each kind of pooled object is a template: a named factory, written in code, that builds one
// instance. The pool is a scene system: `scene.AddSystem<ObjectPool>(scene)`, then
// `scene.GetSystem<ObjectPool>()`.
//
// A factory builds its object inactive (create it inactive, add and configure its components,
// return it), so that nothing wakes before the pool has placed it. An object handed back active
// is deactivated at once, with a warning.
//
// Take: reuses the most recently returned instance of the template, or builds a new one; puts
// it where it was asked for, with the template's scale; activates it (Awake the first time,
// OnEnable every time); then calls OnTakenFromPool on every behaviour of the object and of its
// children. Return: calls OnReturnedToPool on the same behaviours, deactivates the object and
// keeps it for the next take. A returned object stays where it is in the hierarchy. The hooks
// reach disabled behaviours and inactive children too, but stop at a child that is itself a
// pooled instance (a pooled child left under a returned parent has its own take and return).
//
// A take of a free instance and a return do not allocate once the pool has warmed up.
#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
class SceneObject;
class Transform;

class ObjectPool final : public SceneSystem {
public:
    using Factory = std::function<SceneObject&(Scene&)>;

    explicit ObjectPool(Scene& scene);
    ~ObjectPool() override;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // False (and an error in the log) for an empty name, an empty factory, or a name already
    // registered; the first registration of a name is kept.
    bool RegisterTemplate(std::string name, Factory factory);
    bool HasTemplate(std::string_view name) const;

    // An instance placed at a world position and rotation, under `parent` (nullptr: at the
    // root). nullptr, with an error in the log, for an unknown template.
    SceneObject* Take(std::string_view name, glm::vec3 position, const glm::quat& rotation,
                      Transform* parent = nullptr);
    // An instance under `parent` (nullptr: at the root) at the template's local placement.
    SceneObject* Take(std::string_view name, Transform* parent = nullptr);

    // Gives the object back now. False, with an error in the log and nothing else done, when it
    // did not come from this pool or is already back.
    bool Return(SceneObject& object);
    // Gives the object back at the late stage of the first frame at which `delaySeconds` of game
    // time have passed (zero or less: the next late stage). The delayed return
    // is dropped if by then the object was returned directly, taken again, or destroyed; when
    // several are pending for one use, the first one due returns it.
    bool Return(SceneObject& object, float delaySeconds);

    // Instances ready to be taken and instances out in the game; 0 for an unknown template.
    std::size_t CountFree(std::string_view name) const;
    std::size_t CountInUse(std::string_view name) const;
    bool IsInUse(const SceneObject& object) const;
    // The template an object was built from, empty when it is not one of the pool's.
    std::string_view TemplateOf(const SceneObject& object) const;

    void OnFrameStage(FrameStage stage) override;
    void OnObjectDestroyed(SceneObject& object) override;

private:
    struct Template {
        const std::string* name = nullptr; // the key of its entry in templates_
        Factory factory;
        std::vector<ObjectHandle> free; // most recently returned last
        std::size_t inUse = 0;
    };

    // What the pool knows of one instance, at the index of its object's handle.
    struct Instance {
        ObjectHandle handle; // empty when the slot holds none of the pool's objects
        Template* from = nullptr;
        std::uint32_t use = 0; // counts the takes, so that a delayed return knows its own
        bool inUse = false;
        // The placement the factory gave it, restored at each take.
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 localScale{1.0f};
    };

    struct DelayedReturn {
        ObjectHandle handle;
        std::uint32_t use = 0;
        double dueAt = 0.0; // game time, seconds
    };

    Template* FindTemplate(std::string_view name);
    const Template* FindTemplate(std::string_view name) const;
    Instance* FindInstance(const SceneObject& object);
    const Instance* FindInstance(const SceneObject& object) const;
    // Hands out a free instance or builds one; it is marked in use but not yet placed.
    SceneObject* Acquire(std::string_view name);
    void Activate(SceneObject& object);
    Instance* CheckReturnable(SceneObject& object);
    void ReturnNow(SceneObject& object);
    void RunDelayedReturns();
    // The behaviours the take and return hooks reach, appended to hookTargets_.
    void GatherHookTargets(SceneObject& object, bool isInstanceRoot);
    template <typename Call> void CallHooks(SceneObject& object, Call call);

    // Looked up by a name given as any string (string_view), without making a string of it.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    // Names already looked up, by where their text lies: a board build asks for the same few
    // templates, by the same stored names, thousands of times. A hit is confirmed by comparing the
    // text, so a name that merely reuses an address is looked up properly.
    struct RecentLookup {
        const char* text = nullptr;
        std::size_t size = 0;
        Template* found = nullptr;
    };

    Scene& scene_;
    std::unordered_map<std::string, Template, NameHash, std::equal_to<>> templates_;
    std::array<RecentLookup, 16> recent_{};
    std::vector<Instance> instances_;
    std::vector<DelayedReturn> delayed_;
    // Scratch space for the hooks; nested takes and returns append after the caller's part.
    std::vector<Behaviour*> hookTargets_;
};

} // namespace engine
