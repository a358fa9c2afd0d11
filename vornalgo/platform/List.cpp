/*
 * Throws the ERangeError shared by the list templates' index checks.
 */
#include "vornalgo/platform/List.h"

namespace vornalgo {

void FailListIndex(std::ptrdiff_t index, std::ptrdiff_t count) {
    // Last() on an empty list reports index -1, count 0.
    throw ERangeError("List index out of bounds (" + std::to_string(index) + "), count " + std::to_string(count));
}

}  // namespace vornalgo
