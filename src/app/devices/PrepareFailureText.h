// What the user is told of a controller that could not be prepared: the step that failed.
#pragma once

#include "input/SourceJoystickSet.h"

namespace zevra {

// The message of a failed step; empty for None.
const char* PrepareFailureText(PrepareFailure failure);

}  // namespace zevra
