/*
 * Turns a finished Sheet into the text of one HTML page by appending to a single string from top
 * to bottom. SheetHtml writes the head and the list of modes, then the controllers' sections, each
 * a drawing followed by a table, then the fed sections, which have a table alone. Fixed markup is
 * appended as it stands, while the sheet's own texts go through Add, which escapes them. The
 * cells' comparison with Default is read here and not worked out, so the sheet must arrive with
 * its cells already marked.
 */
#include "app/sheet/SheetHtml.h"

#include <cstddef>

namespace zevra {
namespace {

// A raw string, so that the CSS escape \2260 reaches the browser with its backslash; in an
// ordinary literal C++ would read \226 as an octal character. The fixed table layout gives the
// first column 20% and shares the rest equally among the modes, whatever their cells hold.
constexpr char kStyle[] = R"(
@page { margin: 12mm; }
* { box-sizing: border-box; }
body { font: 10pt/1.35 "Segoe UI", "Liberation Sans", Arial, sans-serif; color: #111;
  margin: 0 auto; max-width: 190mm; padding: 4mm; }
h1 { font-size: 18pt; margin: 0 0 1mm; }
h2 { font-size: 13pt; margin: 6mm 0 1mm; border-bottom: 1.5pt solid #333; }
h3 { font-size: 11pt; margin: 4mm 0 1mm; }
.meta, .identity { color: #555; margin: 0 0 2mm; }
.identity { font-size: 8.5pt; }
section { margin-bottom: 5mm; }
table { border-collapse: collapse; width: 100%; margin: 1mm 0 3mm; table-layout: fixed; }
th, td { border: 0.75pt solid #999; padding: 1mm 1.5mm; text-align: left; vertical-align: top;
  overflow-wrap: anywhere; }
thead th { background: #e8e8e8; }
thead th:first-child { width: 20%; }
tbody th { font-weight: 600; }
tr { break-inside: avoid; }
td.same { color: #777; font-style: italic; }
td.differs { background: #fff4cc; }
td.differs::before { content: "\2260 "; color: #a60; font-weight: bold; }
td.none { color: #999; }
.how { color: #444; font-size: 9pt; }
.inherited { color: #777; font-size: 8.5pt; }
svg { display: block; max-width: 100%; height: auto; margin: 1mm 0; }
svg text { font-family: "Segoe UI", "Liberation Sans", Arial, sans-serif; }
.legend { font-size: 8.5pt; color: #555; }
@media print { h2 { break-after: avoid; } svg { break-inside: avoid; } }
)";

// The way for a text of the sheet into the page: appending one directly would let a name holding <
// or & be read as markup.
void Add(std::string& page, const std::string& text) {
  page += EscapeHtml(text);
}

// A label short enough for its place in a drawing.
std::string Shortened(const std::string& text, size_t most) {
  // The limit counts bytes, not letters, and must be at least 1, since the subtraction below would
  // wrap round at 0. Callers shorten before the text is escaped, so a reference such as &amp; is
  // not cut in half.
  if (text.size() <= most) return text;
  size_t cut = most - 1;
  // Not inside a UTF-8 sequence.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  // The three bytes are the UTF-8 ellipsis. With a limit of 15, a 20-byte text keeps its first 14
  // bytes, or 13 if the byte at index 14 continues a two-byte letter.
  return text.substr(0, cut) + "\xE2\x80\xA6";
}

// The y is the text's baseline, not its top. Only the text is escaped: the attributes go in as
// they are, so they must be fixed strings and not anything taken from the sheet.
void AddSvgText(std::string& page, int x, int y, const char* attributes, const std::string& text) {
  page +=
      "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" " + attributes + ">";
  Add(page, text);
  page += "</text>";
}

// A bar per axis, a grid of buttons up to the last row holding a used one, a rose per hat used:
// the used ones filled and labelled.
void AddDrawing(std::string& page, const ControllerDrawing& drawing) {
  constexpr int kWidth = 680;
  constexpr int kAxisRow = 18;
  constexpr int kButtonW = 85;
  constexpr int kButtonH = 40;
  int lastButton = -1;
  for (size_t i = 0; i < drawing.buttons.size(); ++i) {
    if (!drawing.buttons[i].empty()) lastButton = static_cast<int>(i);
  }
  // Eight buttons to a row: a last used index of 9 gives 9 / 8 + 1 = 2 rows. With none used,
  // lastButton stays -1 and needs its own case, because -1 / 8 is 0 and would leave one empty row.
  const int buttonRows = lastButton < 0 ? 0 : lastButton / 8 + 1;
  int hatsUsed = 0;
  for (const auto& hat : drawing.hats) {
    for (const std::string& label : hat) {
      if (!label.empty()) {
        ++hatsUsed;
        break;
      }
    }
  }
  const int axesTop = 4;
  // The three bands are stacked, each top worked out from the one before, and a band without
  // content takes no height. With 8 axes the buttons start at 4 + 18 * 8 + 10 = 158; two rows of
  // buttons then put the hats at 158 + 80 + 10 = 248, and a used hat makes the drawing 398 high.
  const int buttonsTop = axesTop + kAxisRow * kSourceAxisCount + 10;
  const int hatsTop = buttonsTop + buttonRows * kButtonH + (buttonRows > 0 ? 10 : 0);
  const int height = hatsTop + (hatsUsed > 0 ? 150 : 0);
  // Inline in HTML, an SVG needs no namespace: the page names no outside address at all.
  page += "<svg viewBox=\"0 0 " + std::to_string(kWidth) + " " + std::to_string(height) +
          "\" width=\"" + std::to_string(kWidth) + "\" height=\"" + std::to_string(height) +
          "\" role=\"img\" aria-label=\"The controls used\">";
  // Unlike the buttons and hats, the axes are all drawn, used or not, which is why their band has
  // a fixed height.
  for (int axis = 0; axis < kSourceAxisCount; ++axis) {
    const std::string& label = drawing.axes[static_cast<size_t>(axis)];
    const int y = axesTop + axis * kAxisRow;
    const bool used = !label.empty();
    AddSvgText(page, 0, y + 12, "font-size=\"11\"", ControlName({ControlKind::Axis, axis, 0}));
    page += "<rect x=\"70\" y=\"" + std::to_string(y + 2) +
            "\" width=\"260\" height=\"11\" rx=\"5\" " +
            (used ? "fill=\"#3b6fb6\"" : "fill=\"#eee\" stroke=\"#bbb\"") + "/>";
    if (used) {
      // A white tick at the middle of the bar: 70 + 260 / 2 = 200.
      page += "<line x1=\"200\" x2=\"200\" y1=\"" + std::to_string(y + 1) + "\" y2=\"" +
              std::to_string(y + 14) + "\" stroke=\"#fff\" stroke-width=\"2\"/>";
      AddSvgText(page, 340, y + 12, "font-size=\"11\"", Shortened(label, 48));
    }
  }
  for (int button = 0; button <= lastButton; ++button) {
    const std::string& label = drawing.buttons[static_cast<size_t>(button)];
    const bool used = !label.empty();
    // Eight columns of 85 fill the width of 680. Button index 10 falls in column 2 of the second
    // row, at x = 170.
    const int x = (button % 8) * kButtonW;
    const int y = buttonsTop + (button / 8) * kButtonH;
    page += "<rect x=\"" + std::to_string(x + 2) + "\" y=\"" + std::to_string(y) +
            "\" width=\"24\" height=\"22\" rx=\"4\" " +
            (used ? "fill=\"#3b6fb6\"" : "fill=\"#eee\" stroke=\"#bbb\"") + "/>";
    AddSvgText(page, x + 14, y + 15,
               used ? "font-size=\"11\" text-anchor=\"middle\" fill=\"#fff\""
                    : "font-size=\"11\" text-anchor=\"middle\" fill=\"#999\"",
               std::to_string(button + 1));
    if (used) AddSvgText(page, x + 2, y + 34, "font-size=\"9\"", Shortened(label, 15));
  }
  int drawn = 0;
  for (int hat = 0; hat < kSourceHatCount; ++hat) {
    const auto& directions = drawing.hats[static_cast<size_t>(hat)];
    bool any = false;
    for (const std::string& label : directions) any = any || !label.empty();
    if (!any) continue;
    // Placed by how many hats are drawn so far, not by the hat's own index, so that unused hats
    // leave no gap. Four hats have their centres at 85, 255, 425 and 595.
    const int cx = 85 + drawn * 170;
    const int cy = hatsTop + 72;
    ++drawn;
    page += "<circle cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) +
            "\" r=\"30\" fill=\"#f4f4f4\" stroke=\"#999\"/>";
    AddSvgText(page, cx, cy + 4, "font-size=\"10\" text-anchor=\"middle\"",
               "Hat " + std::to_string(hat + 1));
    // Up, right, down, left: an arrow each, and its label beyond it.
    static constexpr int kDx[kHatDirectionCount] = {0, 1, 0, -1};
    // In SVG y grows downwards, so up is -1. The order must match that of the directions in the
    // drawing's hats.
    static constexpr int kDy[kHatDirectionCount] = {-1, 0, 1, 0};
    for (int d = 0; d < kHatDirectionCount; ++d) {
      const std::string& label = directions[static_cast<size_t>(d)];
      const bool used = !label.empty();
      const int tipX = cx + kDx[d] * 46;
      const int tipY = cy + kDy[d] * 46;
      const int baseX = cx + kDx[d] * 32;
      const int baseY = cy + kDy[d] * 32;
      // The side offset is the direction turned by a quarter, which spreads the arrow's base
      // across its line. For up, the tip is 46 above the centre and the base corners are 32 above
      // it, 8 to either side.
      const int sideX = kDy[d] * 8;
      const int sideY = kDx[d] * 8;
      page += "<polygon points=\"" + std::to_string(tipX) + "," + std::to_string(tipY) + " " +
              std::to_string(baseX + sideX) + "," + std::to_string(baseY + sideY) + " " +
              std::to_string(baseX - sideX) + "," + std::to_string(baseY - sideY) + "\" " +
              (used ? "fill=\"#3b6fb6\"" : "fill=\"#ddd\"") + "/>";
      if (!used) continue;
      // The text grows away from the arrow: rightwards from the right one, leftwards from the left
      // one, and centred over or under the other two.
      const char* anchor = kDx[d] > 0   ? "font-size=\"9\" text-anchor=\"start\""
                           : kDx[d] < 0 ? "font-size=\"9\" text-anchor=\"end\""
                                        : "font-size=\"9\" text-anchor=\"middle\"";
      AddSvgText(page, tipX + kDx[d] * 4, tipY + kDy[d] * 8 + (kDy[d] == 0 ? 3 : 0), anchor,
                 Shortened(label, 16));
    }
  }
  page += "</svg>";
}

// Mode 0 is Default, the one compared against, so it is never marked. The test for sameness comes
// before the one for emptiness: a control unused both in Default and in this mode reads "as
// Default", and a dash marked as differing means that Default does something here and this mode
// does nothing.
void AddCell(std::string& page, const SheetCell& cell, size_t mode) {
  if (mode > 0 && cell.sameAsDefault) {
    page += "<td class=\"same\">as Default</td>";
    return;
  }
  const char* differs = mode > 0 ? " differs" : "";
  if (cell.lines.empty()) {
    page += std::string("<td class=\"none") + differs + "\">\xE2\x80\x94</td>";
    return;
  }
  page += std::string("<td class=\"set") + differs + "\">";
  for (size_t i = 0; i < cell.lines.size(); ++i) {
    const SheetLine& line = cell.lines[i];
    if (i > 0) page += "<br>";
    page += "<span class=\"what\">";
    Add(page, line.what);
    page += "</span>";
    if (!line.how.empty()) {
      page += " <span class=\"how\">(";
      Add(page, line.how);
      page += ")</span>";
    }
    if (!line.inheritedFrom.empty()) {
      page += " <span class=\"inherited\">inherited from ";
      Add(page, line.inheritedFrom);
      page += "</span>";
    }
  }
  page += "</td>";
}

void AddTable(std::string& page, const Sheet& sheet, const SheetSection& section,
              const char* firstHeading) {
  page += "<table><thead><tr><th scope=\"col\">";
  page += firstHeading;
  page += "</th>";
  for (const SheetMode& mode : sheet.modes) {
    page += "<th scope=\"col\">";
    Add(page, mode.name);
    page += "</th>";
  }
  page += "</tr></thead><tbody>";
  for (const SheetRow& row : section.rows) {
    page += "<tr><th scope=\"row\">";
    Add(page, row.name);
    page += "</th>";
    // Cells carry no mode of their own; their position is the column. A row therefore needs one
    // cell for each of the sheet's modes, in the same order, or its cells stand under the wrong
    // headings.
    for (size_t mode = 0; mode < row.cells.size(); ++mode) AddCell(page, row.cells[mode], mode);
    page += "</tr>";
  }
  page += "</tbody></table>";
}

}  // namespace

std::string EscapeHtml(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        // The cast matters where char is signed: bytes of UTF-8 letters would be negative there,
        // count as less than 0x20 and turn into spaces. A carriage return does become a space.
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
          escaped += ' ';
        } else {
          escaped += c;
        }
    }
  }
  return escaped;
}

std::string SheetHtml(const Sheet& sheet) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"generator\" content=\"ZevraMix\">\n<title>";
  Add(page, sheet.title);
  page += " \xE2\x80\x94 ZevraMix bindings</title>\n<style>";
  page += kStyle;
  page += "</style>\n</head>\n<body>\n<header><h1>";
  Add(page, sheet.title);
  page += "</h1><p class=\"meta\">ZevraMix bindings";
  if (!sheet.date.empty()) {
    page += ", ";
    Add(page, sheet.date);
  }
  page += ". Modes: ";
  for (size_t i = 0; i < sheet.modes.size(); ++i) {
    if (i > 0) page += ", ";
    Add(page, sheet.modes[i].name);
    // Default has an empty parent and so gets no such note.
    if (!sheet.modes[i].parent.empty()) {
      page += " (falls back to ";
      Add(page, sheet.modes[i].parent);
      page += ")";
    }
  }
  page += ".</p>";
  // With Default alone no cell can be marked, so the legend would explain nothing.
  if (sheet.modes.size() > 1) {
    page +=
        "<p class=\"legend\">A mode's cell says \xE2\x80\x9C"
        "as Default\xE2\x80\x9D when it "
        "does what Default does; \xE2\x89\xA0 marks one that differs.</p>";
  }
  page += "</header>\n";
  if (sheet.controllers.empty()) page += "<p>This set-up binds no controller.</p>\n";
  for (const SheetSection& controller : sheet.controllers) {
    page += "<section class=\"controller\"><h2>";
    Add(page, controller.title);
    page += "</h2><p class=\"identity\">";
    Add(page, controller.identity);
    page += "</p>";
    AddDrawing(page, controller.drawing);
    AddTable(page, sheet, controller, "Control");
    page += "</section>\n";
  }
  for (const SheetSection& fed : sheet.fed) {
    page += "<section class=\"fed\"><h2>";
    Add(page, fed.title);
    page += "</h2>";
    AddTable(page, sheet, fed, "Row");
    page += "</section>\n";
  }
  page += "</body>\n</html>\n";
  return page;
}

}  // namespace zevra
