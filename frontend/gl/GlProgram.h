// A linked OpenGL shader program made from a vertex and a fragment shader's source, with its
// uniforms looked up by name. Drawing code that sets a uniform often looks its location up once
// (Location) and sets it by that number. A compile or link failure is logged with the driver's message and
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

    // The uniform's location (-1 when the program has none of that name; setting -1 does nothing).
    int Location(const char* uniform);
    static void Set(int location, int value);
    static void Set(int location, float value);
    static void Set(int location, glm::vec2 value);
    static void Set(int location, glm::vec3 value);
    static void Set(int location, glm::vec4 value);
    static void Set(int location, const glm::mat3& value);
    static void Set(int location, const glm::mat4& value);

private:
    unsigned int program_ = 0;
    std::map<std::string, int> locations_;
};

} // namespace frontend
