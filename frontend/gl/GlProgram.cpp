/*
 * Turns a pair of shader texts into one linked program and feeds its uniforms. Build compiles both
 * texts behind the prelude, links them, and takes the new program over only when all of that
 * worked. Use has to come before a Set, because OpenGL writes a uniform into the program in use,
 * whichever object the call was made through. The setters by name go through Location, which
 * remembers its answers until the next successful Build.
 */
#include "frontend/gl/GlProgram.h"

#include "engine/scene/Log.h"
#include "frontend/gl/GlApi.h"

#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <string_view>

namespace frontend {

namespace {

// Asks for the length first and then for the text. The driver's length counts the closing zero,
// which is why zeros and newlines are trimmed off the end.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one character, so a driver with nothing to say (length 0) still gets a buffer; the
    // trimming then leaves an empty string.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) {
        text.pop_back();
    }
    return text;
}

// The shader's text after this build's version line. A version line of its own, for shaders
// written for one build only, gives way to it.
const char* WithoutVersionLine(const char* source) {
    const std::string_view text(source);
    if (!text.starts_with("#version")) {
        return source;
    }
    const std::size_t end = text.find('\n');
    // A text that is nothing but a version line gives a pointer to its closing zero, which reads
    // as an empty shader.
    return end == std::string_view::npos ? source + text.size() : source + end + 1;
}

// Returns 0 on failure with the shader object already deleted, so the caller owns only a nonzero
// result.
GLuint Compile(const std::string& name, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    // The driver reads the two parts as one text. The prelude goes first because a version line
    // must come before any other code in a shader.
    const char* const parts[2] = {ShaderPrelude(), WithoutVersionLine(source)};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        engine::Log::Error("The {0} shader of \"{1}\" does not compile: {2}",
                           kind == GL_VERTEX_SHADER ? "vertex" : "fragment", name, InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    // Both are compiled before either result is looked at, so one run logs the errors of both.
    // Deleting the 0 of a failed one does nothing.
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked here; they go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        engine::Log::Error("The shaders of \"{0}\" do not link: {1}", name, InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    // Locations hold for one linked program only, so those of an earlier one must not be reused.
    locations_.clear();
    return true;
}

void GlProgram::Use() const {
    glUseProgram(program_);
}

int GlProgram::Location(const char* uniform) {
    const auto found = locations_.find(uniform);
    if (found != locations_.end()) {
        return found->second;
    }
    const GLint location = glGetUniformLocation(program_, uniform);
    // A -1 is remembered too, so a missing uniform is asked for once.
    locations_.emplace(uniform, location);
    return location;
}

void GlProgram::Set(int location, int value) {
    glUniform1i(location, value);
}
void GlProgram::Set(int location, float value) {
    glUniform1f(location, value);
}
void GlProgram::Set(int location, glm::vec2 value) {
    glUniform2fv(location, 1, glm::value_ptr(value));
}
void GlProgram::Set(int location, glm::vec3 value) {
    glUniform3fv(location, 1, glm::value_ptr(value));
}
void GlProgram::Set(int location, glm::vec4 value) {
    glUniform4fv(location, 1, glm::value_ptr(value));
}
// GL_FALSE means no transposing: glm already stores matrices column by column, as OpenGL reads
// them.
void GlProgram::Set(int location, const glm::mat3& value) {
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(int location, const glm::mat4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void GlProgram::Set(const char* uniform, int value) {
    Set(Location(uniform), value);
}
void GlProgram::Set(const char* uniform, float value) {
    Set(Location(uniform), value);
}
void GlProgram::Set(const char* uniform, glm::vec2 value) {
    Set(Location(uniform), value);
}
void GlProgram::Set(const char* uniform, glm::vec3 value) {
    Set(Location(uniform), value);
}
void GlProgram::Set(const char* uniform, glm::vec4 value) {
    Set(Location(uniform), value);
}
void GlProgram::Set(const char* uniform, const glm::mat3& value) {
    Set(Location(uniform), value);
}
void GlProgram::Set(const char* uniform, const glm::mat4& value) {
    Set(Location(uniform), value);
}

} // namespace frontend
