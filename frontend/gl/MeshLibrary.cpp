/*
 * Builds shapes as indexed triangles and keeps meshes under names for lookup. The Make functions
 * append vertices and then pass index triples to AddTriangle, which sets the winding from a given
 * normal, so the builders need not track which way their corners turn. Vertices must go in before
 * the indices that name them, because AddTriangle reads their positions. The constructor sends the
 * built-in shapes through the same Register as any later mesh, where indices are checked and a
 * version is stamped before storing.
 */
#include "frontend/gl/MeshLibrary.h"

#include "engine/scene/Log.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

namespace frontend {

namespace {

constexpr float pi = 3.14159265358979f;

std::uint32_t Count(const MeshData& mesh) {
    return static_cast<std::uint32_t>(mesh.vertices.size());
}

// Adds a triangle, turning its corners so that it faces along `normal` (see the winding rule).
void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 normal) {
    const glm::vec3 pa = mesh.vertices[a].position;
    const glm::vec3 pb = mesh.vertices[b].position;
    const glm::vec3 pc = mesh.vertices[c].position;
    // A positive result means the corners turn the wrong way for the winding rule, so two of them
    // trade places. MakeQuad's first triangle has edges (1, 0, 0) and (1, 1, 0), whose cross
    // product (0, 0, 1) gives -1 against the normal (0, 0, -1), so it stays as it is. A triangle
    // without area gives 0 and is added unchanged.
    if (glm::dot(glm::cross(pb - pa, pc - pa), normal) > 0.0f) {
        std::swap(b, c);
    }
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A flat four-cornered face; corners in order around it, either way.
void AddFace(MeshData& mesh, const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], glm::vec3 normal,
             float pictured) {
    // Taken before the corners go in, so they are first to first + 3 whatever the mesh already
    // holds. The two triangles share the diagonal from corner 0 to corner 2.
    const std::uint32_t first = Count(mesh);
    for (int i = 0; i < 4; ++i) {
        mesh.vertices.push_back({corners[i], normal, uvs[i], pictured});
    }
    AddTriangle(mesh, first, first + 1, first + 2, normal);
    AddTriangle(mesh, first, first + 2, first + 3, normal);
}

} // namespace

// Compares exactly, so normals that differ by a rounding error count as different. A quad passes
// because AddFace copies one normal to its four vertices; a box fails at its fifth vertex, where
// the second face begins.
std::optional<glm::vec3> SharedNormal(const MeshData& mesh) {
    if (mesh.vertices.empty()) {
        return std::nullopt;
    }
    const glm::vec3 normal = mesh.vertices.front().normal;
    for (const MeshVertex& vertex : mesh.vertices) {
        if (vertex.normal != normal) {
            return std::nullopt;
        }
    }
    return normal;
}

MeshData MakeQuad() {
    MeshData mesh;
    AddFace(mesh, {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}},
            {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}, {0.0f, 0.0f, -1.0f}, 1.0f);
    mesh.doubleSided = true;
    return mesh;
}

MeshData MakePlane(glm::vec2 repeats) {
    MeshData mesh;
    AddFace(mesh, {{-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f}},
            {{0.0f, 0.0f}, {repeats.x, 0.0f}, {repeats.x, repeats.y}, {0.0f, repeats.y}}, {0.0f, 1.0f, 0.0f},
            1.0f);
    return mesh;
}

MeshData MakeBox() {
    MeshData mesh;
    const glm::vec2 uvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    // Each face: its normal and two axes across it (picture right and picture up).
    struct Side {
        glm::vec3 normal, right, up;
    };
    // In each row cross(right, up) is the opposite of the normal. Turning one axis round would
    // mirror that face's picture, and the winding would not show it, since AddTriangle corrects
    // that by itself.
    const Side sides[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Side& side : sides) {
        const glm::vec3 centre = side.normal * 0.5f;
        const glm::vec3 r = side.right * 0.5f;
        const glm::vec3 u = side.up * 0.5f;
        AddFace(mesh, {centre - r - u, centre + r - u, centre + r + u, centre - r + u}, uvs, side.normal,
                1.0f);
    }
    return mesh;
}

MeshData MakeSlab(float thickness, float cornerRadius, int cornerSegments) {
    MeshData mesh;
    const float half = 0.5f;
    // At 0.5 the four corner centres meet and the outline is a circle; a larger radius would make
    // them cross over. At 0 the points of a corner all fall together.
    const float radius = std::clamp(cornerRadius, 0.0f, half);
    const int steps = std::max(1, cornerSegments);
    const float top = thickness * 0.5f;

    // The outline in the x-z plane, around the four corners, with the outward direction at
    // each point (for the rim's smooth normals).
    struct OutlinePoint {
        glm::vec2 at, out;
    };
    std::vector<OutlinePoint> outline;
    const glm::vec2 centres[4] = {{half - radius, half - radius},
                                  {-(half - radius), half - radius},
                                  {-(half - radius), -(half - radius)},
                                  {half - radius, -(half - radius)}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= steps; ++step) {
            // Quarter turns so far, times 90 degrees: corner 1 at step 3 of 6 gives 1.5 x 90 = 135
            // degrees, towards -x and +z, as centres[1] lies. The order of centres must follow
            // this turn. Both ends of the arc are included, so 6 steps make 7 points a corner and
            // 28 in all.
            const float angle =
                (static_cast<float>(corner) + static_cast<float>(step) / static_cast<float>(steps)) * pi *
                0.5f;
            const glm::vec2 out(std::cos(angle), std::sin(angle));
            outline.push_back({centres[corner] + out * radius, out});
        }
    }
    const auto count = static_cast<std::uint32_t>(outline.size());
    const auto uvOf = [&](glm::vec2 at) { return glm::vec2(at.x + half, at.y + half); };

    // Top (the picture) and back: fans around a centre point.
    for (const float side : {1.0f, -1.0f}) {
        const glm::vec3 normal(0.0f, side, 0.0f);
        const float pictured = side > 0.0f ? 1.0f : 0.0f;
        const std::uint32_t centre = Count(mesh);
        mesh.vertices.push_back({{0.0f, top * side, 0.0f}, normal, {0.5f, 0.5f}, pictured});
        for (const OutlinePoint& point : outline) {
            mesh.vertices.push_back({{point.at.x, top * side, point.at.y}, normal, uvOf(point.at), pictured});
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            AddTriangle(mesh, centre, centre + 1 + i, centre + 1 + (i + 1) % count, normal);
        }
    }

    // The rim: a band of quads between the two outlines.
    const std::uint32_t rim = Count(mesh);
    // The rim needs vertices of its own because its normals point sideways. They go in as pairs,
    // top then bottom, so outline point i is at rim + 2 * i and the one below it follows directly.
    for (const OutlinePoint& point : outline) {
        const glm::vec3 normal(point.out.x, 0.0f, point.out.y);
        mesh.vertices.push_back({{point.at.x, top, point.at.y}, normal, uvOf(point.at), 0.0f});
        mesh.vertices.push_back({{point.at.x, -top, point.at.y}, normal, uvOf(point.at), 0.0f});
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t next = (i + 1) % count;
        const glm::vec3 facing =
            glm::normalize(mesh.vertices[rim + 2 * i].normal + mesh.vertices[rim + 2 * next].normal);
        const std::uint32_t a = rim + 2 * i;
        const std::uint32_t b = rim + 2 * next;
        if (mesh.vertices[a].position == mesh.vertices[b].position) {
            continue; // a straight side of zero length (no rounding)
        }
        AddTriangle(mesh, a, a + 1, b + 1, facing);
        AddTriangle(mesh, a, b + 1, b, facing);
    }
    mesh.decal = true;
    return mesh;
}

MeshData MakeCylinder(int segments) {
    MeshData mesh;
    // With two sides, neighbouring normals would be opposite and their sum zero, leaving nothing
    // to normalise for the facing direction below.
    const int n = std::max(3, segments);
    const auto count = static_cast<std::uint32_t>(n);
    // Side: a seam column repeats the first so the picture wraps once around.
    const std::uint32_t side = Count(mesh);
    for (int i = 0; i <= n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        const float angle = u * 2.0f * pi;
        const glm::vec3 out(std::cos(angle), 0.0f, std::sin(angle));
        mesh.vertices.push_back({out * 0.5f + glm::vec3(0.0f, 0.5f, 0.0f), out, {u, 1.0f}, 1.0f});
        mesh.vertices.push_back({out * 0.5f - glm::vec3(0.0f, 0.5f, 0.0f), out, {u, 0.0f}, 1.0f});
    }
    // No wrapping round here, unlike the caps: the last quad ends on the seam column, where u is
    // 1. Joining it to column 0 would squeeze the picture backwards into that one quad.
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t a = side + 2 * i;
        const std::uint32_t b = a + 2;
        const glm::vec3 facing = glm::normalize(mesh.vertices[a].normal + mesh.vertices[b].normal);
        AddTriangle(mesh, a, a + 1, b + 1, facing);
        AddTriangle(mesh, a, b + 1, b, facing);
    }
    // Caps.
    for (const float y : {0.5f, -0.5f}) {
        const glm::vec3 normal(0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f);
        const std::uint32_t centre = Count(mesh);
        mesh.vertices.push_back({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}, 1.0f});
        for (int i = 0; i < n; ++i) {
            const float angle = static_cast<float>(i) / static_cast<float>(n) * 2.0f * pi;
            const glm::vec2 at(std::cos(angle) * 0.5f, std::sin(angle) * 0.5f);
            mesh.vertices.push_back({{at.x, y, at.y}, normal, at + 0.5f, 1.0f});
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            AddTriangle(mesh, centre, centre + 1 + i, centre + 1 + (i + 1) % count, normal);
        }
    }
    return mesh;
}

MeshData MakeSphere(int slices, int stacks) {
    MeshData mesh;
    const int columns = std::max(3, slices);
    // With a single row, a quad's diagonal would join the two poles, whose normals cancel out in
    // the facing sum.
    const int rows = std::max(2, stacks);
    for (int row = 0; row <= rows; ++row) {
        const float v = static_cast<float>(row) / static_cast<float>(rows);
        const float polar = v * pi; // 0 at the bottom pole
        for (int column = 0; column <= columns; ++column) {
            const float u = static_cast<float>(column) / static_cast<float>(columns);
            const float around = u * 2.0f * pi;
            const glm::vec3 out(std::sin(polar) * std::cos(around), -std::cos(polar),
                                std::sin(polar) * std::sin(around));
            mesh.vertices.push_back({out * 0.5f, out, {u, v}, 1.0f});
        }
    }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (std::uint32_t row = 0; row < static_cast<std::uint32_t>(rows); ++row) {
        for (std::uint32_t column = 0; column < static_cast<std::uint32_t>(columns); ++column) {
            const std::uint32_t a = row * stride + column;
            const std::uint32_t b = a + stride;
            // The diagonal's end normals give the outward direction for both halves of the quad. A
            // half whose short edge lies on a pole has no area and is left out, so 32 slices and
            // 16 stacks give 32 x (2 x 16 - 2) = 960 triangles.
            const glm::vec3 facing = glm::normalize(mesh.vertices[a].normal + mesh.vertices[b + 1].normal);
            if (row > 0) {
                AddTriangle(mesh, a, a + 1, b + 1, facing); // nothing to add at the bottom pole
            }
            if (row + 1 < static_cast<std::uint32_t>(rows)) {
                AddTriangle(mesh, a, b + 1, b, facing); // nor at the top one
            }
        }
    }
    return mesh;
}

MeshLibrary::MeshLibrary() {
    Register("quad", MakeQuad());
    Register("plane", MakePlane());
    Register("box", MakeBox());
    Register("slab", MakeSlab());
    Register("cylinder", MakeCylinder());
    Register("sphere", MakeSphere());
}

bool MeshLibrary::Register(std::string name, MeshData mesh) {
    // Checked before anything is moved or counted, so a refused mesh uses up no version and leaves
    // one already stored under that name in place. Indices without any vertices fail here too.
    const bool whole = !mesh.indices.empty() && mesh.indices.size() % 3 == 0 &&
                       std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                   [&](std::uint32_t index) { return index < mesh.vertices.size(); });
    if (name.empty() || !whole) {
        engine::Log::Error(
            "The mesh \"{0}\" was not registered: it needs a name and whole triangles of its vertices.",
            name);
        return false;
    }
    mesh.version = nextVersion_++;
    // Replacing assigns into the existing entry, so a pointer got from Find stays valid and shows
    // the new mesh. Pointers into the old vertices or indices do not survive.
    meshes_.insert_or_assign(std::move(name), std::move(mesh));
    return true;
}

// The map's std::less<> lets it search by string_view without building a string.
const MeshData* MeshLibrary::Find(std::string_view name) const {
    const auto found = meshes_.find(name);
    return found == meshes_.end() ? nullptr : &found->second;
}

} // namespace frontend
