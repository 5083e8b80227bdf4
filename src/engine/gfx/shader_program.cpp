/*
 * Compiles a vertex and a fragment source, links them into one GL program and sets its uniforms by
 * name. The constructor either leaves a linked program or throws with GL's log, after deleting the
 * GL objects it made. The setters share location(), which asks GL once per name and keeps the
 * answer. They write to whichever program is bound, so use() has to come first.
 */
#include "engine/gfx/shader_program.hpp"

#include <stdexcept>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/gfx/gl.hpp"
#include "engine/gfx/gl_api.hpp"

namespace gfx {

namespace {

// The info log of a shader or program that failed to compile or link.
template <class GetIv, class GetLog>
std::string info_log(GLuint id, GetIv get_iv, GetLog get_log) {
    GLint len = 0;
    get_iv(id, GL_INFO_LOG_LENGTH, &len);
    // The extra byte keeps the text terminated even when GL reports a length of 0.
    std::vector<char> log(static_cast<std::size_t>(len) + 1, '\0');
    get_log(id, len, nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum type, std::string_view body) {
    std::string full = std::string(shader_header()) + std::string(body);
    const char* src = full.c_str();
    GLuint sh = glCreateShader(type);
    glShaderSource(sh, 1, &src, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = info_log(sh, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(sh);
        throw std::runtime_error(std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log);
    }
    return sh;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view vertex_source, std::string_view fragment_source) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_source);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragment_source);
    } catch (...) {
        // A constructor that throws never reaches the destructor, so the vertex shader has to be
        // freed here.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Shaders that are still attached are only marked for deletion; GL frees them together with
    // the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = info_log(id_, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(id_);
        id_ = 0;
        throw std::runtime_error("shader link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

void ShaderProgram::use() const { glUseProgram(id_); }

int ShaderProgram::location(const char* name) const {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(id_, name);
    // A name GL does not know yields -1, which is cached as well; glUniform calls ignore that
    // location.
    locations_.emplace(name, loc);
    return loc;
}

void ShaderProgram::set(const char* name, int v) const { glUniform1i(location(name), v); }
void ShaderProgram::set(const char* name, float v) const { glUniform1f(location(name), v); }
void ShaderProgram::set(const char* name, const glm::vec2& v) const {
    glUniform2fv(location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* name, const glm::vec3& v) const {
    glUniform3fv(location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* name, const glm::vec4& v) const {
    glUniform4fv(location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* name, const glm::mat3& v) const {
    // GL_FALSE means no transpose: glm stores matrices column by column, as GL expects.
    glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(v));
}
void ShaderProgram::set(const char* name, const glm::mat4& v) const {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace gfx
