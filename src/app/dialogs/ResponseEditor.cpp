/*
 * Edits one axis slot's response in place and keeps the dialog's view in step with it. Each edit
 * copies the slot's response, changes its own part and passes the copy to Apply, which stores and
 * publishes it and rebuilds the plot, the handles and the preset mark. Text that cannot be read
 * leaves the slot alone and sets view_.problem. Begin comes first, as it saves the response that
 * Cancel restores, and End gives back the snapshot reader that Begin added.
 */
#include "app/dialogs/ResponseEditor.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/window/SlotRows.h"
#include "driverlink/VirtualJoystickState.h"
#include "mapping/MixPlanBuilder.h"
#include "mapping/ResponseText.h"

namespace zevra {
namespace {

// Dragged handles keep this far apart, so x stays strictly rising.
constexpr double kHandleGap = 0.01;

// A text longer than the field is cut and still ends in a null. The size is fixed here, so each
// field passed must hold at least kResponseFieldSize characters.
void Copy(char* field, const char* text) {
  std::snprintf(field, kResponseFieldSize, "%s", text);
}

// The span of blanks ends at the first other character; when that is the terminator, the text was
// empty or all blanks.
bool IsBlank(const char* text) {
  return text[std::strspn(text, " \t")] == '\0';
}

// A dead zone box: a percentage, or nothing for none, as a user expects of a cleared box.
bool ReadDeadzone(const char* text, double& fraction) {
  if (!IsBlank(text)) return ParsePercentText(text, 0, kMaxDeadzone * 100, fraction);
  fraction = 0;
  return true;
}

// The curve's points as handles: the straight line's two when it has none.
void LoadCurve(const AxisResponse& response, int& count, CurvePoint* points) {
  // A count outside this range, such as the 0 of a cleared curve, falls to the straight line, so
  // there are at least two handles to draw.
  if (response.curvePointCount >= 2 && response.curvePointCount <= kMaxCurvePoints) {
    count = response.curvePointCount;
    for (int i = 0; i < count; ++i) points[i] = response.curve[i];
  } else {
    count = 2;
    points[0] = {-1, -1};
    points[1] = {1, 1};
  }
}

}  // namespace

std::string ResponseTitle(SlotId id) {
  return "Response " + RowName(id);
}

ResponseEditor::ResponseEditor(SlotChoices& choices, SnapshotExchange& snapshot, SlotId id)
    : choices_(choices), snapshot_(snapshot), id_(id) {}

void ResponseEditor::Begin() {
  snapshot_.AddReader();
  // Saved before any edit. Applying it unchanged at the end fills the plot, handles and preset of
  // the view reset below.
  original_ = Slot().response;
  view_ = ResponseView{};
  ShowDeadzoneTexts();
  ShowCurveText();
  Apply(original_);
}

void ResponseEditor::End() {
  snapshot_.RemoveReader();
}

const char* ResponseEditor::PresetName(int index) const {
  return index >= 0 && index < kResponsePresetCount ? kResponsePresets[index].name : "";
}

void ResponseEditor::SetInvert(bool invert) {
  AxisResponse response = Slot().response;
  response.invert = invert;
  Apply(response);
}

void ResponseEditor::SetDeadzones(const char* centre, const char* ends) {
  Copy(view_.centre, centre);
  Copy(view_.ends, ends);
  AxisResponse response = Slot().response;
  // The values are read into a copy, so when one box fails neither reaches the slot, while the
  // view keeps both texts as typed.
  if (!ReadDeadzone(centre, response.centreDeadzone) || !ReadDeadzone(ends, response.endDeadzone)) {
    Copy(view_.problem, kDeadzoneProblemText);
    return;
  }
  Copy(view_.problem, "");
  Apply(response);
}

void ResponseEditor::SetCurveText(const char* curve) {
  Copy(view_.curve, curve);
  AxisResponse response = Slot().response;
  bool read = true;
  if (IsBlank(curve)) {
    response.curvePointCount = 0;  // no points: the straight line
  } else {
    read = ParseCurveText(curve, response);
  }
  if (!read) {
    Copy(view_.problem, kCurveProblemText);
    return;
  }
  Copy(view_.problem, "");
  // The box keeps the user's own text here; ChoosePreset and MoveHandle rewrite it, because there
  // the curve comes from elsewhere.
  Apply(response);
}

void ResponseEditor::ChoosePreset(int index) {
  if (index < 0 || index >= kResponsePresetCount) return;
  AxisResponse response = Slot().response;
  response.curvePointCount = 0;
  if (kResponsePresets[index].curve[0] != '\0') {
    ParseCurveText(kResponsePresets[index].curve, response);
  }
  Copy(view_.problem, "");
  Apply(response);
  ShowCurveText();
}

void ResponseEditor::MoveHandle(int index, double x, double y) {
  AxisResponse response = Slot().response;
  int count = 0;
  CurvePoint points[kMaxCurvePoints];
  LoadCurve(response, count, points);
  if (index < 0 || index >= count) return;
  // The ends stay at -1 and 1 across; every other point stays between its neighbours.
  if (index == 0 || index == count - 1) {
    x = points[index].x;
  } else {
    // Between neighbours at 0 and 0.5 a handle can go from 0.01 to 0.49, so it can neither pass
    // nor meet them.
    x = LimitedTo(x, points[index - 1].x + kHandleGap, points[index + 1].x - kHandleGap);
  }
  // To a tenth of a percent, as the text shows it.
  points[index] = {std::round(x * 1000) / 1000, std::round(LimitedTo(y, -1, 1) * 1000) / 1000};
  // Checked after rounding, since the rounded points are the ones stored: a y of 0.12345 has
  // become 0.123 by now. A curve that fails leaves the slot as it was.
  if (!IsValidCurve(points, count)) return;
  response.curvePointCount = count;
  for (int i = 0; i < count; ++i) response.curve[i] = points[i];
  Copy(view_.problem, "");
  Apply(response);
  ShowCurveText();
}

ResponseDot ResponseEditor::Dot() {
  InputSnapshot read;
  if (snapshot_.Read(read)) shown_ = read;
  const SlotRecord& slot = Slot();
  const int32_t joystick = slot.joyIndex;
  ResponseDot dot;
  // The slot may name a controller or axis that the snapshot does not have, so both are checked
  // before they index its states.
  if (shown_.tick == 0 || joystick < 0 || joystick >= shown_.sourceCount ||
      joystick >= kMaxSourceJoysticks || slot.element < 0 || slot.element >= kSourceAxisCount) {
    return dot;
  }
  const uint8_t* sent = SentRecordOf(shown_, choices_.joysticks.number);
  if (sent == nullptr) return dot;
  const int32_t input = shown_.states[joystick].axes[slot.element];
  const int32_t output = RecordAxis(sent, slot.at);
  dot.shown = true;
  dot.input = AxisFraction(input);
  dot.output = AxisFraction(output);
  return dot;
}

void ResponseEditor::Cancel() {
  // Goes through Apply so that the restored response is published too, not only put back in the
  // slot.
  Apply(original_);
}

void ResponseEditor::Apply(const AxisResponse& response) {
  Slot().response = response;
  // The slot is written first, so that what is published carries the new response.
  PublishRowEdit(choices_, id_);
  view_.invert = response.invert;
  CurvePoint points[kMaxCurvePoints];
  LoadCurve(response, view_.handleCount, points);
  for (int i = 0; i < view_.handleCount; ++i) {
    view_.handleX[i] = points[i].x;
    view_.handleY[i] = points[i].y;
  }
  const PreparedResponse prepared = PrepareResponse(response);
  for (int i = 0; i < kResponsePlotSamples; ++i) {
    // The samples span one step fewer than their number, so the first falls exactly on -1 and the
    // last on 1.
    const double input = -1 + 2.0 * i / (kResponsePlotSamples - 1);
    const auto value = static_cast<int32_t>(std::lround(kAxisCentreValue + input * kAxisHalfRange));
    view_.line[i] = AxisFraction(ShapeAxisValue(prepared, value));
  }
  char curve[kCurveTextSize];
  FormatCurveText(response, curve, sizeof curve);
  view_.preset = -1;
  for (int p = 0; p < kResponsePresetCount; ++p) {
    AxisResponse preset;
    if (kResponsePresets[p].curve[0] != '\0') ParseCurveText(kResponsePresets[p].curve, preset);
    char presetCurve[kCurveTextSize];
    FormatCurveText(preset, presetCurve, sizeof presetCurve);
    const bool straight = !preset.HasCurve();
    // Curves are compared as formatted text, so handles dragged back to a preset's points select
    // it again and differences too small for the text do not count. The straight line is matched
    // by having no curve instead. The first match wins, and -1 remains when none fits.
    if ((straight && !response.HasCurve()) || (!straight && std::strcmp(curve, presetCurve) == 0)) {
      view_.preset = p;
      break;
    }
  }
}

void ResponseEditor::ShowCurveText() {
  char curve[kCurveTextSize];
  FormatCurveText(Slot().response, curve, sizeof curve);
  Copy(view_.curve, curve);
}

void ResponseEditor::ShowDeadzoneTexts() {
  // Written from the stored fractions, so the boxes open with the slot's values and not with text
  // typed earlier.
  FormatPercentText(Slot().response.centreDeadzone, view_.centre, sizeof view_.centre);
  FormatPercentText(Slot().response.endDeadzone, view_.ends, sizeof view_.ends);
}

}  // namespace zevra
