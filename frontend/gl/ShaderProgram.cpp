/*
 * Turns shader source into a linked program and reports trouble as text in the caller's string.
 * Build compiles both stages through Compile, attaches them and links. The function table is kept
 * by address for later calls and the destructor, so it must outlive the object.
 */
#include "frontend/gl/ShaderProgram.h"

#include <vector>

namespace frontend {

ShaderProgram::~ShaderProgram() {
  if (program_) gl_->DeleteProgram(program_);
}

GLuint ShaderProgram::Compile(GLenum stage, const char* source, std::string& error) {
  GLuint shader = gl_->CreateShader(stage);
  // The version line goes in as its own string because GLSL wants it first, so the sources passed
  // in must not carry one.
  const char* sources[] = {"#version 330 core\n", source};
  gl_->ShaderSource(shader, 2, sources, nullptr);
  gl_->CompileShader(shader);
  GLint ok = 0;
  gl_->GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  gl_->GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The extra zeroed byte keeps the text terminated even when the reported length is 0.
  std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
  gl_->GetShaderInfoLog(shader, length, nullptr, log.data());
  error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
  gl_->DeleteShader(shader);
  return 0;
}

bool ShaderProgram::Build(const GlFunctions& gl, const char* vertexSource, const char* fragmentSource,
                          std::initializer_list<std::pair<GLuint, const char*>> attributes,
                          std::string& error) {
  gl_ = &gl;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    gl.DeleteShader(vs);
    return false;
  }
  program_ = gl.CreateProgram();
  gl.AttachShader(program_, vs);
  gl.AttachShader(program_, fs);
  // A bound location takes effect only at the next link, so this has to come before LinkProgram.
  for (auto& [location, name] : attributes) gl.BindAttribLocation(program_, location, name);
  gl.LinkProgram(program_);
  // Attached shaders are only flagged here and go away with the program. Doing it before the
  // status check covers a failed link too.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = 0;
  gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok) return true;
  GLint length = 0;
  gl.GetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
  gl.GetProgramInfoLog(program_, length, nullptr, log.data());
  error = std::string("link: ") + log.data();
  return false;
}

}  // namespace frontend
