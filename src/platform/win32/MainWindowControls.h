// Template 102's controls as the program's verbs address them: each row's controller box and
// element box (rows 0 to 23: the 8 axes, then the 16 buttons, in the order of their labels).
#pragma once

#include "../res/resource.h"

namespace zevra {

struct RowControls {
  int controllerBox;
  int elementBox;
};

inline constexpr int kMainWindowRows = 24;

inline constexpr RowControls kRowControls[kMainWindowRows] = {
    {1000, 1008}, {1001, 1009}, {1003, 1010}, {1005, 1011}, {1004, 1012}, {1002, 1013},
    {1006, 1014}, {1007, 1015}, {1033, 1041}, {1034, 1042}, {1036, 1043}, {1038, 1044},
    {1037, 1045}, {1035, 1046}, {1039, 1047}, {1040, 1048}, {1049, 1057}, {1050, 1058},
    {1052, 1059}, {1054, 1060}, {1053, 1061}, {1051, 1062}, {1055, 1063}, {1056, 1064},
};

// The row whose controller or element box has this ID, or -1.
constexpr int RowOfControl(int controlId) {
  for (int row = 0; row < kMainWindowRows; ++row) {
    if (kRowControls[row].controllerBox == controlId || kRowControls[row].elementBox == controlId)
      return row;
  }
  return -1;
}

}  // namespace zevra
