// The "Axis tools" dialog, modal over the main window: what the buttons do, each button's
// source (the one chosen in "Button for", from lists or with Detect), the step, rate and start,
// a summary of the three sources, the split and the smoothing with what each does. It ends with
// OK only when the check finds nothing wrong, the problem said in a message box with the focus on
// the box to mend.
#pragma once

#include "platform/AxisToolsDialogPort.h"

namespace zevra {

// True on OK, the request holding the choices; false on Cancel, the request as given.
bool RunAxisToolsDialog(void* instance, void* owner, AxisToolsRequest& request,
                        const AxisToolsRules& rules, ToolSourceDetect& detect);

}  // namespace zevra
