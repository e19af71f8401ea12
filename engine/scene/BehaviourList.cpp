/*
 * Keeps behaviours and their enabled flags in two parallel arrays, with each behaviour storing its
 * own index through slot_. That index must follow every move, or SetEnabled would write another
 * behaviour's flag.
 */
#include "engine/scene/BehaviourList.h"

#include "engine/scene/Behaviour.h"

#include <cstring>

namespace engine {

std::size_t BehaviourList::NextEnabled(std::size_t from, std::size_t end) const {
    std::size_t i = from;
    // Eight flags at a time over the long runs of sleeping behaviours.
    while (i + 8 <= end) {
        // Eight zero flags read as one zero integer. With the first set flag at 13 and `from` 0,
        // places 0 to 7 are skipped at once, then the byte loop walks from 8 to 13.
        std::uint64_t eight = 0;
        std::memcpy(&eight, flags_.data() + i, sizeof eight);
        if (eight != 0) {
            break;
        }
        i += 8;
    }
    while (i < end && flags_[i] == 0) {
        ++i;
    }
    return i;
}

void BehaviourList::Add(Behaviour& behaviour, bool enabled) {
    behaviour.*slot_ = static_cast<std::uint32_t>(items_.size());
    items_.push_back(&behaviour);
    flags_.push_back(enabled ? 1 : 0);
}

void BehaviourList::SetEnabled(const Behaviour& behaviour, bool enabled) {
    const std::uint32_t slot = behaviour.*slot_;
    if (slot != notListed) {
        flags_[slot] = enabled ? 1 : 0;
    }
}

void BehaviourList::Unlist(Behaviour& behaviour) {
    behaviour.*slot_ = notListed;
}

void BehaviourList::Relist(Behaviour& behaviour, std::size_t index) {
    behaviour.*slot_ = static_cast<std::uint32_t>(index);
}

} // namespace engine
