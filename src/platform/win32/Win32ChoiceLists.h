// The main window's combo boxes through CB_ messages, by control ID: what Win32MainWindow's
// verbs are made of. Positions and item data are 32-bit; CB_ERR (-1) stands for none.
#pragma once

#include <cstdint>

namespace zevra {

class Win32ChoiceLists final {
 public:
  // The lists of the dialog that this handle (an HWND, read at each call) names.
  explicit Win32ChoiceLists(void* const& dialog) : dialog_(dialog) {}

  int32_t SelectedPosition(int listId);
  int32_t ItemData(int listId, int32_t position);
  // Selects a position, or none with -1; raises no notification.
  void Select(int listId, int32_t position);
  int32_t Count(int listId);
  void Reset(int listId);
  // The position the text was put at (sorted lists sort it), or -1.
  int32_t AddText(int listId, const char* text);
  void SetItemData(int listId, int32_t position, int32_t data);
  // Selects the item with this data at the highest position, or none (-1 or no such item).
  void SelectByData(int listId, int32_t data);
  // The data of the selected item, or -1.
  int32_t SelectedData(int listId);

 private:
  void* const& dialog_;
};

}  // namespace zevra
