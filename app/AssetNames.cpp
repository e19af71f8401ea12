/*
 * Derives a card value's asset names from its enum name.
 */
#include "app/AssetNames.h"

#include "engine/scene/EnumNames.h"

namespace Assets {

std::string CardModelTemplate(EntityValue value) {
    return "CardModel_" + engine::NameOf(value);
}

std::string CardFacePicture(EntityValue value) {
    std::string name = "card_" + engine::NameOf(value);
    // Starts past the five characters of "card_", so "Bomb" gives "card_bomb".
    for (std::size_t i = 5; i < name.size(); ++i) {
        if (name[i] >= 'A' && name[i] <= 'Z') {
            name[i] = static_cast<char>(name[i] - 'A' + 'a');
        }
    }
    return name;
}

} // namespace Assets
