// The sheet as one self-contained HTML page: inline CSS and SVG, no script and no outside
// address, laid out to print on A4 and Letter. Every text the sheet holds comes from outside
// (controller, mode and file names) and is escaped wherever it is written.
#pragma once

#include <string>

#include "app/sheet/SheetModel.h"

namespace zevra {

// The text as HTML text or a quoted attribute's value: & < > " ' as references, and control
// characters (but tab and line feed) as spaces.
std::string EscapeHtml(const std::string& text);

std::string SheetHtml(const Sheet& sheet);

}  // namespace zevra
