// The shapes renderers name, made in code: a small built-in set, and any the app adds.
//
//   "quad"      1 x 1 in the x-y plane, facing the player (-z), seen from both sides
//   "plane"     1 x 1 in the x-z plane facing up (+y): floors and belts; the picture's top is
//               the far edge (+z). MakePlane with repeats makes a plane that shows a
//               repeating picture several times across and along (a long belt).
//   "box"       a 1 x 1 x 1 cube, each face showing the whole picture
//   "slab"      a card: 1 x 1 in the x-z plane, 0.08 thick, rounded corners; its top face (+y)
//               shows the picture (top edge far, +z), the rim and the back are plain
//   "cylinder"  radius 0.5, 1 high along y
//   "sphere"    radius 0.5
// Every shape is centred on its origin.
//
// Winding. The world is left-handed (x right, y up, z away from the player) and the camera
// maps it to OpenGL without mirroring, so a triangle whose corners turn counter-clockwise on the
// screen faces the viewer: for corners a, b, c of a face, cross(b - a, c - a) points against
// the face's outward normal. The renderer culls the back faces.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f}; // unit length, outwards
    glm::vec2 uv{0.0f};                 // picture coordinates, (0, 0) bottom-left, (1, 1) top-right
    float pictured = 1.0f;              // 1 where the picture shows, 0 for the plain material colour
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
    bool doubleSided = false;           // drawn without culling, lit from whichever side is seen
    // The picture is laid over the material like a printed face: where it is clear, the solid
    // material shows, so the mesh stays opaque (card slabs).
    bool decal = false;
    std::uint64_t version = 0; // set by the library: changes when the mesh is replaced
};

// The one normal every vertex of a flat mesh has (a plane, a quad), or nullopt when its normals
// differ or it has no vertices: a flat mesh is lit the same all over, so it is lit once a draw.
std::optional<glm::vec3> SharedNormal(const MeshData& mesh);

// The built-in shapes; `segments` counts the steps around a curve.
MeshData MakeQuad();
MeshData MakePlane(glm::vec2 repeats = glm::vec2(1.0f));
MeshData MakeBox();
MeshData MakeSlab(float thickness = 0.08f, float cornerRadius = 0.12f, int cornerSegments = 6);
MeshData MakeCylinder(int segments = 32);
MeshData MakeSphere(int slices = 32, int stacks = 16);

class MeshLibrary {
public:
    // With the built-in shapes registered.
    MeshLibrary();

    // Registers (or replaces) a mesh. False, with an error, for an empty name, an empty mesh or
    // indices that are not whole triangles of its vertices.
    bool Register(std::string name, MeshData mesh);
    // nullptr for a name never registered.
    const MeshData* Find(std::string_view name) const;

private:
    std::map<std::string, MeshData, std::less<>> meshes_;
    std::uint64_t nextVersion_ = 1;
};

} // namespace frontend
