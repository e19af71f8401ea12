// An image: a picture, named for the frontend to find, drawn over the element's rectangle and
// tinted by its colour. An empty name draws a plain rectangle of the colour.
#pragma once

#include "engine/ui/Graphic.h"

#include <string>
#include <utility>

namespace engine {

class Image final : public Graphic {
public:
    const std::string& Picture() const { return picture_; }
    void SetPicture(std::string picture) { picture_ = std::move(picture); }

private:
    std::string picture_;
};

} // namespace engine
