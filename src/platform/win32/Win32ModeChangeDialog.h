// The "Mode change" dialog, modal over the Modes dialog: a change's kind, the mode it goes to or
// the modes it cycles through, and its source, chosen from lists or with Detect. It ends with OK
// only when the check finds nothing wrong, the problem said in a message box with the focus on
// the box to mend.
#pragma once

#include "platform/ModesDialogPort.h"

namespace zevra {

struct ModeChangeDialogRequest {
  const ModesRequest& others;  // the modes, and the changes beside the one shown
  ModeChangeProblemCheck check;
  ModeSourceDetect& detect;
};

// True on OK, the change holding the choices; false on Cancel, the change as given.
bool RunModeChangeDialog(void* instance, void* owner, const ModeChangeDialogRequest& request,
                         ModeChangeEntry& change);

}  // namespace zevra
