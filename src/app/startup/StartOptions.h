// The options of the command-line tail, in the Windows style: "/min", "/vj N", "/sheet OUT SETUP",
// "/?", then the settings file as before (quoted or not).
#pragma once

#include <cstdint>
#include <string>

namespace zevra {

inline constexpr char kUsageText[] =
    "Usage: ZevraMix [/min] [/vj N] [settings file]\n"
    "       ZevraMix /sheet OUT.html SETUP.ini\n\n"
    "/min\tStart in the notification area.\n"
    "/vj N\tFeed virtual joystick N (1 to 16).\n"
    "/sheet\tWrite the set-up's sheet of bindings as a page and end, without a window.\n"
    "/?\tShow this help.\n\n"
    "A settings file named after the options is loaded at start. Quote a name with spaces "
    "when options follow it.";
inline constexpr char kVirtualJoystickUnavailableFormat[] =
    "Virtual joystick %d is not available; ZevraMix feeds virtual joystick %d.";
inline constexpr int32_t kHighestVirtualJoystick = 16;

struct StartOptions {
  bool minimised = false;
  // The virtual joystick to feed (1 to 16), or 0: the first one on offer (or the file's).
  int32_t virtualJoystick = 0;
  bool usageRequested = false;
  // The first option that was not understood ("/x", "/vj" without a number), or empty.
  std::string unknownOption;
  // The settings file to load, or empty.
  std::string settingsFile;
  // "/sheet OUT SETUP": the page to write and the set-up to read, each empty when not given.
  bool sheetRequested = false;
  std::string sheetPage;
  std::string sheetSetup;
};

// Options come first, each a word of its own: "/" and letters (or "/?"), any case; "/vj" takes
// the next word as its number. The first other word starts the settings file: a quoted one ends
// at its closing quote (a file name holds no quote) and options may follow it; an unquoted one
// is the rest of the tail as it stands, spaces and all, as a tail without options always was. So
// "/tmp/a.ini" or "\"/min\"" is a file, "/min" an option. "/sheet" takes the next two words,
// each quoted or not, as its page and its set-up.
StartOptions ParseStartOptions(const std::string& tail);

// The usage box's text: the unknown option first when there is one.
std::string UsageText(const StartOptions& options);

}  // namespace zevra
