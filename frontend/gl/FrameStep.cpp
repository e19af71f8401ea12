/*
 * Keeps a measured time between zero and maxFrameStep, comparing in double before narrowing the
 * result to float.
 */
#include "frontend/gl/FrameStep.h"

namespace frontend {

float ClampFrameStep(double measuredSeconds) {
    if (!(measuredSeconds > 0.0)) { // also catches NaN
        return 0.0f;
    }
    if (measuredSeconds > static_cast<double>(maxFrameStep)) {
        return maxFrameStep;
    }
    return static_cast<float>(measuredSeconds);
}

} // namespace frontend
