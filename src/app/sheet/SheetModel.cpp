/*
 * Builds the Sheet that the page is written from, out of a set-up and its list of bindings.
 * BuildSheet takes the set-up's rows, has BindingsOf turn them into bindings, and groups that one
 * list twice: by controller and control, then by fed section and row. Both groupings hold pointers
 * into the local list of bindings and copy its texts into the sheet, so nothing in the result
 * refers back to it. Cells are found by mode number, with Default at 0, and are compared with
 * Default's only once their rows are filled.
 */
#include "app/sheet/SheetModel.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "mapping/GuidText.h"
#include "mapping/SlotBinding.h"

namespace zevra {
namespace {

// DirectInput's product GUID of a USB or Bluetooth HID device: the product and vendor IDs in its
// first part, then "PIDVID".
bool UsbIds(const Guid& product, uint16_t& vendor, uint16_t& productId) {
  static constexpr uint8_t kPidVid[8] = {0, 0, 'P', 'I', 'D', 'V', 'I', 'D'};
  if (product.Data2 != 0 || product.Data3 != 0 ||
      !std::equal(std::begin(kPidVid), std::end(kPidVid), std::begin(product.Data4))) {
    return false;
  }
  // The vendor is the low half and the product the high half: 0x12345678 gives vendor 5678 and
  // product 1234. The outputs are left untouched when the function returns false.
  vendor = static_cast<uint16_t>(product.Data1 & 0xFFFF);
  productId = static_cast<uint16_t>(product.Data1 >> 16);
  return true;
}

bool SameLines(const SheetCell& a, const SheetCell& b) {
  // Order and number of lines count, but inheritedFrom does not: a mode that inherits exactly what
  // Default does is the same as Default. Two empty cells are equal too.
  return std::equal(
      a.lines.begin(), a.lines.end(), b.lines.begin(), b.lines.end(),
      [](const SheetLine& x, const SheetLine& y) { return x.what == y.what && x.how == y.how; });
}

// Cells of a mode whose lines are Default's are marked so.
void MarkSameAsDefault(std::vector<SheetRow>& rows) {
  for (SheetRow& row : rows) {
    for (size_t mode = 1; mode < row.cells.size(); ++mode) {
      row.cells[mode].sameAsDefault = SameLines(row.cells[mode], row.cells[0]);
    }
  }
}

SheetLine LineOf(const SheetBinding& binding, const std::string& what, const Setup& setup) {
  SheetLine line{what, binding.how, {}};
  if (binding.inherited) line.inheritedFrom = setup.modes.Name(setup.modes.Parent(binding.mode));
  return line;
}

std::vector<SheetRow> ControllerRows(const std::vector<const SheetBinding*>& bindings,
                                     const Setup& setup, ControllerDrawing& drawing) {
  // The map's order, by Control's operator<, becomes the order of the rows. A control gets an
  // entry only along with a binding, so uses.front() below exists.
  std::map<Control, std::vector<const SheetBinding*>> byControl;
  for (const SheetBinding* binding : bindings) byControl[binding->control].push_back(binding);
  std::vector<SheetRow> rows;
  for (const auto& [control, uses] : byControl) {
    // One cell for each mode from the start, so that a mode in which the control does nothing
    // still has its column.
    SheetRow row{ControlName(control), std::vector<SheetCell>(setup.modes.Count())};
    // Labelled with what it does in Default (and how many things more), else in its first mode.
    std::vector<std::string> labels;
    for (const SheetBinding* use : uses) {
      row.cells[static_cast<size_t>(use->mode)].lines.push_back(LineOf(*use, use->does, setup));
      if (use->mode == kDefaultMode) labels.push_back(use->label);
    }
    std::string label = labels.empty() ? uses.front()->label : labels.front();
    // Three bindings in Default, the first labelled "VJ1 X Axis", give "VJ1 X Axis +2". Bindings
    // in other modes are not counted.
    if (labels.size() > 1) label += " +" + std::to_string(labels.size() - 1);
    switch (control.kind) {
      case ControlKind::Axis:
        drawing.axes[static_cast<size_t>(control.index)] = label;
        break;
      case ControlKind::Button:
        drawing.buttons[static_cast<size_t>(control.index)] = label;
        break;
      case ControlKind::Hat:
        drawing.hats[static_cast<size_t>(control.index)][static_cast<size_t>(control.direction)] =
            label;
        break;
    }
    rows.push_back(std::move(row));
  }
  MarkSameAsDefault(rows);
  return rows;
}

}  // namespace

std::string SetupNameOf(const std::string& file) {
  std::string name = file;
  // The folder goes first, so that a dot in a folder's name is not taken for the extension's. Only
  // the last extension is dropped: "jet.v2.xml" gives "jet.v2". A leading dot is kept, so ".xml"
  // stays whole.
  const size_t folder = name.find_last_of("\\/:");
  if (folder != std::string::npos) name.erase(0, folder + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name.empty() ? "Unsaved set-up" : name;
}

std::string ControllerIdentity(const Setup& setup, const Guid& controller) {
  std::string identity;
  for (int i = 0; i < setup.deviceCount; ++i) {
    const DeviceEntry& entry = setup.devices[static_cast<size_t>(i)];
    uint16_t vendor = 0;
    uint16_t product = 0;
    // A controller missing from the set-up's devices, or one whose product GUID is not of the USB
    // form, is identified by its instance GUID alone.
    if (entry.instance == controller && UsbIds(entry.identity.product, vendor, product)) {
      char ids[32];
      std::snprintf(ids, sizeof ids, "USB %04X:%04X, ", vendor, product);
      identity = ids;
    }
  }
  char text[kGuidTextSize];
  GuidToText(controller, text);
  return identity + "instance " + text;
}

Sheet BuildSheet(const Setup& setup, const std::string& name, const std::string& date) {
  Sheet sheet;
  sheet.title = name;
  sheet.date = date;
  sheet.modes.push_back({kDefaultModeName, {}});
  for (int32_t mode = 1; mode < setup.modes.Count(); ++mode) {
    sheet.modes.push_back({setup.modes.Name(mode), setup.modes.Name(setup.modes.Parent(mode))});
  }

  SetupRows rows;
  TakeSetupRows(rows, setup, setup.virtualJoyNumber);
  const std::vector<SheetBinding> bindings = BindingsOf(setup, rows);

  // By controller, in the order the bindings first name them.
  std::vector<Guid> controllers;
  // A linear search keeps the order of first appearance, which a set or map keyed by GUID would
  // lose.
  for (const SheetBinding& binding : bindings) {
    if (std::find(controllers.begin(), controllers.end(), binding.controller) ==
        controllers.end()) {
      controllers.push_back(binding.controller);
    }
  }
  for (const Guid& controller : controllers) {
    std::vector<const SheetBinding*> its;
    for (const SheetBinding& binding : bindings) {
      if (binding.controller == controller) its.push_back(&binding);
    }
    SheetSection section;
    section.title = ControllerName(setup, controller);
    section.identity = ControllerIdentity(setup, controller);
    section.rows = ControllerRows(its, setup, section.drawing);
    sheet.controllers.push_back(std::move(section));
  }

  // By what is fed: the sections in their order, each one's rows in theirs.
  std::map<std::pair<int32_t, int32_t>, std::vector<const SheetBinding*>> byOutput;
  for (const SheetBinding& binding : bindings) {
    if (!binding.from.empty())
      byOutput[{binding.groupOrder, binding.outputOrder}].push_back(&binding);
  }
  for (const auto& [at, uses] : byOutput) {
    if (sheet.fed.empty() || sheet.fed.back().title != uses.front()->group) {
      sheet.fed.push_back(SheetSection{uses.front()->group, {}, {}, {}});
    }
    SheetRow row{uses.front()->output, std::vector<SheetCell>(setup.modes.Count())};
    for (const SheetBinding* use : uses) {
      row.cells[static_cast<size_t>(use->mode)].lines.push_back(LineOf(*use, use->from, setup));
    }
    sheet.fed.back().rows.push_back(std::move(row));
  }
  // Done last, because a Default cell still being filled would give wrong comparisons.
  for (SheetSection& section : sheet.fed) MarkSameAsDefault(section.rows);
  return sheet;
}

}  // namespace zevra
