// Draws the scene's 3D world through a camera: every renderer that should be drawn (its mesh,
// or a picture on a quad when it names no mesh), then trails as ribbons and particles as
// camera-facing sprites (not those of interface trees, which the interface draws). It only
// reads the scene.
//
// Opaque things are drawn first with the depth buffer; see-through ones (a colour below full
// opacity, or a picture with clear parts) follow, lower sorting layers first and, within a
// layer, far to near. A sorting layer above 0 also pulls a surface slightly towards the camera
// in the depth test, so a tile laid flat on the floor wins over the floor. Copies of one mesh in
// one state are drawn in one call where that keeps every overlapping pair in that order
// (MeshInstances).
//
// Light: one directional light plus an even ambient light, so the faces of a slab read apart.
#pragma once

#include "frontend/gl/CoveredRows.h"
#include "frontend/gl/GlProgram.h"
#include "frontend/gl/MeshInstances.h"
#include "frontend/gl/ParticleSprites.h"
#include "frontend/gl/SharpSampler.h"
#include "frontend/gl/SpriteBatch.h"
#include "frontend/gl/WarmUpTextures.h"

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class ParticleEffect;
class Renderer;
class Scene;
class TrailEffect;
} // namespace engine

namespace frontend {

class GpuAssets;
struct GpuMesh;
struct GpuTexture;

struct Lighting {
    glm::vec3 towardsLight{-0.35f, 1.0f, -0.55f}; // world direction the light comes from
    float ambient = 0.58f;
    float diffuse = 0.46f;
};

class Renderer3D {
public:
    explicit Renderer3D(GpuAssets& assets) : assets_(&assets) {}

    // Makes the shaders; false (logged) when the driver refuses them. Needs the GL context.
    bool Build();

    void SetLighting(const Lighting& lighting) { lighting_ = lighting; }
    const Lighting& GetLighting() const { return lighting_; }
    // The picture particles are drawn with ("glow" unless changed).
    void SetParticlePicture(std::string picture) { particlePicture_ = std::move(picture); }

    // Draws a quad with each shader in each state and with each kind of texture a frame may use
    // (opaque and see-through, every filtering), and the particles' and trails' sprites, into the
    // current viewport, so that the driver compiles its variants before the first frame (see
    // WarmUpTextures). The caller clears what it drew.
    void WarmUp(const std::vector<WarmUpTexture>& textures);

    // Works out what the world will draw through the camera into a viewport of that many pixels,
    // of which only the rows `shown` will show (the interface paints over the others): nothing
    // is handed to the driver yet, and the scene must not change before DrawPrepared.
    void Prepare(const engine::Scene& scene, const engine::Camera& camera, glm::ivec2 viewport,
                 ScreenRows shown);
    // Draws what was prepared into the current viewport (the caller clears it), once.
    void DrawPrepared();

    // The camera on the named active object (the first camera on any active object when the
    // name is empty); nullptr for none.
    static const engine::Camera* FindCamera(const engine::Scene& scene, std::string_view objectName);

    // What the last DrawPrepared drew, for tests and frame statistics.
    std::size_t DrawnMeshes() const { return drawnMeshes_; }
    // The draw calls those meshes took: copies alike are drawn together.
    std::size_t DrawCalls() const { return drawCalls_; }
    std::size_t DrawnParticles() const { return particles_.size(); }

private:
    struct Item {
        const engine::Renderer* renderer = nullptr;
        glm::mat4 model{1.0f};
        glm::mat4 modelViewProjection{1.0f};
        const GpuMesh* mesh = nullptr;
        const GpuTexture* texture = nullptr;
        float distance = 0.0f; // from the camera, world units
        bool sharp = false;    // its picture shows at about its own size: bilinear filtering
        ScreenArea area;       // where on the screen it may show
        bool mirrored = false; // placed mirrored: its corners turn the other way round on the screen
    };
    // A sphere round an item's mesh where it stands, world units.
    struct Bounds {
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
    };
    static Bounds BoundsOf(const Item& item);

    void Gather(const engine::Scene& scene, glm::vec3 eye, const glm::mat4& viewProjection,
                glm::vec2 viewport);
    static bool NearOwnSize(const Item& item, glm::vec2 viewport);
    // Whether any of the item's mesh can be in view (its bounding sphere against the six sides
    // of the view).
    bool InView(const Bounds& bounds) const;
    static BatchKey KeyOf(const Item& item);
    MeshInstance InstanceOf(const Item& item) const;
    // Adds the items' copies to the frame's records and their batches to the draw list.
    void AddBatches(const std::vector<Item>& items);
    // Draws `count` copies of the item's mesh in its state, from the frame's record `firstInstance`.
    void DrawBatch(const Item& item, std::size_t firstInstance, std::size_t count);
    void DrawTrails(const engine::Scene& scene, const engine::Camera& camera,
                    const glm::mat4& viewProjection);
    void DrawParticles(const engine::Camera& camera, const glm::mat4& viewProjection);
    void WarnOnce(const std::string& mesh);

    // The mesh program's uniforms, looked up once.
    struct Uniforms {
        int decal = -1;
        int towardsLight = -1;
        int ambient = -1;
        int diffuse = -1;
    };
    struct BatchDraw {
        const Item* item = nullptr; // the first copy, whose state the batch is drawn in
        std::size_t firstInstance = 0;
        std::size_t count = 0;
    };
    // What the last drawn item left set, so that the next sets only what differs.
    struct DrawState {
        int frontFace = 0;
        int cull = -1;
        std::int32_t layer = -1;
        unsigned int texture = ~0u;
        unsigned int vertexArray = ~0u;
        int decal = -1;
        int sharp = -1;
        int program = -1;
    };
    // The mesh shader's variants: with the mesh's picture or without any, lit pixel by pixel or,
    // for a flat mesh, once a draw.
    enum class MeshShader { Pictured, Plain, PicturedFlat, PlainFlat };
    struct MeshProgram {
        GlProgram program;
        Uniforms uniforms;
        bool lit = false; // the frame's light is set on it
    };
    void UseProgram(MeshShader kind);

    GpuAssets* assets_;
    std::array<MeshProgram, 4> programs_;
    const Uniforms* uniforms_ = &programs_[0].uniforms;
    SharpSampler sharpSampler_;
    std::array<glm::vec4, 6> viewSides_{}; // the view's sides as planes, inside positive
    ScreenArea shown_;                     // the part of the view that shows
    bool firstPrepare_ = true;
    DrawState state_;
    SpriteBatch sprites_;
    Lighting lighting_;
    std::string particlePicture_ = "glow";
    std::vector<Item> opaque_;
    std::vector<Item> seeThrough_;
    InstanceBuffer instanceBuffer_;
    std::vector<MeshInstance> instances_;
    std::vector<BatchKey> keys_;
    std::vector<ScreenArea> areas_;
    std::vector<std::size_t> order_;
    std::vector<Batch> batches_;
    std::vector<BatchDraw> drawList_;
    // What Prepare left for DrawPrepared.
    struct Prepared {
        const engine::Scene* scene = nullptr; // none: nothing to draw
        const engine::Camera* camera = nullptr;
        glm::mat4 viewProjection{1.0f};
        std::size_t opaqueDraws = 0; // the draw list's opaque batches come first
    };
    Prepared prepared_;
    std::size_t drawCalls_ = 0;
    std::vector<const engine::ParticleEffect*> effects_;
    std::vector<const engine::TrailEffect*> trails_;
    std::vector<ParticleSprite> particles_;
    std::set<std::string> warned_;
    std::size_t drawnMeshes_ = 0;
};

} // namespace frontend
