/*
 * Turns the per-row keys of the set-up file into fields of a SlotRecord and back. RowKeys lists
 * each key with a pair of functions: the reader returns false for a value it cannot take, the
 * writer returns false when the row needs no such key. On reading, MatchRowKey splits a name such
 * as "Axis3Curve" into kind, number and table entry; on writing, RowKeyName puts the name together
 * from the same parts. NumberedKey does the like for names outside the rows, through the same
 * SplitNumber.
 */
#include "mapping/SetupSchema.h"

#include <cctype>
#include <cstring>

#include "mapping/AxisToolText.h"
#include "mapping/GuidText.h"
#include "mapping/ResponseText.h"
#include "mapping/SourceText.h"
#include "platform/portable/IniDocument.h"

namespace zevra {

const char kJoystickNumberKey[] = "VirtualJoyNumber";
const char kUpdateIntervalKey[] = "UpdateInterval";
const char kSendOnInputKey[] = "SendOnInput";
const char kHideControllersKey[] = "HideControllers";
const char kModeKey[] = "Mode";
const char kModeParentKey[] = "Parent";
const char kModeNoticeKey[] = "Notice";
const char kModeChangeKey[] = "Change";
const char kEmptyRowText[] = "none";

namespace {

// The placeholders take the section, the key and the value in that order, as do those of the other
// problem texts below.
const char kBehaviourProblem[] =
    "[%s] %s=%s: a button's behaviour is toggle, pulse MS, flip MS, short MS, long MS (MS from 10 "
    "to 5000) or turbo HZ (HZ from 1 to 30), so that row stays normal.";

// The element index: one outside the kind's elements reads as none, as does an empty value.
bool ReadElement(const std::string& text, SlotRecord& row) {
  const int32_t index = text.empty() ? kNone : ProfileInt(text);
  // The count is that of the row's own kind, so one function serves both AxisIndex and
  // ButtonIndex. Indexes start at 0: with a count of 8, 7 is kept and 8 reads as none.
  row.element = index >= 0 && index < row.Kind().elementCount ? index : kNone;
  return true;
}
// Only the elements the key names: a hat direction or a zone is written in the sources.
bool WriteElement(const SlotRecord& row, std::string& text) {
  const bool named = row.element >= 0 && row.element < row.Kind().elementCount;
  // The key is written even when it says none. For a hat direction or a zone, ButtonIndex says
  // none and the source goes under the bare button key.
  text = std::to_string(named ? row.element : kNone);
  return true;
}

bool ReadJoyGuid(const std::string& text, SlotRecord& row) {
  row.joyGuid = TextToGuid(text.c_str());
  return true;
}
bool WriteJoyGuid(const SlotRecord& row, std::string& text) {
  char guid[kGuidTextSize];
  GuidToText(row.joyGuid, guid);
  text = guid;
  return true;
}

bool ReadInvert(const std::string& text, SlotRecord& row) {
  // Only exactly "1" inverts. Other text, such as "true", clears the flag and still returns true,
  // so it is not treated as a problem.
  row.response.invert = text == "1";
  return true;
}
bool WriteInvert(const SlotRecord& row, std::string& text) {
  // The text is set either way; it is the returned flag that decides whether the key is written,
  // so the text means nothing after false.
  text = "1";
  return row.response.invert;
}

bool ReadDeadzone(const std::string& text, SlotRecord& row) {
  // A false from here passes without a message, because the Deadzone entry in RowKeys has no
  // problem text.
  return ParseDeadzoneText(text.c_str(), row.response.centreDeadzone, row.response.endDeadzone);
}
bool WriteDeadzone(const SlotRecord& row, std::string& text) {
  if (!row.response.HasDeadzone()) return false;
  char written[kDeadzoneTextSize];
  FormatDeadzoneText(row.response.centreDeadzone, row.response.endDeadzone, written,
                     sizeof written);
  text = written;
  return true;
}

bool ReadCurve(const std::string& text, SlotRecord& row) {
  return ParseCurveText(text.c_str(), row.response);
}
bool WriteCurve(const SlotRecord& row, std::string& text) {
  if (!row.response.HasCurve()) return false;
  char written[kCurveTextSize];
  FormatCurveText(row.response, written, sizeof written);
  text = written;
  return true;
}

bool ReadMerge(const std::string& text, SlotRecord& row) {
  return ParseMergeText(text.c_str(), row.merge);
}
bool WriteMerge(const SlotRecord& row, std::string& text) {
  char written[kSourceTextSize];
  if (!FormatMergeText(row.merge, written, sizeof written)) return false;
  text = written;
  return true;
}

// "Button5=hat 1 up" or "Button6=axis 6 above 90": read instead of the ButtonIndex.
bool ReadButtonSource(const std::string& text, SlotRecord& row) {
  // The zone form is tried first. A match must also set the element, because row.zone counts only
  // while the element is kZoneChoice: WriteButtonSource and SameRow both test for it.
  if (ParseZoneSourceText(text.c_str(), row.zone)) {
    row.element = kZoneChoice;
    return true;
  }
  return ParseButtonSourceText(text.c_str(), row.element);
}
bool WriteButtonSource(const SlotRecord& row, std::string& text) {
  char written[kSourceTextSize];
  // The element picks the format, so a zone left in the record from an earlier binding is not
  // written once the element is something else.
  const bool any = row.element == kZoneChoice
                       ? FormatZoneSourceText(row.zone, written, sizeof written)
                       : FormatButtonSourceText(row.element, written, sizeof written);
  if (!any) return false;
  text = written;
  return true;
}

bool ReadBehaviour(const std::string& text, SlotRecord& row) {
  // An empty value succeeds and leaves the behaviour as it was. Nothing is reset here, so a reader
  // that wants none must start from a fresh row.
  return text.empty() || ParseBehaviourText(text.c_str(), row.behaviour);
}
bool WriteBehaviour(const SlotRecord& row, std::string& text) {
  char written[kSourceTextSize];
  if (!FormatBehaviourText(row.behaviour, written, sizeof written)) return false;
  text = written;
  return true;
}

// The axis tools: a blank value is none, without a word.
const char kTrimProblem[] =
    "[%s] %s=%s: a trim is UP, DOWN, STEP, RATE: two sources (a controller's GUID and \"button "
    "N\", "
    "\"hat H up\" or \"axis A above P\"), a step of 0 to 100 percent a press and a rate of 0 to "
    "1000 percent a second, not both 0; so that row has no trim.";
const char kTrimCentreProblem[] =
    "[%s] %s=%s: a trim's centre is one source (a controller's GUID and \"button N\", \"hat H "
    "up\" or \"axis A above P\"), so that row's trim has none.";
const char kButtonsProblem[] =
    "[%s] %s=%s: an axis on buttons is UP, DOWN, RATE, low, centre or spring: two sources, a rate "
    "of 1 to 1000 percent a second and where it starts; so that row has no such axis.";
const char kSplitProblem[] = "[%s] %s=%s: a split is lower or upper, so that row is not split.";
const char kSmoothProblem[] =
    "[%s] %s=%s: smoothing takes 5 to 500 ms, so that row is not smoothed.";

bool Blank(const std::string& text) {
  // An empty text has no such character either, so it counts as blank too.
  return text.find_first_not_of(" \t") == std::string::npos;
}

bool ReadTrim(const std::string& text, SlotRecord& row) {
  // A blank value succeeds without being parsed and leaves the trim untouched. The readers of the
  // other axis tools work the same way.
  return Blank(text) || ParseTrimText(text, row.trim);
}
bool WriteTrim(const SlotRecord& row, std::string& text) {
  text = FormatTrimText(row.trim);
  // An empty text from the formatter stands for no trim, and returning false keeps a key without a
  // value out of the file. The centre, the buttons and the split follow the same rule.
  return !text.empty();
}

bool ReadTrimCentre(const std::string& text, SlotRecord& row) {
  return Blank(text) || ParseToolButtonText(text, row.trim.centre);
}
bool WriteTrimCentre(const SlotRecord& row, std::string& text) {
  text = FormatToolButtonText(row.trim.centre);
  return !text.empty();
}

bool ReadButtonAxis(const std::string& text, SlotRecord& row) {
  return Blank(text) || ParseButtonAxisText(text, row.buttons);
}
bool WriteButtonAxis(const SlotRecord& row, std::string& text) {
  text = FormatButtonAxisText(row.buttons);
  return !text.empty();
}

bool ReadSplit(const std::string& text, SlotRecord& row) {
  return Blank(text) || ParseSplitText(text, row.split);
}
bool WriteSplit(const SlotRecord& row, std::string& text) {
  text = FormatSplitText(row.split);
  return !text.empty();
}

bool ReadSmooth(const std::string& text, SlotRecord& row) {
  return Blank(text) || ParseSmoothText(text, row.smoothMs);
}
bool WriteSmooth(const SlotRecord& row, std::string& text) {
  if (row.smoothMs == 0) return false;  // not written: a set-up without it is written as before
  text = std::to_string(row.smoothMs);
  return true;
}

const char* KindName(SlotKind kind) {
  // These names both build keys and match them, so changing one would leave the rows of files
  // already saved unread.
  return kind == SlotKind::Axis ? "Axis" : "Button";
}

// The number after a prefix, written as a number is written (no sign, no leading zero), and what
// follows it; false when the name does not start so.
bool SplitNumber(const std::string& name, const char* prefix, int& number, std::string& rest) {
  const size_t length = std::strlen(prefix);
  // At least one character must follow the prefix, which is what makes name[at] valid below.
  if (name.size() <= length || !EqualNoCase(name.substr(0, length), prefix)) return false;
  size_t at = length;
  if (name[at] < '1' || name[at] > '9') return false;
  long value = 0;
  // The bound stops the loop at six digits, so the value is at most 999999 and fits an int.
  // "Axis1234567" stops at 123456, and the 7 left over makes the next test refuse the name.
  while (at < name.size() && name[at] >= '0' && name[at] <= '9' && value < 100000) {
    value = value * 10 + (name[at++] - '0');
  }
  if (at < name.size() && name[at] >= '0' && name[at] <= '9') return false;  // absurdly long
  // The outputs are set only on success: "Axis3Curve" with the prefix "Axis" gives 3 and "Curve".
  number = static_cast<int>(value);
  rest = name.substr(at);
  return true;
}

}  // namespace

const std::vector<RowKey>& RowKeys() {
  // MatchRowKey hands out pointers to these entries, so the list is built once and never changed.
  // The order matters where two keys set one field: ButtonIndex and the entry with the empty
  // suffix both set the element, and the source comes later so that "Button5=hat 1 up" wins over a
  // ButtonIndex of none.
  static const std::vector<RowKey> keys{
      {"JoyGUID", true, true, RowPart::Place, ReadJoyGuid, WriteJoyGuid, nullptr},
      {"AxisIndex", true, false, RowPart::Place, ReadElement, WriteElement, nullptr},
      {"ButtonIndex", false, true, RowPart::Place, ReadElement, WriteElement, nullptr},
      {"Invert", true, false, RowPart::Response, ReadInvert, WriteInvert, nullptr},
      {"Deadzone", true, false, RowPart::Response, ReadDeadzone, WriteDeadzone, nullptr},
      {"Curve", true, false, RowPart::Response, ReadCurve, WriteCurve, nullptr},
      {"Merge", true, false, RowPart::Source, ReadMerge, WriteMerge, nullptr},
      {"Trim", true, false, RowPart::Source, ReadTrim, WriteTrim, kTrimProblem},
      {"TrimCentre", true, false, RowPart::Source, ReadTrimCentre, WriteTrimCentre,
       kTrimCentreProblem},
      {"Buttons", true, false, RowPart::Source, ReadButtonAxis, WriteButtonAxis, kButtonsProblem},
      {"Split", true, false, RowPart::Source, ReadSplit, WriteSplit, kSplitProblem},
      {"Smooth", true, false, RowPart::Source, ReadSmooth, WriteSmooth, kSmoothProblem},
      {"", false, true, RowPart::Source, ReadButtonSource, WriteButtonSource, nullptr},
      {"Behaviour", false, true, RowPart::Source, ReadBehaviour, WriteBehaviour, kBehaviourProblem},
  };
  return keys;
}

std::string RowKeyName(const SlotRecord& row, const RowKey& key) {
  // Button 12 with the suffix "JoyGUID" gives "Button12JoyGUID"; axis 3 with "AxisIndex" gives
  // "Axis3AxisIndex", with the kind in it twice.
  return KindName(row.kind) + std::to_string(row.Number()) + key.suffix;
}

std::string EmptyRowKeyName(const SlotRecord& row) {
  // For a button this is also the name of its source key, so "Button5=none" and "Button5=hat 1 up"
  // differ by their value alone.
  return KindName(row.kind) + std::to_string(row.Number());
}

std::optional<RowKeyMatch> MatchRowKey(const std::string& name) {
  for (const SlotKind kind : {SlotKind::Axis, SlotKind::Button}) {
    RowKeyMatch match;
    std::string suffix;
    // The number is not held against the rows of the kind: "Axis999" matches with 999, so a caller
    // must check it before using it to find a row.
    if (!SplitNumber(name, KindName(kind), match.number, suffix)) continue;
    match.kind = kind;
    if (suffix.empty()) {
      // "Button5" gets the source entry here. "Axis2" finds none, as no axis entry has an empty
      // suffix, and is still returned as a match, so the key must be tested for null before use.
      for (const RowKey& key : RowKeys()) {
        if (key.Of(kind) && key.suffix[0] == '\0') match.key = &key;
      }
      return match;
    }
    for (const RowKey& key : RowKeys()) {
      // The kind is part of the test: "Button12Curve" has a known suffix but matches nothing,
      // because only axis rows have a curve.
      if (key.Of(kind) && EqualNoCase(suffix, key.suffix)) {
        match.key = &key;
        return match;
      }
    }
  }
  return std::nullopt;
}

std::optional<int> NumberedKey(const std::string& name, const char* prefix, const char* suffix) {
  int number = 0;
  std::string rest;
  // The suffix must use up the rest of the name. "Mode3Parent" gives 3 when asked for with "Mode"
  // and "Parent", and nothing when asked for with "Mode" alone, which keeps a mode's name and its
  // parent apart.
  if (!SplitNumber(name, prefix, number, rest) || !EqualNoCase(rest, suffix)) return std::nullopt;
  return number;
}

}  // namespace zevra
