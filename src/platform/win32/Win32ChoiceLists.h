// The main window's combo boxes through CB_ messages.
#pragma once

#include "platform/ChoiceListPort.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {

class Win32ChoiceLists final : public ChoiceListPort {
 public:
  explicit Win32ChoiceLists(const Win32MainWindow& window) : window_(window) {}

  int32_t SelectedPosition(int listId) override;
  int32_t ItemData(int listId, int32_t position) override;
  void Select(int listId, int32_t position) override;
  int32_t Count(int listId) override;
  void Reset(int listId) override;
  int32_t AddText(int listId, const char* text) override;
  void SetItemData(int listId, int32_t position, int32_t data) override;

 private:
  const Win32MainWindow& window_;
};

}  // namespace zevra
