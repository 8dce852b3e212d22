/*
 * Joins file and detail into the message before moving each into its field.
 */
#include "platform/resources/DataError.h"

namespace engine {

DataError::DataError(std::string file, std::string detail)
    : std::runtime_error(file + ": " + detail), file_(std::move(file)), detail_(std::move(detail)) {}

}  // namespace engine
