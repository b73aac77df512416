#include "platform/win32/Win32DetectDialog.h"

#include <windows.h>

#include "../res/resource.h"

namespace zevra {
namespace {

constexpr UINT_PTR kStepTimer = 1;
constexpr UINT kStepMs = 10;

struct Detection {
  const char* title;
  const char* prompt;
  DetectSource& source;
};

INT_PTR CALLBACK DetectProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
    const auto* detection = reinterpret_cast<const Detection*>(lParam);
    SetWindowTextA(hwnd, detection->title);
    SetDlgItemTextA(hwnd, IDC_DETECT_PROMPT, detection->prompt);
    detection->source.Begin();
    SetTimer(hwnd, kStepTimer, kStepMs, nullptr);
    return TRUE;
  }
  auto* detection = reinterpret_cast<Detection*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  if (detection == nullptr) return FALSE;
  switch (message) {
    case WM_TIMER: {
      if (wParam != kStepTimer) return FALSE;
      const DetectStep step = detection->source.Step();
      if (step == DetectStep::Picked) {
        KillTimer(hwnd, kStepTimer);
        EndDialog(hwnd, 1);
      } else if (step == DetectStep::NothingMoved) {
        KillTimer(hwnd, kStepTimer);
        SetDlgItemTextA(hwnd, IDC_DETECT_PROMPT, kNothingMovedText);
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) EndDialog(hwnd, 0);
      return TRUE;
    case WM_DESTROY:
      KillTimer(hwnd, kStepTimer);
      detection->source.End();
      SetWindowLongPtrA(hwnd, DWLP_USER, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

bool Win32DetectDialog::RunDetect(const char* title, const char* prompt, DetectSource& source) {
  Detection detection{title, prompt, source};
  return DialogBoxParamA(static_cast<HINSTANCE>(instance_), MAKEINTRESOURCEA(IDD_DETECT),
                         static_cast<HWND>(owner_.Handle()), &DetectProcedure,
                         reinterpret_cast<LPARAM>(&detection)) == 1;
}

}  // namespace zevra
