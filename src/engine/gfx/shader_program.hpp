#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace gfx {

// Linked vertex + fragment program. Sources are written without a #version
// line; the header for desktop GL 3.3 core or GLES 3.0 is prepended here.
class ShaderProgram {
public:
    ShaderProgram(std::string_view vertex_source, std::string_view fragment_source);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const;
    unsigned id() const { return id_; }

    // Uniform setters on the program in use; unknown names are ignored, as GL does.
    void set(const char* name, int v) const;
    void set(const char* name, float v) const;
    void set(const char* name, const glm::vec2& v) const;
    void set(const char* name, const glm::vec3& v) const;
    void set(const char* name, const glm::vec4& v) const;
    void set(const char* name, const glm::mat3& v) const;
    void set(const char* name, const glm::mat4& v) const;

private:
    int location(const char* name) const;

    unsigned id_ = 0;
    mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace gfx
