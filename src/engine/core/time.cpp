/*
 * Holds the one Time that all callers share, built on first use.
 */
#include "engine/core/time.hpp"

namespace eng {

Time& time() {
    static Time t;
    return t;
}

}  // namespace eng
