// The dialog that shapes one virtual axis while the user watches it: invert, the two dead zones,
// a preset, the curve's points as text and as handles in a plot, and the live input as a dot.
// Its editor holds the truth; the dialog shows what the editor's view says and hands every edit
// to it. OK keeps what was edited, Cancel (or Escape) puts back what was.
#pragma once

#include <array>
#include <cstddef>

namespace zevra {

inline constexpr int kResponseHandles = 16;
inline constexpr int kResponsePlotSamples = 129;  // across the input, -1 to 1
inline constexpr size_t kResponseFieldSize = 320;

// Everything the dialog shows, in plain values; inputs and outputs from -1 to 1.
struct ResponseView {
  bool invert = false;
  char centre[kResponseFieldSize] = {};  // the dead zones in percent, as typed or as set
  char ends[kResponseFieldSize] = {};
  char curve[kResponseFieldSize] = {};  // the points as "x:y" in percent
  int preset = -1;                      // the preset whose curve it is, or -1
  // What is wrong with the typed text, or empty; the last good values stay in force meanwhile.
  char problem[kResponseFieldSize] = {};
  int handleCount = 0;  // the curve's points, which the mouse can drag
  std::array<double, kResponseHandles> handleX{};
  std::array<double, kResponseHandles> handleY{};
  std::array<double, kResponsePlotSamples> line{};  // the output for evenly spaced inputs
};

// Where the live input stands: what the axis reads and what it sends, when it is bound.
struct ResponseDot {
  bool shown = false;
  double input = 0;
  double output = 0;
};

class ResponseEditorPort {
 public:
  virtual ~ResponseEditorPort() = default;
  virtual void Begin() = 0;
  virtual void End() = 0;
  virtual const ResponseView& View() const = 0;
  virtual int PresetCount() const = 0;
  virtual const char* PresetName(int index) const = 0;
  // Each edit changes the response at once when it can be read; the view says how it went.
  virtual void SetInvert(bool invert) = 0;
  virtual void SetDeadzones(const char* centre, const char* ends) = 0;
  virtual void SetCurveText(const char* curve) = 0;
  virtual void ChoosePreset(int index) = 0;
  // The handle at this index dragged to (x, y); kept between its neighbours.
  virtual void MoveHandle(int index, double x, double y) = 0;
  virtual ResponseDot Dot() = 0;
  // Puts back the response the dialog opened with.
  virtual void Cancel() = 0;
};

class ResponseDialogPort {
 public:
  virtual ~ResponseDialogPort() = default;
  // Shows the dialog with this title until OK (true) or Cancel (false, after editor.Cancel()).
  virtual bool RunResponse(const char* title, ResponseEditorPort& editor) = 0;
};

}  // namespace zevra
