// The main window's event table: every window message the program handles becomes one named
// event, with the value its control holds; anything else gets the default processing.
#include <windows.h>

#include <dbt.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../res/resource.h"
#include "TestWindow.h"
#include "platform/win32/MainWindowControls.h"
#include "platform/win32/MixerMessages.h"
#include "platform/win32/Win32MainWindowEvents.h"

namespace zevra {
namespace {

// Writes down each event as a line.
class RecordedEvents final : public MainWindowEvents {
 public:
  void Opened() override { Add("opened"); }
  void Closing() override { Add("closing"); }
  void CloseAsked() override { Add("close asked"); }
  void CancelAsked() override { Add("cancel"); }
  void MenuChosen(MenuCommand command) override {
    Add("menu " + std::to_string(static_cast<int>(command)));
  }
  // The answer matters to the caller: with true the message counts as handled, with false it is
  // left to the default processing, and the question is recorded either way.
  bool MinimiseAsked() override {
    Add("minimise asked");
    return minimiseTaken;
  }
  void Minimised() override { Add("minimised"); }
  void VirtualJoystickChosen(int32_t value) override { Add("joystick " + std::to_string(value)); }
  void ModeChosen(int32_t value) override { Add("mode " + std::to_string(value)); }
  void ModesAsked() override { Add("modes asked"); }
  void RowControllerChosen(int row, int32_t value) override {
    Add("row " + std::to_string(row) + " controller " + std::to_string(value));
  }
  void RowElementChosen(int row, int32_t position) override {
    Add("row " + std::to_string(row) + " element " + std::to_string(position));
  }
  // The place goes unrecorded, so a line names the row alone.
  void RowMenuAsked(int row, MenuPlace) override { Add("row menu " + std::to_string(row)); }
  void LoadAsked() override { Add("load"); }
  void SaveAsked() override { Add("save"); }
  void IntervalSetAsked(const std::string& text) override { Add("interval " + text); }
  void RescanAsked() override { Add("rescan"); }
  void FilesDropped(const std::vector<std::string>& files) override {
    Add("dropped " + std::to_string(files.size()));
  }
  void TrayIconActivated() override { Add("tray activated"); }
  void TrayMenuAsked() override { Add("tray menu"); }
  void ShowAsked() override { Add("show"); }
  void TaskbarCreated() override { Add("taskbar"); }
  void DevicesChanged() override { Add("devices"); }
  void SettleTimeOver() override { Add("settled"); }
  void ProgramsLook() override { Add("programs look"); }
  void Suspending() override { Add("suspending"); }
  void Resumed() override { Add("resumed"); }
  void ResumeTimeOver() override { Add("resume time over"); }
  // The notice is written as its enum number, so expected lines such as "notice 2 7" depend on the
  // order of the values in WindowNotice.
  void NoticePosted(WindowNotice notice, intptr_t value) override {
    Add("notice " + std::to_string(static_cast<int>(notice)) + " " + std::to_string(value));
  }

  std::vector<std::string> lines;
  // Starts as true, so that SC_MINIMIZE comes out handled in the case table; the end of that test
  // turns it to false.
  bool minimiseTaken = true;

 private:
  void Add(const std::string& line) { lines.push_back(line); }
};

// Packs wParam as WM_COMMAND carries it: the control's ID in the low word, the notification code
// in the high word.
WPARAM Command(int id, UINT notification) {
  return MAKEWPARAM(id, notification);
}

// Looks each entry up again by its own key and expects the very same address back. If two entries
// matched one message, the lookup would return the same entry for both and one of the comparisons
// would fail.
TEST(Win32MainWindowEvents, TheTableHasOneEntryPerMessageAndEveryEntryDelivers) {
  for (const MainWindowEntry* entry = MainWindowTableBegin(); entry != MainWindowTableEnd();
       ++entry) {
    ASSERT_NE(entry->deliver, nullptr);
    // WM_COMMAND entries are told apart by control and notification, so their key has to be
    // rebuilt; for other messages a zero wParam must be enough to find the entry.
    const WPARAM wParam =
        entry->message == WM_COMMAND ? Command(entry->controlId, entry->notification) : 0;
    EXPECT_EQ(FindMainWindowEntry(entry->message, wParam), entry)
        << "message " << entry->message << " control " << entry->controlId;
  }
  // A click on an element box, a selection in a button: not the program's business.
  EXPECT_EQ(FindMainWindowEntry(WM_COMMAND, Command(1008, BN_CLICKED)), nullptr);
  EXPECT_EQ(FindMainWindowEntry(WM_COMMAND, Command(IDC_LOAD_INI, CBN_SELCHANGE)), nullptr);
  EXPECT_EQ(FindMainWindowEntry(WM_COMMAND, Command(IDC_MODE_LIST, BN_CLICKED)), nullptr);
  EXPECT_EQ(FindMainWindowEntry(WM_MOUSEMOVE, 0), nullptr);
}

TEST(Win32MainWindowEvents, MessagesBecomeNamedEventsWithTheirValues) {
  test::TestWindow window;
  // The item's value, 2, differs from its position, 0, so the expected "joystick 2" shows that the
  // value is delivered and not the position. The controller (position 1, value 4) and the mode
  // (position 1, value 3) are set apart in the same way.
  window.Port().ShowVirtualJoysticks({{"Virtual joystick 3", 2}});
  window.Lists().Select(IDC_VIRTUAL_JOYSTICK_LIST, 0);
  window.Port().ShowControllers({{"<clear>", -1}, {"Stick", 4}});
  window.Lists().Select(kRowControls[0].controllerBox, 1);
  window.Port().ShowRowElements(0, {"X Axis", "Y Axis"});
  // An element is reported by its position in the list, here 1 for "Y Axis", as element items are
  // given without values.
  window.Port().ShowRowElement(0, 1);
  window.Port().ShowModes({{"Default", 0}, {"Combat", 3}, {"Landing", 5}}, 3);
  SetWindowTextA(GetDlgItem(window.Handle(), IDC_UPDATE_INTERVAL), "12");
  RecordedEvents events;
  // Windows assigns this message number at run time, the same one for the same string throughout a
  // session. It can't be a constant in a table, so it travels in the delivery.
  const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
  HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));
  // Refers to the recorder and the window's port, so both have to outlive it. The same delivery
  // serves all the cases below, which lets state such as an open menu carry over from one to the
  // next.
  MainWindowDelivery to{events, window.Port(), icon, taskbarCreated};

  // The event and the handled flag are independent: WM_DESTROY raises "closing" and still goes to
  // the default processing, while IDOK raises nothing and is swallowed.
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* event;  // null: none
    bool handled;
  };
  // The order counts near the end: WM_ENTERMENULOOP silences the program watch timer, which still
  // counts as handled, until WM_EXITMENULOOP lets it through again. In WM_SYSCOMMAND the low four
  // bits of wParam belong to Windows, so a command plus 15 is still that command, while
  // kCheckSetupCommand + 16 is another one and is left alone.
  const Case cases[] = {
      {WM_INITDIALOG, 0, 0, "opened", true},
      {WM_DESTROY, 0, 0, "closing", false},
      {WM_CLOSE, 0, 0, "close asked", true},
      {WM_COMMAND, Command(IDCANCEL, BN_CLICKED), 0, "cancel", true},
      {WM_COMMAND, Command(IDOK, BN_CLICKED), 0, nullptr, true},
      {WM_SYSCOMMAND, kAboutCommand, 0, "menu 0", true},
      {WM_SYSCOMMAND, kAboutCommand + 15, 0, "menu 0", true},
      {WM_SYSCOMMAND, kMonitorCommand, 0, "menu 1", true},
      {WM_SYSCOMMAND, kMonitorCommand + 15, 0, "menu 1", true},
      {WM_SYSCOMMAND, kHideCommand, 0, "menu 2", true},
      {WM_SYSCOMMAND, kHideCommand + 15, 0, "menu 2", true},
      {WM_SYSCOMMAND, kGamesCommand, 0, "menu 3", true},
      {WM_SYSCOMMAND, kGamesCommand + 15, 0, "menu 3", true},
      {WM_SYSCOMMAND, kCheckSetupCommand, 0, "menu 4", true},
      {WM_SYSCOMMAND, kPrintSheetCommand, 0, "menu 5", true},
      {WM_SYSCOMMAND, kPrintSheetCommand + 15, 0, "menu 5", true},
      {WM_SYSCOMMAND, kCheckSetupCommand + 16, 0, nullptr, false},
      {WM_SYSCOMMAND, kAboutCommand - 1, 0, nullptr, false},
      {WM_SYSCOMMAND, SC_MINIMIZE, 0, "minimise asked", true},
      {WM_SYSCOMMAND, SC_MINIMIZE + 2, 0, "minimise asked", true},
      {WM_PAINT, 0, 0, nullptr, false},  // not minimised: the dialog paints itself
      {WM_QUERYDRAGICON, 0, 0, nullptr, true},
      {WM_SYSCOMMAND, SC_CLOSE, 0, nullptr, false},
      {WM_SIZE, SIZE_MINIMIZED, 0, "minimised", false},
      {WM_SIZE, SIZE_RESTORED, 0, nullptr, false},
      {WM_COMMAND, Command(IDC_VIRTUAL_JOYSTICK_LIST, CBN_SELCHANGE), 0, "joystick 2", true},
      {WM_COMMAND, Command(IDC_MODE_LIST, CBN_SELCHANGE), 0, "mode 3", true},
      {WM_COMMAND, Command(IDC_MODES, BN_CLICKED), 0, "modes asked", true},
      {WM_COMMAND, Command(IDC_MODES, CBN_SELCHANGE), 0, nullptr, false},
      {WM_COMMAND, Command(kRowControls[0].controllerBox, CBN_SELCHANGE), 0, "row 0 controller 4",
       true},
      {WM_COMMAND, Command(kRowControls[0].elementBox, CBN_SELCHANGE), 0, "row 0 element 1", true},
      {WM_COMMAND, Command(IDC_LOAD_INI, BN_CLICKED), 0, "load", true},
      {WM_COMMAND, Command(IDC_SAVE_INI, BN_CLICKED), 0, "save", true},
      {WM_COMMAND, Command(IDC_SET_INTERVAL, BN_CLICKED), 0, "interval 12", true},
      {WM_COMMAND, Command(IDC_RESCAN, BN_CLICKED), 0, "rescan", true},
      {WM_COMMAND, Command(kTrayShowCommand, 0), 0, "show", true},
      {WM_COMMAND, Command(kTrayExitCommand, 0), 0, "close asked", true},
      {WM_MIXER_TRAY, 0, WM_LBUTTONDBLCLK, "tray activated", true},
      {WM_MIXER_TRAY, 0, NIN_KEYSELECT, "tray activated", true},
      {WM_MIXER_TRAY, 0, WM_RBUTTONUP, "tray menu", true},
      {WM_MIXER_TRAY, 0, WM_MOUSEMOVE, nullptr, true},
      {taskbarCreated, 0, 0, "taskbar", true},
      {WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0, "devices", false},
      {WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, 0, "devices", false},
      {WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0, nullptr, false},
      {WM_TIMER, kDeviceChangeTimer, 0, "settled", true},
      {WM_TIMER, kProgramWatchTimer, 0, "programs look", true},
      {WM_TIMER, kResumeTimer, 0, "resume time over", true},
      {WM_TIMER, kResumeTimer + 1, 0, nullptr, false},
      {WM_POWERBROADCAST, PBT_APMSUSPEND, 0, "suspending", true},
      {WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0, "resumed", true},
      {WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0, nullptr, false},
      {WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE, 0, nullptr, false},
      {WM_ENTERMENULOOP, 0, 0, nullptr, false},
      {WM_TIMER, kProgramWatchTimer, 0, nullptr, true},  // not while a menu is open
      {WM_EXITMENULOOP, 0, 0, nullptr, false},
      {WM_TIMER, kProgramWatchTimer, 0, "programs look", true},
      {WM_MIXER_STATUS, 0, 1234, "notice 0 1234", true},
      {WM_MIXER_SOURCE_LOST, 0, 0, "notice 1 0", true},
      {WM_MIXER_LOOKED, 7, 0, "notice 2 7", true},
      {WM_MIXER_MODE, 3, 0, "notice 3 3", true},
      {WM_MIXER_WORKER_ENDED, 0, 0, "notice 4 0", true},
      {WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window.Handle()), -1, nullptr, false},
  };
  for (const Case& c : cases) {
    // The recorder is shared, so without this a case would also see the lines of the cases before
    // it.
    events.lines.clear();
    const Delivered result = DeliverMainWindowMessage(to, c.message, c.wParam, c.lParam);
    // Whole lists are compared, so an extra event fails a case just as a missing one does.
    const std::vector<std::string> expected =
        c.event != nullptr ? std::vector<std::string>{c.event} : std::vector<std::string>{};
    EXPECT_EQ(events.lines, expected) << "message " << c.message << " wParam " << c.wParam;
    EXPECT_EQ(result.handled, c.handled) << "message " << c.message << " wParam " << c.wParam;
  }
  // The table checked only that this message is handled; its answer has to be the icon given in
  // the delivery, passed back as the result value.
  EXPECT_EQ(DeliverMainWindowMessage(to, WM_QUERYDRAGICON, 0, 0).value,
            reinterpret_cast<LRESULT>(icon));
  // The system menu's minimise goes to the default processing when the program did not take it.
  events.minimiseTaken = false;
  EXPECT_FALSE(DeliverMainWindowMessage(to, WM_SYSCOMMAND, SC_MINIMIZE, 0).handled);
  // Shift+F10 on a row's box asks for that row's menu.
  events.lines.clear();
  // In the table above, the same message with the dialog's own handle raised nothing; the window
  // in wParam decides whether a row is meant. An lParam of -1 is how Windows marks a context menu
  // asked for by keyboard, with no mouse position.
  HWND box = GetDlgItem(window.Handle(), kRowControls[0].controllerBox);
  EXPECT_TRUE(
      DeliverMainWindowMessage(to, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(box), -1).handled);
  EXPECT_EQ(events.lines, std::vector<std::string>{"row menu 0"});
}

// Each notice another thread posts reaches the window as a message and comes back out of the
// table as the same notice with the same value.
TEST(Win32MainWindowEvents, EveryPostedNoticeComesBackWithItsValue) {
  test::TestWindow window;
  RecordedEvents events;
  // No icon and no taskbar message number are needed, since only posted notices are delivered
  // here.
  MainWindowDelivery to{events, window.Port(), nullptr, 0};
  // The negative value checks that the sign survives the trip through the message parameters, and
  // the zeros that a notice without a value still arrives.
  const std::pair<WindowNotice, intptr_t> notices[] = {{WindowNotice::Status, 1234},
                                                       {WindowNotice::SourceLost, 0},
                                                       {WindowNotice::SourceLost, -2147467259},
                                                       {WindowNotice::LookDone, 7},
                                                       {WindowNotice::ModeChanged, 5},
                                                       {WindowNotice::ModeChanged, 0},
                                                       {WindowNotice::WorkerEnded, 0}};
  for (const auto& [notice, value] : notices) {
    // A post that failed would leave nothing to peek at, so the test stops here.
    ASSERT_TRUE(window.Port().Post(notice, value));
    MSG message{};
    // Takes the message straight from this thread's queue without waiting, which works because the
    // post has already put it there. The window handle and the range from WM_USER up keep
    // unrelated messages out.
    ASSERT_TRUE(PeekMessageA(&message, window.Handle(), WM_USER, WM_USER + 0x100, PM_REMOVE));
    events.lines.clear();
    EXPECT_TRUE(
        DeliverMainWindowMessage(to, message.message, message.wParam, message.lParam).handled);
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"notice " + std::to_string(static_cast<int>(notice)) + " " +
                                        std::to_string(value)}));
  }
}

// An inherited row's controller and element boxes take grey text, whichever colour message they
// paint with, and the background they have anyway; another row's boxes, the other lists and a
// box's drop-down list keep the default colours.
TEST(Win32MainWindowEvents, AnInheritedRowsBoxesDrawTheirTextGreyed) {
  test::TestWindow window;
  RecordedEvents events;
  MainWindowDelivery to{events, window.Port(), nullptr, 0};
  HWND controller = GetDlgItem(window.Handle(), kRowControls[0].controllerBox);
  HWND element = GetDlgItem(window.Handle(), kRowControls[0].elementBox);
  COMBOBOXINFO info{};
  // GetComboBoxInfo fails unless the structure's size is filled in first.
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(element, &info));
  // The drop-down list is a window of its own with its own handle, so a colour message can name it
  // apart from the box it belongs to.
  HWND dropDown = info.hwndList;
  HWND modes = GetDlgItem(window.Handle(), IDC_MODE_LIST);
  HWND interval = GetDlgItem(window.Handle(), IDC_UPDATE_INTERVAL);
  // A memory DC is enough: nothing is drawn, it only carries the text colour that the handling may
  // change. It is created after the last ASSERT, so no early return skips its deletion.
  HDC dc = CreateCompatibleDC(nullptr);
  // A marker colour: finding it again afterwards shows that the text colour was not touched.
  constexpr COLORREF kUntouched = RGB(1, 2, 3);

  struct Case {
    int inheritedRow;  // -1: none
    UINT message;
    HWND control;
    bool greyed;
  };
  // The controls belong to row 0 or to no row. Marking row 1 or row 23 therefore has to leave them
  // alone, and so does marking none; the message kinds vary because a combo box does not always
  // ask with the same one.
  const Case cases[] = {
      {0, WM_CTLCOLOREDIT, controller, true},   {0, WM_CTLCOLORLISTBOX, controller, true},
      {0, WM_CTLCOLORSTATIC, element, true},    {0, WM_CTLCOLOREDIT, element, true},
      {0, WM_CTLCOLORLISTBOX, dropDown, false}, {0, WM_CTLCOLOREDIT, modes, false},
      {0, WM_CTLCOLOREDIT, interval, false},    {1, WM_CTLCOLOREDIT, controller, false},
      {-1, WM_CTLCOLOREDIT, controller, false}, {-1, WM_CTLCOLORSTATIC, element, false},
      {23, WM_CTLCOLOREDIT, element, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.inheritedRow) + " message " + std::to_string(c.message) +
                 " control " + std::to_string(GetDlgCtrlID(c.control)));
    // Sets every row again, not just the marked one, so that the mark of the case before is taken
    // off.
    for (int row = 0; row < kMainWindowRows; ++row) {
      window.Port().ShowRowInherited(row, row == c.inheritedRow);
    }
    // The DC is shared between the cases and a greyed one leaves its colour behind, so the marker
    // goes back in first.
    SetTextColor(dc, kUntouched);
    const Delivered result = DeliverMainWindowMessage(to, c.message, reinterpret_cast<WPARAM>(dc),
                                                      reinterpret_cast<LPARAM>(c.control));
    EXPECT_EQ(result.handled, c.greyed);
    EXPECT_EQ(GetTextColor(dc), c.greyed ? GetSysColor(COLOR_GRAYTEXT) : kUntouched);
    if (c.greyed) {
      // For a greyed box the result is the background brush, and it has to equal what the default
      // processing returns. That is asked only after the text colour was read, because the call
      // receives the same DC.
      const auto defaultBrush =
          DefWindowProcA(window.Handle(), c.message, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(c.control));
      EXPECT_EQ(result.value, defaultBrush) << "the default background";
    }
    // Colour questions are answered from the row's state alone and reach the program as no event.
    EXPECT_TRUE(events.lines.empty());
  }
  DeleteDC(dc);
}

}  // namespace
}  // namespace zevra
