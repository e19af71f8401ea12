// A linked OpenGL shader program made from a vertex and a fragment shader's source, with its
// uniforms looked up by name. A compile or link failure is logged with the driver's message and
// leaves the program unusable (Valid() is false); nothing throws.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>

namespace frontend {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // The name is for the log only. Needs a current OpenGL context.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    bool Valid() const { return program_ != 0; }
    void Use() const;

    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, glm::vec2 value);
    void Set(const char* uniform, glm::vec3 value);
    void Set(const char* uniform, glm::vec4 value);
    void Set(const char* uniform, const glm::mat3& value);
    void Set(const char* uniform, const glm::mat4& value);

private:
    int Location(const char* uniform);

    unsigned int program_ = 0;
    std::map<std::string, int> locations_;
};

} // namespace frontend
