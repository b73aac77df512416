// Static text 1081, the status line that the link's texts reach. Window thread only.
#pragma once

#include <cstdint>

#include "platform/MainWindowPort.h"

namespace zevra {

// WM_MIXER_STATUS: shows the text the message carries in the status field and frees it.
intptr_t OnMixerStatus(MainWindowPort& window, intptr_t lParam);

}  // namespace zevra
