/*
 * Stores an object's animation parameters in one name-to-value table per kind, next to the
 * described states. Set and Get carry the shared table access, while the state queries combine a
 * description with the float parameters it names at the moment of the call, so a later SetFloat
 * shows in the next query.
 */
#include "engine/media/Animator.h"

#include <utility>

namespace engine {

template <typename T> void Animator::Set(Table<T>& table, std::string_view name, T value) {
    // Looking up first keeps a name that is set every frame from allocating every frame.
    if (const auto found = table.find(name); found != table.end()) {
        found->second = value;
        return;
    }
    table.emplace(std::string(name), value);
}

template <typename T> T Animator::Get(const Table<T>& table, std::string_view name) {
    const auto found = table.find(name);
    return found != table.end() ? found->second : T{};
}

void Animator::SetTrigger(std::string_view name) {
    Set(triggers_, name, true);
}

// Clears the flag but keeps the entry, and a name that was never set gets no entry.
void Animator::ResetTrigger(std::string_view name) {
    if (const auto found = triggers_.find(name); found != triggers_.end()) {
        found->second = false;
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return Get(triggers_, name);
}

// Two SetTrigger calls before this one still leave a single flag, so the first call returns true
// and the next false.
bool Animator::ConsumeTrigger(std::string_view name) {
    const auto found = triggers_.find(name);
    if (found == triggers_.end() || !found->second) {
        return false;
    }
    found->second = false;
    return true;
}

void Animator::SetInteger(std::string_view name, std::int32_t value) {
    Set(integers_, name, value);
}

std::int32_t Animator::GetInteger(std::string_view name) const {
    return Get(integers_, name);
}

void Animator::SetFloat(std::string_view name, float value) {
    Set(floats_, name, value);
}

float Animator::GetFloat(std::string_view name) const {
    return Get(floats_, name);
}

void Animator::SetBool(std::string_view name, bool value) {
    Set(bools_, name, value);
}

bool Animator::GetBool(std::string_view name) const {
    return Get(bools_, name);
}

void Animator::AddState(AnimatorState state) {
    // The name is copied for the map key because the state is moved as a whole and must keep its
    // own name.
    std::string name = state.name;
    states_.insert_or_assign(std::move(name), std::move(state));
}

// Map entries stay in place, and replacing a state assigns into its entry, so a returned pointer
// then shows the new description.
const AnimatorState* Animator::FindState(std::string_view name) const {
    const auto found = states_.find(name);
    return found != states_.end() ? &found->second : nullptr;
}

float Animator::StateSpeed(std::string_view name) const {
    const AnimatorState* state = FindState(name);
    if (state == nullptr) {
        return 1.0f;
    }
    // FindFloat rather than GetFloat, to tell unset from 0: speed 2 with the parameter at 0.5
    // gives 1, at 0 gives 0, and never set gives 2.
    const float* factor = state->speedParameter.empty() ? nullptr : FindFloat(state->speedParameter);
    return factor != nullptr ? state->speed * *factor : state->speed;
}

float Animator::StateCycleOffset(std::string_view name) const {
    const AnimatorState* state = FindState(name);
    if (state == nullptr) {
        return 0.0f;
    }
    const float* offset =
        state->cycleOffsetParameter.empty() ? nullptr : FindFloat(state->cycleOffsetParameter);
    // The parameter replaces the fixed offset instead of adding to it: 0.25 with the parameter at
    // 0.6 gives 0.6.
    return offset != nullptr ? *offset : state->cycleOffset;
}

const float* Animator::FindFloat(std::string_view name) const {
    const auto found = floats_.find(name);
    return found != floats_.end() ? &found->second : nullptr;
}

} // namespace engine
