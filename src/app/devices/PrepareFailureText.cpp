/*
 * Maps the step at which preparing a controller failed to a fixed message; each result is a string
 * literal, so callers may keep the pointer and must not free it.
 */
#include "app/devices/PrepareFailureText.h"

namespace zevra {

const char* PrepareFailureText(PrepareFailure failure) {
  switch (failure) {
    case PrepareFailure::None:
      return "";
    case PrepareFailure::CreateDevice:
      return "Cannot create joystick device";
    case PrepareFailure::QueryDevice2:
      return "Cannot create joystick device2";
    case PrepareFailure::Cooperation:
      return "Cannot set Cooperation level...";
    case PrepareFailure::DataFormat:
      return "Cannot set joystick data format...";
    case PrepareFailure::AxisRange:
      return "Cannot set joystick axis ranges...";
    case PrepareFailure::Acquire:
      return "Cannot acquire joystick...";
  }
  // Reached only by a value that no case names.
  return "";
}

}  // namespace zevra
