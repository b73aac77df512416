// The status line: the status texts the links post, of the virtual joystick shown.
#pragma once

#include <cstdint>

#include "driverlink/VirtualJoystickOutputs.h"
#include "platform/MainWindowPort.h"

namespace zevra {

// A status notice: the text it carries, taken from the link that posted it, is shown when that
// link is the shown joystick's; any other value, or an other joystick's text, shows nothing.
void ShowPostedStatus(MainWindowPort& view, VirtualJoystickOutputs& outputs, int32_t shown,
                      intptr_t value);
// A controller whose read failed with `code` (an HRESULT other than lost): said once, while the
// worker rests its rows and the listing is looked at for it.
inline constexpr char kStatusReadErrorFormat[] =
    "Error 0x%08X reading a controller: looking for it again";
void ShowReadFailure(MainWindowPort& view, uint32_t code);

// The system refused the key and mouse rows' sends (the program in front has higher rights):
// said once on the status line, and in "Check set-up".
inline constexpr char kKeysRefusedText[] =
    "The program in front runs as administrator: start ZevraMix as administrator to send it keys";

// The same for one link's copies alone.
void ShowPostedStatus(MainWindowPort& view, StatusTextCopies& copies, intptr_t value);

}  // namespace zevra
