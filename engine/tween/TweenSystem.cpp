/*
 * Advances tweens held in pooled records and writes their values to scene objects. On the tween
 * frame stage OnFrameStage adds the frame's time to free-standing records and calls Render, which
 * captures start values on first use, applies the shaped progress and finishes the record; a
 * sequence passes the time on to its children through DriveTo. Callbacks may kill, restart or
 * complete tweens in the middle of this, so a Guard delays the reuse of records and a Run's epoch
 * tells the callers to stop. Going backwards uses the Pose functions, which set values without
 * callbacks. Objects chain their tweens so that destruction can find them.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/scene/Log.h"
#include "engine/scene/Rotation.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

// Seconds. Frame steps are floats, so their sums land a little either side of the times the
// game adds up (36 steps of 1/60 s against 0.2 + 0.3 + 0.1 s); a time reached within this
// counts as reached.
constexpr double tolerance = 1e-5;
constexpr float pi = 3.14159265358979f;

// `t` is not clamped, so an easing that goes past 1 carries the value beyond `to` and one that
// dips below 0 carries it behind `from`.
glm::vec4 Mix(const glm::vec4& from, const glm::vec4& to, float t) {
    return from * (1.0f - t) + to * t; // exactly `from` at 0 and `to` at 1
}
glm::vec3 Mix3(const glm::vec4& from, const glm::vec4& to, float t) {
    return glm::vec3(Mix(from, to, t));
}

// The punch's offset from its start, as a fraction of the punch vector, at progress 0..1:
// swings out and back that fade to nothing; a swing back through the start reaches
// `elasticity` of a swing out.
float PunchOffset(float progress, int halfSwings, float elasticity) {
    // Written as a negated comparison so that a not-a-number progress also gives no offset.
    if (!(progress > 0.0f) || progress >= 1.0f) {
        return 0.0f;
    }
    // With 2 half swings and elasticity 0.5, progress 0.25 gives sin(pi / 2) * 0.75 = 0.75
    // outwards, and progress 0.75 gives -1 * 0.5 * 0.25 = -0.125 back through the start.
    float wave = std::sin(pi * static_cast<float>(halfSwings) * progress);
    if (wave < 0.0f) {
        wave *= elasticity;
    }
    return wave * (1.0f - progress);
}

// Loop number, from 0, that a position falls in. The tolerance moves a position just short of a
// boundary into the next loop: 0.599995 s with loops of 0.2 s gives floor(3.000025) = 3, not 2.
// The duration must be above zero; callers check it against the tolerance first.
std::int64_t LoopAt(double position, double duration) {
    return static_cast<std::int64_t>(std::floor((position + tolerance) / duration));
}

} // namespace

// Only the outermost guard empties the list, because an inner one may end while a callback further
// out still runs from a record on it. Depth is already 0 here, so a Kill set off by a release
// frees its record directly.
TweenSystem::Guard::~Guard() {
    if (--system_.depth_ == 0) {
        while (!system_.released_.empty()) {
            const std::uint32_t index = system_.released_.back();
            system_.released_.pop_back();
            system_.Release(index);
        }
    }
}

TweenSystem::TweenSystem(Scene& scene, std::size_t capacity) : scene_(scene) {
    Reserve(capacity);
}

TweenSystem::~TweenSystem() = default;

// Grows the pool to `count` records and never shrinks it. The free list is used from its back, so
// after reserving 4 records the first tween gets index 3.
void TweenSystem::Reserve(std::size_t count) {
    free_.reserve(count);
    roots_.reserve(count);
    released_.reserve(count);
    while (records_.size() < count) {
        free_.push_back(static_cast<std::uint32_t>(records_.size()));
        records_.emplace_back();
    }
}

// ---------------------------------------------------------------------------------------------
// Records

std::uint32_t TweenSystem::Allocate(TweenKind kind, SceneObject* target, float duration) {
    std::uint32_t index = 0;
    // Takes a free record if there is one, otherwise adds one to the pool.
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
        // Both lists keep room for the whole pool, so handing a record back later needs no memory.
        // A record is on `released_` at most once, since Kill returns early for a dead one.
        free_.reserve(records_.size());
        released_.reserve(records_.size());
    }
    TweenRecord& record = records_[index];
    record.alive = true;
    record.kind = kind;
    record.duration = duration > 0.0f ? duration : 0.0f; // not-a-number and negative: none
    // Holds the tween for the rest of this frame, so its first time step comes in the next one,
    // whatever point of the frame it was made at.
    record.holdFrame = scene_.Clock().frameCount;
    if (target != nullptr) {
        LinkObject(index, targetObject, target->Handle());
    }
    // Every record starts as a root, including one that is placed in a sequence later; the frame
    // loop skips it once it has a parent, and the sweep after the loop drops the entry.
    roots_.push_back({index, record.generation});
    ++live_;
    return index;
}

// Resets the record and puts it on the free list. It must not run while one of the record's
// callables is running, since it destroys them; Kill sees to that by queueing the record while a
// guard is open.
void TweenSystem::Release(std::uint32_t index) {
    TweenRecord& record = records_[index];
    UnlinkObject(index, targetObject);
    UnlinkObject(index, linkedObject);
    // Dropping the callables releases what they captured; the vectors keep their storage.
    record.curve = nullptr;
    record.onStart = nullptr;
    record.onComplete = nullptr;
    record.get = nullptr;
    record.set = nullptr;
    record.steps.clear();
    record.path.Clear();

    record.alive = false;
    // Handles and root entries that carry the old generation stop matching from here on. `epoch`
    // is not reset, so a Run taken before the release does not match again through a count that
    // starts over.
    ++record.generation;
    record.kind = TweenKind::Value;
    record.parent = noTween;
    record.duration = 0.0f;
    record.delay = 0.0f;
    record.loops = 1;
    record.loopType = LoopType::Restart;
    record.easing = defaultEasing;
    record.autoKill = true;
    record.paused = false;
    record.started = false;
    record.completed = false;
    record.elapsed = 0.0;
    record.from = glm::vec4(0.0f);
    record.to = glm::vec4(0.0f);
    record.axis = 0;
    record.appliedProgress = 0.0f;
    record.halfSwings = 1;
    record.elasticity = 1.0f;
    record.minimumDuration = 0.0;
    record.lastPlaced = 0.0;
    record.pass = 0;
    record.lastTime = -1.0;
    record.posedBack = false;
    free_.push_back(index);
    --live_;
}

// Ends a tween without calling its completion, and takes a sequence's children with it. The record
// counts as dead at once, even if its storage is released later.
void TweenSystem::Kill(std::uint32_t index) {
    TweenRecord& record = records_[index];
    if (!record.alive) {
        return;
    }
    // Cleared before anything else, so a second Kill of the same record returns above and cannot
    // release it twice. The new epoch makes a render of this root stop when its callback returns.
    record.alive = false;
    ++record.epoch;
    UnlinkObject(index, targetObject);
    UnlinkObject(index, linkedObject);
    for (const SequenceStep& step : record.steps) {
        if (step.child != noTween) {
            Kill(step.child);
        }
    }
    if (depth_ > 0) {
        released_.push_back(index); // its callables may be running right now
    } else {
        Release(index);
    }
}

// Puts the record at the head of the object's chain, after taking it off the chain this slot was
// on. A null handle just leaves the slot empty.
void TweenSystem::LinkObject(std::uint32_t index, int which, ObjectHandle object) {
    UnlinkObject(index, which);
    if (object.Generation() == 0) {
        return;
    }
    if (object.Index() >= objectChains_.size()) {
        objectChains_.resize(object.Index() + 1, noObjectEntry);
    }
    TweenRecord& record = records_[index];
    const auto w = static_cast<std::size_t>(which);
    record.objects[w] = object;
    record.nextOnObject[w] = objectChains_[object.Index()];
    // Record 5 in its linked slot becomes entry 11; 11 / 2 gives the record back and 11 % 2 the
    // slot. One record can so be on two chains, or twice on one, without its links mixing.
    objectChains_[object.Index()] = index * 2 + static_cast<std::uint32_t>(which);
}

void TweenSystem::UnlinkObject(std::uint32_t index, int which) {
    TweenRecord& record = records_[index];
    const auto w = static_cast<std::size_t>(which);
    if (record.objects[w].Generation() == 0) { // object handles are never of generation 0
        return;
    }
    const std::uint32_t entry = index * 2 + static_cast<std::uint32_t>(which);
    // Walks by the address of the link rather than by entry, so that removing the head and
    // removing an entry further on are the same assignment. The cost grows with the number of
    // tweens on the object.
    std::uint32_t* link = &objectChains_[record.objects[w].Index()];
    while (*link != noObjectEntry && *link != entry) {
        link = &records_[*link / 2].nextOnObject[*link % 2];
    }
    if (*link == entry) {
        *link = record.nextOnObject[w];
    }
    record.objects[w] = ObjectHandle();
    record.nextOnObject[w] = noObjectEntry;
}

// Gives null for a handle of another system, a killed tween, or a record that has since been
// reused; the generation tells the last case apart.
TweenRecord* TweenSystem::Find(const TweenRef& handle) {
    if (handle.system_ != this || handle.index_ >= records_.size()) {
        return nullptr;
    }
    TweenRecord& record = records_[handle.index_];
    return record.alive && record.generation == handle.generation_ ? &record : nullptr;
}

const TweenRecord* TweenSystem::Find(const TweenRef& handle) const {
    return const_cast<TweenSystem*>(this)->Find(handle);
}

// For controls that only make sense on a free-standing tween. A dead handle gives null silently, a
// child of a sequence gives null with a warning.
TweenRecord* TweenSystem::FindFree(const TweenRef& handle, const char* operation) {
    TweenRecord* record = Find(handle);
    if (record != nullptr && record->parent != noTween) {
        Log::Warning("{0} ignored: a tween inside a sequence is controlled through its sequence.", operation);
        return nullptr;
    }
    return record;
}

std::uint32_t TweenSystem::RootOf(std::uint32_t index) const {
    while (records_[index].parent != noTween) {
        index = records_[index].parent;
    }
    return index;
}

// Counts records, so the children of a sequence count one by one. A record without a living
// target, such as a sequence as CreateSequence makes it, is left out.
std::size_t TweenSystem::LiveCountOn(const std::function<bool(const SceneObject&)>& counts) const {
    std::size_t count = 0;
    for (const TweenRecord& record : records_) {
        if (!record.alive) {
            continue;
        }
        if (const SceneObject* target = TargetOf(record); target != nullptr && counts(*target)) {
            ++count;
        }
    }
    return count;
}

std::vector<double> TweenSystem::PlayTimes() const {
    std::vector<double> times;
    for (const auto& [index, generation] : roots_) {
        const TweenRecord& record = records_[index];
        // Entries of killed, reused or placed tweens stay in `roots_` until the next sweep, so
        // they are filtered here as well.
        if (record.alive && record.generation == generation && record.parent == noTween) {
            times.push_back(record.elapsed);
        }
    }
    return times;
}

Tween TweenSystem::MakeTo(TweenKind kind, SceneObject& target, glm::vec4 to, float duration) {
    // Only the end value is stored. The start is read in Capture when the tween first plays, so a
    // tween waiting behind another one begins where that one left the object.
    const std::uint32_t index = Allocate(kind, &target, duration);
    records_[index].to = to;
    return Tween(this, index, records_[index].generation);
}

SceneObject* TweenSystem::TargetOf(const TweenRecord& record) const {
    return record.objects[targetObject].Get();
}

// ---------------------------------------------------------------------------------------------
// Builders

Tween TweenSystem::MakeValue(SceneObject& target, std::function<glm::vec4()> get,
                             std::function<void(const glm::vec4&)> set, glm::vec4 end, float duration,
                             glm::vec4 start) {
    const std::uint32_t index = Allocate(TweenKind::Value, &target, duration);
    TweenRecord& record = records_[index];
    record.get = std::move(get);
    record.set = std::move(set);
    // Stands as the start value only when there is no getter; otherwise Capture replaces it.
    record.from = start;
    record.to = end;
    return Tween(this, index, record.generation);
}

Tween TweenSystem::LocalMove(SceneObject& target, glm::vec3 end, float duration) {
    return MakeTo(TweenKind::LocalPosition, target, glm::vec4(end, 0.0f), duration);
}

Tween TweenSystem::LocalMoveAxis(SceneObject& target, Axis axis, float end, float duration) {
    const std::uint32_t index = Allocate(TweenKind::LocalPositionAxis, &target, duration);
    records_[index].axis = static_cast<int>(axis);
    // A single-axis tween keeps its one number in x whatever the axis is; `axis` says which
    // component of the position it goes to.
    records_[index].to = glm::vec4(end, 0.0f, 0.0f, 0.0f);
    return Tween(this, index, records_[index].generation);
}

Tween TweenSystem::Move(SceneObject& target, glm::vec3 end, float duration) {
    return MakeTo(TweenKind::Position, target, glm::vec4(end, 0.0f), duration);
}

Tween TweenSystem::LocalRotate(SceneObject& target, glm::vec3 endDegrees, float duration) {
    return MakeTo(TweenKind::LocalEuler, target, glm::vec4(endDegrees, 0.0f), duration);
}

Tween TweenSystem::LocalRotateBy(SceneObject& target, glm::vec3 degrees, float duration) {
    return MakeTo(TweenKind::LocalRotateBy, target, glm::vec4(degrees, 0.0f), duration);
}

Tween TweenSystem::LocalScale(SceneObject& target, glm::vec3 end, float duration) {
    return MakeTo(TweenKind::LocalScale, target, glm::vec4(end, 0.0f), duration);
}

Tween TweenSystem::LocalScale(SceneObject& target, float end, float duration) {
    return LocalScale(target, glm::vec3(end), duration);
}

Tween TweenSystem::PunchScale(SceneObject& target, glm::vec3 punch, float duration, int vibrato,
                              float elasticity) {
    const std::uint32_t index = Allocate(TweenKind::PunchScale, &target, duration);
    TweenRecord& record = records_[index];
    record.to = glm::vec4(punch, 0.0f);
    // Uses the record's duration, which Allocate has already cleared of negative and not-a-number
    // values. A vibrato of 10 over 0.5 s gives 2 * 10 * 0.5 = 10 half swings; a vibrato of 0 still
    // gives one.
    const float halfSwings = 2.0f * static_cast<float>(std::max(vibrato, 0)) * record.duration;
    record.halfSwings = std::max(1, static_cast<int>(std::lround(halfSwings)));
    record.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return Tween(this, index, record.generation);
}

Tween TweenSystem::LocalPath(SceneObject& target, std::span<const PathSegment> segments, float duration) {
    const std::uint32_t index = Allocate(TweenKind::LocalPath, &target, duration);
    records_[index].path.SetSegments(segments);
    return Tween(this, index, records_[index].generation);
}

Tween TweenSystem::Path(SceneObject& target, std::span<const PathSegment> segments, float duration) {
    const std::uint32_t index = Allocate(TweenKind::Path, &target, duration);
    records_[index].path.SetSegments(segments);
    return Tween(this, index, records_[index].generation);
}

Sequence TweenSystem::CreateSequence() {
    const std::uint32_t index = Allocate(TweenKind::Sequence, nullptr, 0.0f);
    // A sequence's easing bends its whole timeline, so it starts out linear and the children keep
    // the times they were placed at. Its length comes from the steps, not from the duration of 0
    // passed above.
    records_[index].easing = Easing::Linear;
    return Sequence(this, index, records_[index].generation);
}

// ---------------------------------------------------------------------------------------------
// Queries and controls

bool TweenSystem::IsPlaying(const TweenRef& handle) const {
    const TweenRecord* record = Find(handle);
    if (record == nullptr || record->completed) {
        return false;
    }
    // Pausing is read from the outermost sequence alone. A tween that waits out its delay or its
    // turn in a sequence counts as playing.
    const TweenRecord& root = records_[RootOf(handle.index_)];
    return !root.paused && !root.completed;
}

// Length of one loop, without the record's own delay. It is worked out from the steps on each
// call, so a change to a child before the start is taken into account.
double TweenSystem::LoopDuration(const TweenRecord& record) const {
    if (record.kind != TweenKind::Sequence) {
        return static_cast<double>(record.duration);
    }
    double end = record.minimumDuration;
    for (const SequenceStep& step : record.steps) {
        // A child at 0.5 s with a delay of 0.1 s and two loops of 0.3 s spans 0.7 s and so ends at
        // 1.2 s. A callback takes no time, but its start still stretches the sequence.
        const double span = step.child != noTween ? Span(records_[step.child]) : 0.0;
        end = std::max(end, step.start + span);
    }
    return end;
}

// Whole length including the delay, which is counted once and not per loop. An endless record
// counts as one loop, so the result stays finite.
double TweenSystem::Span(const TweenRecord& record) const {
    return static_cast<double>(record.delay) +
           LoopDuration(record) * static_cast<double>(std::max(record.loops, 1));
}

void TweenSystem::SetLoops(TweenRecord& record, int count, LoopType type) {
    if (count < 0 && record.parent != noTween) {
        Log::Warning("A tween inside a sequence cannot loop without end; it plays once.");
        count = 1;
    }
    // Any negative count is stored as -1 and 0 becomes 1, so the rest of the code meets either -1
    // or a positive count.
    record.loops = count < 0 ? -1 : std::max(count, 1);
    record.loopType = type;
}

// Jumps to the end by rendering at the full span, so a start that is still due, the steps passed
// over and the completion callbacks all run on the way.
void TweenSystem::CompleteNow(std::uint32_t index) {
    TweenRecord& record = records_[index];
    if (record.completed) {
        return; // completed and kept: its completion has been called already
    }
    // Keeps the record from being reused during the callbacks, so the lines after Render still
    // deal with the same tween even if a callback killed it.
    Guard guard(*this);
    const Run run{index, ++record.epoch}; // a render of it under way stops here
    const int loops = record.loops;
    if (record.loops < 0) {
        // An endless loop ends with the loop it is in.
        std::int64_t current = 0;
        if (record.started) {
            const double duration = LoopDuration(record);
            current =
                record.kind == TweenKind::Sequence ? record.pass
                : duration > tolerance
                    ? LoopAt(std::max(0.0, record.elapsed - static_cast<double>(record.delay)), duration)
                    : 0;
        }
        // Makes the loop count finite for this one render. With loops of 2 s and 5 s elapsed, the
        // current loop is 2, so the count becomes 3 and the tween ends at 6 s. The cap keeps the
        // number within an int.
        record.loops = static_cast<int>(std::min<std::int64_t>(current + 1, 1 << 30));
    }
    record.paused = false;
    record.elapsed = Span(record);
    const bool finished = Render(index, record.elapsed, run);
    record.loops = loops; // a kept endless tween loops without end again when restarted
    // A false result means that a callback killed, restarted or completed the tween; killing it
    // here would undo a restart.
    if (finished && record.completed && record.autoKill) {
        Kill(index);
    }
}

// Goes back to the beginning, delay included. `started` stays set, so a tween that has played
// keeps its first start values and does not call its onStart again.
void TweenSystem::RestartNow(std::uint32_t index) {
    TweenRecord& record = records_[index];
    Guard guard(*this);
    ++record.epoch;
    if (record.started) {
        ShowStart(index);
        // Showing the start runs the game's setters, and one of them may have killed this tween.
        if (!record.alive) {
            return;
        }
    }
    record.elapsed = 0.0;
    record.completed = false;
    record.paused = false;
    record.holdFrame = scene_.Clock().frameCount;
    if (record.kind == TweenKind::Sequence) {
        record.pass = 0;
        ResetPass(index);
    }
}

// ---------------------------------------------------------------------------------------------
// The frame

void TweenSystem::OnFrameStage(FrameStage stage) {
    if (stage != FrameStage::Tweens) {
        return;
    }
    const SceneClock& clock = scene_.Clock();
    const double step = static_cast<double>(clock.deltaTime);
    {
        Guard guard(*this);
        // Tweens made while this runs wait for the next frame anyway.
        const std::size_t count = roots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copied, not referenced, because callbacks can add tweens and make `roots_` move its
            // storage. The generation check catches a record that has been reused since its entry
            // was made.
            const auto [index, generation] = roots_[i];
            TweenRecord& record = records_[index];
            if (!record.alive || record.generation != generation || record.parent != noTween) {
                continue;
            }
            // Restart and creation set `holdFrame` to the current frame, so one done by a callback
            // in this very loop does not also get this frame's step.
            if (record.paused || record.completed || record.holdFrame >= clock.frameCount) {
                continue;
            }
            record.elapsed += step;
            const Run run{index, record.epoch};
            // The epoch is taken before rendering; if a callback changes it, Render returns false
            // and the tween is left in the state the callback gave it.
            if (Render(index, record.elapsed, run) && record.completed && record.autoKill) {
                Kill(index);
            }
        }
    }
    // Swept after the loop and after the guard has closed, so the indices used above stay put and
    // the records released by the guard go out in the same frame.
    std::erase_if(roots_, [this](const std::pair<std::uint32_t, std::uint32_t>& entry) {
        const TweenRecord& record = records_[entry.first];
        return !record.alive || record.generation != entry.second || record.parent != noTween;
    });
}

void TweenSystem::OnObjectDestroyed(SceneObject& object) {
    const ObjectHandle handle = object.Handle();
    if (handle.Index() >= objectChains_.size()) {
        return;
    }
    // Killing a tween takes it off the chain, so the chain is read from its head each time.
    std::uint32_t& head = objectChains_[handle.Index()];
    while (head != noObjectEntry) {
        const std::uint32_t index = head / 2;
        const int which = static_cast<int>(head % 2);
        if (records_[index].alive && records_[index].objects[head % 2] == handle) {
            // A sequence goes with the tween: its callbacks were written for that object too.
            Kill(RootOf(index));
        }
        // Makes sure the loop gets on: if the head is still the same entry, nothing above removed
        // it and it would be read again without end.
        if (head == index * 2 + static_cast<std::uint32_t>(which)) {
            UnlinkObject(index, which); // not taken off by the kill: an entry left from before
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Playing

bool TweenSystem::Interrupted(const Run& run) const {
    const TweenRecord& root = records_[run.root];
    return !root.alive || root.epoch != run.epoch;
}

// A custom curve goes before the named easing and gets a fraction held within 0..1. The result is
// not limited, so either may overshoot.
float TweenSystem::Shape(const TweenRecord& record, float fraction) const {
    if (record.curve) {
        return record.curve(std::clamp(fraction, 0.0f, 1.0f));
    }
    return Evaluate(record.easing, fraction);
}

// Eased progress at a position counted from the end of the delay, for a tween that is not a
// sequence.
float TweenSystem::ProgressAt(const TweenRecord& record, double position) const {
    const double duration = static_cast<double>(record.duration);
    if (duration <= tolerance) {
        // A tween that takes no time is at its end straight away; this also avoids dividing by
        // zero below.
        return Shape(record, 1.0f);
    }
    const bool endless = record.loops < 0;
    const std::int64_t loops = std::max(record.loops, 1);
    const bool atEnd = !endless && position >= duration * static_cast<double>(loops) - tolerance;
    // At the very end LoopAt would name a loop after the last one, so the last is used instead.
    // For a yoyo of two 0.5 s loops, 0.75 s is loop 1 at fraction 0.5, and 1.0 s is the end of
    // loop 1, which turned round is fraction 0: it finishes where it began.
    std::int64_t loop = atEnd ? loops - 1 : LoopAt(position, duration);
    if (!endless) {
        loop = std::min(loop, loops - 1);
    }
    const double local =
        atEnd ? duration : std::clamp(position - static_cast<double>(loop) * duration, 0.0, duration);
    float fraction = static_cast<float>(local / duration);
    if (record.loopType == LoopType::Yoyo && loop % 2 == 1) {
        fraction = 1.0f - fraction; // coming back along the same curve
    }
    return Shape(record, fraction);
}

// Plays the record forward to `time`, its own delay included. False tells the callers to stop at
// once, because the root was killed, restarted or completed; a delay still running or a dead child
// gives true, so the sequence carries on with its other steps.
bool TweenSystem::Render(std::uint32_t index, double time, const Run& run) {
    TweenRecord& record = records_[index];
    if (!record.alive) {
        return true;
    }
    SceneObject* object = nullptr;
    if (record.kind != TweenKind::Sequence) {
        object = TargetOf(record);
        if (object == nullptr) { // gone without telling us: never touch it
            Kill(RootOf(index));
            return false;
        }
    }
    if (time + tolerance < static_cast<double>(record.delay)) {
        return true;
    }
    const double position = std::max(0.0, time - static_cast<double>(record.delay));
    if (!record.started) {
        // Set before the callback so that the start happens once. The values are captured before
        // onStart runs, so changes it makes to the object do not alter the start value.
        record.started = true;
        Capture(index, object);
        if (record.onStart) {
            record.onStart();
            if (Interrupted(run)) {
                return false;
            }
        }
    }
    if (record.kind == TweenKind::Sequence) {
        return RenderSequence(index, position, run);
    }
    Apply(record, object, ProgressAt(record, position));
    const double duration = static_cast<double>(record.duration);
    const bool atEnd =
        duration <= tolerance || (record.loops > 0 && position >= duration * record.loops - tolerance);
    // An endless tween never gets here as finished unless its duration is practically zero, in
    // which case it ends after its first render.
    return atEnd ? Finish(index, run) : true;
}

bool TweenSystem::Finish(std::uint32_t index, const Run& run) {
    TweenRecord& record = records_[index];
    if (record.completed) {
        return true;
    }
    // Set before the callback, so a CompleteNow from inside it returns at once and does not call
    // it a second time.
    record.completed = true;
    if (record.onComplete) {
        record.onComplete();
        if (Interrupted(run)) {
            return false;
        }
    }
    return true;
}

// Turns a position into a loop and a time on the timeline, plays out the loops passed since the
// last render, then drives the steps there.
bool TweenSystem::RenderSequence(std::uint32_t index, double position, const Run& run) {
    TweenRecord& record = records_[index];
    const double duration = LoopDuration(record);
    if (duration <= tolerance) { // nothing in it takes time: it all happens at once
        // Played once whatever the loop count, since loops without length cannot be told apart by
        // time.
        return DriveTo(index, duration, run) && Finish(index, run);
    }
    const bool endless = record.loops < 0;
    const std::int64_t loops = std::max(record.loops, 1);
    const bool atEnd = !endless && position >= duration * static_cast<double>(loops) - tolerance;
    std::int64_t loop = atEnd ? loops - 1 : LoopAt(position, duration);
    if (!endless) {
        loop = std::min(loop, loops - 1);
    }
    // Loops passed over in this step still play their steps and callbacks, in order.
    while (record.pass < loop) {
        const bool back = record.loopType == LoopType::Yoyo && record.pass % 2 == 1;
        // Takes the current pass to its far end before the next begins, so a long frame does not
        // lose steps. The easing is skipped here: a full pass goes to the timeline's end, or back
        // to 0 for a returning one.
        if (!DriveTo(index, back ? 0.0 : duration, run)) {
            return false;
        }
        BeginPass(index, record.pass + 1);
    }
    const bool back = record.loopType == LoopType::Yoyo && loop % 2 == 1;
    const double local =
        atEnd ? duration : std::clamp(position - static_cast<double>(loop) * duration, 0.0, duration);
    // In a yoyo sequence of 2 s, position 3.5 s is loop 1 with 1.5 s played, so the timeline
    // stands at 0.5 s.
    double time = back ? duration - local : local;
    if (record.curve || record.easing != Easing::Linear) {
        const double fraction = static_cast<double>(Shape(record, static_cast<float>(time / duration)));
        // The easing moves the time, not the values: over 2 s, a shaped fraction of 0.25 stands
        // for 0.5 s. An easing that overshoots is held at the ends, as there is nothing on the
        // timeline beyond them.
        time = std::clamp(fraction * duration, 0.0, duration);
    }
    if (!DriveTo(index, time, run)) {
        return false;
    }
    return atEnd ? Finish(index, run) : true;
}

// Brings the steps to a timeline time within the current pass. Forward, it renders children and
// calls callbacks; backward, it only poses values. An eased sequence can change direction within
// one pass.
bool TweenSystem::DriveTo(std::uint32_t index, double time, const Run& run) {
    TweenRecord& record = records_[index];
    if (time + tolerance < record.lastTime) {
        PoseSequence(index, time); // going back: values only, no callbacks
        record.posedBack = true;
        record.lastTime = time;
        return true;
    }
    for (std::size_t i = 0; i < record.steps.size(); ++i) {
        SequenceStep& step = record.steps[i];
        if (step.start > time + tolerance) {
            break; // ordered by start
        }
        if (step.child == noTween) {
            if (!step.finished) {
                // Marked before the call, so the callback runs once per pass even if it leads back
                // into this sequence.
                step.finished = true;
                if (step.callback) {
                    step.callback();
                    if (Interrupted(run)) {
                        return false;
                    }
                }
            }
            continue;
        }
        TweenRecord& child = records_[step.child];
        if (!child.alive) {
            continue;
        }
        const double local = std::clamp(time - step.start, 0.0, Span(child));
        if (step.finished) {
            // A finished child is normally left alone, so that it does not overwrite later steps
            // or changes by the game. After a backward drive its value is out of date and has to
            // be posed again, without repeating its callbacks.
            if (record.posedBack) {
                Pose(step.child, local);
            }
            continue;
        }
        if (!Render(step.child, local, run)) {
            return false;
        }
        // A child still in its delay or in the middle of its run stays unfinished and is rendered
        // again on the next drive.
        if (child.completed) {
            step.finished = true;
        }
    }
    record.posedBack = false;
    record.lastTime = time;
    return true;
}

// Prepares the sequence for the given loop, after the one before it has been driven to its far
// end.
void TweenSystem::BeginPass(std::uint32_t index, std::int64_t pass) {
    TweenRecord& record = records_[index];
    record.pass = pass;
    if (record.loopType == LoopType::Yoyo && pass % 2 == 1) {
        // Drives below this time count as going back, so the returning loop of a yoyo only poses
        // values. The steps keep their finished marks until the next forward loop resets them.
        record.lastTime = LoopDuration(record); // comes back from the end
        return;
    }
    if (record.loopType == LoopType::Restart) {
        // Puts the objects back before the marks are cleared, so a child that starts late in the
        // loop does not leave its end value from the last loop showing until then.
        ShowStart(index);
    }
    ResetPass(index);
}

void TweenSystem::ResetPass(std::uint32_t index) {
    TweenRecord& record = records_[index];
    // Below any real timeline time, so the first drive, even one to 0, counts as forward and
    // reaches the steps placed at 0.
    record.lastTime = -1.0;
    record.posedBack = false;
    for (SequenceStep& step : record.steps) {
        step.finished = false;
        if (step.child != noTween) {
            TweenRecord& child = records_[step.child];
            // The child can finish again and call its completion once more in this pass. Its
            // `started` is kept, so each pass replays from the same start values and onStart is
            // not repeated.
            child.completed = false;
            if (child.kind == TweenKind::Sequence) {
                child.pass = 0;
                ResetPass(step.child);
            }
        }
    }
}

// Shows the values captured at the start, without callbacks and without touching any progress
// marks. A record that has not started has no captured values yet and is left alone.
void TweenSystem::ShowStart(std::uint32_t index) {
    TweenRecord& record = records_[index];
    if (!record.alive || !record.started) {
        return;
    }
    if (record.kind == TweenKind::Sequence) {
        // Last step first, so that where steps share a value the earliest start wins.
        for (std::size_t i = record.steps.size(); i-- > 0;) {
            if (record.steps[i].child != noTween) {
                ShowStart(record.steps[i].child);
            }
        }
        return;
    }
    if (SceneObject* object = TargetOf(record)) {
        Apply(record, object, 0.0f);
    }
}

// The silent counterpart of Render: it works out the same loop, direction and easing but never
// starts, finishes or kills a record. Children that have not started are skipped.
void TweenSystem::Pose(std::uint32_t index, double time) {
    TweenRecord& record = records_[index];
    if (!record.alive || !record.started) {
        return;
    }
    if (time + tolerance < static_cast<double>(record.delay)) {
        // Back before the end of the delay, the object shows the value it had when the tween
        // started.
        ShowStart(index);
        return;
    }
    const double position = std::max(0.0, time - static_cast<double>(record.delay));
    if (record.kind != TweenKind::Sequence) {
        if (SceneObject* object = TargetOf(record)) {
            Apply(record, object, ProgressAt(record, position));
        }
        return;
    }
    const double duration = LoopDuration(record);
    if (duration <= tolerance) {
        PoseSequence(index, duration);
        return;
    }
    const bool endless = record.loops < 0;
    const std::int64_t loops = std::max(record.loops, 1);
    const bool atEnd = !endless && position >= duration * static_cast<double>(loops) - tolerance;
    std::int64_t loop = atEnd ? loops - 1 : LoopAt(position, duration);
    if (!endless) {
        loop = std::min(loop, loops - 1);
    }
    const bool back = record.loopType == LoopType::Yoyo && loop % 2 == 1;
    const double local =
        atEnd ? duration : std::clamp(position - static_cast<double>(loop) * duration, 0.0, duration);
    double at = back ? duration - local : local;
    if (record.curve || record.easing != Easing::Linear) {
        at = std::clamp(static_cast<double>(Shape(record, static_cast<float>(at / duration))) * duration, 0.0,
                        duration);
    }
    PoseSequence(index, at);
}

// Say one step moves x from 0 to 5 during the first second and the next from 5 to 9 during the
// second. At 0.5 s, with linear easing, the later step first shows 5, then the earlier one writes
// 2.5 over it.
void TweenSystem::PoseSequence(std::uint32_t index, double time) {
    TweenRecord& record = records_[index];
    // Steps not reached yet show their start (the earliest wins), then the reached ones play
    // over them in order.
    for (std::size_t i = record.steps.size(); i-- > 0;) {
        const SequenceStep& step = record.steps[i];
        if (step.child != noTween && step.start > time + tolerance) {
            ShowStart(step.child);
        }
    }
    for (const SequenceStep& step : record.steps) {
        if (step.child != noTween && step.start <= time + tolerance) {
            Pose(step.child, std::clamp(time - step.start, 0.0, Span(records_[step.child])));
        }
    }
}

// Records where the tween starts from. It runs once, on the first render after the delay, and
// `object` must not be null unless the record is a sequence.
void TweenSystem::Capture(std::uint32_t index, SceneObject* object) {
    TweenRecord& record = records_[index];
    if (record.kind == TweenKind::Sequence) {
        // A sequence has no value of its own; its children capture theirs as the timeline reaches
        // them.
        record.pass = 0;
        ResetPass(index);
        return;
    }
    const Transform& transform = object->GetTransform();
    switch (record.kind) {
    case TweenKind::Value:
        if (record.get) {
            record.from = record.get();
        }
        break;
    case TweenKind::LocalPosition:
        record.from = glm::vec4(transform.LocalPosition(), 0.0f);
        break;
    case TweenKind::LocalPositionAxis:
        record.from = glm::vec4(transform.LocalPosition()[record.axis], 0.0f, 0.0f, 0.0f);
        break;
    case TweenKind::Position:
        record.from = glm::vec4(transform.Position(), 0.0f);
        break;
    case TweenKind::LocalEuler:
        record.from = glm::vec4(transform.LocalEulerAngles(), 0.0f);
        break;
    case TweenKind::LocalRotateBy:
        // A relative turn needs no start rotation, just the note that none of it has been applied
        // yet.
        record.appliedProgress = 0.0f;
        break;
    case TweenKind::LocalScale:
    case TweenKind::PunchScale:
        record.from = glm::vec4(transform.LocalScale(), 0.0f);
        break;
    case TweenKind::LocalPath:
        record.path.Start(transform.LocalPosition());
        break;
    case TweenKind::Path:
        record.path.Start(transform.Position());
        break;
    case TweenKind::Sequence:
        break;
    }
}

// Writes the value for an already shaped progress, which may lie outside 0..1. Apart from
// LocalRotateBy, which works from the part applied before, the written value does not depend on
// earlier calls.
void TweenSystem::Apply(TweenRecord& record, SceneObject* object, float progress) {
    Transform& transform = object->GetTransform();
    switch (record.kind) {
    case TweenKind::Value:
        record.set(Mix(record.from, record.to, progress));
        break;
    case TweenKind::LocalPosition:
        transform.SetLocalPosition(Mix3(record.from, record.to, progress));
        break;
    case TweenKind::LocalPositionAxis: {
        // The position is read afresh and one component replaced, so another tween or the game can
        // move the other axes at the same time.
        glm::vec3 position = transform.LocalPosition();
        position[record.axis] = record.from.x * (1.0f - progress) + record.to.x * progress;
        transform.SetLocalPosition(position);
        break;
    }
    case TweenKind::Position:
        transform.SetPosition(Mix3(record.from, record.to, progress));
        break;
    case TweenKind::LocalEuler:
        transform.SetLocalEulerAngles(Mix3(record.from, record.to, progress));
        break;
    case TweenKind::LocalRotateBy: {
        // Take back the part of the turn applied so far and apply the part due now, so that
        // other changes of the rotation meanwhile are kept.
        const glm::vec3 turn(record.to);
        // For a 90 degree turn about one axis going from progress 0.25 to 0.5, this takes back
        // 22.5 degrees and the next line applies 45, a net 22.5. Progress 0 therefore removes the
        // whole turn again.
        const glm::quat undo = glm::inverse(EulerToQuat(turn * record.appliedProgress));
        transform.SetLocalRotation(
            glm::normalize(transform.LocalRotation() * undo * EulerToQuat(turn * progress)));
        // Must match what was just applied, or the next call would take back the wrong amount and
        // the rotation would drift.
        record.appliedProgress = progress;
        break;
    }
    case TweenKind::LocalScale:
        transform.SetLocalScale(Mix3(record.from, record.to, progress));
        break;
    case TweenKind::PunchScale:
        // A scale of 1 with a punch of 0.2 and an offset of 0.75 gives 1.15. The offset is 0 at
        // progress 0 and 1, so the object ends with its starting scale.
        transform.SetLocalScale(glm::vec3(record.from) +
                                glm::vec3(record.to) *
                                    PunchOffset(progress, record.halfSwings, record.elasticity));
        break;
    case TweenKind::LocalPath:
        transform.SetLocalPosition(record.path.PointAt(progress));
        break;
    case TweenKind::Path:
        transform.SetPosition(record.path.PointAt(progress));
        break;
    case TweenKind::Sequence:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Sequence building

bool TweenSystem::CanPlace(std::uint32_t sequence, const TweenRef& child, const char* operation) {
    if (records_[sequence].started) {
        Log::Warning("{0} ignored: a sequence cannot change once it has started.", operation);
        return false;
    }
    const TweenRecord* placed = Find(child);
    if (placed == nullptr) {
        Log::Warning("{0} ignored: the tween no longer exists.", operation);
        return false;
    }
    // One parent per tween, so that it is driven and killed from a single place.
    if (placed->parent != noTween || placed->started) {
        Log::Warning("{0} ignored: the tween already plays on its own or in a sequence.", operation);
        return false;
    }
    // Goes up through the outer sequences too. A loop of parents would make RootOf run for ever
    // and LoopDuration call itself without end.
    for (std::uint32_t at = sequence; at != noTween; at = records_[at].parent) {
        if (at == child.index_) {
            Log::Warning("{0} ignored: a sequence cannot hold itself.", operation);
            return false;
        }
    }
    return true;
}

// Adds a tween, or a plain callback when `tween` is null.
void TweenSystem::AddStep(const TweenRef& sequence, const TweenRef* tween, Placement placement,
                          double atSeconds, std::function<void()> callback, const char* operation) {
    TweenRecord* record = Find(sequence);
    if (record == nullptr) {
        return;
    }
    // CanPlace gives its own warnings, so the one below is for callbacks only.
    if (tween != nullptr ? !CanPlace(sequence.index_, *tween, operation) : record->started) {
        if (tween == nullptr) {
            Log::Warning("{0} ignored: a sequence cannot change once it has started.", operation);
        }
        return;
    }
    SequenceStep step;
    // The end is measured before the new step is in, so an appended step starts where the sequence
    // ended until now, intervals included.
    step.start = placement == Placement::AtEnd      ? LoopDuration(*record)
                 : placement == Placement::WithLast ? record->lastPlaced
                                                    : std::max(0.0, atSeconds);
    step.callback = std::move(callback);
    if (tween != nullptr) {
        step.child = tween->index_;
        TweenRecord& child = records_[step.child];
        // From here the sequence drives the child and the frame loop leaves it alone.
        child.parent = sequence.index_;
        if (child.loops < 0) {
            // An endless tween was allowed while it stood alone. Now that the parent is set, the
            // same call warns and makes it play once.
            SetLoops(child, -1, child.loopType);
        }
    }
    const auto at =
        std::upper_bound(record->steps.begin(), record->steps.end(), step.start,
                         [](double time, const SequenceStep& other) { return time < other.start; });
    record->lastPlaced = step.start;
    record->steps.insert(at, std::move(step));
}

void TweenSystem::AddInterval(const TweenRef& sequence, float seconds, bool prepend) {
    TweenRecord* record = Find(sequence);
    if (record == nullptr) {
        return;
    }
    if (record->started) {
        Log::Warning("{0} ignored: a sequence cannot change once it has started.",
                     prepend ? "PrependInterval" : "AppendInterval");
        return;
    }
    const double wait = static_cast<double>(std::max(seconds, 0.0f));
    // Taken before the steps move; afterwards it could already include the wait, which would then
    // be counted twice.
    const double duration = LoopDuration(*record);
    if (prepend) {
        for (SequenceStep& step : record->steps) {
            step.start += wait;
        }
        // Moved along with the steps, so that a later Join still meets the step it refers to.
        record->lastPlaced += wait;
    }
    // Holds the empty time that no step covers. If the steps end at 1.2 s, appending 0.3 s makes
    // this 1.5 and the next appended step starts there.
    record->minimumDuration = duration + wait;
}

} // namespace engine
