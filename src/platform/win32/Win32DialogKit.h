// The program's small kit for its dialogs: a dialog's state kept with its window once, a modal
// dialog from a template whose messages go to callbacks, a refusal that says its reason and puts
// the focus where the value is mended, and the list, combo, edit and check controls, which take
// their items whole and give back the choice.
#pragma once

#include <windows.h>

#include "platform/MessageBoxPort.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zevra {

// A message box of a kind, owned by `owner` (or none); what the user answered.
MessageAnswer ShowMessageOf(HWND owner, const char* text, const char* caption, MessageKind kind);

// The state a dialog's procedure works on, kept in the dialog's DWLP_USER from WM_INITDIALOG on.
template <typename State>
State* StateOf(HWND dialog) {
  return reinterpret_cast<State*>(GetWindowLongPtrA(dialog, DWLP_USER));
}
inline void KeepState(HWND dialog, LPARAM state) {
  SetWindowLongPtrA(dialog, DWLP_USER, state);
}

// A combo box of choices: its items whole, its choice a position (-1 for none).
class ComboBox {
 public:
  ComboBox(HWND dialog, int id) : box_(GetDlgItem(dialog, id)) {}
  void Show(const std::vector<std::string>& items, int selected) const;
  void Show(const char* const* items, int count, int selected) const;
  void Select(int at) const;
  int Selected() const;
  // The text of a drop-down the user may type in.
  std::string Text() const;
  void Limit(size_t characters) const;

 private:
  HWND box_;
};

// A list box: its items whole, its choice a position (-1 for none).
class ListBox {
 public:
  ListBox(HWND dialog, int id) : box_(GetDlgItem(dialog, id)) {}
  void Show(const std::vector<std::string>& items, int selected) const;
  int Selected() const;
  int Count() const;
  // A list of several choices: the positions chosen.
  void Choose(const std::vector<int>& positions) const;
  std::vector<int> Chosen() const;
  // Scrolls sideways far enough for the widest of these lines, in the list's own font.
  void FitWidth(const std::vector<std::string>& lines) const;

 private:
  HWND box_;
};

// An edit box's text.
class EditBox {
 public:
  EditBox(HWND dialog, int id) : box_(GetDlgItem(dialog, id)) {}
  void Show(const std::string& text) const;
  std::string Text() const;
  void Limit(size_t characters) const;

 private:
  HWND box_;
};

// A modal dialog from a template. Its callbacks get the dialog; a command not taken (false) goes
// on as dialogs do: Cancel (and Escape) ends it with 0.
class ModalDialog {
 public:
  struct Callbacks {
    std::function<void(ModalDialog&)> init;
    // WM_COMMAND of a control: its ID and notification code; true when taken.
    std::function<bool(ModalDialog&, int id, int code)> command;
    // Any other message; true when taken, with the procedure's result in *result.
    std::function<bool(ModalDialog&, UINT, WPARAM, LPARAM, INT_PTR* result)> other;
  };

  // Shows the template over owner until End; what End was given, or -1 when it could not be
  // shown.
  static INT_PTR Run(void* instance, int templateId, HWND owner, Callbacks callbacks);

  HWND Handle() const { return dialog_; }
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }
  void* Instance() const { return instance_; }
  void End(INT_PTR result) const { EndDialog(dialog_, result); }
  void FocusOn(int id) const;
  void Enable(int id, bool enabled) const;
  bool Checked(int id) const;
  void Check(int id, bool checked) const;
  void SetTitle(const char* title) const { SetWindowTextA(dialog_, title); }
  // A value refused: its reason in a box titled as the dialog, then the focus on the control
  // that mends it. False, doing nothing, when there is no reason.
  bool Refuse(const char* reason, int mendAt) const;

 private:
  ModalDialog(void* instance, Callbacks callbacks)
      : instance_(instance), callbacks_(std::move(callbacks)) {}
  static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  void* instance_;
  Callbacks callbacks_;
  HWND dialog_ = nullptr;
};

}  // namespace zevra
