#include "platform/win32/Win32DialogKit.h"

#include <algorithm>
#include <utility>

namespace zevra {
namespace {

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(window, &text[0], length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

}  // namespace

MessageAnswer ShowMessageOf(HWND owner, const char* text, const char* caption, MessageKind kind) {
  UINT flags = MB_OK;
  switch (kind) {
    case MessageKind::Plain:
      break;
    case MessageKind::Problem:
      flags |= MB_ICONEXCLAMATION;
      break;
    case MessageKind::Information:
      flags |= MB_ICONINFORMATION;
      break;
    case MessageKind::Fatal:
      flags |= MB_ICONHAND;
      break;
    case MessageKind::Question:
      flags = MB_YESNO | MB_ICONQUESTION;
      break;
  }
  const int answer = MessageBoxA(owner, text, caption, flags);
  return answer == IDYES  ? MessageAnswer::Yes
         : answer == IDNO ? MessageAnswer::No
                          : MessageAnswer::Ok;
}

void ComboBox::Show(const std::vector<std::string>& items, int selected) const {
  SendMessageA(box_, CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    SendMessageA(box_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  Select(selected);
}

void ComboBox::Show(const char* const* items, int count, int selected) const {
  SendMessageA(box_, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < count; ++i) {
    SendMessageA(box_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i]));
  }
  Select(selected);
}

void ComboBox::Select(int at) const {
  SendMessageA(box_, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

int ComboBox::Selected() const {
  return static_cast<int>(SendMessageA(box_, CB_GETCURSEL, 0, 0));
}

std::string ComboBox::Text() const {
  return WindowText(box_);
}

void ComboBox::Limit(size_t characters) const {
  SendMessageA(box_, CB_LIMITTEXT, characters, 0);
}

void ListBox::Show(const std::vector<std::string>& items, int selected) const {
  SendMessageA(box_, LB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    SendMessageA(box_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  if (!items.empty()) {
    const int last = static_cast<int>(items.size()) - 1;
    SendMessageA(box_, LB_SETCURSEL,
                 static_cast<WPARAM>(selected < 0 ? 0 : std::min(selected, last)), 0);
  }
}

void ListBox::FitWidth(const std::vector<std::string>& lines) const {
  HDC dc = GetDC(box_);
  const auto font = reinterpret_cast<HFONT>(SendMessageA(box_, WM_GETFONT, 0, 0));
  HGDIOBJ before = SelectObject(dc, font);
  LONG widest = 0;
  for (const std::string& line : lines) {
    SIZE size{};
    GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &size);
    if (size.cx > widest) widest = size.cx;
  }
  SelectObject(dc, before);
  ReleaseDC(box_, dc);
  SendMessageA(box_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
}

int ListBox::Selected() const {
  return static_cast<int>(SendMessageA(box_, LB_GETCURSEL, 0, 0));
}

int ListBox::Count() const {
  return static_cast<int>(SendMessageA(box_, LB_GETCOUNT, 0, 0));
}

void ListBox::Choose(const std::vector<int>& positions) const {
  SendMessageA(box_, LB_SETSEL, FALSE, -1);
  for (const int at : positions) {
    if (at >= 0) SendMessageA(box_, LB_SETSEL, TRUE, at);
  }
}

std::vector<int> ListBox::Chosen() const {
  std::vector<int> chosen;
  for (int at = 0; at < Count(); ++at) {
    if (SendMessageA(box_, LB_GETSEL, static_cast<WPARAM>(at), 0) > 0) chosen.push_back(at);
  }
  return chosen;
}

void EditBox::Show(const std::string& text) const {
  SetWindowTextA(box_, text.c_str());
}

std::string EditBox::Text() const {
  return WindowText(box_);
}

void EditBox::Limit(size_t characters) const {
  SendMessageA(box_, EM_LIMITTEXT, characters, 0);
}

INT_PTR ModalDialog::Run(void* instance, int templateId, HWND owner, Callbacks callbacks) {
  ModalDialog dialog(instance, std::move(callbacks));
  return DialogBoxParamA(static_cast<HINSTANCE>(instance), MAKEINTRESOURCEA(templateId), owner,
                         &Procedure, reinterpret_cast<LPARAM>(&dialog));
}

INT_PTR CALLBACK ModalDialog::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    KeepState(dialog, lParam);
    auto* self = reinterpret_cast<ModalDialog*>(lParam);
    self->dialog_ = dialog;
    if (self->callbacks_.init) self->callbacks_.init(*self);
    return TRUE;
  }
  auto* self = StateOf<ModalDialog>(dialog);
  if (self == nullptr) return FALSE;
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    if (self->callbacks_.command && self->callbacks_.command(*self, id, HIWORD(wParam))) {
      return TRUE;
    }
    if (id == IDCANCEL) {
      self->End(0);
      return TRUE;
    }
    return FALSE;
  }
  INT_PTR result = FALSE;
  if (self->callbacks_.other && self->callbacks_.other(*self, message, wParam, lParam, &result)) {
    return result;
  }
  return FALSE;
}

void ModalDialog::FocusOn(int id) const {
  SendMessageA(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(id)), TRUE);
}

void ModalDialog::Enable(int id, bool enabled) const {
  EnableWindow(Item(id), enabled ? TRUE : FALSE);
}

bool ModalDialog::Checked(int id) const {
  return IsDlgButtonChecked(dialog_, id) == BST_CHECKED;
}

void ModalDialog::Check(int id, bool checked) const {
  CheckDlgButton(dialog_, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

bool ModalDialog::Refuse(const char* reason, int mendAt) const {
  if (reason == nullptr) return false;
  ShowMessageOf(dialog_, reason, WindowText(dialog_).c_str(), MessageKind::Problem);
  FocusOn(mendAt);
  return true;
}

}  // namespace zevra
