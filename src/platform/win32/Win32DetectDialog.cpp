/*
 * Runs a detection as a modal dialog whose timer drives the source: opening begins it, each tick
 * takes one step, and the window's destruction ends it. A pick closes the dialog with 1, the one
 * result reported as true.
 */
#include "platform/win32/Win32DetectDialog.h"

#include <windows.h>

#include "../res/resource.h"
#include "platform/win32/Win32DialogKit.h"

namespace zevra {
namespace {

constexpr UINT_PTR kStepTimer = 1;
constexpr UINT kStepMs = 10;

}  // namespace

bool Win32DetectDialog::RunDetect(const char* title, const char* prompt, DetectSource& source) {
  ModalDialog::Callbacks callbacks;
  callbacks.init = [&](ModalDialog& dialog) {
    dialog.SetTitle(title);
    SetDlgItemTextA(dialog.Handle(), IDC_DETECT_PROMPT, prompt);
    source.Begin();
    SetTimer(dialog.Handle(), kStepTimer, kStepMs, nullptr);
  };
  // Every command but Cancel is the dialog's own: it has no other button.
  callbacks.command = [](ModalDialog&, int id, int) { return id != IDCANCEL; };
  callbacks.other = [&](ModalDialog& dialog, UINT message, WPARAM wParam, LPARAM, INT_PTR* result) {
    *result = TRUE;
    if (message == WM_TIMER && wParam == kStepTimer) {
      const DetectStep step = source.Step();
      if (step == DetectStep::Picked) {
        // Stopped before the dialog ends, so that the source is not stepped on after its pick.
        KillTimer(dialog.Handle(), kStepTimer);
        dialog.End(1);
      } else if (step == DetectStep::NothingMoved) {
        // The dialog stays open with the message and no more steps, until the user cancels.
        KillTimer(dialog.Handle(), kStepTimer);
        SetDlgItemTextA(dialog.Handle(), IDC_DETECT_PROMPT, kNothingMovedText);
      }
      return true;
    }
    // Reached after a pick and after Cancel alike, so Begin is matched by End here and not at each
    // exit. Killing a timer already stopped does no harm.
    if (message == WM_DESTROY) {
      KillTimer(dialog.Handle(), kStepTimer);
      source.End();
      return true;
    }
    return false;
  };
  return ModalDialog::Run(instance_, IDD_DETECT, static_cast<HWND>(owner_.Handle()), callbacks) ==
         1;
}

}  // namespace zevra
