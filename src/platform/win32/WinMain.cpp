// ZevraMix.exe while the dialog window is being built: a plain window with the virtual joystick
// list, the status line and the interval box, driving the real link and update worker.
#include <windows.h>

#include <atomic>
#include <cstdio>

#include "../res/resource.h"
#include "driverlink/VirtualJoystickDiscovery.h"
#include "driverlink/VirtualJoystickLink.h"
#include "input/SourceJoystickSet.h"
#include "input/UpdateInterval.h"
#include "input/UpdateWorker.h"
#include "platform/WindowMessages.h"
#include "platform/win32/Win32ChoiceLists.h"
#include "platform/win32/Win32DeviceIo.h"
#include "platform/win32/Win32DirectInput.h"
#include "platform/win32/Win32MainWindow.h"
#include "platform/win32/Win32StopEvent.h"
#include "platform/win32/Win32WorkerThread.h"

namespace zevra {
namespace {

constexpr char kApplicationName[] = "ZevraMix";

// Everything the program keeps for its life, reached by reference from the window procedure.
struct Program {
  Win32DeviceIo devices;
  Win32MainWindow window;
  Win32ChoiceLists lists{window};
  Win32DirectInput directInput{GetModuleHandleA(nullptr), window};
  Win32StopEvent stopEvent;
  Win32WorkerThread thread;
  SourceJoystickTable sources;
  MappingTable mapping;
  VirtualJoystickState state;
  VirtualJoystickLink link;
  std::atomic<int32_t> updateIntervalMs{kInitialIntervalMs};
  SourceJoystickSet sourceSet{directInput, window, kApplicationName, sources};
  UpdateWorker worker{UpdateWorkerContext{sources, mapping, state, link, LinkPorts{devices, window},
                                          updateIntervalMs, stopEvent},
                      thread, kApplicationName};
};

Program* g_program = nullptr;  // the window procedure's only way in

void AddControl(HWND parent, const char* className, const char* text, DWORD style, int x, int y,
                int width, int height, int id) {
  HWND control = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width,
                                 height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleA(nullptr), nullptr);
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
               TRUE);
}

void CreateControls(HWND hwnd) {
  AddControl(hwnd, "STATIC", "Joystick device:", SS_RIGHT, 10, 14, 110, 20, -1);
  AddControl(hwnd, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 130, 10, 170, 300,
             IDC_VIRTUAL_JOYSTICK_LIST);
  AddControl(hwnd, "STATIC", "Zevra status field", SS_CENTER, 10, 44, 290, 20, IDC_STATUS_FIELD);
  AddControl(hwnd, "STATIC", "Update interval:", SS_RIGHT, 10, 78, 110, 20, IDC_INTERVAL_LABEL);
  AddControl(hwnd, "EDIT", "", WS_BORDER | ES_RIGHT | ES_NUMBER | WS_TABSTOP, 130, 74, 50, 22,
             IDC_UPDATE_INTERVAL);
  AddControl(hwnd, "BUTTON", "Se&t", BS_PUSHBUTTON | WS_TABSTOP, 190, 74, 60, 24, IDC_SET_INTERVAL);
}

// Stops the worker, lists the source joysticks anew and starts the worker again.
void RelistSources(Program& program) {
  program.worker.StopUpdateWorker();
  ReleaseSourceJoysticks(program.sourceSet);
  EnumerateSourceJoysticks(program.sourceSet);
  program.worker.StartUpdateWorker();
}

void StartMixing(Program& program) {
  for (int unit = 0; unit < 16; ++unit) {
    char text[32];
    std::snprintf(text, sizeof text, "Virtual joystick %d", unit + 1);
    const int32_t position = program.lists.AddText(IDC_VIRTUAL_JOYSTICK_LIST, text);
    program.lists.SetItemData(IDC_VIRTUAL_JOYSTICK_LIST, position, unit);
  }
  ListVirtualJoysticks(program.devices, program.lists);
  program.window.SetControlText(IDC_UPDATE_INTERVAL, "25");
  ApplyUpdateInterval(program.window, program.updateIntervalMs);
  program.lists.Select(IDC_VIRTUAL_JOYSTICK_LIST, 0);
  SelectVirtualJoystick(program.link, program.lists, LinkPorts{program.devices, program.window});
  RelistSources(program);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Program& program = *g_program;
  switch (message) {
    case WM_CREATE:
      program.window.Attach(hwnd);
      if (!CreateSourceInput(program.sourceSet)) return -1;
      CreateControls(hwnd);
      StartMixing(program);
      return 0;
    case WM_MIXER_STATUS:
      return OnMixerStatus(program.window, lParam);
    case WM_MIXER_RESCAN:
      RelistSources(program);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_VIRTUAL_JOYSTICK_LIST && HIWORD(wParam) == CBN_SELCHANGE) {
        SelectVirtualJoystick(program.link, program.lists,
                              LinkPorts{program.devices, program.window});
      } else if (LOWORD(wParam) == IDC_SET_INTERVAL && HIWORD(wParam) == BN_CLICKED) {
        ApplyUpdateInterval(program.window, program.updateIntervalMs);
      }
      return 0;
    case WM_DESTROY:
      program.worker.StopUpdateWorker();
      CloseSourceInput(program.sourceSet);
      program.window.Detach();
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

int Run(HINSTANCE instance) {
  static Program program;
  g_program = &program;
  if (!program.stopEvent.Create()) {
    MessageBoxA(nullptr, "CreateEvent failed...", kApplicationName, MB_OK);
    return 0;
  }
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = "ZevraMixWindow";
  RegisterClassA(&windowClass);
  HWND hwnd =
      CreateWindowExA(WS_EX_APPWINDOW, windowClass.lpszClassName, "ZevraMix",
                      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT,
                      CW_USEDEFAULT, 330, 150, nullptr, nullptr, instance, nullptr);
  if (hwnd == nullptr) {
    program.stopEvent.Close();
    return 0;
  }
  ShowWindow(hwnd, SW_SHOW);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (!IsDialogMessageA(hwnd, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  program.stopEvent.Close();
  CloseLink(program.link, program.devices);
  return 0;
}

}  // namespace
}  // namespace zevra

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return zevra::Run(instance);
}
