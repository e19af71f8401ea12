#include "engine/pool/ObjectPool.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {

namespace {
// Game time is a sum of float frame steps; a delayed return is due when the clock is within this

// Room for the bookkeeping that takes and returns touch, so that the first few do not allocate.
constexpr std::size_t reservedDelayedReturns = 64;
constexpr std::size_t reservedHookTargets = 32;
} // namespace

ObjectPool::ObjectPool(Scene& scene) : scene_(scene) {
    delayed_.reserve(reservedDelayedReturns);
    hookTargets_.reserve(reservedHookTargets);
}

ObjectPool::~ObjectPool() = default;

bool ObjectPool::RegisterTemplate(std::string name, Factory factory) {
    if (name.empty()) {
        Log::Error("A template needs a name.");
        return false;
    }
    if (!factory) {
        Log::Error("Template {0} has no factory.", name);
        return false;
    }
    if (templates_.contains(name)) {
        Log::Error("Template {0} is already registered; the first one is kept.", name);
        return false;
    }
    auto [entry, added] = templates_.emplace(std::move(name), Template{});
    entry->second.name = &entry->first;
    entry->second.factory = std::move(factory);
    return added;
}

bool ObjectPool::HasTemplate(std::string_view name) const {
    return FindTemplate(name) != nullptr;
}

SceneObject* ObjectPool::Take(std::string_view name, glm::vec3 position, const glm::quat& rotation,
                              Transform* parent) {
    SceneObject* object = Acquire(name);
    if (object == nullptr) {
        return nullptr;
    }
    // A copy: re-parenting can wake behaviours, whose code may take more and grow instances_.
    const Instance placement = instances_[object->Handle().Index()];
    Transform& transform = object->GetTransform();
    transform.SetParent(parent, false);
    transform.SetLocalScale(placement.localScale);
    transform.SetPositionAndRotation(position, rotation);
    Activate(*object);
    return object;
}

SceneObject* ObjectPool::Take(std::string_view name, Transform* parent) {
    SceneObject* object = Acquire(name);
    if (object == nullptr) {
        return nullptr;
    }
    const Instance placement = instances_[object->Handle().Index()];
    Transform& transform = object->GetTransform();
    transform.SetParent(parent, false);
    transform.SetLocalPosition(placement.localPosition);
    transform.SetLocalRotation(placement.localRotation);
    transform.SetLocalScale(placement.localScale);
    Activate(*object);
    return object;
}

bool ObjectPool::Return(SceneObject& object) {
    if (CheckReturnable(object) == nullptr) {
        return false;
    }
    ReturnNow(object);
    return true;
}

bool ObjectPool::Return(SceneObject& object, float delaySeconds) {
    const Instance* instance = CheckReturnable(object);
    if (instance == nullptr) {
        return false;
    }
    const double delay = delaySeconds > 0.0f ? static_cast<double>(delaySeconds) : 0.0;
    delayed_.push_back({object.Handle(), instance->use, scene_.Clock().time + delay});
    return true;
}

std::size_t ObjectPool::CountFree(std::string_view name) const {
    const Template* from = FindTemplate(name);
    if (from == nullptr) {
        return 0;
    }
    // An instance whose destruction was asked for this frame is no longer offered.
    return static_cast<std::size_t>(
        std::count_if(from->free.begin(), from->free.end(), [](ObjectHandle handle) {
            const SceneObject* object = handle.Get();
            return object != nullptr && !object->IsBeingDestroyed();
        }));
}

std::size_t ObjectPool::CountInUse(std::string_view name) const {
    const Template* from = FindTemplate(name);
    return from != nullptr ? from->inUse : 0;
}

bool ObjectPool::IsInUse(const SceneObject& object) const {
    const Instance* instance = FindInstance(object);
    return instance != nullptr && instance->inUse;
}

std::string_view ObjectPool::TemplateOf(const SceneObject& object) const {
    const Instance* instance = FindInstance(object);
    return instance != nullptr ? std::string_view(*instance->from->name) : std::string_view();
}

void ObjectPool::OnFrameStage(FrameStage stage) {
    if (stage == FrameStage::Late) {
        RunDelayedReturns();
    }
}

void ObjectPool::OnObjectDestroyed(SceneObject& object) {
    Instance* instance = FindInstance(object);
    if (instance == nullptr) {
        return;
    }
    Template& from = *instance->from;
    if (instance->inUse) {
        --from.inUse;
    } else {
        std::erase(from.free, object.Handle());
    }
    *instance = Instance{};
}

ObjectPool::Template* ObjectPool::FindTemplate(std::string_view name) {
    const auto address = reinterpret_cast<std::uintptr_t>(name.data());
    RecentLookup& recent = recent_[((address >> 3U) ^ name.size()) % recent_.size()];
    if (recent.found != nullptr && recent.text == name.data() && recent.size == name.size() &&
        *recent.found->name == name) {
        return recent.found;
    }
    const auto found = templates_.find(name);
    if (found == templates_.end()) {
        return nullptr;
    }
    // Entries of templates_ never move and are never removed: the pointer stays good.
    recent = {name.data(), name.size(), &found->second};
    return &found->second;
}

const ObjectPool::Template* ObjectPool::FindTemplate(std::string_view name) const {
    const auto found = templates_.find(name);
    return found != templates_.end() ? &found->second : nullptr;
}

ObjectPool::Instance* ObjectPool::FindInstance(const SceneObject& object) {
    const ObjectHandle handle = object.Handle();
    if (handle.Index() >= instances_.size()) {
        return nullptr;
    }
    Instance& instance = instances_[handle.Index()];
    return instance.handle == handle ? &instance : nullptr;
}

const ObjectPool::Instance* ObjectPool::FindInstance(const SceneObject& object) const {
    const ObjectHandle handle = object.Handle();
    if (handle.Index() >= instances_.size()) {
        return nullptr;
    }
    const Instance& instance = instances_[handle.Index()];
    return instance.handle == handle ? &instance : nullptr;
}

SceneObject* ObjectPool::Acquire(std::string_view name) {
    Template* from = FindTemplate(name);
    if (from == nullptr) {
        Log::Error("No template named {0}.", name);
        return nullptr;
    }
    // Most recently returned first. One whose destruction was asked for this frame would be
    // freed at the end of it, under the feet of whoever took it: it is passed over.
    for (std::size_t i = from->free.size(); i-- > 0;) {
        SceneObject* object = from->free[i].Get();
        if (object == nullptr || object->IsBeingDestroyed()) {
            continue;
        }
        from->free.erase(from->free.begin() + static_cast<std::ptrdiff_t>(i));
        Instance& instance = instances_[object->Handle().Index()];
        instance.inUse = true;
        ++instance.use;
        ++from->inUse;
        return object;
    }

    // The factory may itself take from the pool (an object that comes with a pooled part): nothing of
    // instances_ is held across the call.
    SceneObject& made = from->factory(scene_);
    if (made.ActiveSelf()) {
        Log::Warning("Template {0} built {1} active; it is switched off before it is placed.", name,
                     made.Name());
        made.SetActive(false);
    }
    const ObjectHandle handle = made.Handle();
    if (handle.Index() >= instances_.size()) {
        instances_.resize(static_cast<std::size_t>(handle.Index()) + 1);
    }
    const Transform& transform = made.GetTransform();
    Instance& instance = instances_[handle.Index()];
    instance.handle = handle;
    instance.from = from;
    instance.use = 1;
    instance.inUse = true;
    instance.localPosition = transform.LocalPosition();
    instance.localRotation = transform.LocalRotation();
    instance.localScale = transform.LocalScale();
    ++from->inUse;
    return &made;
}

void ObjectPool::Activate(SceneObject& object) {
    object.SetActive(true);
    CallHooks(object, [](Behaviour& behaviour) { behaviour.OnTakenFromPool(); });
}

ObjectPool::Instance* ObjectPool::CheckReturnable(SceneObject& object) {
    Instance* instance = FindInstance(object);
    if (instance == nullptr) {
        Log::Error("Cannot return {0}: it did not come from the pool.", object.Name());
        return nullptr;
    }
    if (!instance->inUse) {
        Log::Error("Cannot return {0}: it is already in the pool.", object.Name());
        return nullptr;
    }
    return instance;
}

void ObjectPool::ReturnNow(SceneObject& object) {
    // Marked free before the hooks run, so that a hook returning it again is refused; it joins
    // the free list only once it is switched off, so that no hook can take it half returned.
    Instance& instance = instances_[object.Handle().Index()];
    Template& from = *instance.from;
    instance.inUse = false;
    --from.inUse;
    CallHooks(object, [](Behaviour& behaviour) { behaviour.OnReturnedToPool(); });
    object.SetActive(false);
    from.free.push_back(object.Handle());
}

void ObjectPool::RunDelayedReturns() {
    const double now = scene_.Clock().time + timeTolerance;
    // By index: a return hook may ask for more delayed returns; those already due go this frame.
    std::size_t i = 0;
    while (i < delayed_.size()) {
        if (delayed_[i].dueAt > now) {
            ++i;
            continue;
        }
        const DelayedReturn due = delayed_[i];
        delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
        SceneObject* object = due.handle.Get();
        if (object == nullptr || object->IsBeingDestroyed()) {
            continue;
        }
        const Instance* instance = FindInstance(*object);
        if (instance != nullptr && instance->inUse && instance->use == due.use) {
            ReturnNow(*object);
        }
    }
}

void ObjectPool::GatherHookTargets(SceneObject& object, bool isInstanceRoot) {
    if (!isInstanceRoot && FindInstance(object) != nullptr) {
        return; // a pooled instance of its own, with its own take and return
    }
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (auto* behaviour = components[i]->AsBehaviour()) {
            hookTargets_.push_back(behaviour);
        }
    }
    const Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        GatherHookTargets(transform.Child(i)->Object(), false);
    }
}

template <typename Call> void ObjectPool::CallHooks(SceneObject& object, Call call) {
    // The targets are gathered before any hook runs; a hook that takes or returns something else
    // appends its own targets after these and removes them again when it is done.
    const std::size_t begin = hookTargets_.size();
    GatherHookTargets(object, true);
    const std::size_t end = hookTargets_.size();
    for (std::size_t i = begin; i < end; ++i) {
        call(*hookTargets_[i]);
    }
    hookTargets_.resize(begin);
}

} // namespace engine
