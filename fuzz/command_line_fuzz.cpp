// The command line as Windows hands it over: the tail after the program's name, the options (and
// "/sheet"'s two files) and the settings file in it, the usage text, and the program's name from
// its path. Nothing is read beyond the text; what is read is within its limits and comes from the
// tail itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "app/startup/CommandLine.h"
#include "app/startup/StartOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zevra;
  const std::string commandLine(reinterpret_cast<const char*>(data), size);
  const char* text = commandLine.c_str();  // a NUL inside ends the line, as in Windows

  const std::string tail = CommandLineTail(text);
  FUZZ_CHECK(tail.size() <= std::char_traits<char>::length(text));

  const StartOptions options = ParseStartOptions(tail);
  FUZZ_CHECK(options.virtualJoystick >= 0 && options.virtualJoystick <= kHighestVirtualJoystick);
  FUZZ_CHECK(options.settingsFile.size() <= tail.size());
  FUZZ_CHECK(options.settingsFile.empty() || tail.find(options.settingsFile) != std::string::npos);
  FUZZ_CHECK(options.unknownOption.size() <= tail.size());
  // "/sheet"'s two files come from the tail, and a tail without the option names none.
  FUZZ_CHECK(options.sheetPage.size() + options.sheetSetup.size() <= tail.size());
  FUZZ_CHECK(options.sheetPage.empty() || tail.find(options.sheetPage) != std::string::npos);
  FUZZ_CHECK(options.sheetSetup.empty() || tail.find(options.sheetSetup) != std::string::npos);
  FUZZ_CHECK(options.sheetRequested || (options.sheetPage.empty() && options.sheetSetup.empty()));
  const std::string usage = UsageText(options);
  FUZZ_CHECK(usage.size() >= sizeof kUsageText - 1);

  // Without options, the file is what the tail alone always named.
  if (!options.minimised && options.virtualJoystick == 0 && !options.usageRequested &&
      !options.sheetRequested && options.unknownOption.empty() &&
      tail.find('"') == std::string::npos) {
    FUZZ_CHECK(options.settingsFile == SettingsFileFromTail(tail));
  }

  const std::string name = ApplicationNameFromPath(text);
  FUZZ_CHECK(name.find_first_of("\\/:") == std::string::npos);
  return 0;
}
