// The command-line tail (the settings file named at start) and the application name.
#pragma once

#include <string>

namespace zevra {

// The command line after the program's own name and the white space that follows it,
// unchanged: a quoted program name ends at the next quote, any other at the first character of
// code 32 or below; then characters of codes 1 to 32 are skipped.
std::string CommandLineTail(const char* commandLine);

// The settings file a command-line tail names. A tail that, after surrounding spaces, starts and
// ends with a double quote (as Windows quotes a path with spaces: a shortcut, Explorer, "Open
// with") loses that one pair of quotes; any other tail is the name as it stands.
std::string SettingsFileFromTail(const std::string& tail);

// The executable's file name without its folder and its last extension: "ZevraMix" for
// "C:\Games\ZevraMix.EXE".
std::string ApplicationNameFromPath(const char* modulePath);

}  // namespace zevra
