/*
 * Draws a scene's meshes, trails and particles in two stages. Prepare walks the active objects,
 * drops what cannot be seen, sorts the rest into opaque and see-through items, and turns them into
 * instances and a draw list; DrawPrepared uploads the instances and issues the draws, then the
 * trails and particles on top. The draw list points into the item vectors and the prepared scene
 * and camera are held by pointer, so these must stay untouched between the two calls. Build has to
 * succeed before anything is drawn, and WarmUp may follow it to draw each combination of states
 * once. A record of the GL state set last lets DrawBatch skip calls that would change nothing.
 */
#include "frontend/gl/Renderer3D.h"

#include "engine/media/Camera.h"
#include "engine/media/ParticleEffect.h"
#include "engine/media/Renderer.h"
#include "engine/media/TrailEffect.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "frontend/gl/GlApi.h"
#include "frontend/gl/GpuAssets.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/matrix.hpp>
#include <initializer_list>
#include <string>
#include <utility>

namespace frontend {

namespace {

// Each copy of the mesh brings its own placement, colour, picture offset and light (MeshInstance).
const char* const meshVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aPictured;
layout(location = 4) in mat4 aModelViewProjection;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aColor;
layout(location = 12) in vec4 aUvOffsetAndFlatLight;
out vec3 vNormal;
out vec2 vUv;
out float vPictured;
flat out vec4 vColor;
flat out vec2 vFlatLight;
void main() {
    gl_Position = aModelViewProjection * vec4(aPosition, 1.0);
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv + aUvOffsetAndFlatLight.xy;
    vPictured = aPictured;
    vColor = aColor;
    vFlatLight = aUvOffsetAndFlatLight.zw;
}
)";

// Pictures are premultiplied. A decal lies over the plain material, which stays opaque.
const char* const meshFragmentSource = R"(
in vec3 vNormal;
in vec2 vUv;
in float vPictured;
flat in vec4 vColor;
flat in vec2 vFlatLight; // a flat mesh's light on its front and on its back
uniform sampler2D uPicture;
uniform bool uDecal;
uniform vec3 uTowardsLight;
uniform float uAmbient;
uniform float uDiffuse;
out vec4 fragColor;
void main() {
#ifdef PLAIN
    vec4 picture = vec4(1.0); // no picture: the material's colour alone
#else
    vec4 picture = texture(uPicture, vUv);
    if (uDecal) {
        picture = vec4(picture.rgb + vec3(1.0 - picture.a), 1.0);
    }
    picture = mix(vec4(1.0), picture, vPictured);
#endif
#ifdef FLAT
    float light = gl_FrontFacing ? vFlatLight.x : vFlatLight.y;
#else
    vec3 normal = normalize(vNormal);
    if (!gl_FrontFacing) {
        normal = -normal;
    }
    float light = uAmbient + uDiffuse * max(dot(normal, uTowardsLight), 0.0);
#endif
    vec4 color = picture * vec4(vColor.rgb, 1.0) * vColor.a;
    fragColor = vec4(min(color.rgb * light, vec3(color.a)), color.a);
}
)";

// The source with names defined just after its version line, for a variant of one shader.
std::string WithDefines(const char* source, std::initializer_list<const char*> names) {
    std::string text(source);
    std::string defines;
    for (const char* name : names) {
        defines += std::string("#define ") + name + "\n";
    }
    // The shader text above opens with a line break, so the find gives 0 and the defines go in at
    // position 1, ahead of the #ifdefs that test them. Without any line break npos + 1 wraps round
    // to 0 and they would go at the very front.
    const std::size_t line = text.find('\n') + 1;
    return text.insert(line, defines);
}

// The light of a flat mesh, the same over all of it, on the side its normal points to and on
// the other; the shader's own sum.
glm::vec2 FlatLight(const Lighting& lighting, const glm::mat3& normalMatrix, glm::vec3 normal) {
    // Both the light direction and the normal need a length above zero, or normalizing yields no
    // usable direction. With ambient 0.4, diffuse 0.6 and the light straight along the normal, the
    // front gets 1.0 and the back 0.4, because the max cuts off light from behind.
    const glm::vec3 towards = glm::normalize(lighting.towardsLight);
    const glm::vec3 front = glm::normalize(normalMatrix * normal);
    const auto lit = [&](glm::vec3 facing) {
        return lighting.ambient + lighting.diffuse * std::max(glm::dot(facing, towards), 0.0f);
    };
    return {lit(front), lit(-front)};
}

// Depends on the handle alone, so an effect keeps its seed from frame to frame. DrawParticles
// works the particles out anew each frame from seed and playing time, and a changing seed would
// make them jump about.
std::uint32_t SeedOf(const engine::SceneObject& object) {
    const engine::ObjectHandle handle = object.Handle();
    return handle.Index() * 2654435761u ^ handle.Generation() * 40503u;
}

// Visits a parent before its children, and an inactive object cuts off its whole subtree. The
// stable sorts in Gather keep this order among equal items.
template <typename Visit> void VisitActive(const engine::SceneObject& object, Visit& visit) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    visit(object);
    for (const engine::Transform* child : object.GetTransform().Children()) {
        VisitActive(child->Object(), visit);
    }
}

} // namespace

bool Renderer3D::Build() {
    // The same shader without its picture read, for meshes that show none: a software driver
    // spends most of a pixel's time on the read, even of a plain white picture. And each lit
    // once a draw, for flat meshes (the belt under the board, tiles, shadows): the light
    // worked out per pixel was a third of the belt's cost.
    const std::pair<MeshShader, std::string> sources[] = {
        {MeshShader::Pictured, meshFragmentSource},
        {MeshShader::Plain, WithDefines(meshFragmentSource, {"PLAIN"})},
        {MeshShader::PicturedFlat, WithDefines(meshFragmentSource, {"FLAT"})},
        {MeshShader::PlainFlat, WithDefines(meshFragmentSource, {"PLAIN", "FLAT"})}};
    for (const auto& [kind, fragmentSource] : sources) {
        // The enum value is the index into programs_, here and in UseProgram.
        MeshProgram& program = programs_[static_cast<std::size_t>(kind)];
        if (!program.program.Build("meshes", meshVertexSource, fragmentSource.c_str())) {
            return false;
        }
        program.program.Use();
        // Uniforms belong to the program in use, so Use comes first. Unit 0 matches the
        // GL_TEXTURE0 that the drawing code makes active.
        program.program.Set("uPicture", 0);
        Uniforms& uniforms = program.uniforms;
        // A variant that does not use a uniform may have no location for it: GL then gives -1, and
        // setting a uniform at -1 is ignored. That lets all four programs share one set of fields.
        uniforms.decal = program.program.Location("uDecal");
        uniforms.towardsLight = program.program.Location("uTowardsLight");
        uniforms.ambient = program.program.Location("uAmbient");
        uniforms.diffuse = program.program.Location("uDiffuse");
    }
    sharpSampler_.Build();
    instanceBuffer_.Build();
    if (!sprites_.Build()) {
        return false;
    }
    // Reads the white texture's id, so assets_ must be able to supply it before Build is called.
    sprites_.SetPlainTexture(assets_->White().id);
    return true;
}

void Renderer3D::UseProgram(MeshShader kind) {
    const auto index = static_cast<int>(kind);
    if (index == state_.program) {
        return;
    }
    MeshProgram& program = programs_[static_cast<std::size_t>(kind)];
    program.program.Use();
    uniforms_ = &program.uniforms;
    state_.program = index;
    // The decal switch is a uniform of each program, so the value last set says nothing about this
    // one; -1 matches neither 0 nor 1 and makes DrawBatch set it.
    state_.decal = -1;
    // DrawPrepared clears this mark at the start of a frame, so a program receives the light at
    // its first use in that frame and skips the upload if it is switched to again.
    if (!program.lit) { // the light is the same for the whole frame
        GlProgram::Set(uniforms_->towardsLight, glm::normalize(lighting_.towardsLight));
        GlProgram::Set(uniforms_->ambient, lighting_.ambient);
        GlProgram::Set(uniforms_->diffuse, lighting_.diffuse);
        program.lit = true;
    }
}

// Draws the quad once for each combination, through the same programs and instance buffer as real
// draws. With three mipmapped textures each setting of culling, blending and offset takes 2 plain
// and 12 pictured draws, and the 8 settings make 112. It changes GL state freely and puts back
// what later drawing relies on.
void Renderer3D::WarmUp(const std::vector<WarmUpTexture>& textures) {
    const GpuMesh* quad = assets_->Mesh("quad");
    if (quad == nullptr || !programs_[0].program.Valid()) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    const MeshInstance one; // filling the view, white, lit fully
    instanceBuffer_.Upload({&one, 1});
    glBindVertexArray(quad->vertexArray);
    instanceBuffer_.PointAt(0);
    const auto draw = [quad] {
        glDrawElementsInstanced(GL_TRIANGLES, quad->indexCount, GL_UNSIGNED_INT, nullptr, 1);
    };
    // Every combination a draw can make: culled or not (single-sided meshes are), opaque or
    // see-through, each shader, on the floor or pulled towards the camera by a sorting layer
    // (the driver sets that up with a variant of its own), and each kind of picture read by its
    // own filtering and by the bilinear one.
    for (const bool culled : {false, true}) {
        if (culled) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        for (const bool seeThrough : {false, true}) {
            if (seeThrough) {
                glEnable(GL_BLEND);
            } else {
                glDisable(GL_BLEND);
            }
            glDepthMask(seeThrough ? GL_FALSE : GL_TRUE);
            for (const MeshShader kind :
                 {MeshShader::Plain, MeshShader::Pictured, MeshShader::PlainFlat, MeshShader::PicturedFlat}) {
                // An index of -1 makes UseProgram bind the program even if it is already current,
                // and clearing the lit mark makes it send the light as well.
                state_.program = -1;
                programs_[static_cast<std::size_t>(kind)].lit = false;
                UseProgram(kind);
                GlProgram::Set(uniforms_->decal, 0);
                for (const bool pulled : {true, false}) {
                    if (pulled) {
                        glEnable(GL_POLYGON_OFFSET_FILL);
                        // The same values that DrawBatch uses for sorting layer 1.
                        glPolygonOffset(-1.0f, -4.0f);
                    } else {
                        glDisable(GL_POLYGON_OFFSET_FILL);
                    }
                    if (kind == MeshShader::Plain || kind == MeshShader::PlainFlat) {
                        draw();
                        continue;
                    }
                    for (const WarmUpTexture& texture : textures) {
                        if (!texture.mipmapped) {
                            continue; // meshes show pictures, never texts
                        }
                        glBindTexture(GL_TEXTURE_2D, texture.id);
                        draw();
                        // A bound sampler object overrides the texture's own filtering. It is
                        // released after the draw so that the next texture's first draw goes by
                        // its own filtering again.
                        sharpSampler_.Bind(texture.repeat);
                        draw();
                        SharpSampler::Release();
                    }
                }
            }
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    // Trails and particles: blended over the scene, tested against its depth without writing
    // it, with their own two pictures.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    std::vector<WarmUpTexture> sprites;
    for (const std::string& name : {std::string("stripe"), particlePicture_}) {
        // A picture that cannot be found is left out; DrawTrails and DrawParticles fall back to
        // white in that case.
        if (const GpuTexture* texture = assets_->Texture(name)) {
            sprites.push_back({texture->id, texture->mipmapped, texture->repeat});
        }
    }
    sprites_.WarmUp(sprites);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    // The calls above went past the state record, so it is reset to stop DrawBatch from trusting
    // stale values.
    state_ = DrawState{};
}

// Takes the first camera in walking order among active objects, so with an empty name the order of
// roots and children decides. An object with the right name but no camera leaves the result null
// and the search goes on. Returns nullptr when there is none.
const engine::Camera* Renderer3D::FindCamera(const engine::Scene& scene, std::string_view objectName) {
    const engine::Camera* found = nullptr;
    const auto visit = [&](const engine::SceneObject& object) {
        if (found == nullptr && (objectName.empty() || object.Name() == objectName)) {
            found = object.GetComponent<engine::Camera>();
        }
    };
    for (const engine::SceneObject* root : scene.Roots()) {
        VisitActive(*root, visit);
    }
    return found;
}

void Renderer3D::WarnOnce(const std::string& mesh) {
    // Gather comes across the same missing mesh each time it runs; the set lets one warning
    // through per name.
    if (warned_.insert(mesh).second) {
        engine::Log::Warning("No mesh is called \"{0}\"; renderers that name it are not drawn.", mesh);
    }
}

// Decides whether the bilinear sampler can stand in for the texture's mipmaps. That suits a
// picture shown at about its own size or larger; one that shrinks needs the mipmaps, as bilinear
// reading would skip texels and shimmer. One visible triangle above the limit is therefore enough
// to refuse the whole item.
bool Renderer3D::NearOwnSize(const Item& item, glm::vec2 viewport) {
    const GpuMesh& mesh = *item.mesh;
    if (!item.texture->mipmapped || mesh.measuredPositions.empty()) {
        return false;
    }
    const glm::mat4& transform = item.modelViewProjection;
    const glm::vec2 size(item.texture->size);
    bool seen = false;
    // Three entries in a row form a triangle, with positions and uvs at matching indices; the
    // bound stops before an incomplete triple.
    for (std::size_t at = 0; at + 2 < mesh.measuredPositions.size(); at += 3) {
        const glm::vec3 positions[3] = {mesh.measuredPositions[at], mesh.measuredPositions[at + 1],
                                        mesh.measuredPositions[at + 2]};
        const glm::vec2 uvs[3] = {mesh.measuredUvs[at], mesh.measuredUvs[at + 1], mesh.measuredUvs[at + 2]};
        const float texels = TexelsPerPixel(positions, uvs, size, transform, viewport);
        if (texels > sharpTexelsPerPixel) {
            return false; // drawn smaller than it is somewhere
        }
        seen = seen || texels >= 0.0f; // out of view and edge-on triangles show nothing
    }
    // If no measured triangle shows anything the answer is false, and the texture keeps its own
    // filtering.
    return seen;
}

Renderer3D::Bounds Renderer3D::BoundsOf(const Item& item) {
    // The columns' lengths are the scales along the three axes. Taking the largest keeps the
    // sphere big enough under uneven scaling: scales of 1, 3 and 2 turn a radius of 0.5 into 1.5.
    const float scale =
        std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                  glm::length(glm::vec3(item.model[2]))});
    return {glm::vec3(item.model * glm::vec4(item.mesh->boundsCentre, 1.0f)),
            item.mesh->boundsRadius * scale};
}

bool Renderer3D::InView(const Bounds& bounds) const {
    for (const glm::vec4& side : viewSides_) {
        // Drops an item when its sphere lies wholly outside one side. With a radius of 1.5, a
        // centre 1 unit outside is kept and one 2 units outside is dropped. A sphere near a corner
        // may pass although it shows nothing, which costs a draw but loses no picture.
        if (glm::dot(glm::vec3(side), bounds.centre) + side.w < -bounds.radius) {
            return false;
        }
    }
    return true;
}

void Renderer3D::Gather(const engine::Scene& scene, glm::vec3 eye, const glm::mat4& viewProjection,
                        glm::vec2 viewport) {
    // The sides of the view in world space, each scaled so that it measures world units.
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int i = 0; i < 3; ++i) {
        viewSides_[static_cast<std::size_t>(i) * 2] = rows[3] + rows[i];
        viewSides_[static_cast<std::size_t>(i) * 2 + 1] = rows[3] - rows[i];
    }
    for (glm::vec4& side : viewSides_) {
        const float length = glm::length(glm::vec3(side));
        // Dividing by the normal's length turns the result into a distance that InView can compare
        // with a radius. A side without a direction becomes one that gives distance 1 everywhere
        // and so rejects nothing.
        side = length > 0.0f ? side / length : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    effects_.clear();
    trails_.clear();
    // Two pixels' room round what each item may cover, so that nothing it draws lies outside.
    const float areaMargin = 4.0f / std::max(std::min(viewport.x, viewport.y), 1.0f);
    bool inInterface = false; // the tree being walked is an interface's
    const auto visit = [&](const engine::SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (const auto* renderer = dynamic_cast<const engine::Renderer*>(component.get())) {
                if (!renderer->ShouldDraw()) {
                    continue;
                }
                static const std::string quad = "quad"; // a picture alone shows on a quad
                const std::string& meshName = renderer->Mesh().empty() ? quad : renderer->Mesh();
                if (renderer->Mesh().empty() && renderer->Picture().empty()) {
                    continue; // nothing to show
                }
                Item item;
                item.renderer = renderer;
                item.mesh = assets_->Mesh(meshName);
                if (item.mesh == nullptr) {
                    WarnOnce(meshName);
                    continue;
                }
                // Without a picture, or with one that is not found, the item takes the white
                // texture. DrawBatch recognises it by its address and picks a shader that reads no
                // texture.
                item.texture = renderer->Picture().empty() ? nullptr : assets_->Texture(renderer->Picture());
                if (item.texture == nullptr) {
                    item.texture = &assets_->White();
                }
                item.model = object.GetTransform().LocalToWorld();
                // A scale of 0 on a single axis is enough to make this 0. Such an item has to go,
                // because InstanceOf inverts the matrix.
                const float determinant = glm::determinant(glm::mat3(item.model));
                if (determinant == 0.0f) {
                    continue; // scaled down to nothing
                }
                // A scale of -1 on one axis gives a negative determinant; on two axes the signs
                // cancel and the corners keep their direction.
                item.mirrored = determinant < 0.0f;
                // The sphere test comes first because it needs no projected matrix; the screen
                // area and the triangle measuring in NearOwnSize are left to the items that pass.
                const Bounds bounds = BoundsOf(item);
                if (!InView(bounds)) {
                    continue; // nothing of it would reach the screen
                }
                item.modelViewProjection = viewProjection * item.model;
                // The margin is in device units, where the viewport spans 2, so 4 divided by the
                // shorter side is two pixels there: 4/600 for 800 by 600, and slightly more than
                // two pixels along the longer side.
                item.area = ScreenAreaOf(item.mesh->boundsCentre, item.mesh->boundsHalfSize,
                                         item.modelViewProjection, areaMargin);
                if (!item.area.Overlaps(shown_)) {
                    continue; // all of it lies under the interface
                }
                // Measured to the object's origin, not to its nearest surface, so large or
                // overlapping see-through meshes are ordered by their origins.
                item.distance = glm::length(glm::vec3(item.model[3]) - eye);
                item.sharp = NearOwnSize(item, viewport);
                // A decal's clear parts are filled with the plain material in the shader, so its
                // texture does not make the item see-through. An alpha below 1 still does.
                const bool clearParts = item.texture->transparent && !item.mesh->decal;
                (renderer->Alpha() < 1.0f || clearParts ? seeThrough_ : opaque_).push_back(item);
            } else if (const auto* effect = dynamic_cast<const engine::ParticleEffect*>(component.get())) {
                if (effect->IsPlaying() && !inInterface) { // the interface draws its own
                    effects_.push_back(effect);
                }
            } else if (const auto* trail = dynamic_cast<const engine::TrailEffect*>(component.get())) {
                if (trail->IsActiveAndEnabled()) {
                    trails_.push_back(trail);
                }
            }
        }
    };
    for (const engine::SceneObject* root : scene.Roots()) {
        // The root alone is asked for a Canvas, and the answer holds for its whole tree.
        inInterface = root->GetComponent<engine::Canvas>() != nullptr;
        VisitActive(*root, visit);
    }
    // Opaque surfaces nearest first: what they hide then fails the depth test before it is shaded.
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const Item& a, const Item& b) { return a.distance < b.distance; });
    // See-through surfaces do not write depth, so the order drawn is the order blended: lower
    // layers first, and the farthest first within a layer. Distances 5 and 9 on layer 0 and 12 on
    // layer 1 are drawn as 9, 5, 12.
    std::stable_sort(seeThrough_.begin(), seeThrough_.end(), [](const Item& a, const Item& b) {
        if (a.renderer->SortingLayer() != b.renderer->SortingLayer()) {
            return a.renderer->SortingLayer() < b.renderer->SortingLayer();
        }
        return a.distance > b.distance;
    });
}

// Items with equal keys can share one draw call. DrawBatch takes its state from a single item of
// the batch, so whatever it reads from an item must follow from this key; a new per-item state
// needs a new field here, or else a place in MeshInstance. The layer is clamped just as in
// DrawBatch, so negative layers share batches with layer 0.
BatchKey Renderer3D::KeyOf(const Item& item) {
    return {item.mesh, item.texture, std::max(item.renderer->SortingLayer(), 0), item.sharp, item.mirrored};
}

MeshInstance Renderer3D::InstanceOf(const Item& item) const {
    MeshInstance instance;
    // The inverse transpose keeps normals at right angles to their surface when the scale differs
    // between axes; the model matrix itself would tilt them.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
    instance.modelViewProjection = item.modelViewProjection;
    for (int column = 0; column < 3; ++column) {
        instance.normalMatrix[column] = normalMatrix[column];
    }
    // Worked out once per instance here and passed to the FLAT shaders, which pick front or back
    // and skip the sum per pixel.
    if (item.mesh->flat) {
        instance.flatLight = FlatLight(lighting_, normalMatrix, item.mesh->normal);
    }
    instance.uvOffset = item.renderer->TextureOffset();
    instance.color = item.renderer->Color();
    return instance;
}

// Draws count instances starting at firstInstance in the uploaded buffer, with the given item
// standing for the whole batch. Each setting is compared with state_ first, so the fields of
// state_ must be kept in step with any GL call added here.
void Renderer3D::DrawBatch(const Item& item, std::size_t firstInstance, std::size_t count) {
    const bool plain = item.texture == &assets_->White();
    const bool flat = item.mesh->flat;
    UseProgram(flat ? (plain ? MeshShader::PlainFlat : MeshShader::PicturedFlat)
                    : (plain ? MeshShader::Plain : MeshShader::Pictured));
    const int decal = item.mesh->decal ? 1 : 0;
    if (decal != state_.decal) {
        GlProgram::Set(uniforms_->decal, decal);
        state_.decal = decal;
    }
    // A mirrored placement turns the corners the other way round on the screen.
    const int frontFace = item.mirrored ? GL_CW : GL_CCW;
    if (frontFace != state_.frontFace) {
        glFrontFace(static_cast<GLenum>(frontFace));
        state_.frontFace = frontFace;
    }
    const int cull = item.mesh->doubleSided ? 0 : 1;
    if (cull != state_.cull) {
        if (cull != 0) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        state_.cull = cull;
    }
    const std::int32_t layer = std::max(item.renderer->SortingLayer(), 0);
    if (layer != state_.layer) {
        if (layer > 0) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            // A negative offset pulls the surface towards the camera in depth, so it wins over one
            // at the same place on a lower layer. Layer 2 gets -8 units; layer 0 goes without an
            // offset.
            glPolygonOffset(-1.0f, -4.0f * static_cast<float>(layer));
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        state_.layer = layer;
    }
    const int sharp = item.sharp ? 1 : 0;
    if (plain) {
        // Nothing to bind: the plain shader reads no picture.
    } else if (sharp != state_.sharp) {
        if (sharp != 0) {
            sharpSampler_.Bind(item.texture->repeat);
        } else {
            SharpSampler::Release();
        }
        state_.sharp = sharp;
    } else if (sharp != 0 && item.texture->id != state_.texture) {
        sharpSampler_.Bind(item.texture->repeat);
    }
    if (!plain && item.texture->id != state_.texture) {
        glBindTexture(GL_TEXTURE_2D, item.texture->id);
        state_.texture = item.texture->id;
    }
    if (item.mesh->vertexArray != state_.vertexArray) {
        glBindVertexArray(item.mesh->vertexArray);
        state_.vertexArray = item.mesh->vertexArray;
    }
    // Has to follow the vertex array bind: attribute pointers are stored in the bound vertex
    // array, and this aims the instance attributes at the batch's first instance.
    instanceBuffer_.PointAt(firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    drawnMeshes_ += count;
    ++drawCalls_;
}

// Turns sorted items into instances and draws, appended to what is already there. Prepare calls it
// for the opaque items and then for the see-through ones, and so the two kinds stay apart in the
// draw list.
void Renderer3D::AddBatches(const std::vector<Item>& items) {
    keys_.clear();
    areas_.clear();
    for (const Item& item : items) {
        keys_.push_back(KeyOf(item));
        areas_.push_back(item.area);
    }
    GroupIntoBatches(keys_, areas_, order_, batches_);
    // Batch positions count from 0 within this call, while the instance buffer is shared by both
    // calls. After 5 opaque instances, a see-through batch starting at 2 begins at instance 7.
    const std::size_t base = instances_.size();
    // order_ holds indices into items. Writing the instances in that order puts each batch's
    // members next to each other, as an instanced draw requires.
    for (const std::size_t at : order_) {
        instances_.push_back(InstanceOf(items[at]));
    }
    for (const Batch& batch : batches_) {
        // Points into the caller's vector, which must not grow or be cleared until the list has
        // been drawn.
        drawList_.push_back({&items[order_[batch.first]], base + batch.first, batch.count});
    }
}

// Does the work on the scene's side and leaves the drawing to DrawPrepared. The scene and camera
// are kept by pointer and must live until then.
void Renderer3D::Prepare(const engine::Scene& scene, const engine::Camera& camera, glm::ivec2 viewport,
                         ScreenRows shown) {
    // Cleared first, so that leaving early without a valid program gives DrawPrepared a null scene
    // and nothing to draw.
    prepared_ = Prepared{};
    opaque_.clear();
    seeThrough_.clear();
    instances_.clear();
    drawList_.clear();
    if (!programs_[0].program.Valid()) {
        return;
    }
    prepared_ = {&scene, &camera, camera.ProjectionMatrix() * camera.ViewMatrix(), 0};
    // Turns a pixel row into device height: row 0 becomes -1, the full height 1, and row 540 of
    // 720 becomes 0.5. The width is not narrowed.
    const auto deviceY = [&](int row) {
        return static_cast<float>(row) / static_cast<float>(viewport.y) * 2.0f - 1.0f;
    };
    shown_ = {{-1.0f, deviceY(shown.low)}, {1.0f, deviceY(shown.high)}};
    // The first frame draws what lies under the interface too: a draw of a kind the driver has
    // not seen makes it compile a variant, tens of milliseconds that belong before the first
    // frame is shown, not in the middle of play when the board rides out from under the band.
    if (std::exchange(firstPrepare_, false)) {
        shown_ = ScreenArea{};
    }
    Gather(scene, camera.GetTransform().Position(), prepared_.viewProjection, glm::vec2(viewport));
    AddBatches(opaque_);
    // Marks where the see-through draws begin; DrawPrepared switches blending on at this index.
    prepared_.opaqueDraws = drawList_.size();
    AddBatches(seeThrough_);
}

// Draws what the last Prepare left, in a fixed order: opaque meshes, see-through meshes, trails,
// particles. The opaque ones write the depth that the others are tested against. A second call
// without a new Prepare resets the counts and draws nothing.
void Renderer3D::DrawPrepared() {
    drawnMeshes_ = 0;
    drawCalls_ = 0;
    particles_.clear();
    if (prepared_.scene == nullptr) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // premultiplied colours
    glActiveTexture(GL_TEXTURE0);
    // Other drawing may have changed GL since the last frame, so the record starts afresh and the
    // first batch sets what it needs.
    state_ = DrawState{};
    for (MeshProgram& program : programs_) {
        program.lit = false;
    }
    // All instances go up in one piece before the first draw, as DrawBatch merely points into the
    // buffer.
    instanceBuffer_.Upload(instances_);
    // Opaque surfaces cover what is behind them whole: blending them would cost every pixel a
    // read of the one underneath for nothing.
    glDisable(GL_BLEND);
    for (std::size_t at = 0; at < drawList_.size(); ++at) {
        // With no see-through items this index is not reached inside the loop, which is why
        // blending and the depth mask are set once more after it.
        if (at == prepared_.opaqueDraws) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
        }
        DrawBatch(*drawList_[at].item, drawList_[at].firstInstance, drawList_[at].count);
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // From here to the vertex array, the settings DrawBatch may have left on are undone. A sampler
    // still bound would override the filtering of the sprites' textures, and culling could remove
    // ribbons seen from behind.
    SharpSampler::Release();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);

    DrawTrails(*prepared_.scene, *prepared_.camera, prepared_.viewProjection);
    DrawParticles(*prepared_.camera, prepared_.viewProjection);
    // Clearing the depth buffer obeys this mask, so leaving it off would keep old depths in the
    // next frame.
    glDepthMask(GL_TRUE);
    prepared_ = Prepared{}; // drawn once
}

// Builds a ribbon for each trail from the points it has kept and collects them all in sprites_, so
// that one flush draws them with a single texture.
void Renderer3D::DrawTrails(const engine::Scene& scene, const engine::Camera& camera,
                            const glm::mat4& viewProjection) {
    const glm::vec3 eye = camera.GetTransform().Position();
    const double now = scene.Clock().time;
    std::vector<glm::vec3> points;
    std::vector<float> ages;
    for (const engine::TrailEffect* trail : trails_) {
        points.clear();
        ages.clear();
        for (std::size_t i = 0; i < trail->PointCount(); ++i) {
            const engine::TrailPoint& point = trail->Point(i);
            points.push_back(point.position);
            ages.push_back(static_cast<float>(now - point.time));
        }
        points.push_back(trail->GetTransform().Position()); // the ribbon reaches the object
        ages.push_back(0.0f);
        // A lone point has no length to draw; this happens when the trail has kept no points and
        // just the object's own position is there.
        if (points.size() < 2) {
            continue;
        }
        // Kept above zero because ages are divided by it.
        const float lifetime = std::max(trail->PointLifetime(), 1e-6f);
        std::vector<std::pair<glm::vec3, glm::vec3>> edges; // the two sides at each point
        std::vector<glm::vec4> colors;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // At the two ends a point stands in for its missing neighbour, so the direction there
            // comes from one segment and elsewhere from the segments on both sides.
            const glm::vec3 before = points[i == 0 ? 0 : i - 1];
            const glm::vec3 after = points[std::min(i + 1, points.size() - 1)];
            const float t = std::clamp(ages[i] / lifetime, 0.0f, 1.0f); // 0 newest .. 1 oldest
            // With a start width of 0.4, an end width of 0 and a lifetime of 0.5, a point aged
            // 0.25 has t 0.5 and width 0.2. The colour below is mixed by the same t.
            const float width = trail->startWidth + (trail->endWidth - trail->startWidth) * t;
            // The cross product is at right angles to both the trail and the line of sight, which
            // turns the ribbon's flat side to the camera.
            glm::vec3 side = glm::cross(after - before, points[i] - eye);
            const float length = glm::length(side);
            // The product vanishes when neighbouring points coincide or the trail runs straight
            // along the line of sight; the camera's right is then used instead of dividing by
            // almost nothing.
            side = length > 1e-6f ? side / length : camera.GetTransform().Right();
            edges.emplace_back(points[i] - side * (width * 0.5f), points[i] + side * (width * 0.5f));
            colors.push_back(trail->startColor + (trail->endColor - trail->startColor) * t);
        }
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            // The picture is laid once over the whole ribbon, in equal steps per point whatever
            // their spacing: with 5 points each segment covers 0.25.
            const float v0 = static_cast<float>(i) / static_cast<float>(points.size() - 1);
            const float v1 = static_cast<float>(i + 1) / static_cast<float>(points.size() - 1);
            const SpriteVertex a{edges[i].first, {0.0f, v0}, colors[i]};
            const SpriteVertex b{edges[i].second, {1.0f, v0}, colors[i]};
            const SpriteVertex c{edges[i + 1].second, {1.0f, v1}, colors[i + 1]};
            const SpriteVertex d{edges[i + 1].first, {0.0f, v1}, colors[i + 1]};
            // Two triangles sharing the diagonal from a to c fill the segment. Neighbouring
            // segments use the same edge points, so the ribbon has no gaps.
            sprites_.AddTriangle(a, b, c);
            sprites_.AddTriangle(a, c, d);
        }
    }
    const GpuTexture* stripe = assets_->Texture("stripe");
    sprites_.Flush(stripe != nullptr ? stripe->id : assets_->White().id, viewProjection);
}

void Renderer3D::DrawParticles(const engine::Camera& camera, const glm::mat4& viewProjection) {
    // The sprites of all effects are gathered in particles_, which DrawPrepared emptied
    // beforehand, and are drawn together after the loop.
    for (const engine::ParticleEffect* effect : effects_) {
        const ParticleTiming timing{effect->PlayingTime(), effect->Duration(), effect->Looping()};
        ComputeParticles(effect->Emission(), timing, effect->GetTransform().Position(),
                         SeedOf(effect->Object()), particles_);
    }
    const glm::vec3 right = camera.GetTransform().Right();
    const glm::vec3 up = camera.GetTransform().Up();
    for (const ParticleSprite& particle : particles_) {
        // Half the size each way from the centre makes the quad as wide and high as the particle's
        // size. Using the camera's own right and up keeps it parallel to the screen however the
        // camera turns.
        const glm::vec3 r = right * (particle.size * 0.5f);
        const glm::vec3 u = up * (particle.size * 0.5f);
        const glm::vec3 p = particle.position;
        sprites_.AddQuad({p - r - u, p + r - u, p + r + u, p - r + u}, particle.color);
    }
    const GpuTexture* picture = assets_->Texture(particlePicture_);
    sprites_.Flush(picture != nullptr ? picture->id : assets_->White().id, viewProjection);
}

} // namespace frontend
