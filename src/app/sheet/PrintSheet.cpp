/*
 * Turns a set-up into an HTML page and writes it, along two paths that meet in SheetPageOf.
 * RunSheetCommand checks the names given, reads the set-up file and reports on the console with an
 * exit code. PrintSheet collects the set-up from the window's records, takes the page's path from
 * SheetPathFor and reports through the window's messages. Both write through PageFilePort, but
 * just PrintSheet opens the page afterwards.
 */
#include "app/sheet/PrintSheet.h"

#include <algorithm>
#include <cctype>

#include "app/MessageTexts.h"
#include "app/sheet/SheetHtml.h"
#include "app/sheet/SheetModel.h"

namespace zevra {
namespace {

std::string Quoted(const std::string& path) {
  return "\"" + path + "\"";
}

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Both separators become one, so that "a/b.ini" and "A\b.ini" compare equal; the result serves
  // comparisons and is not used as a path to write.
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string SheetPathFor(const std::string& setupFile, const std::string& ownFolder) {
  if (setupFile.empty()) {
    return ownFolder.empty() ? std::string() : ownFolder + "\\" + kUnsavedSheetName;
  }
  const size_t folder = setupFile.find_last_of("\\/:");
  const size_t dot = setupFile.find_last_of('.');
  // After a folder, a dot counts only beyond the first character of the name: in "C:\v1.2\Flight"
  // the last dot (5) comes before the last separator (7), so nothing is cut and the page is
  // "C:\v1.2\Flight.html".
  const bool extension =
      dot != std::string::npos && (folder == std::string::npos || dot > folder + 1);
  std::string page = (extension ? setupFile.substr(0, dot) : setupFile) + ".html";
  // A set-up saved as a page's name keeps its file: the sheet goes beside it.
  if (Lowered(page) == Lowered(setupFile)) page += ".html";
  return page;
}

std::string SheetPageOf(const Setup& setup, const std::string& setupFile, const std::string& date) {
  return SheetHtml(BuildSheet(setup, SetupNameOf(setupFile), date));
}

int RunSheetCommand(const StartOptions& options, SettingsStorePort& store, PageFilePort& pages,
                    ConsolePort& console) {
  const auto fail = [&console](const std::string& reason) {
    console.SayError(reason);
    return kSheetFailed;
  };
  if (options.sheetPage.empty() || options.sheetSetup.empty()) return fail(kSheetNeedsFilesText);
  if (!options.unknownOption.empty()) {
    return fail("Unknown option \"" + options.unknownOption + "\". " + kSheetNeedsFilesText);
  }
  if (!options.settingsFile.empty()) {
    return fail("/sheet takes two files; " + Quoted(options.settingsFile) + " is one too many.");
  }
  // A page never takes a set-up's place: the two names swapped, or the same file twice.
  const std::string page = Lowered(options.sheetPage);
  if (EndsWith(page, ".ini") || page == Lowered(options.sheetSetup)) {
    return fail("The sheet " + Quoted(options.sheetPage) +
                " would replace a set-up file, so nothing is written: ZevraMix /sheet OUT.html "
                "SETUP.ini");
  }
  // The names are settled before the read, so a refusal above touches neither file.
  Setup setup;
  if (!ReadSetup(store, options.sheetSetup.c_str(), setup)) {
    return fail("Cannot read the set-up " + Quoted(options.sheetSetup) + ".");
  }
  if (!pages.WriteWhole(options.sheetPage, SheetPageOf(setup, options.sheetSetup, pages.Today()))) {
    return fail("Cannot write the sheet " + Quoted(options.sheetPage) + ".");
  }
  return kSheetWritten;
}

std::string PrintSheet(PrintSheetParts& parts) {
  SettingsParts& settings = parts.settings;
  const std::string file = settings.SettingsFileName;
  std::string path = SheetPathFor(file, parts.pages.OwnFolder());
  const std::string text = SheetPageOf(CollectSettings(settings), file, parts.pages.Today());
  // The path is empty when the set-up has no file and there is no own folder; testing that first
  // means no write is tried without a name.
  if (path.empty() || !parts.pages.WriteWhole(path, text)) {
    settings.messages.Say(("Cannot write the sheet " + Quoted(path) + ".").c_str(), kErrorCaption,
                          MessageKind::Plain);
    return {};
  }
  // By now the page is written, so a browser that does not start is worth a message, but the path
  // is still returned.
  if (!parts.shell.OpenPage(path.c_str())) {
    settings.messages.Say(("The sheet is written to " + Quoted(path) +
                           ", but no program could be started to show it. Open it in a browser "
                           "to print it.")
                              .c_str(),
                          kErrorCaption, MessageKind::Problem);
  }
  return path;
}

}  // namespace zevra
