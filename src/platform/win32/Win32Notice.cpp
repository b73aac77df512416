/*
 * Shows a short text over the other windows and hides it after a while. Show keeps the text,
 * creates the window on first use, brings it to the top and starts the timer; painting happens
 * later in Procedure, from the kept text. The window is only hidden when the timer fires and is
 * used again by the next Show, until the destructor destroys it.
 */
#include "platform/win32/Win32Notice.h"

namespace zevra {
namespace {

constexpr UINT_PTR kHideTimer = 1;
constexpr int kWidth = 360;
constexpr int kHeight = 48;
constexpr int kFromTop = 40;
constexpr BYTE kOpacity = 220;
constexpr COLORREF kBackground = RGB(32, 32, 32);
constexpr COLORREF kForeground = RGB(255, 255, 255);

}  // namespace

Win32Notice::~Win32Notice() {
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

LRESULT CALLBACK Win32Notice::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_NCCREATE has stored the pointer that Create passed, which is why painting checks
  // it.
  auto* notice = reinterpret_cast<Win32Notice*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      break;
    }
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_TIMER:
      if (wParam == kHideTimer) {
        // A window timer repeats, so it is stopped at its first tick.
        KillTimer(hwnd, kHideTimer);
        ShowWindow(hwnd, SW_HIDE);
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      RECT area;
      GetClientRect(hwnd, &area);
      HBRUSH brush = CreateSolidBrush(kBackground);
      FillRect(dc, &area, brush);
      DeleteObject(brush);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, kForeground);
      HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
      if (notice != nullptr) {
        DrawTextA(dc, notice->text_.c_str(), static_cast<int>(notice->text_.size()), &area,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
      }
      // The old font goes back before EndPaint releases the device context.
      SelectObject(dc, font);
      EndPaint(hwnd, &paint);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool Win32Notice::Create() {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kNoticeClassName;
  RegisterClassA(&windowClass);  // fails harmlessly when registered already
  // Centred on the primary screen: at 1920 pixels wide, (1920 - 360) / 2 = 780.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
  hwnd_ = CreateWindowExA(
      WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT | WS_EX_LAYERED,
      kNoticeClassName, "ZevraMix", WS_POPUP, left, kFromTop, kWidth, kHeight, nullptr, nullptr,
      instance, this);
  if (hwnd_ == nullptr) return false;
  // A layered window does not appear until its attributes are set.
  SetLayeredWindowAttributes(hwnd_, 0, kOpacity, LWA_ALPHA);
  return true;
}

// The text must not be null. It is copied, so the caller's buffer may go once this returns. If the
// window cannot be created nothing is shown, and the next call tries again.
void Win32Notice::Show(const char* text) {
  text_ = text;
  if (hwnd_ == nullptr && !Create()) return;
  SetWindowTextA(hwnd_, text_.c_str());  // for screen readers and a look from outside
  InvalidateRect(hwnd_, nullptr, TRUE);
  SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Setting a timer that is still running starts it anew, so a second notice gets its full time.
  SetTimer(hwnd_, kHideTimer, kNoticeShownMs, nullptr);
}

}  // namespace zevra
