#include "platform/win32/Win32SetupCheckDialog.h"

#include <windows.h>

#include <cstring>

#include "../res/resource.h"

namespace zevra {
namespace {

struct Shown {
  const std::vector<SetupCheckLine>& lines;
  const std::string& copyText;
};

const char* MarkOf(CheckMark mark) {
  switch (mark) {
    case CheckMark::Good:
      return "OK";
    case CheckMark::Problem:
      return "!!";
    case CheckMark::Note:
      return "--";
  }
  return "--";
}

void ShowLines(HWND dialog, const std::vector<SetupCheckLine>& lines) {
  HWND list = GetDlgItem(dialog, IDC_CHECK_LIST);
  for (const SetupCheckLine& line : lines) {
    const std::string text = std::string(MarkOf(line.mark)) + "\t" + line.text;
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  const int tabStop = 16;  // dialog units: the mark, then the text
  SendMessageA(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
  SendMessageA(list, LB_SETHORIZONTALEXTENT, 2400, 0);
  SendMessageA(list, LB_SETCURSEL, 0, 0);
}

INT_PTR CALLBACK CheckProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    ShowLines(dialog, reinterpret_cast<const Shown*>(lParam)->lines);
    return TRUE;  // the focus on the first tab stop, the list
  }
  const auto* shown = reinterpret_cast<const Shown*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (shown == nullptr || message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDC_CHECK_COPY:
      if (!CopyToClipboard(dialog, shown->copyText)) MessageBeep(MB_ICONEXCLAMATION);
      return TRUE;
    case IDOK:
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

bool CopyToClipboard(void* owner, const std::string& text) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (memory == nullptr) return false;
  void* bytes = GlobalLock(memory);
  if (bytes == nullptr) {
    GlobalFree(memory);
    return false;
  }
  std::memcpy(bytes, text.c_str(), text.size() + 1);
  GlobalUnlock(memory);
  if (!OpenClipboard(static_cast<HWND>(owner))) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  const bool taken = SetClipboardData(CF_TEXT, memory) != nullptr;
  CloseClipboard();
  if (!taken) GlobalFree(memory);  // else the clipboard owns it
  return taken;
}

void Win32SetupCheckDialog::Show(const std::vector<SetupCheckLine>& lines,
                                 const std::string& copyText) {
  Shown shown{lines, copyText};
  DialogBoxParamA(static_cast<HINSTANCE>(instance_), MAKEINTRESOURCEA(IDD_SETUP_CHECK),
                  static_cast<HWND>(owner_.Handle()), &CheckProcedure,
                  reinterpret_cast<LPARAM>(&shown));
}

}  // namespace zevra
