// Static text 1081, the status line that the link's texts reach. Window thread only.
#pragma once

#include <cstdint>

#include "driverlink/StatusTextCopies.h"
#include "platform/MainWindowPort.h"

namespace zevra {

// WM_MIXER_STATUS: shows the text the message carries in the status field and frees it, when it
// is a copy the link posted and the window has not yet taken; anything else is ignored.
intptr_t OnMixerStatus(MainWindowPort& window, StatusTextCopies& copies, intptr_t lParam);

}  // namespace zevra
