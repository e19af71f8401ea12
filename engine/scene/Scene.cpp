/*
 * Owns the scene's objects in reusable slots and runs them frame by frame. Creation links an
 * object into the hierarchy or the root list, and Destroy only marks a subtree and queues it;
 * FlushDestroyed later makes the last calls, unlinks and frees. Behaviours sit in one list of all
 * and in two shorter ones, for a pending Start and for Update, whose enabled flags must follow
 * enableDelivered_. Step ties this together: it advances the clock, walks those lists, ticks the
 * routines, runs the systems by stage and flushes last.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

namespace {

// The object and everything below it, depth first, parent before children.
void Subtree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children()) {
        Subtree(child->Object(), out);
    }
}

// The size is read again on each turn and no iterator is kept across the call. Components for
// which AsBehaviour gives null are skipped.
template <typename F> void ForEachBehaviour(SceneObject& object, F&& call) {
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (auto* behaviour = components[i]->AsBehaviour()) {
            call(*behaviour);
        }
    }
}

} // namespace

// Each list works through its own slot member of Behaviour, so one behaviour can be in both lists.
Scene::Scene() : unstarted_(&Behaviour::startSlot_), updating_(&Behaviour::updateSlot_) {}

void Scene::RegisterBehaviour(Behaviour& behaviour) {
    behaviours_.push_back(&behaviour);
    unstarted_.Add(behaviour, behaviour.enableDelivered_);
    updating_.Add(behaviour, behaviour.enableDelivered_);
}

// Call this after enableDelivered_ has changed, as the new value is read from the behaviour.
void Scene::Switched(const Behaviour& behaviour) {
    unstarted_.SetEnabled(behaviour, behaviour.enableDelivered_);
    updating_.SetEnabled(behaviour, behaviour.enableDelivered_);
}

Scene::~Scene() {
    for (SceneObject* root : std::vector<SceneObject*>(roots_)) {
        Destroy(*root);
    }
    FlushDestroyed();
    // The systems must outlive the flush, which still calls OnObjectDestroyed on them.
    systems_.clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent, bool active) {
    std::uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object.reset(new SceneObject(*this, std::move(name), ObjectHandle(this, index, slot.generation)));
    ++liveObjects_;

    SceneObject& object = *slot.object;
    object.activeSelf_ = active;
    object.transform_.parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(&object.transform_);
        parent->HierarchyChanged();
        // An object made under a doomed parent is doomed from the start, so Step will neither
        // start nor update its behaviours.
        object.beingDestroyed_ = parent->Object().IsBeingDestroyed();
    } else {
        AddRoot(object);
    }
    object.UpdateActivity();
    return object;
}

// Roots and children are pushed in reverse so that the first is popped first. With roots A and D,
// and B and C under A, the visits go A, B, C, D. Only the name is tested, so inactive and doomed
// objects are found too.
SceneObject* Scene::Find(std::string_view name) const {
    std::vector<const Transform*> pending;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        pending.push_back(&(*it)->GetTransform());
    }
    while (!pending.empty()) {
        const Transform* transform = pending.back();
        pending.pop_back();
        if (transform->Object().Name() == name) {
            return &transform->Object();
        }
        const auto& children = transform->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            pending.push_back(*it);
        }
    }
    return nullptr;
}

// The flag keeps an object from being listed, and so freed, twice when both it and an ancestor
// were queued. If the child was queued first, it comes before its parent in the list.
void Scene::Collect(SceneObject& object, std::vector<SceneObject*>& out) {
    if (object.collected_) {
        return;
    }
    object.collected_ = true;
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children()) {
        Collect(child->Object(), out);
    }
}

void Scene::AddRoot(SceneObject& object) {
    roots_.push_back(&object);
}

void Scene::RemoveRoot(SceneObject& object) {
    std::erase(roots_, &object);
}

void Scene::Destroy(SceneObject& object) {
    // The flag alone is not enough: an object doomed through its ancestor carries it without being
    // queued itself. Such an object is still added, and Collect sorts out the overlap.
    if (object.IsBeingDestroyed() &&
        std::find(toDestroy_.begin(), toDestroy_.end(), &object) != toDestroy_.end()) {
        return;
    }
    object.GetTransform().HierarchyChanged();
    std::vector<SceneObject*> subtree;
    Subtree(object, subtree);
    for (SceneObject* doomed : subtree) {
        // From here on Step skips Start and Update for these objects, yet they stay allocated
        // until the flush.
        doomed->beingDestroyed_ = true;
        ForEachBehaviour(*doomed, [](Behaviour& behaviour) { behaviour.StopAllRoutines(); });
    }
    toDestroy_.push_back(&object);
}

void Scene::FlushDestroyed() {
    while (!toDestroy_.empty()) {
        std::vector<SceneObject*> batch;
        // The queue is emptied before any callback runs, so other objects destroyed by those
        // callbacks form the next batch of the loop.
        batch.swap(toDestroy_);

        std::vector<SceneObject*> doomed;
        for (SceneObject* object : batch) {
            Collect(*object, doomed);
        }
        // Last calls: OnDisable where OnEnable was delivered, then OnDestroy where Awake was.
        for (SceneObject* object : doomed) {
            ForEachBehaviour(*object, [this](Behaviour& behaviour) {
                if (behaviour.enableDelivered_) {
                    // Cleared before OnDisable is called, so the call is made once for each
                    // delivered OnEnable.
                    behaviour.enableDelivered_ = false;
                    Switched(behaviour);
                    behaviour.OnDisable();
                }
                behaviour.StopAllRoutines();
            });
        }
        // A separate pass, so every OnDisable of the batch has run before the first OnDestroy.
        for (SceneObject* object : doomed) {
            ForEachBehaviour(*object, [](Behaviour& behaviour) {
                if (behaviour.awoken_) {
                    behaviour.OnDestroy();
                }
            });
        }
        for (SceneObject* object : doomed) {
            for (auto& system : systems_) {
                system->OnObjectDestroyed(*object);
            }
        }
        // Children made under a doomed object during those calls go with it.
        for (std::size_t i = 0; i < doomed.size(); ++i) {
            for (Transform* child : doomed[i]->GetTransform().Children()) {
                Collect(child->Object(), doomed);
            }
        }
        const std::vector<SceneObject*>& all = doomed;
        for (SceneObject* object : all) {
            object->beingDestroyed_ = true;
            ForEachBehaviour(*object, [](Behaviour& behaviour) {
                behaviour.StopAllRoutines();
                behaviour.removed_ = true;
            });
        }
        // The predicates read removed_ through the pointers, so the lists must be purged while the
        // behaviours still exist.
        std::erase_if(behaviours_, [](const Behaviour* behaviour) { return behaviour->removed_; });
        const auto removed = [](const Behaviour& behaviour) { return behaviour.removed_; };
        unstarted_.RemoveIf(removed);
        updating_.RemoveIf(removed);
        // Unlink everything first, then free, so no freed object is reached through a link. Each
        // surviving parent (and the root list) drops its doomed children in one pass.
        std::vector<Transform*> survivingParents;
        bool rootsDoomed = false;
        for (SceneObject* object : all) {
            // Only parents that survive need their child lists filtered; links between doomed
            // objects are cleared further down. Fifty doomed children of one surviving parent cost
            // a single pass over its list.
            Transform* parent = object->GetTransform().parent_;
            if (parent == nullptr) {
                rootsDoomed = true;
            } else if (!parent->Object().collected_ &&
                       std::find(survivingParents.begin(), survivingParents.end(), parent) ==
                           survivingParents.end()) {
                survivingParents.push_back(parent);
            }
        }
        for (Transform* parent : survivingParents) {
            std::erase_if(parent->children_,
                          [](const Transform* child) { return child->Object().collected_; });
        }
        if (rootsDoomed) {
            std::erase_if(roots_, [](const SceneObject* root) { return root->collected_; });
        }
        for (SceneObject* object : all) {
            Transform& transform = object->GetTransform();
            transform.children_.clear();
            transform.parent_ = nullptr;
        }
        for (SceneObject* object : all) {
            Free(*object);
        }
    }
}

void Scene::Free(SceneObject& object) {
    // Read before the reset, because the handle belongs to the object.
    const std::uint32_t index = object.Handle().Index();
    Slot& slot = slots_[index];
    slot.object.reset();
    // Makes old handles stale. If slot 3 held generation 1, its next object gets generation 2, and
    // Resolve(3, 1) gives null.
    ++slot.generation;
    freeSlots_.push_back(index);
    --liveObjects_;
}

void Scene::RunStage(FrameStage stage) {
    // Indexed with a fresh size, so a system added by a handler is also called for this stage.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->OnFrameStage(stage);
    }
}

void Scene::Step(float step) {
    if (paused_) {
        RunStage(FrameStage::Input);
        FlushDestroyed();
        return;
    }
    // Advancing first makes frameCount 1 throughout the first frame, and the waits count from that
    // number.
    clock_.Advance(step);
    RunStage(FrameStage::Input);

    // Behaviours added during these walks wait for the next frame.
    std::size_t count = unstarted_.Size();
    bool started = false;
    for (std::size_t i = unstarted_.NextEnabled(0, count); i < count;
         i = unstarted_.NextEnabled(i + 1, count)) {
        Behaviour* behaviour = unstarted_.At(i);
        // Being enabled in the list does not rule out a doomed object: Destroy leaves
        // enableDelivered_ set until the flush.
        if (!behaviour->started_ && behaviour->enableDelivered_ && !behaviour->Object().IsBeingDestroyed()) {
            behaviour->started_ = true;
            started = true;
            behaviour->Start();
        }
    }
    if (started) {
        // Removal waits for the end of the walk, which relies on stable positions. Disabled
        // behaviours stay listed until they can start.
        unstarted_.RemoveIf([](const Behaviour& behaviour) { return behaviour.started_; });
    }
    count = updating_.Size();
    bool idle = false;
    for (std::size_t i = updating_.NextEnabled(0, count); i < count;
         i = updating_.NextEnabled(i + 1, count)) {
        Behaviour* behaviour = updating_.At(i);
        // Behaviours created during the Start walk are already within count; started_ is what
        // holds them back until the next frame.
        if (behaviour->started_ && behaviour->enableDelivered_ && !behaviour->Object().IsBeingDestroyed()) {
            behaviour->Update();
            // Read after the call; a behaviour whose updates_ is false by then leaves the list
            // below.
            idle = idle || !behaviour->updates_;
        }
    }
    if (idle) {
        updating_.RemoveIf([](const Behaviour& behaviour) { return !behaviour.updates_; });
    }
    routines_.Tick();
    RunStage(FrameStage::Tweens);
    RunStage(FrameStage::Triggers);
    RunStage(FrameStage::Late);
    // Last, so the stages above can still reach objects destroyed earlier in the frame.
    FlushDestroyed();
}

void Scene::SetApplicationFocus(bool hasFocus) {
    // The count is fixed beforehand, so behaviours created by a handler do not hear this change.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (behaviours_[i]->enableDelivered_) {
            behaviours_[i]->OnApplicationFocus(hasFocus);
        }
    }
}

} // namespace engine
