#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "frontend/gl/GlFunctions.h"

namespace frontend {

// A linked vertex + fragment program. Attribute locations are bound by name before linking,
// so vertex layouts can be set up without querying the program.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; on failure returns false with the compiler's log in `error`.
  bool Build(const GlFunctions& gl, const char* vertexSource, const char* fragmentSource,
             std::initializer_list<std::pair<GLuint, const char*>> attributes, std::string& error);
  void Use() const { gl_->UseProgram(program_); }
  GLint Uniform(const char* name) const { return gl_->GetUniformLocation(program_, name); }
  GLuint id() const { return program_; }

 private:
  GLuint Compile(GLenum stage, const char* source, std::string& error);

  const GlFunctions* gl_ = nullptr;
  GLuint program_ = 0;
};

}  // namespace frontend
