// The card faces as the window shows them: read the same from both ends, with figures large
// enough for the smallest card on the screen, and a 9 turned upside down is no 6.
#include "app/GamePictures.h"
#include "frontend/gl/FontLibrary.h"
#include "frontend/gl/MeshLibrary.h"
#include "frontend/gl/PictureLibrary.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using frontend::Canvas2D;

// Faces are 240 x 320 pixels; the coloured panel lies 13 pixels in from the edge.
constexpr int panelInset = 13;
// The upper left index's figure (the lower right one is the same turned).
constexpr glm::ivec2 figureMin{panelInset, panelInset};
constexpr glm::ivec2 figureMax{136, 130};

class CardFacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fonts.Open()) << "DejaVu Sans is installed by scripts/bootstrap";
        RegisterGamePictures(pictures, meshes);
    }
    const Canvas2D& Face(EntityValue value) {
        const frontend::Picture* face = pictures.Find(CardFacePicture(value));
        EXPECT_NE(face, nullptr);
        return face->image;
    }
    // Where the face is printed (far from its panel's colour), pixel by pixel; `turned` reads it
    // turned half a turn.
    static bool Ink(const Canvas2D& face, EntityValue value, int x, int y, bool turned = false) {
        // Off the panel (its rounded corners, 20 pixels round, and its edge): the rim.
        const glm::vec2 half = glm::vec2(face.Width(), face.Height()) * 0.5f - glm::vec2(panelInset + 20 + 3);
        const glm::vec2 q =
            glm::abs(glm::vec2(x, y) + 0.5f - glm::vec2(face.Width(), face.Height()) * 0.5f) - half;
        if (glm::length(glm::max(q, glm::vec2(0.0f))) > 20.0f) {
            return false;
        }
        if (turned) {
            x = face.Width() - 1 - x;
            y = face.Height() - 1 - y;
        }
        const glm::vec3 pixel = glm::vec3(face.Pixel(x, y)) / 255.0f;
        return glm::distance(pixel, CardColour(value)) > 0.35f;
    }
    // How much two printings overlap: shared ink over all ink, in a region.
    template <typename A, typename B> static float Overlap(glm::ivec2 min, glm::ivec2 max, A a, B b) {
        int both = 0;
        int either = 0;
        for (int y = min.y; y < max.y; ++y) {
            for (int x = min.x; x < max.x; ++x) {
                both += a(x, y) && b(x, y) ? 1 : 0;
                either += a(x, y) || b(x, y) ? 1 : 0;
            }
        }
        return either > 0 ? static_cast<float>(both) / static_cast<float>(either) : 1.0f;
    }

    frontend::FontLibrary fonts;
    frontend::PictureLibrary pictures{&fonts};
    frontend::MeshLibrary meshes;
};

TEST_F(CardFacesTest, EveryFaceReadsTheSameFromBothEndsInFiguresLargeEnoughForTheSmallestCard) {
    for (int number = 1; number <= 13; ++number) {
        const auto value = static_cast<EntityValue>(number);
        SCOPED_TRACE(CardFacePicture(value));
        const Canvas2D& face = Face(value);
        ASSERT_EQ(face.Width(), 240);
        ASSERT_EQ(face.Height(), 320);
        const glm::ivec2 panelMin(panelInset);
        const glm::ivec2 panelMax(face.Width() - panelInset, face.Height() - panelInset);
        EXPECT_GT(Overlap(
                      panelMin, panelMax, [&](int x, int y) { return Ink(face, value, x, y); },
                      [&](int x, int y) { return Ink(face, value, x, y, true); }),
                  0.9f)
            << "turned half a turn, the face shows what it showed";

        // The figure's height on a card 45 pixels wide, the smallest the board shows.
        int top = face.Height();
        int bottom = 0;
        for (int y = figureMin.y; y < figureMax.y; ++y) {
            for (int x = figureMin.x; x < figureMax.x; ++x) {
                if (Ink(face, value, x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
            }
        }
        EXPECT_GE(static_cast<float>(bottom - top) * 45.0f / static_cast<float>(face.Width()), 14.0f);
    }
}

TEST_F(CardFacesTest, UpsideDownANineIsNoSix) {
    // A 9 upside down, its figure turned in its corner, laid over an upright 6 (and the other way
    // round): the figures alone are much alike; the bar under each, over it once turned, keeps
    // them apart.
    const auto figure = [&](EntityValue value, bool turned) {
        const Canvas2D& face = Face(value);
        std::vector<glm::ivec2> ink;
        glm::ivec2 low(face.Width()), high(0);
        for (int y = figureMin.y; y < figureMax.y; ++y) {
            for (int x = figureMin.x; x < figureMax.x; ++x) {
                if (Ink(face, value, x, y)) {
                    ink.emplace_back(x, y);
                    low = glm::min(low, glm::ivec2(x, y));
                    high = glm::max(high, glm::ivec2(x, y));
                }
            }
        }
        // Relative to the middle of the figure's ink, turned half a turn about it if asked, seen
        // as on a card 45 pixels wide: in cells of 5 face pixels, inked where a third of a cell is.
        constexpr int cell = 5;
        std::map<std::pair<int, int>, int> cells;
        for (const glm::ivec2 at : ink) {
            const glm::ivec2 from = turned ? low + high - at : at;
            const glm::ivec2 centred = from * 2 - (low + high) + glm::ivec2(1000 * cell);
            ++cells[{centred.x / (2 * cell), centred.y / (2 * cell)}];
        }
        std::set<std::pair<int, int>> points;
        for (const auto& [at, count] : cells) {
            if (count * 3 >= cell * cell) {
                points.insert(at);
            }
        }
        return points;
    };
    for (const auto& [upright, upsideDown] :
         {std::pair{EntityValue::Six, EntityValue::Nine}, std::pair{EntityValue::Nine, EntityValue::Six}}) {
        const auto a = figure(upright, false);
        const auto b = figure(upsideDown, true);
        std::size_t both = 0;
        for (const auto& point : a) {
            both += b.contains(point) ? 1u : 0u;
        }
        const float overlap = static_cast<float>(both) / static_cast<float>(a.size() + b.size() - both);
        EXPECT_LT(overlap, 0.8f) << CardFacePicture(upright) << ": without the bars they overlap by 95%";
    }
}

} // namespace
