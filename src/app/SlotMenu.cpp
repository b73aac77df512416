/*
 * Answers a context menu on a slot row by detecting a control for it or clearing it. The row
 * number found under the pointer becomes a slot kind and position. Detection feeds the worker's
 * snapshots to a detector while RunDetect drives the session. Both commands then select items in
 * the row's boxes and call the handlers for a user's choice, which read the boxes, so the
 * selection must come first.
 */
#include "app/SlotMenu.h"

#include <array>

#include "app/SlotRows.h"

namespace zevra {
namespace {

constexpr int kRowCount = kAxisSlotCount + kButtonSlotCount;

// Takes off the label's colon: "X Axis:" gives the title "Detect X Axis".
std::string RowName(SlotKind kind, int at) {
  std::string label = RowOf(kind, at).label;
  if (!label.empty() && label.back() == ':') label.pop_back();
  return label;
}

// Detection from the worker's snapshots, timed by the program's clock.
class DetectSession final : public DetectSource {
 public:
  DetectSession(SnapshotExchange& exchange, ClockPort& clock, SlotKind kind)
      : exchange_(exchange), clock_(clock), detector_(kind) {}
  void Begin() override {
    // Each Begin needs its End, which takes this reader away again. The time counts from here, not
    // from the construction of the session.
    exchange_.AddReader();
    start_ = clock_.NowMicroseconds();
  }
  DetectStep Step() override {
    const auto elapsed = static_cast<uint32_t>((clock_.NowMicroseconds() - start_) / 1000);
    InputSnapshot snapshot;
    // The timeout is judged without a snapshot first, so detection ends even if none arrives. When
    // one can be read, the detector's verdict replaces this one.
    DetectOutcome outcome =
        elapsed >= kDetectTimeoutMs ? DetectOutcome::NothingMoved : DetectOutcome::Waiting;
    if (exchange_.Read(snapshot)) outcome = detector_.Feed(snapshot, elapsed);
    if (outcome == DetectOutcome::Picked) return DetectStep::Picked;
    return outcome == DetectOutcome::NothingMoved ? DetectStep::NothingMoved : DetectStep::Waiting;
  }
  void End() override { exchange_.RemoveReader(); }
  DetectPick Pick() const { return detector_.Pick(); }

 private:
  SnapshotExchange& exchange_;
  ClockPort& clock_;
  Detector detector_;
  int64_t start_ = 0;
};

}  // namespace

std::string DetectTitle(SlotKind kind, int at) {
  return "Detect " + RowName(kind, at);
}

std::string DetectPrompt(SlotKind kind, int at) {
  return (kind == SlotKind::Axis ? "Move the axis you want for "
                                 : "Press the button you want for ") +
         RowName(kind, at);
}

void ClearSlotRow(SlotChoices& choices, SlotKind kind, int at) {
  const int box = RowOf(kind, at).joystickBox;
  // SelectItemByData cannot do this search: for the data of "<clear>" it selects nothing.
  for (int32_t position = 0; position < choices.lists.Count(box); ++position) {
    if (choices.lists.ItemData(box, position) == kClearItemData) {
      choices.lists.Select(box, position);
      break;
    }
  }
  SelectSlotJoystick(choices, kind, at + 1);
}

void ChooseDetected(SlotChoices& choices, SlotKind kind, int at, const DetectPick& pick) {
  const SlotRow& row = RowOf(kind, at);
  // The pick's joyIndex is matched against item data, while its element is used directly as a
  // position in the element box.
  SelectItemByData(choices.lists, row.joystickBox, pick.joyIndex);
  SelectSlotJoystick(choices, kind, at + 1);
  choices.lists.Select(row.elementBox, pick.element);
  SelectSlotElement(choices, kind, at + 1);
}

bool DetectSlotRow(SlotMenuParts& parts, SlotKind kind, int at) {
  DetectSession session(parts.snapshot, parts.clock, kind);
  const std::string title = DetectTitle(kind, at);
  const std::string prompt = DetectPrompt(kind, at);
  // On false the slot keeps its binding; the pick is read only after success.
  if (!parts.detect.RunDetect(title.c_str(), prompt.c_str(), session)) return false;
  ChooseDetected(parts.choices, kind, at, session.Pick());
  return true;
}

bool OnSlotContextMenu(SlotMenuParts& parts, uintptr_t window, intptr_t point) {
  std::array<SlotRowBoxes, kRowCount> rows{};
  for (int at = 0; at < kAxisSlotCount; ++at) {
    rows[at] = {kAxisRows[at].joystickBox, kAxisRows[at].elementBox};
  }
  for (int at = 0; at < kButtonSlotCount; ++at) {
    rows[kAxisSlotCount + at] = {kButtonRows[at].joystickBox, kButtonRows[at].elementBox};
  }
  // Axis rows come first in the array: with 8 axes and 16 buttons, row 7 is the last axis, row 8
  // is Button 1 and row 23 is Button 16.
  const int row = parts.menu.RowOf(window, point, rows.data(), kRowCount);
  if (row < 0 || row >= kRowCount) return false;
  const SlotKind kind = row < kAxisSlotCount ? SlotKind::Axis : SlotKind::Button;
  const int at = row < kAxisSlotCount ? row : row - kAxisSlotCount;
  const MenuItem items[] = {{kDetectMenuText, kDetectCommand}, {kClearMenuText, kClearCommand}};
  const uint32_t command = parts.menu.Track(point, items, 2);
  if (command == kClearCommand) ClearSlotRow(parts.choices, kind, at);
  if (command == kDetectCommand) DetectSlotRow(parts, kind, at);
  // True even if neither command was chosen, because the menu did belong to a row.
  return true;
}

}  // namespace zevra
