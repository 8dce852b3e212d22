#pragma once

#include "frontend/gl/GlFunctions.h"

namespace frontend::bench {

// GL entry points that do nothing, so a benchmark measures what our side of a frame costs
// (gathering the scene, packing buffers, the calls themselves) and none of the driver's work.
// Queries answer as a driver that accepts everything would.
template <class F>
struct NullCall;
template <class R, class... A>
struct NullCall<R (*)(A...)> {
  static R Call(A...) { return R(); }
};

inline void NullGetIntegerv(GLenum name, GLint* value) { *value = name == GL_MAX_SAMPLES ? 4 : 0; }
inline void NullGetShaderiv(GLuint, GLenum, GLint* value) { *value = 1; }
inline void NullGetProgramiv(GLuint, GLenum, GLint* value) { *value = 1; }
inline GLuint NullCreate() { return 1; }
inline void NullGen(GLsizei n, GLuint* ids) {
  for (GLsizei i = 0; i < n; ++i) ids[i] = static_cast<GLuint>(i + 1);
}

inline GlFunctions NullGlFunctions() {
  GlFunctions gl;
#define AR_NULL_GL(type, name) gl.name = &NullCall<type>::Call;
  AR_GL_FUNCTIONS(AR_NULL_GL)
#undef AR_NULL_GL
  gl.GetIntegerv = &NullGetIntegerv;
  gl.GetShaderiv = &NullGetShaderiv;
  gl.GetProgramiv = &NullGetProgramiv;
  gl.CreateShader = [](GLenum) -> GLuint { return 1; };
  gl.CreateProgram = &NullCreate;
  gl.GenBuffers = gl.GenVertexArrays = gl.GenTextures = gl.GenFramebuffers = gl.GenRenderbuffers = &NullGen;
  return gl;
}

}  // namespace frontend::bench
