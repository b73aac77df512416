// The simulated driver from the command line, for scripts and people:
//   zevrasim_tool configure 27:0 27:1 5:0   the bus lists these entries (kind:unit), in order
//   zevrasim_tool read UNIT                 what the unit received (count, last record)
//   zevrasim_tool fail UNIT STATUS [COUNT]  the unit's requests fail with an NTSTATUS (hex)
//   zevrasim_tool plug UNIT | unplug UNIT   the unit's control device appears or goes
//   zevrasim_tool clear UNIT                forgets what the unit received
//   zevrasim_tool restart UNIT              its driver restarts: handles opened before fail (1617)
//   zevrasim_tool controller INDEX NAME [PRODUCT]  a simulated joystick INDEX (0-15) plugged in
//                                           as NAME, with a product ID (hex) of the test's own
//   zevrasim_tool vendor INDEX              a HID device of a vendor-defined page plugged in
//   zevrasim_tool remove INDEX              ... unplugged
//   zevrasim_tool move INDEX A1..A8 [BUTTONS [HAT]]  its 8 axes (1..32767), buttons (hex bits)
//                                           and hat (0-7 from north, clockwise; 8: centred)
//   zevrasim_tool sweep INDEX...            the joysticks' sticks sweep slowly until stopped
//   zevrasim_tool wiggle INDEX RATE         its X moves RATE times a second until stopped
//   zevrasim_tool period UNIT               mean and 99th percentile of the gaps between the
//                                           unit's last records (up to 1024), in milliseconds
//   zevrasim_tool latency INDEX UNIT [MOVES] from a move of joystick INDEX's X to the first record
//                                           of UNIT carrying it (X must feed the virtual X);
//                                           UNIT,UNIT,...: the same moves timed at each
//   zevrasim_tool key-latency INDEX BUTTON VK [PRESSES]  from a press of joystick INDEX's
//                                           BUTTON (1-32) to the key VK (hex) going down at a
//                                           low-level keyboard hook here, and release to up
//   zevrasim_tool behaviours INDEX UNIT [ROUNDS]  plays joystick INDEX's buttons for the rows of
//                                           measure-behaviours and prints how far each press's
//                                           edges at UNIT are off their ideal times
//   zevrasim_tool replug INDEX UNIT NAME [TIMES]  from a plug of joystick INDEX as NAME (after an
//                                           unplug) to the first record of UNIT carrying its X
//                                           (a settings file binds the virtual X to NAME's X)
//   zevrasim_tool replug-rounds INDEX TWIN UNIT NAME PRODUCT [ROUNDS [AWAY_MS]]  joystick INDEX
//                                           unplugged and plugged back as NAME with PRODUCT (hex)
//                                           AWAY_MS (1000) after the unplug, ROUNDS times (30),
//                                           while joystick TWIN (the same name and product) stays;
//                                           UNIT's X and Y are fed from their X axes, one each:
//                                           the rounds whose row did not feed within a second of
//                                           Wine listing it (its arrival announced to every
//                                           program), plug-to-record and listed-to-record times
//   zevrasim_tool restart-heal UNIT [TIMES]  restarts the unit's driver TIMES times (10), a
//                                           second apart: from each restart to the first record
//                                           that reaches it again
//   zevrasim_tool unplug-rest INDEX UNIT NAME [TIMES]  joystick INDEX, its X off centre and
//                                           button 1 held, unplugged TIMES times (10) and plugged
//                                           back as NAME: from each unplug to the first record of
//                                           UNIT with button 1 released and X centred (a settings
//                                           file binds the virtual X and button 1 to NAME's)
//   zevrasim_tool hitch INDEX UNIT NAME TITLE [TIMES [SETTLE_MS]]  plugs joystick INDEX in as
//                                           NAME (no row may use it) and out again, TIMES times;
//                                           around each, the longest gap between UNIT's records
//                                           and the slowest answer of the window titled TITLE
//                                           (SETTLE_MS after each, 8000 by default)
//   zevrasim_tool load-hitch UNIT AXIS TITLE FILE [TIMES [INTERVAL]]  drops settings file FILE
//                                           on the window titled TITLE, TIMES times (10) about a
//                                           second apart, each when the window has loaded the one
//                                           before; around each, the longest gap between UNIT's
//                                           records (also in intervals of INTERVAL ms, when
//                                           given) and the window's slowest answer; AXIS (0-7) of
//                                           the unit must follow a moving stick
//   zevrasim_tool list                      every joystick DirectInput lists: instance GUID,
//                                           product GUID, name
//   zevrasim_tool guid NAME                 the instance GUID DirectInput gives joystick NAME
//   zevrasim_tool setup FILE INTERVAL [SLOT=NAME:ELEMENT...] [hide]  writes a settings file in
//                                           the program's own format: SLOT is axisN or buttonN
//                                           (1-based), vjV/SLOT the row of virtual joystick V
//                                           (the set-up's own is 1), NAME an attached joystick
//                                           (NAME#N: the Nth of that name listed), ELEMENT 0-based;
//                                           "hide" turns on hiding the controllers; a button's
//                                           ELEMENT@BEHAVIOUR gives it one ("1@pulse 100"), an
//                                           axis's ELEMENT@TOOL its tools, each "trim UP,DOWN,
//                                           STEP,RATE", "trimcentre SOURCE", "split lower|upper"
//                                           or "smooth MS", a source NAME:button N, NAME:hat H up
//                                           or NAME:axis A above P ("0@trim Throttle Quadrant:
//                                           button 1,Throttle Quadrant:button 2,2,20@smooth 30");
//                                           axisN=@buttons UP,DOWN,RATE,low|centre|spring an axis
//                                           on buttons alone
//   zevrasim_tool stats PROGRAM             handles and threads of the running process whose
//                                           file is PROGRAM (ZevraMix.exe)
//   zevrasim_tool press TITLE ID            clicks button ID of the window titled TITLE
//   zevrasim_tool menu TITLE ID             chooses system menu item ID of that window
//   zevrasim_tool rowmenu TITLE BOX KEY     opens the context menu of the row of box BOX of that
//                                           window (as Shift+F10 does) and types KEY in it
//   zevrasim_tool choose TITLE ID POSITION  chooses the item at POSITION in list ID of that window
//   zevrasim_tool window TITLE              "visible" or "hidden" for the window titled TITLE (a
//                                           message box's text after); fails when there is none
//   zevrasim_tool axis UNIT AXIS            axis AXIS (0-7) of the unit's last record; fails when
//                                           it received none
//   zevrasim_tool hidhide-hold MS ID...     adds the IDs to the simulated HidHide's session list
//                                           of this process, then lives MS milliseconds
//   zevrasim_tool hidhide recent|older|absent  the simulated HidHide installed (with the session
//                                           list, or as a release before v1.7.333, which answers
//                                           its codes with STATUS_INVALID_PARAMETER) with empty
//                                           lists, or not installed
//   zevrasim_tool hidhide-show              its flag and lists, one entry a line
// UNIT is 0-based: unit 0 is virtual joystick 1.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>
// windows.h first: the process and tool-help functions build on its types.
#include <timeapi.h>
#include <tlhelp32.h>

#include "AttachedControllers.h"
#include "BehaviourProbe.h"
#include "HealProbe.h"
#include "HitchProbe.h"
#include "KeyLatencyProbe.h"
#include "LatencyProbe.h"
#include "PopupMenus.h"
#include "ReplugRounds.h"
#include "SimulatorClient.h"
#include "driverlink/VirtualJoystickState.h"
#include "hidhide/HidHideContract.h"
#include "hidhide/MultiString.h"
#include "mapping/AxisToolText.h"
#include "mapping/GuidText.h"
#include "mapping/Setup.h"
#include "mapping/SourceText.h"
#include "platform/portable/IniFileStore.h"

namespace {

int Usage() {
  std::fprintf(
      stderr,
      "usage: zevrasim_tool configure KIND:UNIT... | read UNIT | fail UNIT STATUS "
      "[COUNT] | plug UNIT | unplug UNIT | clear UNIT | restart UNIT | period UNIT | controller "
      "INDEX NAME [PRODUCT] | vendor INDEX | remove INDEX | move INDEX A1..A8 [BUTTONS [HAT]] | "
      "sweep "
      "INDEX... | wiggle INDEX RATE | replug INDEX UNIT NAME [TIMES] | replug-rounds INDEX TWIN "
      "UNIT NAME PRODUCT [ROUNDS [AWAY_MS]] | restart-heal UNIT [TIMES] | unplug-rest INDEX UNIT "
      "NAME [TIMES] | latency INDEX "
      "UNIT [MOVES] | behaviours INDEX UNIT [ROUNDS] | hitch INDEX UNIT NAME TITLE [TIMES "
      "[SETTLE_MS]] | load-hitch UNIT AXIS TITLE "
      "FILE [TIMES [INTERVAL]] | list | guid NAME | setup FILE INTERVAL [SLOT=NAME:ELEMENT...] "
      "[hide] | stats PROGRAM | "
      "press TITLE ID | menu TITLE ID | rowmenu TITLE BOX KEY | choose TITLE ID "
      "POSITION | window TITLE | axis UNIT AXIS | hidhide-hold MS ID... | hidhide "
      "recent|older|absent | hidhide-show\n");
  return 2;
}

bool ParseNumber(const char* text, unsigned long maximum, int base, unsigned long& value) {
  char* end = nullptr;
  value = std::strtoul(text, &end, base);
  return end != text && *end == '\0' && value <= maximum;
}

// One "axis3=Flight Stick:1" of the setup command into the set-up; false when it is malformed or
// names no attached joystick.
// The rows of virtual joystick `number` in a set-up whose own joystick is number 1: its own, or a
// further one's, added when it has none yet.
zevra::MappingTable& RowsOf(zevra::Setup& setup, int32_t number) {
  if (number == setup.virtualJoyNumber) return setup.mapping;
  for (zevra::FurtherJoystick& joystick : setup.further) {
    if (joystick.virtualJoyNumber == number) return joystick.mapping;
  }
  zevra::FurtherJoystick& joystick = setup.further.emplace_back();
  joystick.virtualJoyNumber = number;
  return joystick.mapping;
}

// An axis row's tool in the tool's words: its key, then its value as the file holds it but for
// each source's controller, named "NAME:" instead of by its GUID.
bool TakeAxisTool(const std::string& tool, zevra::SlotRecord& row) {
  const size_t space = tool.find(' ');
  if (space == std::string::npos) return false;
  const std::string key = tool.substr(0, space);
  std::string value = tool.substr(space + 1);
  for (const zevra::simulator::ListedController& listed :
       zevra::simulator::ListAttachedControllers()) {
    const std::string name = listed.name + ":";
    for (size_t at = value.find(name); at != std::string::npos; at = value.find(name, at)) {
      value.replace(at, name.size(), listed.guid + " ");
    }
  }
  if (key == "trim") return zevra::ParseTrimText(value, row.trim);
  if (key == "trimcentre") return zevra::ParseToolButtonText(value, row.trim.centre);
  if (key == "buttons") return zevra::ParseButtonAxisText(value, row.buttons);
  if (key == "split") return zevra::ParseSplitText(value, row.split);
  if (key == "smooth") return zevra::ParseSmoothText(value, row.smoothMs);
  return false;
}

// Each "@TOOL" of an axis row.
bool TakeAxisTools(const std::string& tools, zevra::SlotRecord& row) {
  size_t from = 0;
  for (size_t at = tools.find('@'); from < tools.size(); at = tools.find('@', from)) {
    const std::string tool = tools.substr(from, at == std::string::npos ? at : at - from);
    if (!TakeAxisTool(tool, row)) {
      std::fprintf(stderr, "zevrasim_tool: an axis tool cannot be read: %s\n", tool.c_str());
      return false;
    }
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return true;
}

// "axis1=Flight Stick:0", or "vj3/axis1=Flight Stick:0" for virtual joystick 3's row.
bool TakeSlotArgument(std::string argument, zevra::Setup& setup) {
  unsigned long number = 1;
  if (argument.rfind("vj", 0) == 0 && argument.find('/') != std::string::npos) {
    const size_t slash = argument.find('/');
    if (!ParseNumber(argument.substr(2, slash - 2).c_str(), zevra::kMaxVirtualJoystickNumber, 10,
                     number) ||
        number == 0) {
      return false;
    }
    argument = argument.substr(slash + 1);
  }
  zevra::MappingTable& rows = RowsOf(setup, static_cast<int32_t>(number));
  // "button2=Flight Stick:1@pulse 100": the row's behaviour after its element; an axis's tools.
  zevra::ButtonBehaviour behaviour;
  std::string tools;
  const size_t at = argument.find('@');
  if (at != std::string::npos) {
    tools = argument.substr(at + 1);
    argument.resize(at);
    const bool axis = argument.rfind("axis", 0) == 0;
    if (!axis && !zevra::ParseBehaviourText(tools.c_str(), behaviour)) return false;
    if (axis && argument.back() == '=') {
      // "axis3=@buttons ...": an axis on buttons alone.
      unsigned long slot = 0;
      if (!ParseNumber(argument.substr(4, argument.size() - 5).c_str(),
                       static_cast<unsigned long>(zevra::kAxisSlotCount), 10, slot) ||
          slot == 0) {
        return false;
      }
      return TakeAxisTools(tools, rows.Slot(zevra::SlotKind::Axis, static_cast<int>(slot) - 1));
    }
  }
  const size_t equals = argument.find('=');
  const size_t colon = argument.rfind(':');
  if (equals == std::string::npos || colon == std::string::npos || colon < equals) return false;
  const std::string slotName = argument.substr(0, equals);
  std::string joystick = argument.substr(equals + 1, colon - equals - 1);
  // "Twin Stick#2": the second joystick of that name in the listing.
  unsigned long nth = 1;
  const size_t hash = joystick.rfind('#');
  if (hash != std::string::npos && ParseNumber(joystick.c_str() + hash + 1, 16, 10, nth) &&
      nth != 0) {
    joystick.resize(hash);
  } else {
    nth = 1;
  }
  for (const zevra::SlotKindInfo& kind : zevra::kSlotKinds) {
    // "axis3=...", "button12=...": the tool's own words for a row.
    const std::string prefix = kind.kind == zevra::SlotKind::Axis ? "axis" : "button";
    unsigned long slot = 0;
    unsigned long element = 0;
    if (slotName.rfind(prefix, 0) != 0 ||
        !ParseNumber(slotName.c_str() + prefix.size(), static_cast<unsigned long>(kind.slotCount),
                     10, slot) ||
        slot == 0 ||
        !ParseNumber(argument.c_str() + colon + 1,
                     static_cast<unsigned long>(kind.elementCount - 1), 10, element)) {
      continue;
    }
    for (const zevra::simulator::ListedController& listed :
         zevra::simulator::ListAttachedControllers()) {
      if (listed.name != joystick || --nth != 0) continue;
      const zevra::Guid guid = zevra::TextToGuid(listed.guid.c_str());
      zevra::SlotRecord& bound = rows.Slot(kind.kind, static_cast<int>(slot) - 1);
      bound.element = static_cast<int32_t>(element);
      bound.joyGuid = guid;
      if (kind.kind == zevra::SlotKind::Button) bound.behaviour = behaviour;
      if (kind.kind == zevra::SlotKind::Axis && !tools.empty() && !TakeAxisTools(tools, bound)) {
        return false;
      }
      // The joystick's identity too, as the program saves it.
      bool known = false;
      for (int i = 0; i < setup.deviceCount; ++i)
        known = known || setup.devices[i].instance == guid;
      if (!known && setup.deviceCount < zevra::kMaxSetupDevices) {
        zevra::DeviceEntry& entry = setup.devices[setup.deviceCount++];
        entry.instance = guid;
        entry.identity.product = zevra::TextToGuid(listed.product.c_str());
        std::snprintf(entry.identity.name, sizeof entry.identity.name, "%s", listed.name.c_str());
      }
      return true;
    }
    std::fprintf(stderr, "zevrasim_tool: no attached joystick is named %s\n", joystick.c_str());
    return false;
  }
  return false;
}

int SetupCommand(int argc, char** argv) {
  unsigned long interval = 0;
  if (argc < 4 || !ParseNumber(argv[3], 0x7FFFFFFFul, 10, interval)) return Usage();
  zevra::Setup setup;
  setup.updateIntervalMs = static_cast<int32_t>(interval);
  for (int i = 4; i < argc; ++i) {
    if (std::strcmp(argv[i], "hide") == 0) {
      setup.hideControllers = true;
    } else if (!TakeSlotArgument(argv[i], setup)) {
      return Usage();
    }
  }
  zevra::IniFileStore store;
  return zevra::WriteSetup(store, argv[2], setup) ? 0 : 1;
}

// The system's handle table as NtQuerySystemInformation gives it (class 16).
struct SystemHandleEntry {
  ULONG ownerProcessId;
  UCHAR objectType;
  UCHAR flags;
  USHORT handleValue;
  PVOID object;
  ACCESS_MASK access;
};
struct SystemHandleTable {
  ULONG count;
  SystemHandleEntry entries[1];
};
using QuerySystemInformation = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);

// How many handles the process holds, from the system's handle table; -1 when it cannot be read.
long HandleCount(DWORD process) {
  const auto query = reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (query == nullptr) return -1;
  std::vector<unsigned char> buffer(1 << 20);
  for (int attempt = 0; attempt < 6; ++attempt) {
    ULONG needed = 0;
    const LONG status = query(16, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (status == 0) {
      const auto* table = reinterpret_cast<const SystemHandleTable*>(buffer.data());
      const size_t fits =
          (buffer.size() - offsetof(SystemHandleTable, entries)) / sizeof(SystemHandleEntry);
      long count = 0;
      for (size_t i = 0; i < table->count && i < fits; ++i) {
        if (table->entries[i].ownerProcessId == process) ++count;
      }
      return count;
    }
    buffer.resize(std::max<size_t>(buffer.size() * 2, needed + 4096));
  }
  return -1;
}

// One line of figures of a running program, for a soak's log: "handles H threads T".
int StatsCommand(const char* program) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 1;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  DWORD id = 0;
  DWORD threads = 0;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (_stricmp(entry.szExeFile, program) == 0) {
      id = entry.th32ProcessID;
      threads = entry.cntThreads;
      break;
    }
  }
  CloseHandle(snapshot);
  if (id == 0) {
    std::fprintf(stderr, "zevrasim_tool: %s is not running\n", program);
    return 1;
  }
  std::printf("handles %ld threads %lu\n", HandleCount(id), threads);
  return 0;
}

int PressCommand(const char* title, const char* id, bool systemMenu) {
  unsigned long control = 0;
  if (!ParseNumber(id, 0xFFFF, 10, control)) return Usage();
  HWND window = FindWindowA(nullptr, title);
  if (window == nullptr) return 1;
  if (systemMenu) return PostMessageA(window, WM_SYSCOMMAND, control, 0) ? 0 : 1;
  return PostMessageA(window, WM_COMMAND, MAKEWPARAM(control, BN_CLICKED),
                      reinterpret_cast<LPARAM>(GetDlgItem(window, static_cast<int>(control))))
             ? 0
             : 1;
}

int RowMenuCommand(const char* title, const char* box, const char* key) {
  unsigned long control = 0;
  if (!ParseNumber(box, 0xFFFF, 10, control) || key[0] == '\0') return Usage();
  HWND window = FindWindowA(nullptr, title);
  if (window == nullptr) return 1;
  HWND boxWindow = GetDlgItem(window, static_cast<int>(control));
  if (boxWindow == nullptr) return 1;
  return zevra::simulator::ChooseInControlMenu(window, boxWindow, key[0]) ? 0 : 1;
}

int ChooseCommand(const char* title, const char* id, const char* position) {
  unsigned long control = 0;
  unsigned long item = 0;
  if (!ParseNumber(id, 0xFFFF, 10, control) || !ParseNumber(position, 0xFFFF, 10, item)) {
    return Usage();
  }
  HWND window = FindWindowA(nullptr, title);
  if (window == nullptr) return 1;
  HWND list = GetDlgItem(window, static_cast<int>(control));
  if (list == nullptr || SendMessageA(list, CB_SETCURSEL, item, 0) == CB_ERR) return 1;
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(control, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list));
  return 0;
}

int WindowCommand(const char* title) {
  HWND window = FindWindowA(nullptr, title);
  if (window == nullptr) return 1;
  std::printf("%s\n", IsWindowVisible(window) ? "visible" : "hidden");
  // A message box's text, on the lines after, so that a script sees why a program waits.
  if (HWND text = GetDlgItem(window, 0xFFFF)) {
    char line[1024] = {};
    GetWindowTextA(text, line, sizeof line);
    std::printf("%s\n", line);
  }
  return 0;
}

int ControllerCommand(zevra::simulator::SimulatorClient& simulator, const std::string& command,
                      int argc, char** argv) {
  unsigned long index = 0;
  if (argc < 3 || !ParseNumber(argv[2], ZEVRA_SIM_MAX_CONTROLLERS - 1, 10, index)) return Usage();
  const auto number = static_cast<uint32_t>(index);
  if (command == "controller") {
    unsigned long product = 0;
    if (argc < 4 || (argc > 4 && !ParseNumber(argv[4], 0xFFFF, 16, product))) return Usage();
    std::wstring name;
    for (const char* at = argv[3]; *at != '\0'; ++at) name.push_back(static_cast<wchar_t>(*at));
    return simulator.PlugController(number, true, name.c_str(), static_cast<uint16_t>(product)) ? 0
                                                                                                : 1;
  }
  if (command == "vendor") return simulator.PlugVendorDevice(number, true) ? 0 : 1;
  if (command == "remove") return simulator.PlugController(number, false) ? 0 : 1;
  if (command == "move") {
    int32_t axes[8] = {};
    unsigned long buttons = 0;
    if (argc < 11) return Usage();
    for (int i = 0; i < 8; ++i) {
      unsigned long value = 0;
      if (!ParseNumber(argv[3 + i], 32767, 10, value)) return Usage();
      axes[i] = static_cast<int32_t>(value);
    }
    unsigned long hat = ZEVRA_SIM_HAT_CENTRED;
    if (argc > 11 && !ParseNumber(argv[11], 0xFFFFFFFFul, 16, buttons)) return Usage();
    if (argc > 12 && !ParseNumber(argv[12], ZEVRA_SIM_HAT_CENTRED, 10, hat)) return Usage();
    return simulator.SetController(number, axes, static_cast<uint32_t>(buttons),
                                   static_cast<uint32_t>(hat))
               ? 0
               : 1;
  }
  if (command == "wiggle") {
    unsigned long rate = 0;
    if (argc < 4 || !ParseNumber(argv[3], 1000, 10, rate) || rate == 0) return Usage();
    // Moves at the rate on average, whatever each sleep overshoots: the moves follow the clock.
    timeBeginPeriod(1);
    const DWORD start = timeGetTime();
    for (unsigned long move = 0;; ++move) {
      int32_t axes[8];
      for (int32_t& axis : axes) axis = 16384;
      axes[0] = 1000 + static_cast<int32_t>(move % 30000);
      simulator.SetController(number, axes, 0);
      const DWORD due = start + static_cast<DWORD>((move + 1) * 1000 / rate);
      const DWORD now = timeGetTime();
      if (static_cast<LONG>(due - now) > 0) Sleep(due - now);
    }
  }
  // sweep: every listed joystick's X and Y trace a slow circle, its first slider a ramp, and
  // its first button blinks once a second.
  std::vector<uint32_t> indexes;
  for (int i = 2; i < argc; ++i) {
    if (!ParseNumber(argv[i], ZEVRA_SIM_MAX_CONTROLLERS - 1, 10, index)) return Usage();
    indexes.push_back(static_cast<uint32_t>(index));
  }
  for (unsigned long tick = 0;; ++tick) {
    for (size_t j = 0; j < indexes.size(); ++j) {
      const double phase = static_cast<double>(tick) / 100.0 + static_cast<double>(j);
      int32_t axes[8];
      for (int32_t& axis : axes) axis = 16384;
      axes[0] = 16384 + static_cast<int32_t>(16000 * std::sin(phase));
      axes[1] = 16384 + static_cast<int32_t>(16000 * std::cos(phase));
      axes[6] = 1 + static_cast<int32_t>((tick * 64 + j * 8000) % 32767);
      simulator.SetController(indexes[j], axes, (tick / 50) % 2 == 0 ? 1u : 0u);
    }
    Sleep(20);
  }
}

void PrintSpread(const char* what, std::vector<double> values, const char* unit = "ms") {
  double sum = 0;
  for (double value : values) sum += value;
  std::sort(values.begin(), values.end());
  std::printf("%zu %s: mean %.3f %s, median %.3f %s, p99 %.3f %s, max %.3f %s\n", values.size(),
              what, sum / static_cast<double>(values.size()), unit, values[values.size() / 2], unit,
              values[values.size() * 99 / 100], unit, values.back(), unit);
}

// "INDEX UNIT" at argv[2] and argv[3]: a simulated joystick and a virtual joystick's unit.
bool ParseJoystickAndUnit(int argc, char** argv, unsigned long& index, unsigned long& unit) {
  return argc >= 4 && ParseNumber(argv[2], ZEVRA_SIM_MAX_CONTROLLERS - 1, 10, index) &&
         ParseNumber(argv[3], ZEVRA_SIM_MAX_UNITS - 1, 10, unit);
}

// "behaviours INDEX UNIT [ROUNDS]": the set-up of `scripts/simulator.sh measure-behaviours`
// (buttons 1 to 6: toggle, pulse 100, short 500, long 500, turbo 10, flip 100, from the
// controller's buttons 1, 2, 3, 3, 4, 5), each played ROUNDS times.
int BehavioursCommand(zevra::simulator::SimulatorClient& simulator, int argc, char** argv) {
  unsigned long index = 0;
  unsigned long unit = 0;
  unsigned long rounds = 10;
  if (!ParseJoystickAndUnit(argc, argv, index, unit) ||
      (argc > 4 && !ParseNumber(argv[4], 10000, 10, rounds))) {
    return Usage();
  }
  using zevra::BehaviourKind;
  using Steps = std::vector<zevra::simulator::ButtonStep>;
  const std::vector<zevra::simulator::BehaviourRow> rows = {
      {"toggle", 0, 0, {BehaviourKind::Toggle, 0}, Steps{{1, 150}, {0, 250}, {1, 150}, {0, 250}}},
      {"pulse 100", 1, 1, {BehaviourKind::Pulse, 100}, Steps{{2, 500}, {0, 200}}},
      {"short 500, 150 ms press", 2, 2, {BehaviourKind::Short, 500}, Steps{{4, 150}, {0, 300}}},
      {"long 500, 900 ms press", 3, 2, {BehaviourKind::Long, 500}, Steps{{4, 900}, {0, 300}}},
      {"turbo 10, 950 ms", 4, 3, {BehaviourKind::Turbo, 10}, Steps{{8, 950}, {0, 300}}},
      {"flip 100", 5, 4, {BehaviourKind::Flip, 100}, Steps{{16, 400}, {0, 400}}}};
  const std::vector<zevra::simulator::EdgeErrors> errors = zevra::simulator::MeasureBehaviours(
      simulator, static_cast<uint32_t>(index), static_cast<uint32_t>(unit), rows,
      static_cast<int>(rounds));
  std::vector<double> all;
  for (size_t r = 0; r < rows.size(); ++r) {
    std::printf("%s: %d rounds, %d with another number of presses; ", rows[r].name.c_str(),
                errors[r].rounds, errors[r].countMismatches);
    if (errors[r].errorsMs.empty()) {
      std::printf("no edge compared; the last round: %s\n", errors[r].lastMismatch.c_str());
      continue;
    }
    PrintSpread("edges off their ideal time by", errors[r].errorsMs);
    if (!errors[r].lastMismatch.empty()) {
      std::printf("%s: the last round that differed: %s\n", rows[r].name.c_str(),
                  errors[r].lastMismatch.c_str());
    }
    all.insert(all.end(), errors[r].errorsMs.begin(), errors[r].errorsMs.end());
  }
  if (!all.empty()) PrintSpread("edges in all, off by", all);
  return 0;
}

// "latency INDEX U1,U2,... [MOVES]": the same moves timed at each unit.
int LatenciesCommand(zevra::simulator::SimulatorClient& simulator, int argc, char** argv) {
  unsigned long index = 0;
  unsigned long moves = 200;
  if (argc < 4 || !ParseNumber(argv[2], ZEVRA_SIM_MAX_CONTROLLERS - 1, 10, index) ||
      (argc > 4 && !ParseNumber(argv[4], 100000, 10, moves))) {
    return Usage();
  }
  std::vector<uint32_t> units;
  const std::string list = argv[3];
  for (size_t at = 0; at <= list.size();) {
    const size_t comma = std::min(list.find(',', at), list.size());
    unsigned long unit = 0;
    if (!ParseNumber(list.substr(at, comma - at).c_str(), ZEVRA_SIM_MAX_UNITS - 1, 10, unit)) {
      return Usage();
    }
    units.push_back(static_cast<uint32_t>(unit));
    at = comma + 1;
  }
  const std::vector<zevra::simulator::LatencySamples> samples = zevra::simulator::MeasureLatencies(
      simulator, static_cast<uint32_t>(index), units, static_cast<int>(moves), 30);
  for (size_t u = 0; u < units.size(); ++u) {
    std::printf("unit %u: ", units[u]);
    if (samples[u].milliseconds.empty()) {
      std::printf("no move reached it\n");
      continue;
    }
    PrintSpread("moves", samples[u].milliseconds);
    std::printf("unit %u: %d not seen within 2 s, %d seen only after a later record\n", units[u],
                samples[u].unseen, samples[u].ambiguous);
  }
  return 0;
}

// "key-latency INDEX BUTTON VK [PRESSES]": press and release to the key's down and up.
int KeyLatencyCommand(zevra::simulator::SimulatorClient& simulator, int argc, char** argv) {
  unsigned long index = 0;
  unsigned long button = 0;
  unsigned long vk = 0;
  unsigned long presses = 100;
  if (argc < 5 || !ParseNumber(argv[2], ZEVRA_SIM_MAX_CONTROLLERS - 1, 10, index) ||
      !ParseNumber(argv[3], 32, 10, button) || button < 1 || !ParseNumber(argv[4], 0xFE, 16, vk) ||
      (argc > 5 && !ParseNumber(argv[5], 100000, 10, presses))) {
    return Usage();
  }
  const zevra::simulator::KeyLatencySamples samples = zevra::simulator::MeasureKeyLatency(
      simulator, static_cast<uint32_t>(index), static_cast<int>(button - 1),
      static_cast<uint32_t>(vk), static_cast<int>(presses), 30);
  if (samples.downMs.empty()) {
    std::fprintf(stderr, "zevrasim_tool: no press reached the keyboard as key %lX\n", vk);
    return 1;
  }
  PrintSpread("press to key down", samples.downMs);
  PrintSpread("release to key up", samples.upMs);
  std::printf("%d not seen within 2 s\n", samples.unseen);
  return 0;
}

int LatencyCommand(zevra::simulator::SimulatorClient& simulator, int argc, char** argv) {
  unsigned long index = 0;
  unsigned long unit = 0;
  unsigned long moves = 200;
  if (argc >= 4 && std::strchr(argv[3], ',') != nullptr) {
    return LatenciesCommand(simulator, argc, argv);
  }
  if (!ParseJoystickAndUnit(argc, argv, index, unit) ||
      (argc > 4 && !ParseNumber(argv[4], 100000, 10, moves))) {
    return Usage();
  }
  const zevra::simulator::LatencySamples samples =
      zevra::simulator::MeasureLatency(simulator, static_cast<uint32_t>(index),
                                       static_cast<uint32_t>(unit), static_cast<int>(moves), 30);
  if (samples.milliseconds.empty()) {
    std::fprintf(stderr, "zevrasim_tool: no move reached unit %lu (is X bound?)\n", unit);
    return 1;
  }
  PrintSpread("moves", samples.milliseconds);
  std::printf("%d not seen within 2 s, %d seen only after a later record\n", samples.unseen,
              samples.ambiguous);
  return 0;
}

// A process with entries of its own in the session list, for as long as it lives.
int HidHideHoldCommand(int argc, char** argv) {
  unsigned long ms = 0;
  if (argc < 4 || !ParseNumber(argv[2], 600000, 10, ms)) return Usage();
  std::vector<std::u16string> ids;
  for (int i = 3; i < argc; ++i) ids.emplace_back(argv[i], argv[i] + std::strlen(argv[i]));
  std::vector<uint8_t> bytes;
  if (!zevra::EncodeMultiString(ids, bytes)) return Usage();
  HANDLE device =
      CreateFileA(ZEVRA_HIDHIDE_DEVICE_PATH, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (device == INVALID_HANDLE_VALUE) return 1;
  DWORD returned = 0;
  const BOOL added =
      DeviceIoControl(device, ZEVRA_HIDHIDE_ADD_SESSION_BLACKLIST, bytes.data(),
                      static_cast<DWORD>(bytes.size()), nullptr, 0, &returned, nullptr);
  CloseHandle(device);
  if (!added) return 1;
  std::printf("held\n");
  std::fflush(stdout);
  Sleep(ms);
  return 0;
}

int HidHideCommand(zevra::simulator::SimulatorClient& simulator, int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string state = argv[2];
  if (state != "recent" && state != "older" && state != "absent") return Usage();
  auto preset = std::make_unique<ZevraSimHidHide>();
  *preset = ZevraSimHidHide{};
  preset->installed = state == "absent" ? 0 : 1;
  preset->hasSessionList = state == "recent" ? 1 : 0;
  preset->whitelistSize = 2;  // empty lists: one NUL
  preset->blacklistSize = 2;
  return simulator.PresetHidHide(*preset) ? 0 : 1;
}

void PrintEntries(const char* list, const uint8_t* bytes, uint32_t size) {
  std::vector<std::u16string> entries;
  if (size != 0 && !zevra::ParseMultiString(bytes, size, entries)) {
    std::printf("%s: not a list\n", list);
    return;
  }
  for (const std::u16string& entry : entries) {
    std::printf("%s: %s\n", list, std::string(entry.begin(), entry.end()).c_str());
  }
}

int HidHideShowCommand(zevra::simulator::SimulatorClient& simulator) {
  auto state = std::make_unique<ZevraSimHidHide>();
  if (!simulator.ReadHidHide(*state)) return 1;
  std::printf("installed %u active %u session-list %u opens %u\n", state->installed, state->active,
              state->hasSessionList, state->opens);
  PrintEntries("whitelist", state->whitelist, state->whitelistSize);
  PrintEntries("blacklist", state->blacklist, state->blacklistSize);
  PrintEntries("session", state->session, state->sessionSize);
  return 0;
}

void PrintHeal(const char* what, const zevra::simulator::HealSamples& samples) {
  if (!samples.milliseconds.empty()) PrintSpread(what, samples.milliseconds);
  std::printf("%s: %zu healed, %d not within 5 s\n", what, samples.milliseconds.size(),
              samples.unseen);
}

int RestartHealCommand(zevra::simulator::SimulatorClient& simulator, int argc, char** argv) {
  unsigned long unit = 0;
  unsigned long times = 10;
  if (argc < 3 || !ParseNumber(argv[2], ZEVRA_SIM_MAX_UNITS - 1, 10, unit) ||
      (argc > 3 && !ParseNumber(argv[3], 1000, 10, times))) {
    return Usage();
  }
  PrintHeal("driver restart to record",
            zevra::simulator::MeasureRestartHeal(simulator, static_cast<uint32_t>(unit),
                                                 static_cast<int>(times)));
  return 0;
}

int UnplugRestCommand(zevra::simulator::SimulatorClient& simulator, int argc, char** argv) {
  unsigned long index = 0;
  unsigned long unit = 0;
  unsigned long times = 10;
  if (argc < 5 || !ParseJoystickAndUnit(argc, argv, index, unit) ||
      (argc > 5 && !ParseNumber(argv[5], 1000, 10, times))) {
    return Usage();
  }
  PrintHeal("unplug to record at rest",
            zevra::simulator::MeasureUnplugRest(simulator, static_cast<uint32_t>(index),
                                                static_cast<uint32_t>(unit), argv[4],
                                                static_cast<int>(times)));
  return 0;
}

int ReplugCommand(zevra::simulator::SimulatorClient& simulator, int argc, char** argv) {
  unsigned long index = 0;
  unsigned long unit = 0;
  unsigned long times = 10;
  if (argc < 5 || !ParseJoystickAndUnit(argc, argv, index, unit) ||
      (argc > 5 && !ParseNumber(argv[5], 1000, 10, times))) {
    return Usage();
  }
  const zevra::simulator::LatencySamples samples = zevra::simulator::MeasurePlugLatency(
      simulator, static_cast<uint32_t>(index), static_cast<uint32_t>(unit), argv[4],
      static_cast<int>(times));
  if (samples.milliseconds.empty()) {
    std::fprintf(stderr, "zevrasim_tool: no plug reached unit %lu (is X bound?)\n", unit);
    return 1;
  }
  PrintSpread("plug to record", samples.milliseconds);
  PrintSpread("plug to listed here", samples.listedMilliseconds);
  std::printf("%d not seen within 10 s\n", samples.unseen);
  return 0;
}

// The window titled `title`, or null with a message saying so.
HWND FindTitledWindow(const char* title) {
  HWND window = FindWindowA(nullptr, title);
  if (window == nullptr) std::fprintf(stderr, "zevrasim_tool: no window titled \"%s\"\n", title);
  return window;
}

int ReplugRoundsCommand(zevra::simulator::SimulatorClient& simulator, int argc, char** argv) {
  unsigned long index = 0;
  unsigned long twin = 0;
  unsigned long unit = 0;
  unsigned long product = 0;
  unsigned long rounds = 30;
  unsigned long away = 1000;
  if (argc < 7 || !ParseNumber(argv[2], ZEVRA_SIM_MAX_CONTROLLERS - 1, 10, index) ||
      !ParseNumber(argv[3], ZEVRA_SIM_MAX_CONTROLLERS - 1, 10, twin) || twin == index ||
      !ParseNumber(argv[4], ZEVRA_SIM_MAX_UNITS - 1, 10, unit) ||
      !ParseNumber(argv[6], 0xFFFF, 16, product) ||
      (argc > 7 && (!ParseNumber(argv[7], 1000, 10, rounds) || rounds == 0)) ||
      (argc > 8 && !ParseNumber(argv[8], 60000, 10, away))) {
    return Usage();
  }
  zevra::simulator::ReplugTwins twins;
  twins.replugged = static_cast<uint32_t>(index);
  twins.twin = static_cast<uint32_t>(twin);
  twins.unit = static_cast<uint32_t>(unit);
  twins.name = argv[5];
  twins.product = static_cast<uint16_t>(product);
  twins.awayMs = static_cast<uint32_t>(away);
  const zevra::simulator::ReplugRoundResults results =
      zevra::simulator::RunReplugRounds(simulator, twins, static_cast<int>(rounds));
  std::printf("%d rounds, %d missed (%d never fed within 10 s), the twin's row lost %d times\n",
              results.rounds, results.misses, results.neverFed, results.twinLost);
  if (!results.plugToRecordMs.empty()) {
    PrintSpread("plug to record", results.plugToRecordMs);
    PrintSpread("listed by Wine to record", results.listedToRecordMs);
  }
  if (!results.failure.empty()) {
    std::fprintf(stderr, "zevrasim_tool: %s\n", results.failure.c_str());
    return 1;
  }
  return results.misses == 0 && results.twinLost == 0 ? 0 : 1;
}

int HitchCommand(zevra::simulator::SimulatorClient& simulator, int argc, char** argv) {
  unsigned long index = 0;
  unsigned long unit = 0;
  unsigned long times = 5;
  unsigned long settle = 8000;
  if (argc < 6 || !ParseJoystickAndUnit(argc, argv, index, unit) ||
      (argc > 6 && !ParseNumber(argv[6], 1000, 10, times)) ||
      (argc > 7 && !ParseNumber(argv[7], 60000, 10, settle))) {
    return Usage();
  }
  HWND window = FindTitledWindow(argv[5]);
  if (window == nullptr) return 1;
  const zevra::simulator::HitchSamples samples = zevra::simulator::MeasureHitches(
      simulator, static_cast<uint32_t>(index), static_cast<uint32_t>(unit), argv[4], window,
      static_cast<int>(times), static_cast<uint32_t>(settle));
  if (samples.longestGapMs.empty()) {
    std::fprintf(stderr, "zevrasim_tool: unit %lu received too few records\n", unit);
    return 1;
  }
  PrintSpread("longest gap around a plug or unplug", samples.longestGapMs);
  PrintSpread("usual gap", samples.usualGapMs);
  PrintSpread("window's slowest answer", samples.slowestAnswerMs);
  return 0;
}

int LoadHitchCommand(zevra::simulator::SimulatorClient& simulator, int argc, char** argv) {
  unsigned long unit = 0;
  unsigned long axis = 0;
  unsigned long times = 10;
  unsigned long interval = 0;
  if (argc < 6 || !ParseNumber(argv[2], ZEVRA_SIM_MAX_UNITS - 1, 10, unit) ||
      !ParseNumber(argv[3], 7, 10, axis) ||
      (argc > 6 && (!ParseNumber(argv[6], 1000, 10, times) || times == 0)) ||
      (argc > 7 && !ParseNumber(argv[7], 1000, 10, interval))) {
    return Usage();
  }
  HWND window = FindTitledWindow(argv[4]);
  if (window == nullptr) return 1;
  const zevra::simulator::HitchSamples samples = zevra::simulator::MeasureLoadHitches(
      simulator, static_cast<uint32_t>(unit), static_cast<int>(axis), window, argv[5],
      static_cast<int>(times), 1000);
  if (samples.longestGapMs.size() != times) {
    std::fprintf(stderr,
                 "zevrasim_tool: %zu of %lu loads measured (the window did not answer within "
                 "30 s, or unit %lu received too few records)\n",
                 samples.longestGapMs.size(), times, unit);
    return 1;
  }
  PrintSpread("loads (the window's time for a dropped file)", samples.changeMs);
  PrintSpread("longest gap around a load", samples.longestGapMs);
  if (interval != 0) {
    std::vector<double> intervals;
    for (double gap : samples.longestGapMs) {
      intervals.push_back(gap / static_cast<double>(interval));
    }
    const std::string what = "longest gap around a load at " + std::to_string(interval) + " ms";
    PrintSpread(what.c_str(), intervals, "intervals");
  }
  PrintSpread("usual gap", samples.usualGapMs);
  PrintSpread("window's slowest answer", samples.slowestAnswerMs);
  std::printf("axis %lu still after %d of %zu loads\n", axis, samples.axisStill,
              samples.longestGapMs.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using zevra::simulator::BusEntry;
  if (argc < 2) return Usage();
  // What needs no simulated driver.
  if (std::strcmp(argv[1], "stats") == 0) return argc < 3 ? Usage() : StatsCommand(argv[2]);
  if (std::strcmp(argv[1], "press") == 0)
    return argc < 4 ? Usage() : PressCommand(argv[2], argv[3], false);
  if (std::strcmp(argv[1], "menu") == 0)
    return argc < 4 ? Usage() : PressCommand(argv[2], argv[3], true);
  if (std::strcmp(argv[1], "rowmenu") == 0)
    return argc < 5 ? Usage() : RowMenuCommand(argv[2], argv[3], argv[4]);
  if (std::strcmp(argv[1], "choose") == 0)
    return argc < 5 ? Usage() : ChooseCommand(argv[2], argv[3], argv[4]);
  if (std::strcmp(argv[1], "window") == 0) return argc < 3 ? Usage() : WindowCommand(argv[2]);
  if (std::strcmp(argv[1], "hidhide-hold") == 0) return HidHideHoldCommand(argc, argv);
  zevra::simulator::SimulatorClient simulator;
  if (!simulator.IsOpen()) {
    std::fprintf(stderr, "zevrasim_tool: the simulated driver is not installed here\n");
    return 1;
  }
  const std::string command = argv[1];
  if (command == "configure") {
    std::vector<BusEntry> entries;
    for (int i = 2; i < argc; ++i) {
      unsigned long kind = 0;
      unsigned long unit = 0;
      const char* colon = std::strchr(argv[i], ':');
      if (colon == nullptr ||
          !ParseNumber(std::string(argv[i], static_cast<size_t>(colon - argv[i])).c_str(), 255, 10,
                       kind) ||
          !ParseNumber(colon + 1, 255, 10, unit)) {
        return Usage();
      }
      entries.push_back({static_cast<uint8_t>(kind), static_cast<uint8_t>(unit)});
    }
    return simulator.Configure(entries) ? 0 : 1;
  }
  if (command == "list") {
    for (const zevra::simulator::ListedController& listed :
         zevra::simulator::ListAttachedControllers()) {
      std::printf("%s %s %s\n", listed.guid.c_str(), listed.product.c_str(), listed.name.c_str());
    }
    return 0;
  }
  if (command == "guid") {
    if (argc < 3) return Usage();
    for (const zevra::simulator::ListedController& listed :
         zevra::simulator::ListAttachedControllers()) {
      if (listed.name == argv[2]) {
        std::printf("%s\n", listed.guid.c_str());
        return 0;
      }
    }
    std::fprintf(stderr, "zevrasim_tool: no attached joystick is named %s\n", argv[2]);
    return 1;
  }
  if (command == "latency") return LatencyCommand(simulator, argc, argv);
  if (command == "key-latency") return KeyLatencyCommand(simulator, argc, argv);
  if (command == "setup") return SetupCommand(argc, argv);
  if (command == "behaviours") return BehavioursCommand(simulator, argc, argv);
  if (command == "replug") return ReplugCommand(simulator, argc, argv);
  if (command == "restart-heal") return RestartHealCommand(simulator, argc, argv);
  if (command == "unplug-rest") return UnplugRestCommand(simulator, argc, argv);
  if (command == "replug-rounds") return ReplugRoundsCommand(simulator, argc, argv);
  if (command == "hitch") return HitchCommand(simulator, argc, argv);
  if (command == "load-hitch") return LoadHitchCommand(simulator, argc, argv);
  if (command == "hidhide") return HidHideCommand(simulator, argc, argv);
  if (command == "hidhide-show") return HidHideShowCommand(simulator);
  if (command == "controller" || command == "remove" || command == "move" || command == "sweep" ||
      command == "wiggle" || command == "vendor") {
    return ControllerCommand(simulator, command, argc, argv);
  }
  unsigned long unit = 0;
  if (argc < 3 || !ParseNumber(argv[2], ZEVRA_SIM_MAX_UNITS - 1, 10, unit)) return Usage();
  const auto unitNumber = static_cast<uint32_t>(unit);
  if (command == "read") {
    auto report = std::make_unique<ZevraSimUnitReport>();
    if (!simulator.ReadUnit(unitNumber, *report)) return 1;
    std::printf("present %u received %u refused %u last", report->present, report->received,
                report->refused);
    for (uint8_t byte : report->last) std::printf(" %02X", byte);
    std::printf("\n");
    return 0;
  }
  if (command == "axis") {
    unsigned long axis = 0;
    if (argc < 4 || !ParseNumber(argv[3], 7, 10, axis)) return Usage();
    auto report = std::make_unique<ZevraSimUnitReport>();
    if (!simulator.ReadUnit(unitNumber, *report) || report->received == 0) return 1;
    std::printf("%d\n", zevra::RecordAxis(report->last, static_cast<int>(axis)));
    return 0;
  }
  if (command == "fail") {
    unsigned long status = 0;
    unsigned long count = 0;
    if (argc < 4 || !ParseNumber(argv[3], 0xFFFFFFFFul, 16, status)) return Usage();
    if (argc > 4 && !ParseNumber(argv[4], 0xFFFFFFFFul, 10, count)) return Usage();
    return simulator.FailUnit(unitNumber, static_cast<uint32_t>(status),
                              static_cast<uint32_t>(count))
               ? 0
               : 1;
  }
  if (command == "plug" || command == "unplug") {
    return simulator.PlugUnit(unitNumber, command == "plug") ? 0 : 1;
  }
  if (command == "clear") return simulator.ClearUnit(unitNumber) ? 0 : 1;
  if (command == "restart") return simulator.RestartUnit(unitNumber) ? 0 : 1;
  if (command == "period") {
    auto report = std::make_unique<ZevraSimUnitReport>();
    if (!simulator.ReadUnit(unitNumber, *report) || report->historyCount < 2 ||
        report->frequency <= 0) {
      std::fprintf(stderr, "zevrasim_tool: fewer than two records to measure\n");
      return 1;
    }
    std::vector<double> gaps;
    for (uint32_t i = 1; i < report->historyCount; ++i) {
      gaps.push_back(1000.0 *
                     static_cast<double>(report->timestamps[i] - report->timestamps[i - 1]) /
                     static_cast<double>(report->frequency));
    }
    PrintSpread("periods", gaps);
    return 0;
  }
  return Usage();
}
