/*
 * Records how keyboard and mouse input arrives by several routes at once: a low-level keyboard
 * hook, window messages, raw mouse input and DirectInput. A thread of its own owns the window, the
 * hook and the device, and runs the message loop they depend on. Each event goes through Add,
 * which stamps it and puts it in a list under a mutex, where Take and Peek fetch it from the
 * test's thread. The constructor waits until Run has set everything up, and the destructor ends
 * the loop and joins the thread.
 */
#include "KeyProbe.h"

// Must come before dinput.h, which picks its interfaces by this value.
#define DIRECTINPUT_VERSION 0x0800
#include <dinput.h>

namespace zevra::test {
namespace {

// The hook and window procedures are static and get no object, so they find the probe here. A
// second probe alive at the same time would take over the first one's events.
KeyProbe* g_probe = nullptr;
constexpr UINT_PTR kPollTimer = 1;
constexpr UINT kToFront = WM_APP + 1;
const char kProbeClass[] = "ZevraKeyProbe";

}  // namespace

KeyProbe::KeyProbe() {
  QueryPerformanceFrequency(&frequency_);
  QueryPerformanceCounter(&origin_);
  g_probe = this;
  started_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  thread_ = std::thread([this] { Run(); });
  WaitForSingleObject(started_, 10000);
}

KeyProbe::~KeyProbe() {
  // Either message ends the loop in Run. The join comes before the event is closed and g_probe is
  // cleared, as the thread uses both.
  if (threadId_ != 0) PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
  if (window_ != nullptr) PostMessageA(window_, WM_CLOSE, 0, 0);
  if (thread_.joinable()) thread_.join();
  CloseHandle(started_);
  g_probe = nullptr;
}

double KeyProbe::NowMs() const {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart - origin_.QuadPart) * 1000.0 /
         static_cast<double>(frequency_.QuadPart);
}

void KeyProbe::Add(const Seen& seen) {
  Seen stamped = seen;
  // Stamped before the lock is taken, so waiting for a reader does not add to the time.
  stamped.ms = NowMs();
  const std::lock_guard<std::mutex> lock(mutex_);
  seen_.push_back(stamped);
}

std::vector<KeyProbe::Seen> KeyProbe::Take() {
  const std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Seen> taken;
  taken.swap(seen_);
  return taken;
}

std::vector<KeyProbe::Seen> KeyProbe::Peek() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return seen_;
}

bool KeyProbe::ToFront() {
  // The focus is set by the window's own thread; a window that showed itself just before may take
  // it back once, so the probe must stay in front a while.
  int steady = 0;
  // Ten looks in a row must find the window in front, about 200 ms; losing it once starts the
  // count again. After 250 looks, about 5 seconds, it gives up.
  for (int tries = 0; tries < 250 && steady < 10; ++tries) {
    if (GetForegroundWindow() == window_) {
      ++steady;
    } else {
      steady = 0;
      PostMessageA(window_, kToFront, 0, 0);
    }
    Sleep(20);
  }
  return steady >= 10;
}

LRESULT CALLBACK KeyProbe::Hook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && g_probe != nullptr) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    const bool down = wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
    g_probe->Add({Via::Hook, down, key->vkCode, key->scanCode, (key->flags & LLKHF_EXTENDED) != 0});
  }
  // Passed on, so the key still reaches its target and the other routes can see it as well.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK KeyProbe::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (g_probe != nullptr) {
        const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        // Bits 16 to 23 of lParam hold the scan code and bit 24 the extended flag: 0x011D0001,
        // right Ctrl, gives 0x1D and true.
        g_probe->Add({Via::Message, down, static_cast<uint32_t>(wParam),
                      static_cast<uint32_t>((lParam >> 16) & 0xFF), ((lParam >> 24) & 1) != 0});
      }
      // Not handed to DefWindowProcA, which would act on system keys, closing the window on Alt+F4
      // for one.
      return 0;
    case WM_INPUT: {
      RAWINPUT raw{};
      UINT size = sizeof raw;
      if (GetRawInputData(reinterpret_cast<HRAWINPUT>(lParam), RID_INPUT, &raw, &size,
                          sizeof(RAWINPUTHEADER)) != static_cast<UINT>(-1) &&
          raw.header.dwType == RIM_TYPEMOUSE && g_probe != nullptr) {
        Seen seen{Via::RawMouse, false, 0, 0, false};
        seen.dx = raw.data.mouse.lLastX;
        seen.dy = raw.data.mouse.lLastY;
        seen.buttons = raw.data.mouse.usButtonFlags;
        g_probe->Add(seen);
      }
      // Goes on to DefWindowProcA, which does the system's cleanup for WM_INPUT.
      break;
    }
    case kToFront:
      ShowWindow(window, SW_SHOW);
      SetForegroundWindow(window);
      SetActiveWindow(window);
      SetFocus(window);
      return 0;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void KeyProbe::Run() {
  threadId_ = GetCurrentThreadId();
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &Proc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kProbeClass;
  RegisterClassA(&windowClass);
  window_ = CreateWindowExA(0, kProbeClass, "Key probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                            300, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
  HHOOK hook = SetWindowsHookExA(WH_KEYBOARD_LL, &Hook, windowClass.hInstance, 0);
  // RIDEV_INPUTSINK delivers mouse input even when another window is in front, and needs the
  // target window for it.
  RAWINPUTDEVICE mouse{0x01, 0x02, RIDEV_INPUTSINK, window_};
  RegisterRawInputDevices(&mouse, 1, sizeof mouse);
  IDirectInput8A* input = nullptr;
  IDirectInputDevice8A* keyboard = nullptr;
  if (SUCCEEDED(DirectInput8Create(windowClass.hInstance, DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                   reinterpret_cast<void**>(&input), nullptr)) &&
      SUCCEEDED(input->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr))) {
    keyboard->SetDataFormat(&c_dfDIKeyboard);
    keyboard->SetCooperativeLevel(window_, DISCL_BACKGROUND | DISCL_NONEXCLUSIVE);
    DIPROPDWORD buffer{};
    buffer.diph.dwSize = sizeof buffer;
    buffer.diph.dwHeaderSize = sizeof buffer.diph;
    buffer.diph.dwHow = DIPH_DEVICE;
    buffer.dwData = 256;
    // Without a buffer size GetDeviceData has no events to return, and the size can only be set
    // before Acquire.
    keyboard->SetProperty(DIPROP_BUFFERSIZE, &buffer.diph);
    keyboard->Acquire();
  }
  SetTimer(window_, kPollTimer, 1, nullptr);
  ready_ = window_ != nullptr && hook != nullptr && keyboard != nullptr;
  // Signalled even when a step failed, so the constructor does not sit out its 10 seconds; ready_
  // is set first, so it is valid once the wait ends.
  SetEvent(started_);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    // DirectInput is polled on the timer, so its events carry the time of the poll, not of the key
    // press. Up to 64 are taken at a time, and the rest wait in the buffer for the next tick.
    if (message.message == WM_TIMER && keyboard != nullptr) {
      DIDEVICEOBJECTDATA data[64];
      DWORD count = 64;
      if (SUCCEEDED(keyboard->GetDeviceData(sizeof data[0], data, &count, 0))) {
        for (DWORD i = 0; i < count; ++i) {
          // DirectInput gives no virtual key, hence 0. Its key codes carry the extended flag as
          // bit 0x80, which stays in the scan code here: right Ctrl is 0x9D, where the hook
          // reports 0x1D.
          Add({Via::DirectInput, (data[i].dwData & 0x80) != 0, 0, data[i].dwOfs,
               (data[i].dwOfs & 0x80) != 0});
        }
      }
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (keyboard != nullptr) {
    keyboard->Unacquire();
    keyboard->Release();
  }
  if (input != nullptr) input->Release();
  if (hook != nullptr) UnhookWindowsHookEx(hook);
}

}  // namespace zevra::test
