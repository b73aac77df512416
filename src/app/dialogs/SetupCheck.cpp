/*
 * Examines the running set-up part by part and reports what it finds as lines marked Good, Problem
 * or Note. CheckSetup runs the checks in a fixed order, which is also the order the user reads,
 * and each appends to the same vector; some add a line only when there is something to tell.
 * ShowSetupCheck gives the dialog both the lines and the same lines joined as plain text. Nothing
 * is kept from one run to the next.
 */
#include "app/dialogs/SetupCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "app/window/StatusLine.h"
#include "driverlink/VirtualJoystickDiscovery.h"
#include "mapping/RowTables.h"

namespace zevra {
namespace {

void Add(std::vector<SetupCheckLine>& lines, CheckMark mark, std::string text) {
  lines.push_back({mark, std::move(text)});
}

void CheckBus(const SetupCheckParts& parts, std::vector<SetupCheckLine>& lines) {
  std::vector<int32_t> units;
  // A failed listing and an empty one get separate lines, because the user's remedy differs:
  // install the driver, or add a joystick to it.
  if (!ListVirtualJoystickUnits(parts.devices, units)) {
    Add(lines, CheckMark::Problem,
        "The virtual joystick driver's bus is not found: install the driver package, then start "
        "ZevraMix again.");
    return;
  }
  if (units.empty()) {
    Add(lines, CheckMark::Problem,
        "The driver's bus lists no virtual joystick: add one in the driver's control panel.");
    return;
  }
  std::string numbers;
  for (const int32_t unit : units) {
    // Units count from 0 and the numbers shown from 1, so units 0 and 2 read "1, 3".
    numbers += (numbers.empty() ? "" : ", ") + std::to_string(unit + 1);
  }
  Add(lines, CheckMark::Good,
      "The driver's bus is found and lists " + std::to_string(units.size()) +
          (units.size() == 1 ? " virtual joystick: " : " virtual joysticks: ") + numbers + ".");
}

void CheckLinks(const SetupCheckParts& parts, std::vector<SetupCheckLine>& lines) {
  // Held for the whole loop: link is a reference, and its handle, Failing flag and status are read
  // one after another and must belong together.
  const LinkLockHeld held(parts.outputs.LinkLock());
  for (int32_t number = 1; number < kJoystickNumbers; ++number) {
    const VirtualJoystickLink& link = parts.outputs.Link(number);
    const bool shown = number == parts.choices.joysticks.number;
    // A closed link that is not failing is simply unused and gets no line, or each unused number
    // would show as a problem. The joystick shown in the main window is reported regardless.
    if (!link.LinkHandle.IsOpen() && !link.Failing && !shown) continue;
    const std::string name = "Virtual joystick " + std::to_string(number);
    if (link.LinkHandle.IsOpen() && !link.Failing) {
      // An open link with no record sent is still good; only the wording changes.
      const bool sending = link.Status.kind == LinkStatusKind::Sending;
      Add(lines, CheckMark::Good,
          name + (sending ? " opens and takes every record." : " opens; no record sent yet."));
      continue;
    }
    std::string text = name + ": ";
    const std::string status = LinkStatusText(link.Status);
    // The status text can be empty, for which "not open" stands in, so the sentence keeps its
    // sense.
    text += !status.empty() ? status : "not open";
    text += ". ZevraMix opens it again once a second; check it in the driver's control panel.";
    Add(lines, CheckMark::Problem, std::move(text));
  }
}

void CheckControllers(const SetupCheckParts& parts, std::vector<SetupCheckLine>& lines) {
  const SlotChoices& choices = parts.choices;
  // Each controller is taken once, however many rows read from it, so it gets a single line below.
  const SlotGuids named = DistinctSlotGuids(ConstRowTables(choices.rows));
  if (named.count == 0) {
    Add(lines, CheckMark::Note, "The set-up reads no controller yet: choose one in a row.");
    return;
  }
  for (int i = 0; i < named.count; ++i) {
    std::string name;
    bool listed = false;
    for (int32_t j = 0; j < choices.sources.Listed(); ++j) {
      if (choices.sources.entries[j].instanceGuid != named.guids[i]) continue;
      listed = true;
      name = choices.sources.entries[j].name;
    }
    // A controller that is not attached has no entry in the source table, so its name comes from
    // the identities remembered. If neither gives a name, the line below still has something to
    // call it.
    if (!listed) {
      const KnownDevice* known = choices.identities.Find(named.guids[i]);
      if (known != nullptr) name = known->identity.name;
    }
    if (name.empty()) name = "an unnamed controller";
    const bool byIdentity =
        std::find(choices.foundByIdentity.begin(), choices.foundByIdentity.end(), named.guids[i]) !=
        choices.foundByIdentity.end();
    // A controller matched by identity has a GUID other than the one it was first bound with, so
    // the line says so rather than just calling it connected.
    if (listed && byIdentity) {
      Add(lines, CheckMark::Good,
          "Controller \"" + name +
              "\" is connected, found again by its product and name under a new instance GUID.");
    } else if (listed) {
      Add(lines, CheckMark::Good, "Controller \"" + name + "\" is connected.");
    } else {
      Add(lines, CheckMark::Problem,
          "Controller \"" + name +
              "\" is missing: plug it in; ZevraMix finds it again by its product and name.");
    }
  }
}

void CheckHiding(const SetupCheckParts& parts, std::vector<SetupCheckLine>& lines) {
  if (!parts.hiding.Installed()) {
    Add(lines, CheckMark::Note,
        "HidHide is not installed: a game may read your controllers and the virtual joystick "
        "both.");
  } else if (parts.hideControllers) {
    const HidingRun::SessionList sessions = parts.hiding.Sessions();
    // When the session list is neither Present nor Absent, nothing is said of the release, so the
    // line claims no more than is known.
    const char* release =
        sessions == HidingRun::SessionList::Present
            ? " (a release that keeps a list for each program's session)"
        : sessions == HidingRun::SessionList::Absent
            ? " (an older release, without a list for each session: ZevraMix keeps a record to "
              "put its lists back)"
            : "";
    Add(lines, CheckMark::Good,
        std::string("HidHide is installed") + release +
            " and hides the set-up's controllers from games; ZevraMix is let through.");
  } else {
    Add(lines, CheckMark::Note,
        "HidHide is installed; \"Hide controllers from games\" is off in the system menu.");
  }
}

void CheckTimer(const SetupCheckParts& parts, std::vector<SetupCheckLine>& lines) {
  const TimerReport report = parts.clock.Report();
  // A resolution of 0 means it is not known. With a high-resolution timer there is still something
  // to report, so only the lack of both ends here.
  if (report.resolutionUs == 0 && !report.highResolution) {
    Add(lines, CheckMark::Note, "The system timer's resolution cannot be told here.");
    return;
  }
  std::string text = "The update timing: ";
  if (report.resolutionUs != 0) {
    char resolution[32];
    // Microseconds to milliseconds with one decimal: 15625 reads "15.6 ms".
    std::snprintf(resolution, sizeof resolution, "the system timer at %.1f ms",
                  static_cast<double>(report.resolutionUs) / 1000.0);
    text += resolution;
  }
  if (report.highResolution) {
    text += report.resolutionUs != 0 ? ", " : "";
    text += "waits on a high-resolution timer";
  }
  if (report.keptWhileHidden) text += ", kept while the window is hidden";
  // Without a high-resolution timer, 2000 us still counts as fine and 15625 us becomes a Note with
  // the warning. An unknown resolution of 0 gets this far only with such a timer, so it cannot
  // pass as fine by being small.
  const bool fine = report.highResolution || report.resolutionUs <= 2000;
  if (!fine) text += "; an interval below that comes late";
  Add(lines, fine ? CheckMark::Good : CheckMark::Note, text + ".");
}

void CheckFront(const SetupCheckParts& parts, std::vector<SetupCheckLine>& lines) {
  std::string name;
  // No line at all when the program in front does not run above this one; name is filled by the
  // call and may come back empty.
  if (!parts.programs.FrontRunsAbove(name)) return;
  if (name.empty()) name = "a program";
  Add(lines, CheckMark::Problem,
      "The program in front, " + name +
          ", runs with higher rights than ZevraMix: Windows keeps ZevraMix's keys and clicks "
          "from it. Start ZevraMix as administrator too.");
}

void CheckKeySends(const SetupCheckParts& parts, std::vector<SetupCheckLine>& lines) {
  // The pointer may be null, so it is tested before the flag it points to.
  if (parts.keysRefused == nullptr || !*parts.keysRefused) return;
  Add(lines, CheckMark::Problem, std::string(kKeysRefusedText) + ".");
}

const char* MarkText(CheckMark mark) {
  // The switch has no default, so a compiler can warn when a new mark is left out; the return
  // after it covers a value outside the enum.
  switch (mark) {
    case CheckMark::Good:
      return "[ok]";
    case CheckMark::Problem:
      return "[!!]";
    case CheckMark::Note:
      return "[--]";
  }
  return "[--]";
}

}  // namespace

std::vector<SetupCheckLine> CheckSetup(const SetupCheckParts& parts) {
  std::vector<SetupCheckLine> lines;
  CheckBus(parts, lines);
  CheckLinks(parts, lines);
  CheckControllers(parts, lines);
  CheckHiding(parts, lines);
  CheckTimer(parts, lines);
  CheckFront(parts, lines);
  CheckKeySends(parts, lines);
  return lines;
}

std::string SetupCheckText(const std::vector<SetupCheckLine>& lines) {
  std::string text;
  for (const SetupCheckLine& line : lines) {
    // Each line ends in a break, the last one too, and starts with its mark, as in "[ok] HidHide
    // is installed".
    text += std::string(MarkText(line.mark)) + " " + line.text + "\r\n";
  }
  return text;
}

void ShowSetupCheck(const SetupCheckParts& parts) {
  const std::vector<SetupCheckLine> lines = CheckSetup(parts);
  // The text is made from the lines already gathered, not from a second run, so the two cannot
  // disagree.
  parts.dialog.Show(lines, SetupCheckText(lines));
}

}  // namespace zevra
