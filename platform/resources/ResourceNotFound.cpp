/*
 * Keeps the missing path out of what(), which holds only MESSAGE; Describe() joins the two.
 */
#include "platform/resources/ResourceNotFound.h"

namespace engine {

ResourceNotFound::ResourceNotFound(std::string path) : std::runtime_error(MESSAGE), path_(std::move(path)) {}

std::string ResourceNotFound::Describe() const { return std::string(what()) + "\nresource: " + path_; }

}  // namespace engine
