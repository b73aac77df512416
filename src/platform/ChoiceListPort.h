// The drop-down lists of the main window, addressed by control ID. Positions and item data are
// 32-bit; -1 (CB_ERR) stands for none or a bad position.
#pragma once

#include <cstdint>

namespace zevra {

inline constexpr int32_t kNoChoice = -1;  // CB_ERR

class ChoiceListPort {
 public:
  virtual ~ChoiceListPort() = default;
  // CB_GETCURSEL: the selected position, or kNoChoice.
  virtual int32_t SelectedPosition(int listId) = 0;
  // CB_GETITEMDATA: the item data at a position, or kNoChoice for a bad position.
  virtual int32_t ItemData(int listId, int32_t position) = 0;
  // CB_SETCURSEL: selects a position, or none with kNoChoice; raises no notification.
  virtual void Select(int listId, int32_t position) = 0;
  virtual int32_t Count(int listId) = 0;
  virtual void Reset(int listId) = 0;
  // CB_ADDSTRING: the position the text was put at (sorted lists sort it), or kNoChoice.
  virtual int32_t AddText(int listId, const char* text) = 0;
  virtual void SetItemData(int listId, int32_t position, int32_t data) = 0;
};

}  // namespace zevra
