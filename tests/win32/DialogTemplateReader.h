// Reads an extended dialog template (DLGTEMPLATEEX) from a module's resources, so that tests can
// check what the template itself says: styles, positions and sizes in dialog units, IDs, texts.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zevra::test {

struct TemplateItem {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  int32_t id = 0;
  std::string className;  // the predefined classes by name: "Button", "Edit", "Static", ...
  std::string title;
};

struct DialogTemplate {
  DWORD style = 0;
  DWORD exStyle = 0;
  short cx = 0, cy = 0;
  std::string title;
  int pointSize = 0;
  std::string font;
  std::vector<TemplateItem> items;
};

// False when the module has no such template or it is not an extended one.
bool ReadDialogTemplate(HMODULE module, int id, DialogTemplate& result);

}  // namespace zevra::test
