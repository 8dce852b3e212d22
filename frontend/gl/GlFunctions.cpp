/*
 * Looks up each listed entry point by name, in list order, and stops at the first one absent,
 * leaving those after it unset.
 */
#include "frontend/gl/GlFunctions.h"

namespace frontend {

bool GlFunctions::Load(Loader loader, std::string& missing) {
#define AR_GL_LOAD(type, name)                                   \
  name = reinterpret_cast<type>(loader("gl" #name));             \
  if (!name) {                                                   \
    missing = "gl" #name;                                        \
    return false;                                                \
  }
  // The row for GetString asks the loader for "glGetString".
  AR_GL_FUNCTIONS(AR_GL_LOAD)
#undef AR_GL_LOAD
  return true;
}

}  // namespace frontend
