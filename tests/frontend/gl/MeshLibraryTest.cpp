// The built-in shapes: unit normals, corners turned so that back-face culling keeps the outside
// (in the left-handed world), closed surfaces without holes, and the card slab's picture face.
#include "frontend/gl/MeshLibrary.h"

#include "engine/scene/Log.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>

namespace {

using frontend::MeshData;

using Point = std::array<long, 3>;

// Positions on a fine grid, so that corners shared by faces count as one.
Point Weld(glm::vec3 position) {
    return {std::lround(position.x * 1e4f), std::lround(position.y * 1e4f), std::lround(position.z * 1e4f)};
}

struct ShapeCase {
    const char* name;
    std::size_t vertices;
    std::size_t triangles;
    bool closed;
};

class BuiltInMeshes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BuiltInMeshes, FaceOutwardsAndCloseUp) {
    const ShapeCase shape = GetParam();
    const frontend::MeshLibrary library;
    const MeshData* mesh = library.Find(shape.name);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices.size(), shape.vertices);
    ASSERT_EQ(mesh->indices.size(), shape.triangles * 3);

    for (const frontend::MeshVertex& vertex : mesh->vertices) {
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
        EXPECT_LE(glm::length(vertex.position), 0.8661f)
            << "everything fits in the unit cube around the origin";
    }
    // Seen from outside, each triangle turns counter-clockwise on the screen: in left-handed
    // axes its cross product points into the shape, against the normals of its corners.
    std::map<std::pair<Point, Point>, int> edges;
    int wrongWay = 0;
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
        const frontend::MeshVertex& a = mesh->vertices[mesh->indices[i]];
        const frontend::MeshVertex& b = mesh->vertices[mesh->indices[i + 1]];
        const frontend::MeshVertex& c = mesh->vertices[mesh->indices[i + 2]];
        const glm::vec3 turn = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(turn), 1e-7f) << "triangle " << i / 3 << " has no area";
        if (glm::dot(turn, a.normal + b.normal + c.normal) >= 0.0f) {
            ++wrongWay;
        }
        const Point pa = Weld(a.position);
        const Point pb = Weld(b.position);
        const Point pc = Weld(c.position);
        ++edges[{pa, pb}];
        ++edges[{pb, pc}];
        ++edges[{pc, pa}];
    }
    EXPECT_EQ(wrongWay, 0);
    if (shape.closed) {
        // Every edge is crossed once each way: no holes, and neighbours agree on the winding.
        int unmatched = 0;
        for (const auto& [edge, count] : edges) {
            const auto back = edges.find({edge.second, edge.first});
            if (count != 1 || back == edges.end() || back->second != 1) {
                ++unmatched;
            }
        }
        EXPECT_EQ(unmatched, 0);
    }
}

// The slab: 4 corners of 7 outline points; top and back fans with a centre each, a rim of two
// rows. The sphere: 17 rows of 33, less the triangles that would sit on its poles.
INSTANTIATE_TEST_SUITE_P(Shapes, BuiltInMeshes,
                         ::testing::Values(ShapeCase{"quad", 4, 2, false}, ShapeCase{"plane", 4, 2, false},
                                           ShapeCase{"box", 24, 12, true},
                                           ShapeCase{"slab", 29 + 29 + 56, 28 + 28 + 56, true},
                                           ShapeCase{"cylinder", 66 + 33 + 33, 64 + 32 + 32, true},
                                           ShapeCase{"sphere", static_cast<std::size_t>(17 * 33),
                                                     static_cast<std::size_t>(16 * 32 * 2 - 2 * 32), true}),
                         [](const ::testing::TestParamInfo<ShapeCase>& shape) {
                             return std::string(shape.param.name);
                         });

TEST(MeshLibrary, TheSlabShowsItsPictureOnTopOnlyWithThePictureTopAway) {
    const MeshData slab = frontend::MakeSlab();
    EXPECT_TRUE(slab.decal) << "the card's face is printed over its solid body";
    glm::vec2 low(1.0f);
    glm::vec2 high(0.0f);
    float thickness = 0.0f;
    for (const frontend::MeshVertex& vertex : slab.vertices) {
        thickness = std::max(thickness, vertex.position.y * 2.0f);
        const bool top = vertex.normal.y > 0.99f;
        EXPECT_EQ(vertex.pictured, top ? 1.0f : 0.0f);
        if (top) {
            low = glm::min(low, vertex.uv);
            high = glm::max(high, vertex.uv);
            // Up the picture is away from the player (+z), right is +x.
            EXPECT_NEAR(vertex.uv.x, vertex.position.x + 0.5f, 1e-5f);
            EXPECT_NEAR(vertex.uv.y, vertex.position.z + 0.5f, 1e-5f);
        }
    }
    EXPECT_EQ(low, glm::vec2(0.0f));
    EXPECT_EQ(high, glm::vec2(1.0f));
    EXPECT_NEAR(thickness, 0.08f, 1e-6f);
    EXPECT_TRUE(frontend::MakeQuad().doubleSided);
    EXPECT_FALSE(frontend::MakeBox().doubleSided);
}

TEST(MeshLibrary, RefusesBrokenMeshesAndVersionsReplacements) {
    frontend::MeshLibrary library;
    engine::LogCapture log;
    MeshData broken = frontend::MakeQuad();
    broken.indices.back() = 99;
    EXPECT_FALSE(library.Register("broken", broken));
    MeshData ragged = frontend::MakeQuad();
    ragged.indices.pop_back();
    EXPECT_FALSE(library.Register("ragged", ragged));
    EXPECT_FALSE(library.Register("", frontend::MakeQuad()));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_EQ(library.Find("broken"), nullptr);

    const std::uint64_t before = library.Find("box")->version;
    ASSERT_TRUE(library.Register("box", frontend::MakeSphere(8, 4)));
    EXPECT_NE(library.Find("box")->version, before) << "a replaced mesh is uploaded again";
    EXPECT_EQ(library.Find("box")->vertices.size(), 5u * 9u);
}

// Flat meshes are lit once a draw from their one normal; any mesh whose normals differ anywhere
// is lit pixel by pixel.
TEST(MeshLibrary, OnlyMeshesWithOneNormalAllOverAreFlat) {
    const auto plane = frontend::SharedNormal(frontend::MakePlane({4.0f, 2.0f}));
    ASSERT_TRUE(plane.has_value());
    EXPECT_EQ(*plane, glm::vec3(0.0f, 1.0f, 0.0f)) << "a plane faces up";
    EXPECT_TRUE(frontend::SharedNormal(frontend::MakeQuad()).has_value());
    for (const MeshData& curved : {frontend::MakeBox(), frontend::MakeSlab(), frontend::MakeSphere(8, 4)}) {
        EXPECT_FALSE(frontend::SharedNormal(curved).has_value());
    }
    MeshData bent = frontend::MakePlane();
    bent.vertices.back().normal = glm::normalize(glm::vec3(0.0f, 1.0f, 0.001f));
    EXPECT_FALSE(frontend::SharedNormal(bent).has_value()) << "one corner turned ever so slightly";
    EXPECT_FALSE(frontend::SharedNormal(MeshData{}).has_value()) << "no vertices";
}
} // namespace
