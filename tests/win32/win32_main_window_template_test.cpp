// The real main window built from the real template 102 by the real dialog host, with the
// stand-in driver and controllers behind it: its controls, lists, tab order, texts, and the ways
// a user drives and ends it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "../res/resource.h"
#include "DialogTemplateReader.h"
#include "MixerUnderTest.h"
#include "WaitFor.h"
#include "app/window/SlotRows.h"
#include "driverlink/VirtualJoystickState.h"
#include "platform/win32/MainWindowControls.h"

namespace zevra {
namespace {

using test::WaitFor;

using test::MixerUnderTest;
using test::TestGuid;

// One row of the expected template. A null text means that the text is not compared, and the
// rectangle's right and bottom fields hold a width and a height, not coordinates.
struct ExpectedControl {
  int id;
  const char* className;
  DWORD styleBits;  // bits that must be set (besides WS_CHILD)
  const char* text;
  RECT dialogUnits;  // left, top, width, height
};

// Lists the controls in template order, which is also the order in which Windows creates them and
// in which Tab visits them. Two tests compare it index by index, so a control added to the
// template needs its entry here at the same place.
std::vector<ExpectedControl> TemplateControls() {
  // The controller boxes sort their items, so a position in them depends on the texts; tests look
  // a controller up with PositionOf. The element boxes keep the order in which they were filled.
  constexpr DWORD kJoystickBox = CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
  constexpr DWORD kElementBox = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  std::vector<ExpectedControl> controls;
  controls.push_back(
      {1018, "ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, nullptr, {322, 18, 86, 121}});
  // An ID of -1 is stored in 16 bits in the template, which is why the tests cast what they read
  // to int16_t before comparing.
  controls.push_back({-1, "Static", SS_RIGHT, "Mo&de:", {233, 114, 30, 11}});
  controls.push_back({IDC_MODE_LIST,
                      "ComboBox",
                      CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                      nullptr,
                      {266, 112, 110, 100}});
  controls.push_back(
      {IDC_MODES, "Button", BS_PUSHBUTTON | WS_TABSTOP, "&Modes...", {383, 111, 55, 14}});
  // Appends a row as three controls: label, controller box, element box. The sizes are fixed and
  // the label sits labelDy units below the top of the boxes. Axis row 2, for example, has its
  // boxes at y = 10 + 15 * 2 = 40 and its label at 43.
  auto addRow = [&](SlotId id, int labelX, int top, int labelDy, int joystickX, int elementX) {
    const RowControls& row = kRowControls[id];
    // The label comes from the program's own row table, so the template's text is held to what the
    // rest of the program calls the row.
    controls.push_back({-1, "Static", SS_RIGHT, RowOf(id).label, {labelX, top + labelDy, 35, 13}});
    controls.push_back(
        {row.controllerBox, "ComboBox", kJoystickBox, nullptr, {joystickX, top, 130, 95}});
    controls.push_back({row.elementBox, "ComboBox", kElementBox, nullptr, {elementX, top, 50, 95}});
  };
  // The axis rows start at y = 10 and lie 15 units apart, so the eighth starts at 10 + 15 * 7 =
  // 115.
  for (int r = 0; r < 8; ++r) addRow(SlotIdOf(SlotKind::Axis, r), 3, 10 + 15 * r, 3, 41, 171);
  for (int r = 0; r < 8; ++r) addRow(SlotIdOf(SlotKind::Button, r), 3, 140 + 15 * r, 3, 41, 171);
  // The second half of the buttons stands in a right-hand column that starts again at the height
  // of the first: r = 8 gives y = 140, r = 15 gives 245. Its labels sit one unit higher than those
  // on the left, at an offset of 2.
  for (int r = 8; r < 16; ++r)
    addRow(SlotIdOf(SlotKind::Button, r), 225, 140 + 15 * (r - 8), 2, 263, 393);
  controls.push_back({1019, "Button", BS_PUSHBUTTON | WS_TABSTOP, "&Load .ini", {10, 270, 50, 14}});
  controls.push_back({1020, "Button", BS_PUSHBUTTON | WS_TABSTOP, "&Save .ini", {70, 270, 50, 14}});
  // ES_NUMBER makes the box itself refuse anything but digits, which the interval test below
  // relies on.
  controls.push_back({1083,
                      "Edit",
                      ES_RIGHT | ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,
                      nullptr,
                      {322, 72, 19, 14}});
  controls.push_back({1084, "Button", BS_PUSHBUTTON | WS_TABSTOP, "Se&t", {358, 72, 50, 14}});
  controls.push_back(
      {1086, "Button", BS_PUSHBUTTON | WS_TABSTOP, "&Rescan joysticks", {130, 270, 70, 14}});
  // Beside the window's first 84 controls, where the bottom row had room.
  controls.push_back(
      {IDC_KEYS, "Button", BS_PUSHBUTTON | WS_TABSTOP, "&Keys and mouse...", {210, 270, 70, 14}});
  // OK is disabled and no tab stop, yet it is the default button.
  controls.push_back({1, "Button", BS_DEFPUSHBUTTON | WS_DISABLED, "OK", {332, 270, 50, 14}});
  controls.push_back({2, "Button", BS_PUSHBUTTON | WS_TABSTOP, "Cancel", {392, 270, 50, 14}});
  controls.push_back({-1, "Static", SS_RIGHT, "Joystick device:", {267, 20, 52, 14}});
  controls.push_back({1081, "Static", SS_CENTER, nullptr, {233, 36, 208, 11}});
  controls.push_back({1082, "Static", SS_RIGHT, "Update interval:", {267, 75, 52, 11}});
  controls.push_back({1085, "Static", SS_LEFT, "ms", {344, 75, 13, 11}});
  controls.push_back({-1, "Button", BS_GROUPBOX, "", {229, 6, 214, 48}});
  controls.push_back({-1, "Button", BS_GROUPBOX, "", {229, 60, 214, 35}});
  controls.push_back({-1, "Button", BS_GROUPBOX, "", {229, 99, 214, 35}});
  return controls;
}

// Gives each item as "text/value", for example "Throttle/1", so one comparison covers texts,
// values and order. The value is cut to 32 bits to make a stored -1 print as -1.
std::vector<std::string> Items(HWND box) {
  std::vector<std::string> items;
  const int count = static_cast<int>(SendMessageA(box, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // CB_GETLBTEXT takes no buffer size, so an item's text has to fit in these 300 characters with
    // its terminator.
    char text[300] = {};
    SendMessageA(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    const auto data = static_cast<int32_t>(SendMessageA(box, CB_GETITEMDATA, i, 0));
    items.push_back(std::string(text) + "/" + std::to_string(data));
  }
  return items;
}

// Chooses a list item as a user does: the selection, then the notification to the window.
void Choose(HWND window, int id, int position) {
  // Setting the selection by message makes Windows send no CBN_SELCHANGE, so the notification is
  // sent by hand. SendMessageA returns once the window has dealt with it, and the caller can check
  // the outcome at once.
  HWND box = GetDlgItem(window, id);
  SendMessageA(box, CB_SETCURSEL, position, 0);
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
}

// Matches the whole text without regard to case, searching from the start of the list because of
// the -1. A text that is not there gives CB_ERR, which is -1; passed on to Choose, that would
// clear the selection.
int PositionOf(HWND box, const std::string& text) {
  return static_cast<int>(SendMessageA(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text.c_str())));
}

// The shown top-level dialog window with this title, or null. A dialog is shown only once its
// controls exist and its initialisation has run.
HWND FindDialog(const char* title) {
  // "#32770" is the window class that Windows gives to dialogs.
  HWND dialog = FindWindowA("#32770", title);
  return dialog != nullptr && IsWindowVisible(dialog) ? dialog : nullptr;
}

// The pixels of a combo box's shown item, as it paints itself, by colour: grey text, the window's
// text, the window's background, anything else.
struct TextColours {
  int grey = 0;
  int plain = 0;
  int background = 0;
  int other = 0;
};
// Has the box paint into a bitmap in memory and counts the pixels there, so it doesn't matter
// whether other windows cover it on the screen.
TextColours TextColoursOf(HWND box) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(box, &info);
  RECT client;
  GetClientRect(box, &client);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made to match the screen, not the memory DC: a new memory DC holds a monochrome bitmap, and
  // one made to match it would lose the colours being counted.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ before = SelectObject(dc, bitmap);
  SendMessageA(box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  TextColours colours;
  // Only the item's rectangle is counted, which leaves out the box's border and its drop-down
  // button.
  for (LONG y = info.rcItem.top; y < info.rcItem.bottom; ++y) {
    for (LONG x = info.rcItem.left; x < info.rcItem.right; ++x) {
      const COLORREF pixel = GetPixel(dc, x, y);
      // The colours are tested in this order, so under a scheme where two of them are equal the
      // pixel counts for the first.
      if (pixel == GetSysColor(COLOR_GRAYTEXT)) {
        ++colours.grey;
      } else if (pixel == GetSysColor(COLOR_WINDOWTEXT)) {
        ++colours.plain;
      } else if (pixel == GetSysColor(COLOR_WINDOW)) {
        ++colours.background;
      } else {
        ++colours.other;
      }
    }
  }
  // The bitmap has to be out of the DC before it can be deleted, so the old one is put back first.
  SelectObject(dc, before);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return colours;
}

// Starts a whole mixer for each test, with two controllers already attached. They are added before
// the start, so the lists are expected to hold them as soon as it returns.
class MainWindowTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Axis 1 gets a value of its own, 1234, so that a test can recognise it when it arrives at the
    // virtual joystick.
    m.input.AddJoystick(TestGuid(1), "Flight Stick").SetAxis(1, 1234);
    m.input.AddJoystick(TestGuid(2), "Throttle");
    // A fatal failure here makes GoogleTest skip the test's body, so no test runs against a mixer
    // that did not start.
    ASSERT_TRUE(m.Start());
  }

  std::string Status() { return m.Text(m.Control(IDC_STATUS_FIELD)); }

  MixerUnderTest m;
};

TEST(MainWindowTemplate, EveryControlHasItsIdKindStyleTextAndPlace) {
  // Reads the template from the resources of the test program itself and checks it as data,
  // without creating a window.
  test::DialogTemplate dialog;
  ASSERT_TRUE(test::ReadDialogTemplate(GetModuleHandleA(nullptr), IDD_ZEVRAMIX_DIALOG, dialog));
  EXPECT_EQ(dialog.cx, 453);
  EXPECT_EQ(dialog.cy, 295);
  EXPECT_EQ(dialog.title, "ZevraMix");
  EXPECT_EQ(dialog.font, "MS Sans Serif");
  EXPECT_EQ(dialog.pointSize, 8);
  const DWORD frame = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  // All the frame bits have to be there; the next line makes sure that the window can be neither
  // maximised nor resized.
  EXPECT_EQ(dialog.style & frame, frame);
  EXPECT_EQ(dialog.style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);
  EXPECT_TRUE(dialog.exStyle & WS_EX_APPWINDOW);

  const auto expected = TemplateControls();
  // Stops at a different count, since the loop below uses one index for both lists.
  ASSERT_EQ(dialog.items.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const ExpectedControl& e = expected[i];
    const test::TemplateItem& item = dialog.items[i];
    SCOPED_TRACE("template item " + std::to_string(i) + ", ID " + std::to_string(e.id));
    EXPECT_EQ(static_cast<int16_t>(item.id), e.id);
    EXPECT_EQ(item.className, e.className);
    // For buttons and statics the low style bits form a number and not a set of flags, so that
    // field is compared as a whole. Other classes get a mask of 0, and for them the next check
    // just asks that the wanted bits are present.
    const DWORD typeMask = item.className == "Button"   ? BS_TYPEMASK
                           : item.className == "Static" ? SS_TYPEMASK
                                                        : 0;
    EXPECT_EQ(item.style & typeMask, e.styleBits & typeMask) << "kind";
    EXPECT_EQ(item.style & (e.styleBits & ~typeMask), e.styleBits & ~typeMask) << "style";
    if (e.text != nullptr) {
      EXPECT_EQ(item.title, e.text);
    }
    EXPECT_EQ(item.x, e.dialogUnits.left);
    EXPECT_EQ(item.y, e.dialogUnits.top);
    EXPECT_EQ(item.cx, e.dialogUnits.right);
    EXPECT_EQ(item.cy, e.dialogUnits.bottom);
    // Compared in both directions: the style check above would let a control pass that is a tab
    // stop without being meant to be one.
    const bool tabStop = (item.style & WS_TABSTOP) != 0;
    EXPECT_EQ(tabStop, (e.styleBits & WS_TABSTOP) != 0) << "tab stop";
  }
  // TemplateControls can only name bits that must be set, so the missing WS_VISIBLE of OK is
  // checked here on its own.
  for (const test::TemplateItem& ok : dialog.items) {
    if (ok.id != IDOK) continue;
    EXPECT_TRUE(ok.style & WS_DISABLED);
    EXPECT_FALSE(ok.style & WS_VISIBLE) << "OK is hidden";
  }
}

// The letter after the first '&' of each text, lower case, in template order.
std::string Mnemonics(const test::DialogTemplate& dialog) {
  std::string mnemonics;
  for (const test::TemplateItem& item : dialog.items) {
    const size_t amp = item.title.find('&');
    // An '&' at the very end has no letter after it and is passed over.
    if (amp != std::string::npos && amp + 1 < item.title.size()) {
      // The cast matters because std::tolower is undefined for a negative char.
      mnemonics += static_cast<char>(std::tolower(static_cast<unsigned char>(item.title[amp + 1])));
    }
  }
  return mnemonics;
}

void ExpectEachMnemonicOnce(const test::DialogTemplate& dialog) {
  const std::string mnemonics = Mnemonics(dialog);
  // find returns the first place of a letter, so a repeated one gives itself away: in "dmd" the
  // last d, at 2, is found at 0.
  for (size_t i = 0; i < mnemonics.size(); ++i) {
    EXPECT_EQ(mnemonics.find(mnemonics[i]), i) << "mnemonic " << mnemonics[i] << " twice";
  }
}

// The main window's mnemonics are its only ones of their letters; the mode list's label comes
// right before it, so that its letter reaches the list.
TEST(MainWindowTemplate, EachMnemonicIsTheOnlyOneOfItsLetter) {
  test::DialogTemplate dialog;
  ASSERT_TRUE(test::ReadDialogTemplate(GetModuleHandleA(nullptr), IDD_ZEVRAMIX_DIALOG, dialog));
  ExpectEachMnemonicOnce(dialog);
  // In template order these come from Mo&de, &Modes, &Load, &Save, Se&t, &Rescan and &Keys. The
  // string also shows that no row label has a mnemonic, so a new one anywhere in the window
  // changes it.
  EXPECT_EQ(Mnemonics(dialog), "dmlstrk");
  // Starts at 1 because it looks at the item before the list. A static can't take the focus, so
  // Windows passes its mnemonic on to the next control that can.
  for (size_t i = 1; i < dialog.items.size(); ++i) {
    if (dialog.items[i].id != IDC_MODE_LIST) continue;
    EXPECT_EQ(dialog.items[i - 1].className, "Static");
    EXPECT_NE(dialog.items[i - 1].title.find('&'), std::string::npos);
    // With SS_NOPREFIX the '&' would be shown as a character and would be no mnemonic.
    EXPECT_FALSE(dialog.items[i - 1].style & SS_NOPREFIX);
  }
}

// A dialog reached from the keyboard: each box (an edit, a combo or a list box) a tab stop with a
// label before it whose mnemonic is the dialog's only one of that letter, every button a tab
// stop, OK the default; the number of boxes and buttons.
int ExpectReachedFromTheKeyboard(const test::DialogTemplate& dialog) {
  // Walks the items once and keeps the one before at hand, as a label counts only if it stands
  // directly before its box. The failures are not fatal, so one run reports all the controls that
  // are wrong, and the caller compares the returned count.
  ExpectEachMnemonicOnce(dialog);
  const test::TemplateItem* previous = nullptr;
  int inputs = 0;
  for (const test::TemplateItem& item : dialog.items) {
    // A hot-key control has another class and is neither checked nor counted here; the test of the
    // Keys dialogs looks at it itself.
    const bool box =
        item.className == "Edit" || item.className == "ComboBox" || item.className == "ListBox";
    // Check boxes and group boxes have the class "Button" too, so they count and have to be tab
    // stops.
    if (box || item.className == "Button") {
      ++inputs;
      EXPECT_TRUE(item.style & WS_TABSTOP) << item.id << " is a tab stop";
    }
    if (box) {
      EXPECT_TRUE(previous != nullptr && previous->className == "Static")
          << item.id << " has a label before it";
      EXPECT_TRUE(previous != nullptr && previous->title.find('&') != std::string::npos)
          << item.id << "'s label has a mnemonic";
    }
    if (item.id == IDOK) {
      EXPECT_EQ(item.style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    }
    // Moves on for every item, whatever its class, so a button between a label and its box breaks
    // the pair.
    previous = &item;
  }
  return inputs;
}

// Everything of the response dialog is reached from the keyboard; the plot lets the mouse
// through to the dialog, which drags its handles.
TEST(ResponseTemplate, EveryControlIsReachedFromTheKeyboard) {
  test::DialogTemplate dialog;
  ASSERT_TRUE(test::ReadDialogTemplate(GetModuleHandleA(nullptr), IDD_RESPONSE, dialog));
  EXPECT_EQ(ExpectReachedFromTheKeyboard(dialog), 7)
      << "invert, two dead zones, preset, curve, OK, Cancel";
  for (const test::TemplateItem& item : dialog.items) {
    if (item.id != IDC_RESPONSE_PLOT) continue;
    EXPECT_EQ(item.style & SS_TYPEMASK, static_cast<DWORD>(SS_OWNERDRAW));
    // A static without SS_NOTIFY is transparent to the mouse, so the clicks on the plot reach the
    // dialog behind it.
    EXPECT_FALSE(item.style & SS_NOTIFY);
  }
}

// The behaviour dialog from the keyboard as well: its list and its time.
TEST(BehaviourTemplate, EveryControlIsReachedFromTheKeyboard) {
  test::DialogTemplate dialog;
  ASSERT_TRUE(test::ReadDialogTemplate(GetModuleHandleA(nullptr), IDD_BEHAVIOUR, dialog));
  EXPECT_EQ(ExpectReachedFromTheKeyboard(dialog), 4) << "behaviour, time, OK, Cancel";
}

// The axis tools dialog from the keyboard as well: every box behind its label, Detect, and lists
// to pick from.
TEST(AxisToolsTemplate, EveryControlIsReachedFromTheKeyboard) {
  test::DialogTemplate dialog;
  ASSERT_TRUE(test::ReadDialogTemplate(GetModuleHandleA(nullptr), IDD_AXIS_TOOLS, dialog));
  EXPECT_EQ(ExpectReachedFromTheKeyboard(dialog), 13)
      << "buttons, for, controller, source, detect, level, step, rate, starts, split, "
         "smoothing, OK, Cancel";
  for (const test::TemplateItem& item : dialog.items) {
    if (item.className == "ComboBox") {
      // The kind of a combo box is the number in its two lowest style bits: 1 simple, 2 drop-down
      // with an edit field, 3 a plain list. Comparing the masked value tells 3 from 2, which a
      // test for a single bit would not.
      EXPECT_EQ(item.style & 3u, static_cast<DWORD>(CBS_DROPDOWNLIST)) << item.id << " a list";
    }
  }
}

// The Games dialog and its Add dialog from the keyboard too: the rules list behind its label, each
// button and box, and the program box a list to pick a running program from or to type in.
TEST(GamesTemplate, EveryControlIsReachedFromTheKeyboard) {
  test::DialogTemplate games;
  ASSERT_TRUE(test::ReadDialogTemplate(GetModuleHandleA(nullptr), IDD_GAMES, games));
  EXPECT_EQ(ExpectReachedFromTheKeyboard(games), 11)
      << "switch, rules, add, remove, up, down, otherwise, browse, notice, OK, Cancel";
  test::DialogTemplate add;
  ASSERT_TRUE(test::ReadDialogTemplate(GetModuleHandleA(nullptr), IDD_GAME, add));
  EXPECT_EQ(ExpectReachedFromTheKeyboard(add), 7)
      << "program, browse, set-up, browse, while, OK, Cancel";
  for (const test::TemplateItem& item : add.items) {
    if (item.id == IDC_GAME_PROGRAM) {
      // Here the kind has to be 2, the one with an edit field, so that a program that isn't
      // running can be typed in.
      EXPECT_EQ(item.style & 3u, static_cast<DWORD>(CBS_DROPDOWN)) << "typed or picked";
    }
  }
}

// The Modes dialog and a change's dialog from the keyboard as well; the modes a change cycles
// through are chosen in a list that takes more than one, by the keyboard too.
TEST(ModesTemplate, EveryControlIsReachedFromTheKeyboard) {
  test::DialogTemplate modes;
  ASSERT_TRUE(test::ReadDialogTemplate(GetModuleHandleA(nullptr), IDD_MODES, modes));
  EXPECT_EQ(modes.title, "Modes");
  EXPECT_EQ(ExpectReachedFromTheKeyboard(modes), 12)
      << "modes, add, remove, name, parent, changes, add, edit, remove, notice, OK, Cancel";
  test::DialogTemplate change;
  ASSERT_TRUE(test::ReadDialogTemplate(GetModuleHandleA(nullptr), IDD_MODE_CHANGE, change));
  EXPECT_EQ(change.title, "Mode change");
  EXPECT_EQ(ExpectReachedFromTheKeyboard(change), 9)
      << "kind, mode, cycle, controller, source, detect, level, OK, Cancel";
  for (const test::DialogTemplate* dialog : {&modes, &change}) {
    for (const test::TemplateItem& item : dialog->items) {
      if (item.className == "ComboBox") {
        EXPECT_EQ(item.style & 3u, static_cast<DWORD>(CBS_DROPDOWNLIST)) << item.id << " a list";
      }
      if (item.id == IDC_MODE_CHANGE_CYCLE) {
        // Either of the two styles allows more than one choice, so one of them is enough.
        EXPECT_TRUE(item.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) << "more than one";
      }
    }
  }
}

// The Keys and mouse dialog and a row's dialog from the keyboard as well: the hot-key box is a tab
// stop behind its label, its lists lists to choose from, the IDs of their own range.
TEST(KeysTemplate, EveryControlIsReachedFromTheKeyboard) {
  test::DialogTemplate keys;
  ASSERT_TRUE(test::ReadDialogTemplate(GetModuleHandleA(nullptr), IDD_KEYS, keys));
  EXPECT_EQ(keys.title, "Keys and mouse");
  EXPECT_EQ(ExpectReachedFromTheKeyboard(keys), 6) << "rows, add, edit, remove, OK, Cancel";
  test::DialogTemplate row;
  ASSERT_TRUE(test::ReadDialogTemplate(GetModuleHandleA(nullptr), IDD_KEY_ROW, row));
  // The hot-key box is not among the 14, because the helper doesn't count its class.
  EXPECT_EQ(ExpectReachedFromTheKeyboard(row), 14)
      << "kind, mouse, controller, source, detect, level, behaviour, amount, key list, sends, "
         "repeat, speed, OK, Cancel";
  bool hotKey = false;
  for (const test::DialogTemplate* dialog : {&keys, &row}) {
    const test::TemplateItem* previous = nullptr;
    for (const test::TemplateItem& item : dialog->items) {
      // OK and Cancel keep the IDs Windows gives them, and labels are left out; the other controls
      // of both dialogs have to stay within 3000 to 3099.
      if (item.className != "Static" && item.id != IDOK && item.id != IDCANCEL) {
        EXPECT_TRUE(item.id >= 3000 && item.id <= 3099) << item.id;
      }
      if (item.className == "ComboBox") {
        EXPECT_EQ(item.style & 3u, static_cast<DWORD>(CBS_DROPDOWNLIST)) << item.id << " a list";
      }
      if (item.id == IDC_KEY_HOTKEY) {
        hotKey = true;
        // Windows treats class names without regard to case, so the comparison does too.
        EXPECT_EQ(_stricmp(item.className.c_str(), "msctls_hotkey32"), 0) << item.className;
        EXPECT_TRUE(item.style & WS_TABSTOP);
        // Ends the test before the label is read through a null pointer, should the hot-key box be
        // the first item.
        ASSERT_NE(previous, nullptr);
        EXPECT_NE(previous->title.find('&'), std::string::npos) << "its label has a mnemonic";
      }
      previous = &item;
    }
  }
  // Without this flag the checks above would pass unnoticed on templates that have no hot-key box.
  EXPECT_TRUE(hotKey);
}

TEST(AboutBoxTemplate, HasItsIconTextAndButton) {
  test::DialogTemplate dialog;
  ASSERT_TRUE(test::ReadDialogTemplate(GetModuleHandleA(nullptr), IDD_ABOUTBOX, dialog));
  EXPECT_EQ(dialog.cx, 235);
  EXPECT_EQ(dialog.cy, 55);
  EXPECT_EQ(dialog.title, "About ZevraMix");
  // Has to be fatal, as the checks below index items 0 to 2 directly.
  ASSERT_EQ(dialog.items.size(), 3u);
  EXPECT_EQ(dialog.items[0].style & SS_TYPEMASK, static_cast<DWORD>(SS_ICON));
  EXPECT_EQ(dialog.items[0].x, 11);
  EXPECT_EQ(dialog.items[0].y, 17);
  EXPECT_EQ(dialog.items[1].title, "ZevraMix Version 1.0 test");
  EXPECT_TRUE(dialog.items[1].style & SS_NOPREFIX);
  EXPECT_EQ(dialog.items[2].id, IDOK);
  EXPECT_EQ(dialog.items[2].style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
  char text[64] = {};
  // This string is the text that the system menu test below expects on the window's About item.
  LoadStringA(GetModuleHandleA(nullptr), IDS_ABOUTBOX, text, sizeof text);
  EXPECT_STREQ(text, "&About ZevraMix...");
}

TEST_F(MainWindowTemplateTest, TheWindowIsBuiltFromTheTemplateInItsOrder) {
  const auto expected = TemplateControls();
  size_t index = 0;
  // Walks the window's children from the top of the z-order down, which for a dialog is the order
  // of creation and so that of the template.
  for (HWND child = GetWindow(m.Window(), GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT), ++index) {
    // Stops the walk when the window has more children than expected; the count after the loop
    // catches one that has fewer.
    ASSERT_LT(index, expected.size());
    EXPECT_EQ(static_cast<int16_t>(GetDlgCtrlID(child)), expected[index].id) << index;
    char className[64] = {};
    GetClassNameA(child, className, sizeof className);
    // Compared without regard to case, since the system may report its class under a different
    // spelling from the template's.
    EXPECT_EQ(lstrcmpiA(className, expected[index].className), 0) << className;
    if (expected[index].text != nullptr) {
      EXPECT_EQ(m.Text(child), expected[index].text);
    }
  }
  EXPECT_EQ(index, expected.size());
  const auto style = static_cast<DWORD>(GetWindowLongA(m.Window(), GWL_STYLE));
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
}

TEST_F(MainWindowTemplateTest, TheTabKeyVisitsTheControlsInTemplateOrderWithoutOk) {
  HWND window = m.Window();
  std::vector<int> order;
  HWND at = m.Control(1018);
  // The template has 3 + 24 * 2 + 7 = 58 tab stops, so 60 steps are enough to come round to the
  // start, and the limit ends the loop if the order never does.
  for (int step = 0; step < 60; ++step) {
    order.push_back(GetDlgCtrlID(at));
    // Asks Windows for the next stop, as the Tab key does; it passes over controls that are hidden
    // or disabled, which keeps OK out.
    at = GetNextDlgTabItem(window, at, FALSE);
    if (at == m.Control(1018)) break;
  }
  std::vector<int> expected{1018, IDC_MODE_LIST, IDC_MODES};
  for (const RowControls& row : kRowControls)
    expected.insert(expected.end(), {row.controllerBox, row.elementBox});
  expected.insert(expected.end(), {1019, 1020, 1083, 1084, 1086, IDC_KEYS, 2});
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(IsWindowVisible(m.Control(IDOK)));
  EXPECT_FALSE(IsWindowEnabled(m.Control(IDOK)));
}

TEST_F(MainWindowTemplateTest, TheListsHoldTheirItemsAfterStart) {
  // The values count from 0 while the names count from 1: "Virtual joystick 2" carries 1.
  EXPECT_EQ(Items(m.Control(1018)),
            (std::vector<std::string>{"Virtual joystick 1/0", "Virtual joystick 2/1"}));
  EXPECT_EQ(SendMessageA(m.Control(1018), CB_GETCURSEL, 0, 0), 0);
  std::vector<std::string> axes;
  // Element items carry no value of their own, so they read back as 0, and a choice in these boxes
  // is known by its position.
  for (const char* name : kSourceAxisNames) axes.push_back(std::string(name) + "/0");
  std::vector<std::string> buttons;
  // Makes 32 buttons and 4 * 4 hat directions, 48 items in all, with the hats at positions 32 to
  // 47.
  for (int b = 1; b <= 32; ++b) buttons.push_back("Button " + std::to_string(b) + "/0");
  // After the buttons, the hat directions.
  for (int h = 1; h <= 4; ++h) {
    for (const char* direction : {"Up", "Right", "Down", "Left"}) {
      buttons.push_back("Hat " + std::to_string(h) + " " + direction + "/0");
    }
  }
  for (int at = 0; at < kAxisSlotCount; ++at) {
    const RowControls& row = kRowControls[SlotIdOf(SlotKind::Axis, at)];
    EXPECT_EQ(Items(m.Control(row.elementBox)), axes);
    EXPECT_EQ(Items(m.Control(row.controllerBox)),
              (std::vector<std::string>{"<clear>/-1", "Flight Stick/0", "Throttle/1"}));
    // CB_ERR means that nothing is selected: after a start without choices, the axis rows stand
    // empty, and "<clear>" is not preselected either.
    EXPECT_EQ(SendMessageA(m.Control(row.controllerBox), CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(m.Control(row.elementBox), CB_GETCURSEL, 0, 0), CB_ERR);
  }
  for (int at = 0; at < kButtonSlotCount; ++at) {
    EXPECT_EQ(Items(m.Control(kRowControls[SlotIdOf(SlotKind::Button, at)].elementBox)), buttons);
  }
}

TEST_F(MainWindowTemplateTest, TitleStatusAndIntervalAfterStart) {
  EXPECT_EQ(m.Text(m.Window()), "ZevraMix joystick mixer for Virtual Joystick 1");
  EXPECT_EQ(m.Text(m.Control(IDC_UPDATE_INTERVAL)), "25");
  // Waited for and not read once, because the mixer gets there in its own time after the start.
  // The second wait asks for two records, which shows that the sending repeats.
  EXPECT_TRUE(WaitFor([&] { return Status() == "Sending joystick updates to Zevra"; })) << Status();
  EXPECT_TRUE(WaitFor([&] { return m.driver.Received("\\\\.\\ZevraIOCTL1").size() >= 2; }));
}

TEST_F(MainWindowTemplateTest, TheIntervalBoxRefusesLettersAndTheSetButtonApplies) {
  HWND box = m.Control(IDC_UPDATE_INTERVAL);
  SetFocus(box);
  // With the whole text selected, a refused character changes neither the text nor the selection.
  // That is why the box still shows "25" after '-' and 'a', and why '3' then replaces all of it.
  SendMessageA(box, EM_SETSEL, 0, -1);
  SendMessageA(box, WM_CHAR, '-', 0);
  SendMessageA(box, WM_CHAR, 'a', 0);
  EXPECT_EQ(m.Text(box), "25");
  SendMessageA(box, WM_CHAR, '3', 0);
  EXPECT_EQ(m.Text(box), "3");
  SendMessageA(m.Window(), WM_COMMAND, MAKEWPARAM(IDC_SET_INTERVAL, BN_CLICKED),
               reinterpret_cast<LPARAM>(m.Control(IDC_SET_INTERVAL)));
  // The 3 that was typed comes back as 5, so the box shows the interval that was taken and not the
  // one asked for.
  EXPECT_EQ(m.Text(box), "5");
}

TEST_F(MainWindowTemplateTest, ASlotChosenInTheWindowFeedsTheVirtualJoystick) {
  HWND window = m.Window();
  // Position 1 is right for the element because those boxes are unsorted; the controller is looked
  // up by its text in a sorted one.
  Choose(window, 1008, 1);  // X Axis: the element "Y Axis" first
  Choose(window, 1000, PositionOf(m.Control(1000), "Flight Stick"));
  const size_t before = m.driver.Received("\\\\.\\ZevraIOCTL1").size();
  // Asks for at least two more records than before: the first of them may have been put together
  // before the choice took effect.
  ASSERT_TRUE(WaitFor([&] { return m.driver.Received("\\\\.\\ZevraIOCTL1").size() > before + 1; }));
  const auto record = m.driver.Received("\\\\.\\ZevraIOCTL1").back();
  // The record's axis 0, the X axis row, carries the 1234 of the stick's axis 1, so the value went
  // through the row's chosen element and not to the axis of the same number.
  EXPECT_EQ(RecordAxis(record.data(), 0), 1234);
  Choose(window, 1018, 1);
  EXPECT_EQ(m.Text(window), "ZevraMix joystick mixer for Virtual Joystick 2");
  EXPECT_TRUE(WaitFor([&] { return !m.driver.Received("\\\\.\\ZevraIOCTL2").empty(); }));
}

// A mode added in the Modes dialog is in the mode list; chosen, its rows taken from Default show
// their text greyed, and Default's own rows, chosen again, show it plain.
TEST_F(MainWindowTemplateTest, AModesInheritedRowsShowTheirTextGreyed) {
  HWND window = m.Window();
  Choose(window, 1008, 1);
  Choose(window, 1000, PositionOf(m.Control(1000), "Flight Stick"));
  // Posted and not sent: a sent message would not come back while a modal dialog is running, and
  // the test could not go on to drive it.
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_MODES, BN_CLICKED),
               reinterpret_cast<LPARAM>(m.Control(IDC_MODES)));
  HWND modes = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (modes = FindDialog("Modes")) != nullptr; }));
  EXPECT_EQ(GetWindow(modes, GW_OWNER), window);
  // BN_CLICKED is 0, so the bare ID is already the complete wParam of a click.
  PostMessageA(modes, WM_COMMAND, IDC_MODES_ADD, 0);
  // Two entries are "Default" and the new mode; waiting for them keeps the OK below from
  // overtaking the Add.
  ASSERT_TRUE(
      WaitFor([&] { return SendDlgItemMessageA(modes, IDC_MODES_LIST, LB_GETCOUNT, 0, 0) == 2; }));
  PostMessageA(modes, WM_COMMAND, IDOK, 0);
  // The main window's lists are read only once the dialog is gone, as its modes are taken over on
  // OK.
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(modes); }));
  EXPECT_EQ(Items(m.Control(IDC_MODE_LIST)), (std::vector<std::string>{"Default/0", "Mode 1/1"}));

  Choose(window, IDC_MODE_LIST, 1);
  // Nothing was set in the new mode, so the row chosen above in Default shows through. Its text
  // has to be grey with no pixel in the plain colour, and no pixel in any other colour either.
  const TextColours inherited = TextColoursOf(m.Control(1000));
  EXPECT_GT(inherited.grey, 0);
  EXPECT_EQ(inherited.plain, 0);
  EXPECT_GT(inherited.background, 0);
  EXPECT_EQ(inherited.other, 0) << "on the box's own background";
  // Goes back to the mode that holds the row itself, which shows that the grey follows the mode
  // and doesn't stick to the box.
  Choose(window, IDC_MODE_LIST, 0);
  const TextColours own = TextColoursOf(m.Control(1000));
  EXPECT_GT(own.plain, 0);
  EXPECT_EQ(own.grey, 0);
  EXPECT_EQ(own.other, 0);
}

TEST_F(MainWindowTemplateTest, TheSystemMenuOpensTheAboutBox) {
  // FALSE asks for the window's own copy of the system menu, the one that the program adds its
  // items to.
  HMENU menu = GetSystemMenu(m.Window(), FALSE);
  const int count = GetMenuItemCount(menu);
  // The program's part is a separator and seven items at the end, so positions are counted from
  // the end; how many items Windows puts before them doesn't matter.
  ASSERT_GE(count, 8);
  char text[80] = {};
  GetMenuStringA(menu, count - 7, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&About ZevraMix...");
  // The IDs of the added items are multiples of 16, as WM_SYSCOMMAND leaves the low four bits to
  // Windows.
  EXPECT_EQ(GetMenuItemID(menu, count - 7), 16u);
  EXPECT_EQ(GetMenuState(menu, count - 8, MF_BYPOSITION) & MF_SEPARATOR,
            static_cast<UINT>(MF_SEPARATOR));
  // The monitor's item follows it, then the games, the keys and mouse, the set-up check, the
  // sheet, then the hiding option, greyed with its reason: this prefix has no HidHide.
  const std::vector<std::pair<const char*, UINT>> items = {{"Input &monitor...", 32u},
                                                           {"&Games...", 64u},
                                                           {"&Keys and mouse...", 176u},
                                                           {"Check set-&up...", 80u},
                                                           {"&Print sheet...", 160u}};
  for (size_t at = 0; at < items.size(); ++at) {
    // The five items take the positions from count - 6 to count - 2, between About and the hiding
    // option.
    const int position = count - 6 + static_cast<int>(at);
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, items[at].first);
    EXPECT_EQ(GetMenuItemID(menu, position), items[at].second);
  }
  GetMenuStringA(menu, count - 1, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&Hide controllers from games (HidHide is not installed)");
  EXPECT_EQ(GetMenuItemID(menu, count - 1), 48u);
  // The mask holds both flags and only one is expected, so the item has to be greyed and must not
  // be checked.
  EXPECT_EQ(GetMenuState(menu, count - 1, MF_BYPOSITION) & (MF_GRAYED | MF_CHECKED),
            static_cast<UINT>(MF_GRAYED));

  // Sets some of the low bits on purpose: the window has to mask them off to recognise command 16.
  PostMessageA(m.Window(), WM_SYSCOMMAND, 16 | 0x7, 0);
  HWND about = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (about = FindDialog("About ZevraMix")) != nullptr; }));
  EXPECT_EQ(GetWindow(about, GW_OWNER), m.Window());
  bool found = false;
  for (HWND child = GetWindow(about, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (m.Text(child) == "ZevraMix Version 1.0 test") found = true;
  }
  EXPECT_TRUE(found);
  PostMessageA(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  // Looks for the window itself and not with FindDialog, which would already report null for a
  // dialog that is merely hidden.
  EXPECT_TRUE(WaitFor([&] { return FindWindowA("#32770", "About ZevraMix") == nullptr; }));
}

// The window's button and the system menu's item open the same dialog, owned by the window.
TEST_F(MainWindowTemplateTest, TheKeysButtonOpensTheKeysAndMouseDialog) {
  PostMessageA(m.Window(), WM_COMMAND, MAKEWPARAM(IDC_KEYS, BN_CLICKED),
               reinterpret_cast<LPARAM>(m.Control(IDC_KEYS)));
  HWND keys = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (keys = FindDialog("Keys and mouse: Default")) != nullptr; }));
  EXPECT_EQ(GetWindow(keys, GW_OWNER), m.Window());
  PostMessageA(keys, WM_COMMAND, IDCANCEL, 0);
  // The first dialog has to be gone before the menu command is posted, or the next search by title
  // could find it again.
  EXPECT_TRUE(WaitFor([&] { return FindWindowA("#32770", "Keys and mouse: Default") == nullptr; }));
  PostMessageA(m.Window(), WM_SYSCOMMAND, 176, 0);
  ASSERT_TRUE(WaitFor([&] { return (keys = FindDialog("Keys and mouse: Default")) != nullptr; }));
  PostMessageA(keys, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(WaitFor([&] { return FindWindowA("#32770", "Keys and mouse: Default") == nullptr; }));
}

TEST_F(MainWindowTemplateTest, TheCloseQuestionKeepsTheMixerOnNoAndEndsOnYes) {
  PostMessageA(m.Window(), WM_CLOSE, 0, 0);
  HWND question = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (question = FindDialog("Confirm exit")) != nullptr; }));
  PostMessageA(question, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
  ASSERT_TRUE(WaitFor([&] { return FindWindowA("#32770", "Confirm exit") == nullptr; }));
  // Counted after the question has closed, so the records waited for below were sent after the
  // answer No.
  const size_t sent = m.driver.Received("\\\\.\\ZevraIOCTL1").size();
  EXPECT_TRUE(WaitFor([&] { return m.driver.Received("\\\\.\\ZevraIOCTL1").size() > sent + 2; }))
      << "the worker runs on after No";
  EXPECT_TRUE(IsWindowVisible(m.Window()));

  PostMessageA(m.Window(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return (question = FindDialog("Confirm exit")) != nullptr; }));
  PostMessageA(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
  HWND window = m.Window();
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(window); }));
}

TEST_F(MainWindowTemplateTest, EscapeEndsTheWindowWithoutAQuestion) {
  HWND window = m.Window();
  // Posted to a control, as a real key press would be, because the dialog's message loop is what
  // turns Escape into IDCANCEL. That command ends the window directly, unlike WM_CLOSE, which asks
  // first.
  PostMessageA(m.Control(1018), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(window); }));
  EXPECT_EQ(FindDialog("Confirm exit"), nullptr);
}

}  // namespace
}  // namespace zevra
