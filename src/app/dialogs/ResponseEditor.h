// The response dialog's editor for one axis slot: every accepted edit changes the slot's response
// and publishes the mix plan, so the virtual joystick follows while the dialog is open; Cancel
// puts back what the slot had. The live dot comes from the worker's snapshot. Window thread only.
#pragma once

#include "app/window/SlotChoices.h"
#include "input/InputSnapshot.h"
#include "mapping/SlotKinds.h"
#include "platform/ResponseDialogPort.h"

namespace zevra {

inline constexpr char kResponseMenuText[] = "&Response...";
inline constexpr char kDeadzoneProblemText[] =
    "A dead zone is a percentage from 0 to 50, such as 2.5.";
inline constexpr char kCurveProblemText[] =
    "A curve is 2 to 16 points x:y in percent, x rising from -100 to 100.";

struct ResponsePreset {
  const char* name;
  const char* curve;  // empty: the straight line
};

// Softer centre: small moves near the centre do less, for fine aim; sharper centre: they do more.
inline constexpr ResponsePreset kResponsePresets[] = {
    {"Linear", ""},
    {"Softer centre", "-100:-100 -50:-25 0:0 50:25 100:100"},
    {"Sharper centre", "-100:-100 -50:-75 0:0 50:75 100:100"},
};
inline constexpr int kResponsePresetCount =
    static_cast<int>(sizeof kResponsePresets / sizeof kResponsePresets[0]);

class ResponseEditor final : public ResponseEditorPort {
 public:
  ResponseEditor(SlotChoices& choices, SnapshotExchange& snapshot, SlotId id);

  void Begin() override;
  void End() override;
  const ResponseView& View() const override { return view_; }
  int PresetCount() const override { return kResponsePresetCount; }
  const char* PresetName(int index) const override;
  void SetInvert(bool invert) override;
  void SetDeadzones(const char* centre, const char* ends) override;
  void SetCurveText(const char* curve) override;
  void ChoosePreset(int index) override;
  void MoveHandle(int index, double x, double y) override;
  ResponseDot Dot() override;
  void Cancel() override;

 private:
  SlotRecord& Slot() { return choices_.Shown().slots[id_]; }
  // The response in force: into the slot, the plan published, the plot and handles anew.
  void Apply(const AxisResponse& response);
  void ShowCurveText();
  void ShowDeadzoneTexts();

  SlotChoices& choices_;
  SnapshotExchange& snapshot_;
  SlotId id_;
  AxisResponse original_;
  ResponseView view_;
  InputSnapshot shown_{};
};

// "Response X Axis": the row's label without its colon.
std::string ResponseTitle(SlotId id);

}  // namespace zevra
