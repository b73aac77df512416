/*
 * Lists the results of checks already made in a modal dialog and copies their text on request.
 * Show gives ModalDialog::Run two callbacks: one fills the list box when the dialog opens, the
 * other answers the buttons. What gets copied is the caller's copyText, not the lines put together
 * for the list, so the two can differ.
 */
#include "platform/win32/Win32SetupCheckDialog.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "../res/resource.h"
#include "platform/win32/Win32DialogKit.h"

namespace zevra {
namespace {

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

void ShowLines(const ModalDialog& dialog, const std::vector<SetupCheckLine>& lines) {
  std::vector<std::string> texts;
  for (const SetupCheckLine& line : lines)
    texts.push_back(std::string(MarkOf(line.mark)) + "\t" + line.text);
  HWND list = dialog.Item(IDC_CHECK_LIST);
  const int tabStop = 16;  // dialog units: the mark, then the text
  // The stop belongs to the tab that stands between mark and text in each line built above.
  SendMessageA(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
  ListBox(dialog.Handle(), IDC_CHECK_LIST).Show(texts, 0);
  // A list box does not measure its own strings for sideways scrolling; the width it may scroll
  // over has to be set, in pixels.
  SendMessageA(list, LB_SETHORIZONTALEXTENT, 2400, 0);
}

}  // namespace

bool CopyToClipboard(void* owner, const std::string& text) {
  // The clipboard takes movable global memory, and CF_TEXT ends at a zero byte: a text of 5
  // characters needs 6 bytes.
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
  // The block changes hands only when SetClipboardData succeeds; freeing it after that would pull
  // it from under the clipboard.
  if (!taken) GlobalFree(memory);  // else the clipboard owns it
  return taken;
}

void Win32SetupCheckDialog::Show(const std::vector<SetupCheckLine>& lines,
                                 const std::string& copyText) {
  ModalDialog::Callbacks callbacks;
  // The focus on the first tab stop, the list.
  callbacks.init = [&](ModalDialog& dialog) { ShowLines(dialog, lines); };
  callbacks.command = [&](ModalDialog& dialog, int id, int) {
    switch (id) {
      case IDC_CHECK_COPY:
        if (!CopyToClipboard(dialog.Handle(), copyText)) MessageBeep(MB_ICONEXCLAMATION);
        return true;
      case IDOK:
        dialog.End(0);
        return true;
      default:
        return false;
    }
  };
  ModalDialog::Run(instance_, IDD_SETUP_CHECK, static_cast<HWND>(owner_.Handle()), callbacks);
}

}  // namespace zevra
