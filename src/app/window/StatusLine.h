// The status line that the link's texts reach. Window thread only.
#pragma once

#include <cstdint>

#include "driverlink/StatusTextCopies.h"
#include "platform/MainWindowPort.h"

namespace zevra {

// A status notice: shows the text it carries in the status line and frees it, when it is a copy
// the link posted and the window has not yet taken; anything else is ignored.
void ShowPostedStatus(MainWindowPort& view, StatusTextCopies& copies, intptr_t value);

}  // namespace zevra
