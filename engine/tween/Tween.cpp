/*
 * Carries out calls on handles by passing them to the TweenSystem that holds the records. A handle
 * stores no record pointer: each call looks its record up again, and when there is none it changes
 * nothing. Controls such as Kill and Pause look up through FindFree, giving the name of the
 * operation, while options and queries use Find. Options return the handle even when the lookup
 * fails, so a chain can always continue. Sequence methods leave the placing of steps to the
 * system.
 */
#include "engine/tween/Tween.h"

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace engine {

bool TweenRef::IsActive() const {
    // The null test covers a default-constructed handle, which belongs to no system.
    return system_ != nullptr && system_->Find(*this) != nullptr;
}

bool TweenRef::IsPlaying() const {
    return system_ != nullptr && system_->IsPlaying(*this);
}

float TweenRef::Duration() const {
    const TweenRecord* record = system_ != nullptr ? system_->Find(*this) : nullptr;
    return record != nullptr ? static_cast<float>(system_->LoopDuration(*record)) : 0.0f;
}

float TweenRef::FullDuration() const {
    const TweenRecord* record = system_ != nullptr ? system_->Find(*this) : nullptr;
    if (record == nullptr) {
        return 0.0f;
    }
    // A negative loop count means endless and is answered before Span is asked. A handle without a
    // record gives 0 instead, so the two cases can be told apart.
    return record->loops < 0 ? -1.0f : static_cast<float>(system_->Span(*record));
}

void TweenRef::Kill() {
    // The lookup has to come first: Kill is given only the index, which without the generation
    // cannot tell this handle's tween from another one in the same place.
    if (system_ != nullptr && system_->FindFree(*this, "Kill") != nullptr) {
        system_->Kill(index_);
    }
}

void TweenRef::Complete() {
    if (system_ != nullptr && system_->FindFree(*this, "Complete") != nullptr) {
        system_->CompleteNow(index_);
    }
}

void TweenRef::Restart() {
    if (system_ != nullptr && system_->FindFree(*this, "Restart") != nullptr) {
        system_->RestartNow(index_);
    }
}

void TweenRef::Pause() {
    if (TweenRecord* record = system_ != nullptr ? system_->FindFree(*this, "Pause") : nullptr) {
        // A flag and not a count, so one Play undoes any number of Pause calls.
        record->paused = true;
    }
}

void TweenRef::Play() {
    if (TweenRecord* record = system_ != nullptr ? system_->FindFree(*this, "Play") : nullptr) {
        record->paused = false;
    }
}

template <typename Self> Self& TweenOptions<Self>::SetDelay(float seconds) {
    if (TweenRecord* record = system_ != nullptr ? system_->Find(*this) : nullptr) {
        // Negative values and not-a-number both fail the comparison and become no delay.
        record->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return Me();
}

template <typename Self> Self& TweenOptions<Self>::SetEase(Easing easing) {
    if (TweenRecord* record = system_ != nullptr ? system_->Find(*this) : nullptr) {
        record->easing = easing;
        // Drops a curve set earlier in the chain, leaving only the named easing. The overload
        // below does not reset the easing in return.
        record->curve = nullptr;
    }
    return Me();
}

template <typename Self> Self& TweenOptions<Self>::SetEase(EaseCurve curve) {
    if (TweenRecord* record = system_ != nullptr ? system_->Find(*this) : nullptr) {
        record->curve = std::move(curve);
    }
    return Me();
}

template <typename Self> Self& TweenOptions<Self>::SetLoops(int count, LoopType type) {
    if (TweenRecord* record = system_ != nullptr ? system_->Find(*this) : nullptr) {
        system_->SetLoops(*record, count, type);
    }
    return Me();
}

template <typename Self> Self& TweenOptions<Self>::SetAutoKill(bool autoKill) {
    if (TweenRecord* record = system_ != nullptr ? system_->Find(*this) : nullptr) {
        record->autoKill = autoKill;
    }
    return Me();
}

template <typename Self> Self& TweenOptions<Self>::OnStart(std::function<void()> callback) {
    if (TweenRecord* record = system_ != nullptr ? system_->Find(*this) : nullptr) {
        // A single slot: a second OnStart replaces the first callback instead of adding to it.
        // OnComplete works the same way.
        record->onStart = std::move(callback);
    }
    return Me();
}

template <typename Self> Self& TweenOptions<Self>::OnComplete(std::function<void()> callback) {
    if (TweenRecord* record = system_ != nullptr ? system_->Find(*this) : nullptr) {
        record->onComplete = std::move(callback);
    }
    return Me();
}

template <typename Self> Self& TweenOptions<Self>::SetLink(SceneObject& object) {
    if (TweenRecord* record = system_ != nullptr ? system_->Find(*this) : nullptr) {
        // The record serves only as proof that the tween exists; the system gets the index and the
        // object's handle, not a reference to the object.
        system_->LinkObject(index_, linkedObject, object.Handle());
    }
    return Me();
}

// The option bodies are defined in this source file, so these instantiations are what other files
// link against. They must stay below the definitions, and another handle type built on
// TweenOptions needs its own line.
template class TweenOptions<Tween>;
template class TweenOptions<Sequence>;

Sequence& Sequence::Append(const TweenRef& tween) {
    if (system_ != nullptr) {
        // A step carries either a tween or a callback: tween steps pass an empty callback, and
        // callback steps pass a null tween. The time matters for AtTime; here it is just 0.
        system_->AddStep(*this, &tween, TweenSystem::Placement::AtEnd, 0.0, {}, "Append");
    }
    return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
    if (system_ != nullptr) {
        // After appending tweens of 1 s and 0.5 s, without delays, a joined tween starts at 1 s,
        // together with the second.
        system_->AddStep(*this, &tween, TweenSystem::Placement::WithLast, 0.0, {}, "Join");
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenRef& tween) {
    if (system_ != nullptr) {
        system_->AddStep(*this, &tween, TweenSystem::Placement::AtTime, static_cast<double>(atSeconds), {},
                         "Insert");
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (system_ != nullptr) {
        // The last argument picks the side: false waits at the end, true at the beginning.
        system_->AddInterval(*this, seconds, false);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (system_ != nullptr) {
        // Steps at 0 and 1 s move to 0.5 and 1.5 s when 0.5 s is prepended; steps added later are
        // not shifted by it.
        system_->AddInterval(*this, seconds, true);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (system_ != nullptr) {
        // The callback is moved into the step. On a sequence without a system it is simply dropped
        // and never called.
        system_->AddStep(*this, nullptr, TweenSystem::Placement::AtEnd, 0.0, std::move(callback),
                         "AppendCallback");
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (system_ != nullptr) {
        // Takes its time from the sequence's beginning, so it does not depend on which step was
        // placed last, unlike Join.
        system_->AddStep(*this, nullptr, TweenSystem::Placement::AtTime, static_cast<double>(atSeconds),
                         std::move(callback), "InsertCallback");
    }
    return *this;
}

} // namespace engine
