// Behaviours in creation order, with a flag beside each telling whether it is enabled (OnEnable
// was the last of OnEnable and OnDisable it heard). The frame's walks read the packed flags and
// touch only the behaviours that are enabled: a scene holds thousands of sleeping behaviours on
// pooled objects, and looking at each of them every frame would cost more than the frame.
//
// Each behaviour remembers its place in the list through the slot member the list is made with,
// so that a flag is set without a search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

class BehaviourList {
public:
    static constexpr std::uint32_t notListed = UINT32_MAX;

    explicit BehaviourList(std::uint32_t Behaviour::*slot) : slot_(slot) {}

    std::size_t Size() const { return items_.size(); }
    Behaviour* At(std::size_t index) const { return items_[index]; }
    // The first place from `from` (below `end`) whose behaviour is flagged enabled; `end` when none.
    std::size_t NextEnabled(std::size_t from, std::size_t end) const;

    void Add(Behaviour& behaviour, bool enabled);
    // Sets the behaviour's flag, when it is listed.
    void SetEnabled(const Behaviour& behaviour, bool enabled);
    // Takes out every behaviour for which `remove` is true, keeping the order of the others.
    template <typename Remove> void RemoveIf(Remove&& remove) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Behaviour* behaviour = items_[i];
            if (remove(*behaviour)) {
                Unlist(*behaviour);
                continue;
            }
            items_[kept] = behaviour;
            flags_[kept] = flags_[i];
            Relist(*behaviour, kept);
            ++kept;
        }
        items_.resize(kept);
        flags_.resize(kept);
    }

private:
    void Unlist(Behaviour& behaviour);
    void Relist(Behaviour& behaviour, std::size_t index);

    std::uint32_t Behaviour::*slot_;
    std::vector<Behaviour*> items_;
    std::vector<std::uint8_t> flags_;
};

} // namespace engine
