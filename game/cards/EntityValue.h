// The value a card carries: Ace to King are the normal cards that match in the bar; Freeze,
// Rewind and Bomb are the special cards that act when tapped. -1 in a request means "choose".
#pragma once

#include "engine/scene/EnumNames.h"

#include <array>
#include <cstdint>

enum class EntityValue : std::int32_t {
    Ace = 1,
    Two = 2,
    Three = 3,
    Four = 4,
    Five = 5,
    Six = 6,
    Seven = 7,
    Eight = 8,
    Nine = 9,
    Ten = 10,
    Jack = 11,
    Queen = 12,
    King = 13,
    Freeze = 14,
    Rewind = 15,
    Bomb = 16,
};

// The request "pick a value for me" (a random value when dealing, the front card's for a bomb).
inline constexpr EntityValue AnyEntityValue = static_cast<EntityValue>(-1);

constexpr bool IsNormalValue(EntityValue value) {
    return value >= EntityValue::Ace && value <= EntityValue::King;
}

constexpr bool IsSpecialValue(EntityValue value) {
    return value >= EntityValue::Freeze && value <= EntityValue::Bomb;
}

template <> struct engine::EnumNames<EntityValue> {
    static constexpr std::array<EnumEntry<EntityValue>, 16> entries{{
        {EntityValue::Ace, "Ace"},
        {EntityValue::Two, "Two"},
        {EntityValue::Three, "Three"},
        {EntityValue::Four, "Four"},
        {EntityValue::Five, "Five"},
        {EntityValue::Six, "Six"},
        {EntityValue::Seven, "Seven"},
        {EntityValue::Eight, "Eight"},
        {EntityValue::Nine, "Nine"},
        {EntityValue::Ten, "Ten"},
        {EntityValue::Jack, "Jack"},
        {EntityValue::Queen, "Queen"},
        {EntityValue::King, "King"},
        {EntityValue::Freeze, "Freeze"},
        {EntityValue::Rewind, "Rewind"},
        {EntityValue::Bomb, "Bomb"},
    }};
};
