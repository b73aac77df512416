// The status line: what the links post of the virtual joystick shown, and a controller's read
// failure.
#pragma once

#include <cstdint>
#include <string>

#include "driverlink/LinkStatus.h"
#include "platform/MainWindowPort.h"

namespace zevra {

inline constexpr char kStatusOpened[] = "Successfully opened joystick";
inline constexpr char kStatusSending[] = "Sending joystick updates to Zevra";
inline constexpr char kStatusOpenErrorFormat[] = "Error %d opening joystick";
inline constexpr char kStatusUpdateErrorFormat[] = "Error %d updating joystick";

// A link's status as the status line says it; empty for none. A code shows as signed decimal.
std::string LinkStatusText(LinkStatus status);

// A status notice: shown when it is the joystick's shown (1 to 256, 0 for none chosen); another
// joystick's, or a value no link posts, shows nothing.
void ShowPostedStatus(MainWindowPort& view, int32_t shown, intptr_t value);

// A controller whose read failed with `code` (an HRESULT other than lost): said once, while the
// worker rests its rows and the listing is looked at for it.
inline constexpr char kStatusReadErrorFormat[] =
    "Error 0x%08X reading a controller: looking for it again";
void ShowReadFailure(MainWindowPort& view, uint32_t code);

// The system refused the key and mouse rows' sends (the program in front has higher rights):
// said once on the status line, and in "Check set-up".
inline constexpr char kKeysRefusedText[] =
    "The program in front runs as administrator: start ZevraMix as administrator to send it keys";

}  // namespace zevra
