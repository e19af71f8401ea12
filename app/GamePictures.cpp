#include "app/GamePictures.h"

#include "frontend/gl/Canvas2D.h"
#include "frontend/gl/MeshLibrary.h"
#include "frontend/gl/PictureLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <utility>
#include <vector>

using frontend::Canvas2D;
using frontend::MeshData;
using frontend::MeshVertex;
using frontend::PictureLibrary;

namespace {

constexpr float pi = 3.14159265358979f;

// The card: its size on the floor and its thickness, world units.
constexpr glm::vec2 cardSize{2.4f, 3.2f};
constexpr float cardThickness = 0.14f;
constexpr float cardLift = 0.02f; // the card's underside above the floor

// A face picture is as long against its width as the card (3 : 4).
constexpr int faceWidth = 240;
constexpr int faceHeight = 320;

constexpr glm::vec4 white{1.0f};
constexpr glm::vec4 cream{0.99f, 0.97f, 0.92f, 1.0f};
constexpr glm::vec4 gold{0.98f, 0.77f, 0.24f, 1.0f};

// ---------------------------------------------------------------------------------------------
// Pictures

struct InkBox {
    int left = 0;
    int top = 0;
    int right = 0; // one past the last column
    int bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    glm::vec2 Centre() const {
        return {static_cast<float>(left + right) * 0.5f, static_cast<float>(top + bottom) * 0.5f};
    }
};

// Where a text picture really has ink: fonts leave room above and below the glyphs.
InkBox InkOf(const Canvas2D& picture) {
    InkBox box{picture.Width(), picture.Height(), 0, 0};
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.Pixel(x, y).a > 24) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    }
    return box;
}

// Pastes a text so that its ink (not its line box) is centred on the point, with a dark edge all
// round so that white ink reads on light and dark panels alike; gives where the ink landed.
InkBox PasteOutlined(Canvas2D& target, const Canvas2D& text, glm::vec2 centre, glm::vec4 ink, glm::vec4 edge,
                     float width) {
    const InkBox box = InkOf(text);
    if (box.Empty()) {
        return {};
    }
    const glm::vec2 corner = centre - box.Centre();
    const auto paste = [&](glm::vec2 at, glm::vec4 tint) {
        target.Blit(text, static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)), tint);
    };
    const int steps = 10;
    for (int i = 0; i < steps; ++i) {
        const float angle = static_cast<float>(i) / static_cast<float>(steps) * 2.0f * pi;
        paste(corner + glm::vec2(std::cos(angle), std::sin(angle)) * width, edge);
    }
    paste(corner, ink);
    const int x = static_cast<int>(std::lround(corner.x));
    const int y = static_cast<int>(std::lround(corner.y));
    return {box.left + x, box.top + y, box.right + x, box.bottom + y};
}

// The picture turned half a turn (the lower corner index of a card).
Canvas2D Turned(const Canvas2D& picture) {
    Canvas2D turned(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            turned.SetPixel(picture.Width() - 1 - x, picture.Height() - 1 - y, picture.Pixel(x, y));
        }
    }
    return turned;
}

// Signed distance (pixels, negative inside) from a point to a rounded rectangle.
float RoundedRectDistance(glm::vec2 point, glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f - glm::vec2(radius);
    const glm::vec2 q = glm::abs(point - centre) - half;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A rounded tile: a thin border of one colour round a fill of another, each pixel set as it is
// (the picture starts clear).
Canvas2D Tile(int width, int height, float radius, float border, glm::vec4 fill, glm::vec4 edge) {
    Canvas2D picture(width, height);
    const glm::vec2 min(2.0f);
    const glm::vec2 max(static_cast<float>(width) - 2.0f, static_cast<float>(height) - 2.0f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::vec2 at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float d = RoundedRectDistance(at, min, max, radius);
            const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
            const float onEdge = std::clamp(0.5f - std::abs(d + border * 0.5f) + border * 0.5f, 0.0f, 1.0f);
            const glm::vec4 colour = glm::mix(fill, edge, onEdge);
            const float alpha = colour.a * inside;
            picture.SetPixel(x, y,
                             {static_cast<std::uint8_t>(std::lround(colour.r * 255.0f)),
                              static_cast<std::uint8_t>(std::lround(colour.g * 255.0f)),
                              static_cast<std::uint8_t>(std::lround(colour.b * 255.0f)),
                              static_cast<std::uint8_t>(std::lround(alpha * 255.0f))});
        }
    }
    return picture;
}

// A polyline through points a curve gives for t in 0..1.
template <typename Curve>
void StrokeCurve(Canvas2D& picture, Curve curve, int steps, float thickness, glm::vec4 colour) {
    glm::vec2 from = curve(0.0f);
    for (int i = 1; i <= steps; ++i) {
        const glm::vec2 to = curve(static_cast<float>(i) / static_cast<float>(steps));
        picture.StrokeLine(from, to, thickness, colour);
        from = to;
    }
}

// A star of `points` rays around a centre, turned by `turn` radians.
std::vector<glm::vec2> Star(glm::vec2 centre, int points, float outer, float inner, float turn) {
    std::vector<glm::vec2> outline;
    for (int i = 0; i < points * 2; ++i) {
        const float angle = turn + static_cast<float>(i) * pi / static_cast<float>(points);
        const float radius = i % 2 == 0 ? outer : inner;
        outline.push_back(centre + glm::vec2(std::sin(angle), -std::cos(angle)) * radius);
    }
    return outline;
}

std::string RankText(EntityValue value) {
    switch (value) {
    case EntityValue::Ace:
        return "A";
    case EntityValue::Jack:
        return "J";
    case EntityValue::Queen:
        return "Q";
    case EntityValue::King:
        return "K";
    default:
        return std::to_string(static_cast<int>(value));
    }
}

// The suits go round in a fixed order, so equal cards also share their suit.
std::string SuitText(EntityValue value) {
    static const std::array<const char*, 4> suits{"\u2660", "\u2665", "\u2663", "\u2666"};
    return suits[static_cast<std::size_t>(static_cast<int>(value) - 1) % suits.size()];
}

// The card's rim (cream, or gold for a special card) with the coloured panel inside it.
void CardBase(Canvas2D& face, glm::vec4 rim, glm::vec4 panel) {
    const auto w = static_cast<float>(faceWidth);
    const auto h = static_cast<float>(faceHeight);
    face.FillRoundedRect(0.0f, 0.0f, w, h, 30.0f, rim);
    face.FillRoundedRect(13.0f, 13.0f, w - 26.0f, h - 26.0f, 20.0f, panel);
    // A soft sheen over the upper part of the panel, and a darker foot, for a printed, glossy look.
    face.FillRoundedRect(13.0f, 13.0f, w - 26.0f, (h - 26.0f) * 0.5f, 20.0f, {1.0f, 1.0f, 1.0f, 0.10f});
    face.FillRoundedRect(13.0f, h - 13.0f - 26.0f, w - 26.0f, 26.0f, 20.0f, {0.0f, 0.0f, 0.0f, 0.10f});
}

// The picture narrowed to `factor` of its width (a box filter across), for a two-figure rank
// that must fit where one figure does.
Canvas2D Narrowed(const Canvas2D& picture, float factor) {
    const int width =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.Width()) * factor)));
    Canvas2D narrow(width, picture.Height());
    const float step = static_cast<float>(picture.Width()) / static_cast<float>(width);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < width; ++x) {
            const float from = static_cast<float>(x) * step;
            const float to = from + step;
            glm::vec4 sum(0.0f);
            float weight = 0.0f;
            for (int source = static_cast<int>(from);
                 source < picture.Width() && static_cast<float>(source) < to; ++source) {
                const float w =
                    std::min(to, static_cast<float>(source + 1)) - std::max(from, static_cast<float>(source));
                const glm::vec4 pixel(picture.Pixel(source, y));
                sum += glm::vec4(glm::vec3(pixel) * pixel.a, pixel.a) * w; // colour weighted by coverage
                weight += w;
            }
            const float alpha = sum.a / weight;
            const glm::vec3 colour = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            narrow.SetPixel(x, y,
                            {static_cast<std::uint8_t>(std::lround(colour.r)),
                             static_cast<std::uint8_t>(std::lround(colour.g)),
                             static_cast<std::uint8_t>(std::lround(colour.b)),
                             static_cast<std::uint8_t>(std::lround(alpha))});
        }
    }
    return narrow;
}

// A card's index: the rank with its suit under it, in a corner of the face. A 6 and a 9 are
// underlined, as on printed cards, so that they read the same from either end; the J wears a
// bar on its top, so that upside down it is no exclamation mark.
Canvas2D CardIndex(PictureLibrary& pictures, EntityValue value, glm::vec4 ink, glm::vec4 edge) {
    constexpr int width = 124;
    constexpr int height = 176;
    constexpr float middle = static_cast<float>(width) * 0.5f;
    Canvas2D index(width, height);
    const std::string rank = RankText(value);
    Canvas2D figure = pictures.Text(rank, {112, true, white, frontend::LineAlignment::Center});
    if (const InkBox box = InkOf(figure); rank.size() > 1 && !box.Empty()) {
        figure = Narrowed(figure, std::min(1.0f, 100.0f / static_cast<float>(box.right - box.left)));
    }
    const InkBox box = PasteOutlined(index, figure, {middle, 56.0f}, ink, edge, 4.0f);
    if (value == EntityValue::Jack) {
        const float left = static_cast<float>(box.left) - 6.0f;
        const float across = static_cast<float>(box.right) + 4.0f - left;
        const float top = static_cast<float>(box.top);
        index.FillRoundedRect(left - 4.0f, top - 4.0f, across + 8.0f, 22.0f, 7.0f, edge);
        index.FillRoundedRect(left, top, across, 14.0f, 4.0f, ink);
        const InkBox again = InkOf(figure);
        index.Blit(figure, box.left - again.left, box.top - again.top, ink);
    }
    if (value == EntityValue::Six || value == EntityValue::Nine) {
        const float top = static_cast<float>(box.bottom) + 6.0f;
        index.FillRoundedRect(middle - 34.0f, top - 4.0f, 68.0f, 19.0f, 8.0f, edge);
        index.FillRoundedRect(middle - 30.0f, top, 60.0f, 11.0f, 5.0f, ink);
    }
    const Canvas2D suit = pictures.Text(SuitText(value), {58, false, white, frontend::LineAlignment::Center});
    PasteOutlined(index, suit, {middle, 150.0f}, ink, edge, 3.0f);
    return index;
}

// How bright a colour looks (relative luminance of sRGB, 0 to 1).
float Luminance(glm::vec3 colour) {
    const auto linear = [](float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
}

// A normal card: its index in the upper left corner and again, turned, in the lower right, so
// that the card reads the same however it was dealt, in white on the deep colours and in dark
// ink on the light ones.
Canvas2D NormalFace(PictureLibrary& pictures, EntityValue value) {
    Canvas2D face(faceWidth, faceHeight);
    const glm::vec3 colour = CardColour(value);
    CardBase(face, cream, glm::vec4(colour, 1.0f));
    const bool light = Luminance(colour) > 0.3f;
    const glm::vec4 ink = light ? glm::vec4(0.08f, 0.08f, 0.12f, 1.0f) : white;
    const glm::vec4 edge = light ? glm::vec4(glm::mix(colour, glm::vec3(1.0f), 0.55f), 0.9f)
                                 : glm::vec4(glm::mix(colour, glm::vec3(0.0f), 0.6f), 0.9f);
    const Canvas2D index = CardIndex(pictures, value, ink, edge);
    face.Blit(index, 12, 10);
    face.Blit(Turned(index), faceWidth - 12 - index.Width(), faceHeight - 10 - index.Height());
    return face;
}

void DrawSnowflake(Canvas2D& face, glm::vec2 centre, float radius, glm::vec4 ink) {
    for (int arm = 0; arm < 6; ++arm) {
        const float angle = static_cast<float>(arm) * pi / 3.0f;
        const glm::vec2 along(std::sin(angle), -std::cos(angle));
        face.StrokeLine(centre, centre + along * radius, 14.0f, ink);
        for (const auto& [at, length] : {std::pair{0.48f, 30.0f}, std::pair{0.76f, 22.0f}}) {
            const glm::vec2 from = centre + along * (radius * at);
            for (const float side : {-1.0f, 1.0f}) {
                const float branch = angle + side * pi / 4.0f;
                face.StrokeLine(from, from + glm::vec2(std::sin(branch), -std::cos(branch)) * length, 10.0f,
                                ink);
            }
        }
        face.FillCircle(centre + along * radius, 9.0f, ink);
    }
    face.FillCircle(centre, 16.0f, ink);
}

// Two arrows chasing each other round a circle, anticlockwise: time running backwards.
void DrawRewind(Canvas2D& face, glm::vec2 centre, float radius, glm::vec4 ink) {
    const auto at = [&](float angle) {
        return centre + glm::vec2(std::cos(angle), -std::sin(angle)) * radius;
    };
    for (const float start : {0.15f * pi, 1.15f * pi}) {
        const float end = start + 0.62f * pi;
        StrokeCurve(
            face, [&](float t) { return at(start + (end - start) * t); }, 24, 18.0f, ink);
        // The head, pointing on along the circle.
        const float headAt = end + 0.05f * pi;
        const glm::vec2 tip = at(headAt + 0.16f * pi);
        const glm::vec2 out(std::cos(headAt), -std::sin(headAt));
        const glm::vec2 base = at(headAt);
        face.FillPolygon({tip, base + out * 24.0f, base - out * 24.0f}, ink);
    }
}

void DrawBomb(Canvas2D& face, glm::vec2 centre, float radius) {
    const glm::vec4 body{0.11f, 0.11f, 0.14f, 1.0f};
    face.FillCircle(centre + glm::vec2(0.0f, 5.0f), radius + 2.0f, {0.0f, 0.0f, 0.0f, 0.25f});
    face.FillCircle(centre, radius, body);
    face.FillCircle(centre + glm::vec2(-radius * 0.36f, -radius * 0.38f), radius * 0.24f,
                    {1.0f, 1.0f, 1.0f, 0.35f});
    face.FillCircle(centre + glm::vec2(-radius * 0.5f, -radius * 0.1f), radius * 0.08f,
                    {1.0f, 1.0f, 1.0f, 0.25f});
    // The cap where the fuse goes in, on the upper right.
    const glm::vec2 out = glm::normalize(glm::vec2(0.7f, -0.7f));
    const glm::vec2 across(-out.y, out.x);
    const glm::vec2 capBase = centre + out * (radius * 0.82f);
    const glm::vec2 capTop = capBase + out * 24.0f;
    face.FillPolygon({capBase + across * 17.0f, capTop + across * 15.0f, capTop - across * 15.0f,
                      capBase - across * 17.0f},
                     {0.32f, 0.33f, 0.38f, 1.0f});
    // The fuse curls up to a spark.
    const glm::vec2 fuseEnd = capTop + glm::vec2(30.0f, -30.0f);
    const glm::vec2 bend = capTop + glm::vec2(2.0f, -30.0f);
    StrokeCurve(face,
                [&](float t) {
                    return (1.0f - t) * (1.0f - t) * capTop + 2.0f * t * (1.0f - t) * bend + t * t * fuseEnd;
                },
                16, 7.0f, {0.93f, 0.80f, 0.58f, 1.0f});
    face.FillPolygon(Star(fuseEnd, 8, 30.0f, 12.0f, 0.2f), {1.0f, 0.55f, 0.1f, 1.0f});
    face.FillPolygon(Star(fuseEnd, 8, 17.0f, 7.0f, 0.6f), {1.0f, 0.92f, 0.3f, 1.0f});
    face.FillCircle(fuseEnd, 5.0f, white);
}

Canvas2D SpecialFace(EntityValue value) {
    Canvas2D face(faceWidth, faceHeight);
    const glm::vec2 centre(static_cast<float>(faceWidth) * 0.5f, static_cast<float>(faceHeight) * 0.5f);
    CardBase(face, gold, glm::vec4(CardColour(value), 1.0f));
    switch (value) {
    case EntityValue::Freeze:
        DrawSnowflake(face, centre, 88.0f, {0.88f, 0.97f, 1.0f, 1.0f});
        break;
    case EntityValue::Rewind:
        DrawRewind(face, centre, 70.0f, {1.0f, 0.86f, 0.28f, 1.0f});
        break;
    default:
        DrawBomb(face, centre + glm::vec2(-8.0f, 18.0f), 66.0f);
        break;
    }
    return face;
}

// A soft round shadow under a card. Round, so that it looks the same whatever yaw the card was
// dealt with.
Canvas2D CardShadow() {
    const int size = 128;
    Canvas2D picture(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float r = glm::length(glm::vec2(static_cast<float>(x) + 0.5f - half,
                                                  static_cast<float>(y) + 0.5f - half)) /
                            half;
            const float fade = 1.0f - std::clamp((r - 0.5f) / 0.5f, 0.0f, 1.0f);
            const float alpha = fade * fade * (3.0f - 2.0f * fade) * 0.5f;
            picture.SetPixel(x, y, {0, 0, 0, static_cast<std::uint8_t>(std::lround(alpha * 255.0f))});
        }
    }
    return picture;
}

// A bright star with a glow, shown over a card that a bomb throws away.
Canvas2D StarShine() {
    const int size = 256;
    Canvas2D picture(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = glm::length(glm::vec2(static_cast<float>(x) + 0.5f - half,
                                                  static_cast<float>(y) + 0.5f - half)) /
                            half;
            const float fade = std::clamp(1.0f - d, 0.0f, 1.0f);
            picture.SetPixel(x, y,
                             {255, 226, 140, static_cast<std::uint8_t>(std::lround(fade * fade * 170.0f))});
        }
    }
    const glm::vec2 centre(half);
    picture.FillPolygon(Star(centre, 4, half * 0.96f, half * 0.14f, 0.0f), {1.0f, 0.95f, 0.75f, 0.85f});
    picture.FillPolygon(Star(centre, 4, half * 0.55f, half * 0.1f, pi / 4.0f), {1.0f, 1.0f, 1.0f, 0.7f});
    picture.FillCircle(centre, half * 0.12f, white);
    return picture;
}

// One slat of the belt per repeat: a dark groove, a lit edge, then the face shading off.
Canvas2D Belt() {
    const int size = 128;
    const glm::vec3 rubber{0.23f, 0.25f, 0.32f};
    Canvas2D picture(size, size, glm::vec4(rubber, 1.0f));
    for (int y = 0; y < size; ++y) {
        glm::vec3 colour = rubber;
        if (y < 7) {
            colour = {0.10f, 0.11f, 0.15f};
        } else if (y < 11) {
            colour = {0.38f, 0.40f, 0.48f};
        } else {
            colour = rubber * (1.0f - 0.14f * static_cast<float>(y - 11) / static_cast<float>(size - 11));
        }
        picture.FillRect(0.0f, static_cast<float>(y), static_cast<float>(size), 1.0f,
                         glm::vec4(colour, 1.0f));
    }
    std::uint32_t state = 17u; // a fixed grain, the same on every start
    for (int i = 0; i < 900; ++i) {
        state = state * 1664525u + 1013904223u;
        const auto x = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(size));
        state = state * 1664525u + 1013904223u;
        const auto y = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(size));
        picture.Blend(x, y, {0.0f, 0.0f, 0.0f, 1.0f}, 0.10f);
    }
    return picture;
}

// The heart of the lives row.
Canvas2D Heart() {
    const int size = 128;
    Canvas2D picture(size, size);
    const auto outline = [](glm::vec2 centre, float scale) {
        std::vector<glm::vec2> points;
        for (int i = 0; i < 72; ++i) {
            const float t = static_cast<float>(i) / 72.0f * 2.0f * pi;
            const float x = 16.0f * std::pow(std::sin(t), 3.0f);
            const float y = 13.0f * std::cos(t) - 5.0f * std::cos(2.0f * t) - 2.0f * std::cos(3.0f * t) -
                            std::cos(4.0f * t);
            points.push_back(centre + glm::vec2(x, -y) * scale);
        }
        return points;
    };
    const glm::vec2 centre(64.0f, 60.0f);
    picture.FillPolygon(outline(centre, 3.75f), {0.45f, 0.05f, 0.1f, 1.0f});
    picture.FillPolygon(outline(centre, 3.35f), {0.95f, 0.22f, 0.32f, 1.0f});
    picture.FillCircle({44.0f, 44.0f}, 10.0f, {1.0f, 1.0f, 1.0f, 0.55f});
    return picture;
}

// The bar's base: the top runs from its far rim (first rows) to its near rim; the last rows
// are the colour of its sides.
constexpr int pontonHeight = 128;
constexpr int pontonTopRows = 112;
Canvas2D Ponton() {
    Canvas2D picture(16, pontonHeight);
    const glm::vec3 top{0.27f, 0.33f, 0.60f};
    const glm::vec3 rim{0.56f, 0.63f, 0.88f};
    for (int y = 0; y < pontonTopRows; ++y) {
        const float across = static_cast<float>(y) / static_cast<float>(pontonTopRows - 1);
        const float nearRim = std::min(across, 1.0f - across) * static_cast<float>(pontonTopRows);
        const float glow = std::clamp(1.0f - nearRim / 7.0f, 0.0f, 1.0f);
        const glm::vec3 colour = glm::mix(top * (1.05f - 0.12f * across), rim, glow);
        picture.FillRect(0.0f, static_cast<float>(y), 16.0f, 1.0f, glm::vec4(colour, 1.0f));
    }
    picture.FillRect(0.0f, static_cast<float>(pontonTopRows), 16.0f,
                     static_cast<float>(pontonHeight - pontonTopRows), {0.15f, 0.18f, 0.34f, 1.0f});
    return picture;
}

// Flat colours the limit line and the hole are painted with: the band's yellow and black above,
// below them the hole's wall shading down to black, the ground and its lit edge.
Canvas2D ConveyorEnd() {
    Canvas2D picture(64, 64);
    picture.FillRect(0.0f, 0.0f, 32.0f, 32.0f, {1.0f, 0.78f, 0.14f, 1.0f});
    picture.FillRect(32.0f, 0.0f, 32.0f, 32.0f, {0.12f, 0.12f, 0.14f, 1.0f});
    for (int y = 32; y < 64; ++y) {
        const float down = static_cast<float>(y - 32) / 31.0f;
        const glm::vec3 colour = glm::mix(glm::vec3(0.20f, 0.22f, 0.29f), glm::vec3(0.0f), std::sqrt(down));
        picture.FillRect(0.0f, static_cast<float>(y), 32.0f, 1.0f, glm::vec4(colour, 1.0f));
    }
    picture.FillRect(32.0f, 32.0f, 32.0f, 16.0f, {0.17f, 0.19f, 0.25f, 1.0f});
    picture.FillRect(32.0f, 48.0f, 32.0f, 16.0f, {0.36f, 0.39f, 0.47f, 1.0f});
    return picture;
}

// ---------------------------------------------------------------------------------------------
// Interface pictures

constexpr glm::vec4 outline{0.07f, 0.08f, 0.16f, 0.92f}; // the dark edge round buttons and icons
constexpr glm::vec4 shade{0.0f, 0.0f, 0.0f, 0.28f};      // icons' drop shadow

glm::vec4 Opaque(glm::vec3 colour) {
    return {glm::min(colour, glm::vec3(1.0f)), 1.0f};
}

// Paints a vertical gradient from `top` (at row y0) to `bottom` (at row y1) through the shape a
// function draws in white into a mask of the picture's size, over what is there.
template <typename Shape>
void Gradient(Canvas2D& picture, Shape shape, float y0, float y1, glm::vec4 top, glm::vec4 bottom) {
    Canvas2D mask(picture.Width(), picture.Height());
    shape(mask);
    for (int y = 0; y < picture.Height(); ++y) {
        const float t = std::clamp((static_cast<float>(y) + 0.5f - y0) / std::max(y1 - y0, 1.0f), 0.0f, 1.0f);
        const glm::vec4 colour = glm::mix(top, bottom, t);
        for (int x = 0; x < picture.Width(); ++x) {
            const float coverage = static_cast<float>(mask.Pixel(x, y).a) / 255.0f;
            if (coverage > 0.0f) {
                picture.Blend(x, y, colour, coverage);
            }
        }
    }
}

// A rounded, raised face: a dark edge, a darker foot below it, and a face lit from above with a
// gloss along its top. The face is the rectangle less the foot.
void RaisedFace(Canvas2D& picture, float x, float y, float w, float h, float radius, glm::vec3 colour) {
    const float foot = std::max(4.0f, h * 0.07f);
    picture.FillRoundedRect(x, y, w, h, radius, outline);
    picture.FillRoundedRect(x + 4.0f, y + 4.0f, w - 8.0f, h - 8.0f, radius - 4.0f, Opaque(colour * 0.55f));
    const float faceH = h - 8.0f - foot;
    Gradient(
        picture,
        [&](Canvas2D& mask) {
            mask.FillRoundedRect(x + 4.0f, y + 4.0f, w - 8.0f, faceH, radius - 4.0f, white);
        },
        y + 4.0f, y + 4.0f + faceH, Opaque(colour * 1.22f + glm::vec3(0.06f)), Opaque(colour));
    const float inset = std::min(radius * 0.6f, w * 0.2f);
    picture.FillRoundedRect(x + inset, y + 9.0f, w - inset * 2.0f, faceH * 0.3f, faceH * 0.15f,
                            {1.0f, 1.0f, 1.0f, 0.20f});
}

// A square button face with an icon drawn by `icon` at the face's centre, shadow first.
template <typename Icon> Canvas2D IconButton(glm::vec3 colour, Icon icon) {
    const int size = 192;
    Canvas2D picture(size, size);
    const auto s = static_cast<float>(size);
    RaisedFace(picture, 2.0f, 2.0f, s - 4.0f, s - 4.0f, 46.0f, colour);
    const glm::vec2 centre(s * 0.5f, s * 0.47f);
    icon(picture, centre + glm::vec2(0.0f, 5.0f), shade, Opaque(colour * 0.55f));
    icon(picture, centre, white, Opaque(colour));
    return picture;
}

void DrawHouse(Canvas2D& picture, glm::vec2 c, glm::vec4 ink, glm::vec4 hole) {
    const float k = 104.0f;
    picture.FillRect(c.x + k * 0.2f, c.y - k * 0.42f, k * 0.12f, k * 0.22f, ink); // chimney
    picture.StrokeLine(c + glm::vec2(-k * 0.5f, -k * 0.02f), c + glm::vec2(0.0f, -k * 0.48f), k * 0.15f, ink);
    picture.StrokeLine(c + glm::vec2(0.0f, -k * 0.48f), c + glm::vec2(k * 0.5f, -k * 0.02f), k * 0.15f, ink);
    picture.FillPolygon({c + glm::vec2(-k * 0.36f, -k * 0.05f), c + glm::vec2(0.0f, -k * 0.38f),
                         c + glm::vec2(k * 0.36f, -k * 0.05f)},
                        ink);
    picture.FillRoundedRect(c.x - k * 0.34f, c.y - k * 0.1f, k * 0.68f, k * 0.54f, k * 0.06f, ink);
    if (hole != ink) {
        picture.FillRoundedRect(c.x - k * 0.1f, c.y + k * 0.14f, k * 0.2f, k * 0.3f, k * 0.05f, hole);
    }
}

// A circular arrow turning clockwise: start again.
void DrawRestart(Canvas2D& picture, glm::vec2 c, glm::vec4 ink, glm::vec4) {
    const float radius = 36.0f;
    const float from = -0.25f * pi;
    const float to = 1.28f * pi;
    const auto at = [&](float angle) { return c + glm::vec2(std::cos(angle), std::sin(angle)) * radius; };
    StrokeCurve(
        picture, [&](float t) { return at(from + (to - from) * t); }, 40, 16.0f, ink);
    const glm::vec2 end = at(to);
    const glm::vec2 along(-std::sin(to), std::cos(to)); // the way the arrow turns
    const glm::vec2 out(std::cos(to), std::sin(to));
    picture.FillPolygon({end + along * 26.0f, end + out * 22.0f, end - out * 22.0f}, ink);
}

// A five-pointed star, its point up.
std::vector<glm::vec2> FivePoints(glm::vec2 centre, float outer) {
    return Star(centre, 5, outer, outer * 0.48f, 0.0f);
}

Canvas2D StarPicture(bool lit) {
    const int size = 256;
    Canvas2D picture(size, size);
    const glm::vec2 c(128.0f, 136.0f);
    picture.FillPolygon(FivePoints(c + glm::vec2(0.0f, 6.0f), 124.0f), shade);
    picture.FillPolygon(FivePoints(c, 124.0f), lit ? glm::vec4{0.62f, 0.34f, 0.02f, 1.0f} : outline);
    const glm::vec4 top = lit ? glm::vec4{1.0f, 0.93f, 0.36f, 1.0f} : glm::vec4{0.36f, 0.39f, 0.50f, 1.0f};
    const glm::vec4 bottom = lit ? glm::vec4{1.0f, 0.66f, 0.08f, 1.0f} : glm::vec4{0.22f, 0.25f, 0.35f, 1.0f};
    Gradient(
        picture, [&](Canvas2D& mask) { mask.FillPolygon(FivePoints(c, 104.0f), white); }, 30.0f, 230.0f, top,
        bottom);
    if (lit) {
        picture.FillPolygon(FivePoints(c + glm::vec2(-6.0f, -14.0f), 46.0f), {1.0f, 1.0f, 0.9f, 0.45f});
    }
    return picture;
}

Canvas2D Padlock() {
    const int size = 192;
    Canvas2D picture(size, size);
    const glm::vec4 metal{0.80f, 0.83f, 0.90f, 1.0f};
    const glm::vec2 c(96.0f, 76.0f); // the shackle's centre
    for (const auto& [grow, colour] : {std::pair{8.0f, outline}, std::pair{0.0f, metal}}) {
        StrokeCurve(
            picture, [&](float t) { return c + glm::vec2(-std::cos(t * pi), -std::sin(t * pi)) * 44.0f; }, 30,
            22.0f + grow, colour);
        picture.StrokeLine(c + glm::vec2(-44.0f, 0.0f), c + glm::vec2(-44.0f, 30.0f), 22.0f + grow, colour);
        picture.StrokeLine(c + glm::vec2(44.0f, 0.0f), c + glm::vec2(44.0f, 30.0f), 22.0f + grow, colour);
    }
    picture.FillRoundedRect(26.0f, 86.0f, 140.0f, 100.0f, 22.0f, outline);
    Gradient(picture, [](Canvas2D& mask) { mask.FillRoundedRect(31.0f, 91.0f, 130.0f, 90.0f, 18.0f, white); },
             91.0f, 181.0f, {1.0f, 0.86f, 0.35f, 1.0f}, {0.88f, 0.58f, 0.10f, 1.0f});
    picture.FillRoundedRect(40.0f, 96.0f, 112.0f, 18.0f, 9.0f, {1.0f, 1.0f, 1.0f, 0.25f});
    const glm::vec4 hole{0.30f, 0.17f, 0.04f, 1.0f};
    picture.FillCircle({96.0f, 128.0f}, 13.0f, hole);
    picture.FillPolygon({{90.0f, 130.0f}, {102.0f, 130.0f}, {106.0f, 162.0f}, {86.0f, 162.0f}}, hole);
    return picture;
}

// A level's tile in the level list (its number is written over it); the selected one glows gold.
Canvas2D LevelCell(bool selected) {
    const int size = 192;
    Canvas2D picture(size, size);
    if (selected) {
        picture.FillRoundedRect(0.0f, 0.0f, 192.0f, 192.0f, 52.0f, {1.0f, 0.9f, 0.45f, 1.0f});
        RaisedFace(picture, 8.0f, 8.0f, 176.0f, 176.0f, 42.0f, {0.98f, 0.62f, 0.12f});
    } else {
        RaisedFace(picture, 4.0f, 4.0f, 184.0f, 184.0f, 46.0f, {0.27f, 0.45f, 0.92f});
    }
    return picture;
}

Canvas2D Coin() {
    const int size = 160;
    Canvas2D picture(size, size);
    const glm::vec2 c(80.0f, 80.0f);
    picture.FillCircle(c + glm::vec2(0.0f, 4.0f), 76.0f, shade);
    picture.FillCircle(c, 76.0f, {0.55f, 0.32f, 0.02f, 1.0f});
    Gradient(picture, [&](Canvas2D& mask) { mask.FillCircle(c, 70.0f, white); }, 10.0f, 150.0f,
             {1.0f, 0.90f, 0.38f, 1.0f}, {0.95f, 0.62f, 0.08f, 1.0f});
    picture.StrokeCircle(c, 54.0f, 6.0f, {0.80f, 0.50f, 0.05f, 0.9f});
    picture.FillPolygon(FivePoints(c + glm::vec2(0.0f, 3.0f), 36.0f), {0.80f, 0.50f, 0.05f, 1.0f});
    picture.FillPolygon(FivePoints(c, 36.0f), {1.0f, 0.95f, 0.62f, 1.0f});
    picture.FillCircle(c + glm::vec2(-34.0f, -36.0f), 12.0f, {1.0f, 1.0f, 1.0f, 0.45f});
    return picture;
}

// The tab bar's icons are white on clear, so that the bar can tint the chosen tab.
Canvas2D LevelsTabIcon() {
    Canvas2D picture(160, 160);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const float x = 22.0f + static_cast<float>(column) * 62.0f;
            const float y = 22.0f + static_cast<float>(row) * 62.0f;
            picture.FillRoundedRect(x, y, 54.0f, 54.0f, 14.0f, white);
        }
    }
    picture.FillPolygon(FivePoints({111.0f, 111.0f}, 21.0f), {0.55f, 0.60f, 0.75f, 1.0f});
    return picture;
}

Canvas2D RankTabIcon() {
    Canvas2D picture(160, 160);
    // A cup with two handles on a stem and a foot.
    picture.StrokeCircle({46.0f, 56.0f}, 20.0f, 10.0f, white);
    picture.StrokeCircle({114.0f, 56.0f}, 20.0f, 10.0f, white);
    std::vector<glm::vec2> cup;
    for (int i = 0; i <= 24; ++i) {
        const float t = static_cast<float>(i) / 24.0f * pi;
        cup.push_back({80.0f + std::cos(t) * 40.0f, 30.0f + std::sin(t) * 62.0f});
    }
    picture.FillPolygon(cup, white);
    picture.FillRect(72.0f, 88.0f, 16.0f, 28.0f, white);
    picture.FillRoundedRect(44.0f, 112.0f, 72.0f, 26.0f, 8.0f, white);
    picture.FillPolygon(FivePoints({80.0f, 56.0f}, 16.0f), {0.55f, 0.60f, 0.75f, 1.0f});
    return picture;
}

// The daily puzzle: a calendar page with a red header, two rings and a grid of days, one of
// them marked.
Canvas2D Calendar() {
    const int size = 192;
    Canvas2D picture(size, size);
    picture.FillRoundedRect(16.0f, 30.0f, 160.0f, 150.0f, 26.0f, outline);
    picture.FillRoundedRect(21.0f, 35.0f, 150.0f, 140.0f, 22.0f, {0.98f, 0.97f, 0.95f, 1.0f});
    Gradient(picture, [](Canvas2D& mask) { mask.FillRoundedRect(21.0f, 35.0f, 150.0f, 46.0f, 22.0f, white); },
             35.0f, 81.0f, {0.98f, 0.38f, 0.36f, 1.0f}, {0.84f, 0.18f, 0.22f, 1.0f});
    picture.FillRect(21.0f, 66.0f, 150.0f, 15.0f, {0.84f, 0.18f, 0.22f, 1.0f});
    for (const float x : {60.0f, 132.0f}) {
        picture.FillRoundedRect(x - 9.0f, 14.0f, 18.0f, 42.0f, 9.0f, outline);
        picture.FillRoundedRect(x - 5.0f, 18.0f, 10.0f, 34.0f, 5.0f, {0.80f, 0.83f, 0.90f, 1.0f});
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const float x = 36.0f + static_cast<float>(column) * 32.0f;
            const float y = 94.0f + static_cast<float>(row) * 26.0f;
            const bool today = row == 1 && column == 2;
            picture.FillRoundedRect(x, y, 24.0f, 18.0f, 5.0f,
                                    today ? glm::vec4{0.98f, 0.62f, 0.12f, 1.0f}
                                          : glm::vec4{0.72f, 0.76f, 0.86f, 1.0f});
        }
    }
    return picture;
}

// A sheet of confetti: bright strips, squares, dots and curls scattered on clear, the same every
// start.
Canvas2D Confetti() {
    const int size = 512;
    Canvas2D picture(size, size);
    const std::array<glm::vec4, 6> colours{glm::vec4{0.98f, 0.36f, 0.42f, 1.0f}, {1.0f, 0.78f, 0.18f, 1.0f},
                                           {0.30f, 0.80f, 0.45f, 1.0f},          {0.28f, 0.62f, 0.98f, 1.0f},
                                           {0.70f, 0.44f, 0.96f, 1.0f},          {1.0f, 0.56f, 0.20f, 1.0f}};
    std::uint32_t state = 29u;
    const auto next = [&state](float low, float high) {
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(state >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 70; ++i) {
        const glm::vec2 at(next(14.0f, 498.0f), next(14.0f, 498.0f));
        const glm::vec4 colour = colours[static_cast<std::size_t>(i) % colours.size()];
        const float angle = next(0.0f, pi);
        const glm::vec2 along(std::cos(angle), std::sin(angle));
        const glm::vec2 across(-along.y, along.x);
        switch (i % 4) {
        case 0: // a strip
            picture.FillPolygon({at - along * 16.0f - across * 5.0f, at + along * 16.0f - across * 5.0f,
                                 at + along * 16.0f + across * 5.0f, at - along * 16.0f + across * 5.0f},
                                colour);
            break;
        case 1: // a square
            picture.FillPolygon({at - along * 8.0f - across * 8.0f, at + along * 8.0f - across * 8.0f,
                                 at + along * 8.0f + across * 8.0f, at - along * 8.0f + across * 8.0f},
                                colour);
            break;
        case 2: // a dot
            picture.FillCircle(at, 7.0f, colour);
            break;
        default: // a curl
            StrokeCurve(
                picture,
                [&](float t) {
                    return at + along * (t - 0.5f) * 34.0f + across * std::sin(t * 2.0f * pi) * 7.0f;
                },
                12, 5.0f, colour);
            break;
        }
    }
    return picture;
}

// The pointing hand of recordings: the index finger's tip at (72, 10) of its 200 x 250 picture.
Canvas2D Hand() {
    Canvas2D picture(200, 250);
    const auto shape = [&picture](float grow, glm::vec4 colour) {
        const float g = grow;
        picture.FillRoundedRect(52.0f - g, 8.0f - g, 42.0f + 2.0f * g, 150.0f + 2.0f * g, 21.0f + g, colour);
        for (const float x : {98.0f, 128.0f, 156.0f}) {
            picture.FillRoundedRect(x - 14.0f - g, 96.0f - g + (x - 98.0f) * 0.2f, 30.0f + 2.0f * g,
                                    70.0f + 2.0f * g, 15.0f + g, colour);
        }
        picture.FillRoundedRect(48.0f - g, 112.0f - g, 126.0f + 2.0f * g, 98.0f + 2.0f * g, 34.0f + g,
                                colour);
        picture.StrokeLine({60.0f, 176.0f}, {24.0f, 128.0f}, 34.0f + 2.0f * g, colour);
        picture.FillRoundedRect(62.0f - g, 196.0f - g, 100.0f + 2.0f * g, 50.0f + 2.0f * g, 10.0f + g,
                                colour);
    };
    shape(6.0f, outline);
    shape(0.0f, {1.0f, 0.98f, 0.95f, 1.0f});
    picture.FillRoundedRect(62.0f, 210.0f, 100.0f, 36.0f, 10.0f, {0.27f, 0.45f, 0.92f, 1.0f}); // the cuff
    picture.StrokeLine({108.0f, 150.0f}, {108.0f, 170.0f}, 3.0f, {0.7f, 0.68f, 0.66f, 1.0f});
    picture.StrokeLine({138.0f, 156.0f}, {138.0f, 174.0f}, 3.0f, {0.7f, 0.68f, 0.66f, 1.0f});
    return picture;
}

// A word of praise after a match: large bold letters in a bright colour with a deep edge and a
// shadow, fitted to 640 x 220.
Canvas2D Praise(PictureLibrary& pictures, const std::string& word, glm::vec3 ink, glm::vec3 edge) {
    const int width = 640;
    const int height = 220;
    Canvas2D picture(width, height);
    int pixels = 170;
    Canvas2D text = pictures.Text(word, {pixels, true, white, frontend::LineAlignment::Center});
    const InkBox box = InkOf(text);
    if (!box.Empty() && box.right - box.left > width - 60) {
        pixels = pixels * (width - 60) / (box.right - box.left);
        text = pictures.Text(word, {pixels, true, white, frontend::LineAlignment::Center});
    }
    const glm::vec2 centre(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
    PasteOutlined(picture, text, centre + glm::vec2(0.0f, 10.0f), shade, shade, 10.0f);
    PasteOutlined(picture, text, centre, Opaque(ink), Opaque(edge), 10.0f);
    // A lighter top half, as if lit from above.
    Canvas2D lit(text.Width(), text.Height());
    const int half = (InkOf(text).top + InkOf(text).bottom) / 2;
    for (int y = 0; y < half; ++y) {
        for (int x = 0; x < text.Width(); ++x) {
            lit.SetPixel(x, y, text.Pixel(x, y));
        }
    }
    const InkBox whole = InkOf(text);
    picture.Blit(lit, static_cast<int>(std::lround(centre.x - whole.Centre().x)),
                 static_cast<int>(std::lround(centre.y - whole.Centre().y)), {1.0f, 1.0f, 1.0f, 0.35f});
    return picture;
}

// The red bubble on a tab that has news: a disc with a white edge and an exclamation mark.
Canvas2D Badge(PictureLibrary& pictures) {
    const int size = 96;
    Canvas2D picture(size, size);
    const glm::vec2 c(48.0f, 48.0f);
    picture.FillCircle(c + glm::vec2(0.0f, 3.0f), 45.0f, shade);
    picture.FillCircle(c, 45.0f, white);
    Gradient(picture, [&](Canvas2D& mask) { mask.FillCircle(c, 38.0f, white); }, 10.0f, 86.0f,
             {1.0f, 0.38f, 0.36f, 1.0f}, {0.86f, 0.12f, 0.18f, 1.0f});
    const Canvas2D mark = pictures.Text("!", {64, true, white, frontend::LineAlignment::Center});
    PasteOutlined(picture, mark, c, white, {0.55f, 0.05f, 0.1f, 0.6f}, 1.5f);
    return picture;
}

// A soft glowing ring that marks the zone the tutorial points at.
Canvas2D HighlightRing() {
    const int size = 256;
    Canvas2D picture(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = glm::length(
                glm::vec2(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half));
            const float glow = std::exp(-std::pow((d - half * 0.78f) / (half * 0.12f), 2.0f));
            picture.SetPixel(x, y, {255, 236, 140, static_cast<std::uint8_t>(std::lround(glow * 230.0f))});
        }
    }
    picture.StrokeCircle({half, half}, half * 0.78f, 9.0f, white);
    return picture;
}

// ---------------------------------------------------------------------------------------------
// Meshes

// Faces along `normal`, whichever way its corners were given (see MeshLibrary's winding rule).
void AddQuad(MeshData& mesh, const std::array<glm::vec3, 4>& corners, const std::array<glm::vec2, 4>& uvs,
             glm::vec3 normal) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::size_t i = 0; i < 4; ++i) {
        mesh.vertices.push_back(MeshVertex{corners[i], normal, uvs[i], 1.0f});
    }
    const bool flip = glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), normal) > 0.0f;
    for (const std::array<std::uint32_t, 3>& triangle :
         {std::array<std::uint32_t, 3>{0, 1, 2}, std::array<std::uint32_t, 3>{0, 2, 3}}) {
        mesh.indices.push_back(first + triangle[0]);
        mesh.indices.push_back(first + (flip ? triangle[2] : triangle[1]));
        mesh.indices.push_back(first + (flip ? triangle[1] : triangle[2]));
    }
}

// A quad of one flat colour: every corner reads the same point of the picture.
void AddFlatQuad(MeshData& mesh, const std::array<glm::vec3, 4>& corners, glm::vec2 uv, glm::vec3 normal) {
    AddQuad(mesh, corners, {uv, uv, uv, uv}, normal);
}

// The mesh stretched by `scale` and moved by `offset`, its normals kept at right angles.
MeshData Placed(MeshData mesh, glm::vec3 scale, glm::vec3 offset) {
    for (MeshVertex& vertex : mesh.vertices) {
        vertex.position = vertex.position * scale + offset;
        vertex.normal = glm::normalize(vertex.normal / scale);
    }
    return mesh;
}

// The card: a slab whose top shows the face. Its back and rim read single points of the face
// picture, the panel's colour and the cream rim, so that a card turning over in flight keeps
// its colour.
MeshData CardMesh() {
    MeshData mesh = Placed(frontend::MakeSlab(cardThickness, 0.1f, 6), {cardSize.x, 1.0f, cardSize.y},
                           {0.0f, cardLift + cardThickness * 0.5f, 0.0f});
    const auto w = static_cast<float>(faceWidth);
    const auto h = static_cast<float>(faceHeight);
    const glm::vec2 panel(16.0f / w, 1.0f - 208.0f / h); // beside the figure, below the sheen
    const glm::vec2 rim(4.0f / w, 0.5f);
    for (MeshVertex& vertex : mesh.vertices) {
        if (vertex.pictured < 0.5f) {
            vertex.uv = vertex.normal.y < -0.5f ? panel : rim;
            vertex.pictured = 1.0f;
        }
    }
    return mesh;
}

MeshData PontonMesh() {
    // Unit wide (the bar stretches it to the lanes), as deep as a slot, its top at the floor.
    const float x = 0.6f;
    const float z = 1.9f;
    const float bottom = -0.7f;
    const float topV = 1.0f - static_cast<float>(pontonTopRows) / static_cast<float>(pontonHeight);
    const glm::vec2 side(0.5f, topV * 0.5f);
    MeshData mesh;
    AddQuad(mesh,
            {glm::vec3(-x, 0.0f, -z), glm::vec3(x, 0.0f, -z), glm::vec3(x, 0.0f, z), glm::vec3(-x, 0.0f, z)},
            {glm::vec2(0.0f, topV), glm::vec2(1.0f, topV), glm::vec2(1.0f, 1.0f), glm::vec2(0.0f, 1.0f)},
            {0.0f, 1.0f, 0.0f});
    for (const float s : {-1.0f, 1.0f}) {
        AddFlatQuad(mesh,
                    {glm::vec3(-x, 0.0f, s * z), glm::vec3(x, 0.0f, s * z), glm::vec3(x, bottom, s * z),
                     glm::vec3(-x, bottom, s * z)},
                    side, {0.0f, 0.0f, s});
        AddFlatQuad(mesh,
                    {glm::vec3(s * x, 0.0f, -z), glm::vec3(s * x, 0.0f, z), glm::vec3(s * x, bottom, z),
                     glm::vec3(s * x, bottom, -z)},
                    side, {s, 0.0f, 0.0f});
    }
    return mesh;
}

MeshData ConveyorEndMesh() {
    // The piece is turned so that its +z points away from the board: the band lies across the
    // line (0 to bandDepth), the hole opens beyond it, and firm ground follows.
    const glm::vec2 yellow(0.25f, 0.75f);
    const glm::vec2 dark(0.75f, 0.75f);
    const glm::vec2 ground(0.75f, 0.37f);
    const glm::vec2 lip(0.75f, 0.12f);
    const float wallTop = 0.49f; // the wall's shading, top to bottom
    const float wallFoot = 0.01f;
    const float half = 16.0f; // wider than the widest board
    const float bandDepth = 0.9f;
    const float bandHeight = -0.012f;
    const float holeEnd = 2.8f;
    const float depth = -30.0f;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    MeshData mesh;

    // Slanted yellow and black stripes.
    const float stripe = 0.55f;
    const float slant = 0.45f;
    int index = 0;
    for (float x = -half - slant; x < half; x += stripe, ++index) {
        AddFlatQuad(mesh,
                    {glm::vec3(x, bandHeight, 0.0f), glm::vec3(x + stripe, bandHeight, 0.0f),
                     glm::vec3(x + stripe + slant, bandHeight, bandDepth),
                     glm::vec3(x + slant, bandHeight, bandDepth)},
                    index % 2 == 0 ? yellow : dark, up);
    }
    // The hole: its wall under the line, facing the player, its sides and its floor far down.
    AddQuad(mesh,
            {glm::vec3(-half, bandHeight, bandDepth), glm::vec3(half, bandHeight, bandDepth),
             glm::vec3(half, depth, bandDepth), glm::vec3(-half, depth, bandDepth)},
            {glm::vec2(0.25f, wallTop), glm::vec2(0.25f, wallTop), glm::vec2(0.25f, wallFoot),
             glm::vec2(0.25f, wallFoot)},
            {0.0f, 0.0f, 1.0f});
    for (const float s : {-1.0f, 1.0f}) {
        AddQuad(mesh,
                {glm::vec3(s * half, bandHeight, bandDepth), glm::vec3(s * half, bandHeight, holeEnd),
                 glm::vec3(s * half, depth, holeEnd), glm::vec3(s * half, depth, bandDepth)},
                {glm::vec2(0.25f, wallTop), glm::vec2(0.25f, wallTop), glm::vec2(0.25f, wallFoot),
                 glm::vec2(0.25f, wallFoot)},
                {-s, 0.0f, 0.0f});
    }
    AddFlatQuad(mesh,
                {glm::vec3(-half, depth, bandDepth), glm::vec3(half, depth, bandDepth),
                 glm::vec3(half, depth, holeEnd), glm::vec3(-half, depth, holeEnd)},
                glm::vec2(0.25f, wallFoot), up);
    // Firm ground on the player's side of the hole, with a lit edge along the hole. It lies a
    // little below the floor, so that the bar's base standing there wins over it.
    const float lipDepth = 0.25f;
    const float groundHeight = -0.03f;
    AddFlatQuad(mesh,
                {glm::vec3(-half * 2.0f, groundHeight, holeEnd),
                 glm::vec3(half * 2.0f, groundHeight, holeEnd),
                 glm::vec3(half * 2.0f, groundHeight, holeEnd + lipDepth),
                 glm::vec3(-half * 2.0f, groundHeight, holeEnd + lipDepth)},
                lip, up);
    AddFlatQuad(mesh,
                {glm::vec3(-half * 2.0f, groundHeight, holeEnd + lipDepth),
                 glm::vec3(half * 2.0f, groundHeight, holeEnd + lipDepth),
                 glm::vec3(half * 2.0f, groundHeight, holeEnd + 40.0f),
                 glm::vec3(-half * 2.0f, groundHeight, holeEnd + 40.0f)},
                ground, up);
    return mesh;
}

} // namespace

std::string CardFacePicture(EntityValue value) {
    std::string name = "card_" + engine::NameOf(value);
    for (std::size_t i = 5; i < name.size(); ++i) {
        if (name[i] >= 'A' && name[i] <= 'Z') {
            name[i] = static_cast<char>(name[i] - 'A' + 'a');
        }
    }
    return name;
}

namespace {
void RegisterPausePictures(PictureLibrary& pictures); // the pause button and page, below
} // namespace

void RegisterSoundPictures(PictureLibrary& pictures); // at the end of the file

void RegisterGamePictures(PictureLibrary& pictures, frontend::MeshLibrary& meshes) {
    for (const auto& entry : engine::EnumNames<EntityValue>::entries) {
        const EntityValue value = entry.value;
        pictures.Register(CardFacePicture(value), [value](PictureLibrary& library) {
            return IsNormalValue(value) ? NormalFace(library, value) : SpecialFace(value);
        });
    }
    pictures.Register("card_shadow", [](PictureLibrary&) { return CardShadow(); });
    pictures.Register("star_shine", [](PictureLibrary&) { return StarShine(); });
    pictures.Register("cell_tile", [](PictureLibrary&) {
        return Tile(140, 172, 22.0f, 3.0f, {1.0f, 1.0f, 1.0f, 0.06f}, {1.0f, 1.0f, 1.0f, 0.20f});
    });
    pictures.Register("slot_tile", [](PictureLibrary&) {
        return Tile(124, 156, 20.0f, 5.0f, {0.04f, 0.05f, 0.12f, 0.45f}, {0.86f, 0.90f, 1.0f, 0.85f});
    });
    pictures.Register(
        "conveyor_belt", [](PictureLibrary&) { return Belt(); }, frontend::PictureWrap::Repeat);
    pictures.Register("ponton", [](PictureLibrary&) { return Ponton(); });
    pictures.Register("conveyor_end", [](PictureLibrary&) { return ConveyorEnd(); });
    pictures.Register("life_heart", [](PictureLibrary&) { return Heart(); });

    // The interface. Stretchable ones keep their rounded ends at their size (nine-slice border).
    const glm::vec3 homeBlue{0.22f, 0.52f, 0.95f};
    const glm::vec3 restartOrange{0.98f, 0.56f, 0.14f};
    pictures.Register("button_home", [homeBlue](PictureLibrary&) { return IconButton(homeBlue, DrawHouse); });
    pictures.Register("button_restart",
                      [restartOrange](PictureLibrary&) { return IconButton(restartOrange, DrawRestart); });
    pictures.Register(
        "button_wide",
        [](PictureLibrary&) {
            Canvas2D picture(400, 180);
            RaisedFace(picture, 2.0f, 2.0f, 396.0f, 176.0f, 86.0f, {0.30f, 0.78f, 0.32f});
            return picture;
        },
        frontend::PictureWrap::Clamp, 88);
    pictures.Register(
        "panel",
        [](PictureLibrary&) {
            Canvas2D picture(160, 160);
            picture.FillRoundedRect(0.0f, 0.0f, 160.0f, 160.0f, 48.0f, outline);
            picture.FillRoundedRect(5.0f, 5.0f, 150.0f, 150.0f, 43.0f, {0.45f, 0.52f, 0.80f, 1.0f});
            Gradient(picture,
                     [](Canvas2D& mask) { mask.FillRoundedRect(10.0f, 10.0f, 140.0f, 140.0f, 38.0f, white); },
                     10.0f, 150.0f, {0.22f, 0.27f, 0.46f, 1.0f}, {0.15f, 0.18f, 0.32f, 1.0f});
            return picture;
        },
        frontend::PictureWrap::Clamp, 56);
    pictures.Register(
        "bar_back",
        [](PictureLibrary&) {
            Canvas2D picture(120, 64);
            picture.FillRoundedRect(0.0f, 0.0f, 120.0f, 64.0f, 28.0f, outline);
            picture.FillRoundedRect(5.0f, 5.0f, 110.0f, 54.0f, 23.0f, {0.16f, 0.18f, 0.28f, 1.0f});
            picture.FillRoundedRect(10.0f, 8.0f, 100.0f, 10.0f, 5.0f, {0.0f, 0.0f, 0.0f, 0.3f});
            return picture;
        },
        frontend::PictureWrap::Clamp, 28);
    pictures.Register(
        "bar_fill",
        [](PictureLibrary&) {
            Canvas2D picture(120, 64);
            Gradient(picture,
                     [](Canvas2D& mask) { mask.FillRoundedRect(5.0f, 5.0f, 110.0f, 54.0f, 23.0f, white); },
                     5.0f, 59.0f, {0.66f, 0.94f, 0.36f, 1.0f}, {0.24f, 0.70f, 0.20f, 1.0f});
            picture.FillRoundedRect(16.0f, 11.0f, 88.0f, 11.0f, 5.5f, {1.0f, 1.0f, 1.0f, 0.35f});
            return picture;
        },
        frontend::PictureWrap::Clamp, 28);
    pictures.Register("star_on", [](PictureLibrary&) { return StarPicture(true); });
    pictures.Register("star_off", [](PictureLibrary&) { return StarPicture(false); });
    pictures.Register("lock", [](PictureLibrary&) { return Padlock(); });
    pictures.Register(
        "level_cell", [](PictureLibrary&) { return LevelCell(false); }, frontend::PictureWrap::Clamp, 56);
    pictures.Register(
        "level_cell_selected", [](PictureLibrary&) { return LevelCell(true); }, frontend::PictureWrap::Clamp,
        60);
    pictures.Register("coin", [](PictureLibrary&) { return Coin(); });
    pictures.Register("tab_levels", [](PictureLibrary&) { return LevelsTabIcon(); });
    pictures.Register("tab_rank", [](PictureLibrary&) { return RankTabIcon(); });
    pictures.Register("calendar", [](PictureLibrary&) { return Calendar(); });
    pictures.Register("confetti", [](PictureLibrary&) { return Confetti(); });
    pictures.Register("hand", [](PictureLibrary&) { return Hand(); });
    pictures.Register("praise_nice", [](PictureLibrary& library) {
        return Praise(library, "Nice!", {0.45f, 0.85f, 1.0f}, {0.08f, 0.25f, 0.60f});
    });
    pictures.Register("praise_great", [](PictureLibrary& library) {
        return Praise(library, "Great!", {1.0f, 0.80f, 0.22f}, {0.62f, 0.24f, 0.02f});
    });
    pictures.Register("praise_perfect", [](PictureLibrary& library) {
        return Praise(library, "Perfect!", {1.0f, 0.48f, 0.78f}, {0.45f, 0.06f, 0.36f});
    });
    pictures.Register(
        "tutorial_panel",
        [](PictureLibrary&) {
            // Deep blue under the game's white text, with a bright rim so it stands out from
            // the dimmed board.
            Canvas2D picture(160, 160);
            picture.FillRoundedRect(0.0f, 6.0f, 160.0f, 154.0f, 44.0f, {0.0f, 0.0f, 0.0f, 0.3f});
            picture.FillRoundedRect(0.0f, 0.0f, 160.0f, 152.0f, 44.0f, {0.55f, 0.72f, 1.0f, 1.0f});
            Gradient(picture,
                     [](Canvas2D& mask) { mask.FillRoundedRect(6.0f, 6.0f, 148.0f, 140.0f, 38.0f, white); },
                     6.0f, 146.0f, {0.20f, 0.30f, 0.62f, 0.97f}, {0.13f, 0.18f, 0.42f, 0.97f});
            return picture;
        },
        frontend::PictureWrap::Clamp, 52);
    pictures.Register("highlight_ring", [](PictureLibrary&) { return HighlightRing(); });
    pictures.Register("badge", [](PictureLibrary& library) { return Badge(library); });
    // The date picker's month arrows (the arrow is written over them) and its days, whose dark
    // numbers are written over a light tile; the chosen day is orange.
    for (const char* arrow : {"button_previous", "button_next"}) {
        pictures.Register(arrow, [homeBlue](PictureLibrary&) {
            Canvas2D picture(128, 128);
            RaisedFace(picture, 2.0f, 2.0f, 124.0f, 124.0f, 34.0f, homeBlue);
            return picture;
        });
    }
    pictures.Register("calendar_day", [](PictureLibrary&) {
        return Tile(96, 96, 20.0f, 4.0f, {0.97f, 0.97f, 1.0f, 1.0f}, {0.78f, 0.82f, 0.92f, 1.0f});
    });
    pictures.Register("calendar_day_selected", [](PictureLibrary&) {
        return Tile(96, 96, 20.0f, 5.0f, {1.0f, 0.66f, 0.20f, 1.0f}, {0.80f, 0.42f, 0.04f, 1.0f});
    });
    // The rows of the leaderboard, the player's own in warm orange.
    pictures.Register(
        "rank_row",
        [](PictureLibrary&) {
            Canvas2D picture(128, 96);
            RaisedFace(picture, 0.0f, 0.0f, 128.0f, 96.0f, 30.0f, {0.26f, 0.33f, 0.58f});
            return picture;
        },
        frontend::PictureWrap::Clamp, 36);
    pictures.Register(
        "rank_row_player",
        [](PictureLibrary&) {
            Canvas2D picture(128, 96);
            RaisedFace(picture, 0.0f, 0.0f, 128.0f, 96.0f, 30.0f, {0.96f, 0.52f, 0.12f});
            return picture;
        },
        frontend::PictureWrap::Clamp, 36);
    RegisterPausePictures(pictures);

    meshes.Register("card", CardMesh());
    meshes.Register("card_shadow", Placed(frontend::MakePlane(), {4.2f, 1.0f, 4.2f}, {0.0f, 0.012f, 0.0f}));
    MeshData shine = Placed(frontend::MakePlane(), {6.0f, 1.0f, 6.0f}, {0.0f, 0.3f, 0.0f});
    shine.doubleSided = true;
    meshes.Register("shine", std::move(shine));
    meshes.Register("cell_tile", Placed(frontend::MakePlane(), {3.5f, 1.0f, 4.3f}, {0.0f, 0.004f, 0.0f}));
    meshes.Register("slot_tile", Placed(frontend::MakePlane(), {2.9f, 1.0f, 3.55f}, {0.0f, 0.006f, 0.0f}));
    // One stripe per lane, from the limit line to beyond the far end of any board; each lane
    // narrows it to its share of the board (a unit wide on a board of three lanes).
    meshes.Register("lane_stripe", Placed(frontend::MakePlane(), {3.0f, 1.0f, 400.0f}, {0.0f, 0.0f, 200.0f}));
    // The belt under every board: from just beyond the line to the far distance, wider than any
    // board; its picture repeats once per 1.25 units along it, the distance the board moves
    // while the scrolling shifts the texture by a whole repeat.
    const glm::vec2 beltSize{80.0f, 400.5f};
    meshes.Register("conveyor",
                    Placed(frontend::MakePlane({beltSize.x / 5.0f, beltSize.y / 1.25f}),
                           {beltSize.x, 1.0f, beltSize.y}, {10.0f, 0.0f, beltSize.y * 0.5f - 0.5f}));
    meshes.Register("ponton", PontonMesh());
    meshes.Register("conveyor_end", ConveyorEndMesh());
    RegisterFeedbackPictures(pictures);
    RegisterSoundPictures(pictures);
}

// The home screen's sound switches, "sound_on" / "sound_off" (a speaker with its waves) and
// "music_on" / "music_off" (two joined notes): green when on, grey with a slash across when off.
namespace {

constexpr glm::vec3 switchOnColour{0.18f, 0.70f, 0.50f};
constexpr glm::vec3 switchOffColour{0.45f, 0.48f, 0.56f};

void DrawSpeaker(Canvas2D& picture, glm::vec2 c, glm::vec4 ink, bool waves) {
    picture.FillRect(c.x - 44.0f, c.y - 15.0f, 22.0f, 30.0f, ink);
    picture.FillPolygon({c + glm::vec2(-24.0f, -15.0f), c + glm::vec2(2.0f, -38.0f),
                         c + glm::vec2(2.0f, 38.0f), c + glm::vec2(-24.0f, 15.0f)},
                        ink);
    if (!waves) {
        return;
    }
    for (const float radius : {22.0f, 40.0f}) {
        StrokeCurve(
            picture,
            [&](float t) {
                const float angle = (-0.28f + 0.56f * t) * pi;
                return c + glm::vec2(6.0f, 0.0f) + glm::vec2(std::cos(angle), std::sin(angle)) * radius;
            },
            16, 9.0f, ink);
    }
}

void DrawNotes(Canvas2D& picture, glm::vec2 c, glm::vec4 ink) {
    const glm::vec2 left = c + glm::vec2(-22.0f, 28.0f);
    const glm::vec2 right = c + glm::vec2(26.0f, 18.0f);
    picture.FillCircle(left, 14.0f, ink);
    picture.FillCircle(right, 14.0f, ink);
    picture.StrokeLine(left + glm::vec2(12.0f, 0.0f), left + glm::vec2(12.0f, -58.0f), 7.0f, ink);
    picture.StrokeLine(right + glm::vec2(12.0f, 0.0f), right + glm::vec2(12.0f, -58.0f), 7.0f, ink);
    picture.FillPolygon({left + glm::vec2(9.0f, -58.0f), right + glm::vec2(15.0f, -58.0f),
                         right + glm::vec2(15.0f, -44.0f), left + glm::vec2(9.0f, -44.0f)},
                        ink);
}

void DrawSlash(Canvas2D& picture, glm::vec2 c, glm::vec4 ink) {
    picture.StrokeLine(c + glm::vec2(-46.0f, -46.0f), c + glm::vec2(46.0f, 46.0f), 12.0f, ink);
}

} // namespace

void RegisterSoundPictures(PictureLibrary& pictures) {
    pictures.Register("sound_on", [](PictureLibrary&) {
        return IconButton(switchOnColour, [](Canvas2D& picture, glm::vec2 c, glm::vec4 ink, glm::vec4) {
            DrawSpeaker(picture, c, ink, true);
        });
    });
    pictures.Register("sound_off", [](PictureLibrary&) {
        return IconButton(switchOffColour, [](Canvas2D& picture, glm::vec2 c, glm::vec4 ink, glm::vec4) {
            DrawSpeaker(picture, c, ink, false);
            DrawSlash(picture, c, ink);
        });
    });
    pictures.Register("music_on", [](PictureLibrary&) {
        return IconButton(switchOnColour, [](Canvas2D& picture, glm::vec2 c, glm::vec4 ink, glm::vec4) {
            DrawNotes(picture, c, ink);
        });
    });
    pictures.Register("music_off", [](PictureLibrary&) {
        return IconButton(switchOffColour, [](Canvas2D& picture, glm::vec2 c, glm::vec4 ink, glm::vec4) {
            DrawNotes(picture, c, ink);
            DrawSlash(picture, c, ink);
        });
    });
}

// ---------------------------------------------------------------------------------------------
// Feedback during play

namespace {

// The flash of a lane at the line: white, for its renderer to tint, brightest along its bottom
// edge (which lies on the line) and fading up the lane and toward both sides.
Canvas2D LineFlashPicture() {
    const int width = 64;
    const int height = 128;
    Canvas2D picture(width, height);
    for (int y = 0; y < height; ++y) {
        const float up = static_cast<float>(height - 1 - y) / static_cast<float>(height - 1); // 0 at the line
        const float rise = std::exp(-up * 1.1f);
        for (int x = 0; x < width; ++x) {
            const float across =
                std::abs((static_cast<float>(x) + 0.5f) / static_cast<float>(width) * 2.0f - 1.0f);
            const float side = 1.0f - std::pow(across, 6.0f);
            const auto alpha =
                static_cast<std::uint8_t>(std::lround(std::clamp(rise * side, 0.0f, 1.0f) * 255.0f));
            picture.SetPixel(x, y, {255, 255, 255, alpha});
        }
    }
    return picture;
}

} // namespace

void RegisterFeedbackPictures(PictureLibrary& pictures) {
    pictures.Register("line_flash", [](PictureLibrary&) { return LineFlashPicture(); });
}

namespace {

// Two upright bars: stop for a while.
void DrawPause(Canvas2D& picture, glm::vec2 c, glm::vec4 ink, glm::vec4) {
    const glm::vec2 bar{24.0f, 78.0f};
    for (const float x : {-23.0f, 23.0f}) {
        picture.FillRoundedRect(c.x + x - bar.x * 0.5f, c.y - bar.y * 0.5f, bar.x, bar.y, 7.0f, ink);
    }
}

// A round button as large as the pause page's Resume, with a triangle pointing on: go on. Its
// face is made at the size it is shown on a 1080-wide screen, so its edge stays sharp there.
Canvas2D ResumeFace() {
    const int size = 320;
    Canvas2D picture(size, size);
    const auto s = static_cast<float>(size);
    const glm::vec3 green{0.30f, 0.78f, 0.32f};
    RaisedFace(picture, 2.0f, 2.0f, s - 4.0f, s - 4.0f, s * 0.5f - 2.0f, green);
    const auto triangle = [](glm::vec2 c, float k) {
        return std::vector<glm::vec2>{c + glm::vec2(-k * 0.62f, -k), c + glm::vec2(k, 0.0f),
                                      c + glm::vec2(-k * 0.62f, k)};
    };
    const glm::vec2 centre(s * 0.5f + 8.0f, s * 0.47f); // the triangle's weight sits left of its tip
    picture.FillPolygon(triangle(centre + glm::vec2(0.0f, 7.0f), 78.0f), shade);
    picture.FillPolygon(triangle(centre, 78.0f), white);
    return picture;
}

void RegisterPausePictures(PictureLibrary& pictures) {
    const glm::vec3 pauseTeal{0.14f, 0.66f, 0.64f};
    pictures.Register("button_pause",
                      [pauseTeal](PictureLibrary&) { return IconButton(pauseTeal, DrawPause); });
    pictures.Register("button_resume", [](PictureLibrary&) { return ResumeFace(); });
}

} // namespace
