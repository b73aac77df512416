// The sheet of a set-up written as a page: "Print sheet..." in the system menu (the set-up in the
// window, beside its file, opened in the browser to print) and "/sheet OUT SETUP" on the command
// line (a set-up file, without a window).
#pragma once

#include <string>

#include "app/settings/SettingsFile.h"
#include "app/startup/StartOptions.h"
#include "platform/ConsolePort.h"
#include "platform/PageFilePort.h"
#include "platform/SettingsStorePort.h"
#include "platform/ShellPort.h"

namespace zevra {

inline constexpr char kPrintSheetMenuText[] = "&Print sheet...";
inline constexpr char kUnsavedSheetName[] = "Unsaved set-up.html";
inline constexpr char kSheetNeedsFilesText[] =
    "/sheet needs the page to write and the set-up to read: ZevraMix /sheet OUT.html SETUP.ini";
inline constexpr int kSheetWritten = 0;
inline constexpr int kSheetFailed = 1;

// Where the page of a set-up's file goes: beside it, named after it ("Flight.html" for
// "Flight.ini", "Flight.html.html" for a set-up saved as "Flight.html"); in the folder given for a
// set-up without a file (empty when there is none).
std::string SheetPathFor(const std::string& setupFile, const std::string& ownFolder);

// The page of a set-up, named after its file.
std::string SheetPageOf(const Setup& setup, const std::string& setupFile, const std::string& date);

// "/sheet OUT SETUP": reads the set-up and writes its page; kSheetWritten, or kSheetFailed with
// the reason said on standard error (the files not given, the set-up unreadable, a page that
// would replace a set-up, the page not written).
int RunSheetCommand(const StartOptions& options, SettingsStorePort& store, PageFilePort& pages,
                    ConsolePort& console);

// An aggregate: its users initialise every member.
struct PrintSheetParts {
  SettingsParts& settings;
  PageFilePort& pages;
  ShellPort& shell;
};

// "Print sheet...": the page of the set-up in the window (what a save would write) beside the
// file it was last loaded from or saved to, opened in the browser; a failure is noted in the
// messages. Returns the page's path, empty when it was not written.
std::string PrintSheet(PrintSheetParts& parts);

}  // namespace zevra
