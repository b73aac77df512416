// The real ZevraMix.exe with the simulated driver, driven from outside as a user would: the
// fixtures that start it (with or without simulated joysticks) and the helpers that choose list
// items, click buttons, answer file dialogs and read what the window and the driver show.
#pragma once

#include <windows.h>
// windows.h first: the dialog control IDs build on it.
#include <dlgs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AttachedControllers.h"
#include "ProgramUnderTest.h"
#include "SimulatorClient.h"
#include "WaitFor.h"
#include "WindowText.h"
#include "driverlink/VirtualJoystickState.h"
#include "platform/portable/IniFileStore.h"
#include "support/ProfileFile.h"

namespace zevra::test {

inline constexpr uint32_t kStatusObjectNameNotFound = 0xC0000034;
inline constexpr uint32_t kStatusDeviceNotConnected = 0xC000009D;
inline const char kTitle1[] = "ZevraMix joystick mixer for Virtual Joystick 1";
inline const char kSending[] = "Sending joystick updates to Zevra";

class ProgramWithDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(simulator.IsOpen()) << "the simulated driver is not installed";
    ASSERT_TRUE(simulator.ResetUnits());
    run = std::make_unique<ProgramRun>("");
    ASSERT_TRUE(run->Started());
    window = WaitForWindow(run->Id(), kTitle1);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    if (window != nullptr && IsWindow(window)) {
      ReportErrorBox();
      PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      DWORD code = 1;
      EXPECT_TRUE(run->Ends(&code)) << "Cancel ends the program";
    }
  }

  // Answers the close question with Yes and waits for the program's end.
  void ConfirmExit() {
    HWND question = WaitForWindow(run->Id(), "Confirm exit");
    ASSERT_NE(question, nullptr);
    PostMessageA(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
    DWORD code = 1;
    EXPECT_TRUE(run->Ends(&code));
    window = nullptr;
  }

  // A message box nobody expected would keep the program from ending: it is named.
  void ReportErrorBox() {
    Found box{run->Id(), "Error", nullptr, false};
    EnumWindows(&FindByTitle, reinterpret_cast<LPARAM>(&box));
    if (box.window != nullptr) ADD_FAILURE() << "an error box: " << MessageBoxText(box.window);
  }

  // Ends the running program with Cancel and starts it again with this command line.
  void Restart(const std::string& tail) {
    ReportErrorBox();
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    DWORD code = 1;
    ASSERT_TRUE(run->Ends(&code));
    run = std::make_unique<ProgramRun>(tail);
    window = WaitForWindow(run->Id(), kTitle1);
    ASSERT_NE(window, nullptr);
  }

  uint32_t Received(uint32_t unit) {
    EXPECT_TRUE(simulator.ReadUnit(unit, *report));
    return report->received;
  }
  std::string Status() { return ControlText(window, 1081); }

  zevra::simulator::SimulatorClient simulator;
  std::unique_ptr<ZevraSimUnitReport> report = std::make_unique<ZevraSimUnitReport>();
  std::unique_ptr<ProgramRun> run;
  HWND window = nullptr;
};

// Chooses a list item in the program's window as a user does: the selection, then the
// notification.
inline void Choose(HWND window, int id, const char* text) {
  HWND box = GetDlgItem(window, id);
  const LRESULT position = SendMessageA(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(text));
  ASSERT_NE(position, CB_ERR) << text;
  SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
}

inline int32_t SentAxis(const ZevraSimUnitReport& report, int axis) {
  return zevra::RecordAxis(report.last, axis);
}

class ProgramWithControllersTest : public ProgramWithDriverTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(simulator.IsOpen());
    for (uint32_t i = 0; i < ZEVRA_SIM_MAX_CONTROLLERS; ++i) simulator.PlugController(i, false);
    ASSERT_TRUE(WaitForListing({}));
    ASSERT_TRUE(simulator.PlugController(0, true, L"Flight Stick"));
    ASSERT_TRUE(simulator.PlugController(1, true, L"Throttle Quadrant"));
    ASSERT_TRUE(WaitForListing({"Flight Stick", "Throttle Quadrant"}));
    ProgramWithDriverTest::SetUp();
  }
  void TearDown() override {
    ProgramWithDriverTest::TearDown();
    for (uint32_t i = 0; i < ZEVRA_SIM_MAX_CONTROLLERS; ++i) simulator.PlugController(i, false);
  }
  // Waits until DirectInput lists exactly these joysticks, in any order: a plug or an unplug
  // completes a little after the request that made it.
  static bool WaitForListing(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return WaitFor([&] {
      std::vector<std::string> listed;
      for (const auto& controller : zevra::simulator::ListAttachedControllers()) {
        listed.push_back(controller.name);
      }
      std::sort(listed.begin(), listed.end());
      return listed == names;
    });
  }
  void Move(uint32_t index, int32_t x, int32_t slider, uint32_t buttons) {
    const int32_t axes[8] = {x, 16384, 16384, 16384, 16384, 16384, slider, 16384};
    ASSERT_TRUE(simulator.SetController(index, axes, buttons));
  }
};

inline void Click(HWND window, int id) {
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

inline int ListCount(HWND window, int id) {
  return static_cast<int>(SendMessageA(GetDlgItem(window, id), CB_GETCOUNT, 0, 0));
}

// Read as UTF-16: Wine hands an item's text to another process only in that form.
inline std::string ListText(HWND window, int id, int position) {
  wchar_t text[300] = {};
  SendMessageW(GetDlgItem(window, id), CB_GETLBTEXT, static_cast<WPARAM>(position),
               reinterpret_cast<LPARAM>(text));
  char narrow[300] = {};
  WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
  return narrow;
}

inline std::string Selected(HWND window, int id) {
  const LRESULT at = SendMessageA(GetDlgItem(window, id), CB_GETCURSEL, 0, 0);
  return at == CB_ERR ? std::string() : ListText(window, id, static_cast<int>(at));
}

// Chooses the list item at a position, as a user does.
inline void ChooseAt(HWND window, int id, int position) {
  HWND box = GetDlgItem(window, id);
  SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
}

inline std::vector<int> PositionsOf(HWND window, int id, const std::string& text) {
  std::vector<int> positions;
  for (int i = 0; i < ListCount(window, id); ++i) {
    if (ListText(window, id, i) == text) positions.push_back(i);
  }
  return positions;
}

// Answers a file dialog as a user does: the name typed into its file name box, then Enter.
inline bool AnswerFileDialog(DWORD process, const char* title, const std::string& path) {
  HWND dialog = WaitForWindow(process, title);
  if (dialog == nullptr) return false;
  HWND nameBox = GetDlgItem(dialog, cmb13);
  if (nameBox == nullptr) nameBox = GetDlgItem(dialog, edt1);
  if (nameBox == nullptr) return false;
  SendMessageA(nameBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  return WaitFor([&] { return !IsWindow(dialog); });
}

// The program saves on its window thread once the file dialog has closed; when that thread
// answers a message, the save is over and the file can be read without getting in its way.
inline bool WaitUntilIdle(HWND window) {
  DWORD_PTR answer = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer) != 0;
}

// The attached controller of this name, as DirectInput lists it; empty when there is none.
inline simulator::ListedController Attached(const std::string& name) {
  for (const simulator::ListedController& listed : simulator::ListAttachedControllers()) {
    if (listed.name == name) return listed;
  }
  return {};
}

// A settings file name of this test process's own in the temporary folder, not there yet.
inline std::string TempFile(const char* what) {
  char folder[MAX_PATH] = {};
  GetTempPathA(sizeof folder, folder);
  const std::string file = std::string(folder) + "zevramix-" + what + "-" +
                           std::to_string(GetCurrentProcessId()) + ".ini";
  DeleteFileA(file.c_str());
  return file;
}

// Read with the program's own INI reader: Wine's profile functions would answer from a copy
// cached by the file's time stamp, which a save of many keys within one clock step leaves stale.
inline std::string Setting(const std::string& file, const char* key,
                           const char* section = "ZevraMix") {
  return zevra::test::DocumentProfile().Text(file.c_str(), section, key);
}

}  // namespace zevra::test
