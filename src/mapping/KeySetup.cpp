/*
 * Reads the key and mouse rows of the settings document into tables, and turns the tables back
 * into the sections and keys a save writes. One list, KeyRowKeys, pairs each key's name with its
 * reader, its writer and its refusal text; reading, writing and the ownership test all go through
 * it. A row index r runs over the key rows first and then the mouse rows, while the readers and
 * writers take the position within the kind. Default's rows are read first, then the modes' own,
 * and the mode rows are resolved last.
 */
#include "mapping/KeySetup.h"

#include <algorithm>

#include "mapping/KeyText.h"
#include "mapping/PlainText.h"
#include "mapping/ResponseText.h"
#include "mapping/SetupSchema.h"
#include "mapping/SourceText.h"

namespace zevra {
namespace {

const char kKeyPrefix[] = "Key";
const char kMousePrefix[] = "Mouse";

// One key of a key or mouse row: its prefix and suffix ("Key3Sends"), how it is read into row
// `at` of a table and written from it, and why a value that cannot be read is refused.
struct KeyRowKey {
  // Compared by address in IsMouse, so this must be kKeyPrefix or kMousePrefix itself, not another
  // string of the same letters.
  const char* prefix;
  // Empty for the row's source, whose key is the prefix and number alone.
  const char* suffix;
  bool (*read)(const std::string& text, KeyRowTable& rows, int at);
  // False leaves the key out of the file; `text` may have been filled all the same and is then
  // dropped.
  bool (*write)(const KeyRowTable& rows, int at, std::string& text);
  const char* problem;
};

bool ReadKeySource(const std::string& text, KeyRowTable& rows, int at) {
  // The false asks for a button source: a button, a hat direction or an axis zone, not an axis
  // alone.
  return ParseRowSourceText(text, false, rows.KeySource(at));
}
bool WriteKeySource(const KeyRowTable& rows, int at, std::string& text) {
  text = FormatRowSourceText(rows.KeySource(at));
  return !text.empty();
}
bool ReadKeySends(const std::string& text, KeyRowTable& rows, int at) {
  return ParseKeySendsText(text, rows.keys[at].sends);
}
bool WriteKeySends(const KeyRowTable& rows, int at, std::string& text) {
  text = FormatKeySendsText(rows.keys[at].sends);
  return !text.empty();
}
bool ReadKeyBehaviour(const std::string& text, KeyRowTable& rows, int at) {
  return ParseBehaviourText(text.c_str(), rows.KeySource(at).behaviour);
}
bool WriteKeyBehaviour(const KeyRowTable& rows, int at, std::string& text) {
  char written[kSourceTextSize];
  if (!FormatBehaviourText(rows.KeySource(at).behaviour, written, sizeof written)) return false;
  text = written;
  return true;
}
bool ReadKeyRepeat(const std::string& text, KeyRowTable& rows, int at) {
  return ParseRepeatText(text, rows.keys[at].repeatMs);
}
bool WriteKeyRepeat(const KeyRowTable& rows, int at, std::string& text) {
  text = std::to_string(rows.keys[at].repeatMs);
  // 0 is below the 20 ms a text may give, so it marks a row with no repeat to write.
  return rows.keys[at].repeatMs != 0;
}

// A mouse row's source: an axis alone for motion, a button source else; the other one emptied.
bool ReadMouseSource(const std::string& text, KeyRowTable& rows, int at) {
  // Both sources are changed as copies and stored together at the end, so a refused text leaves
  // the row as it was. "{GUID} axis 0" is taken by the first attempt; "{GUID} axis 2 above 50" has
  // five words, fails there and is read as a button source.
  SlotRecord axis = rows.MouseSource(at, true);
  SlotRecord button = rows.MouseSource(at, false);
  if (ParseRowSourceText(text, true, axis)) {
    button.joyGuid = Guid{};
    button.element = kNone;
  } else if (ParseRowSourceText(text, false, button)) {
    // Just the binding is emptied; ReadKeyRow drops the axis's response once all the row's keys
    // are read.
    axis.joyGuid = Guid{};
    axis.element = kNone;
  } else {
    return false;
  }
  rows.MouseSource(at, true) = axis;
  rows.MouseSource(at, false) = button;
  return true;
}
bool WriteMouseSource(const KeyRowTable& rows, int at, std::string& text) {
  text = FormatRowSourceText(rows.MouseSource(at));
  return !text.empty();
}
// A mouse row's response is its axis's, while it reads one.
bool ReadsAxis(const KeyRowTable& rows, int at) {
  // The one-argument MouseSource picks the source in use; comparing addresses tells whether that
  // is the axis, even when the two hold equal values.
  return &rows.MouseSource(at) == &rows.MouseSource(at, true);
}

bool ReadMouseMoves(const std::string& text, KeyRowTable& rows, int at) {
  return ParseMouseMovesText(text, rows.mice[at]);
}
bool WriteMouseMoves(const KeyRowTable& rows, int at, std::string& text) {
  text = FormatMouseMovesText(rows.mice[at]);
  return !text.empty();
}
bool ReadMouseSends(const std::string& text, KeyRowTable& rows, int at) {
  return ParseMouseSendsText(text, rows.mice[at]);
}
bool WriteMouseSends(const KeyRowTable& rows, int at, std::string& text) {
  text = FormatMouseSendsText(rows.mice[at]);
  return !text.empty();
}
bool ReadMouseInvert(const std::string& text, KeyRowTable& rows, int at) {
  // Any text but "1" means not inverted, so this key never gets its row refused.
  rows.MouseSource(at, true).response.invert = text == "1";
  return true;
}
bool WriteMouseInvert(const KeyRowTable& rows, int at, std::string& text) {
  text = "1";
  return ReadsAxis(rows, at) && rows.MouseSource(at, true).response.invert;
}
bool ReadMouseDeadzone(const std::string& text, KeyRowTable& rows, int at) {
  // The response goes to the axis whatever source the row has, so this does not depend on the
  // source key having been read.
  AxisResponse& response = rows.MouseSource(at, true).response;
  return ParseDeadzoneText(text.c_str(), response.centreDeadzone, response.endDeadzone);
}
bool WriteMouseDeadzone(const KeyRowTable& rows, int at, std::string& text) {
  const AxisResponse& response = rows.MouseSource(at, true).response;
  if (!ReadsAxis(rows, at) || !response.HasDeadzone()) return false;
  char written[kDeadzoneTextSize];
  FormatDeadzoneText(response.centreDeadzone, response.endDeadzone, written, sizeof written);
  text = written;
  return true;
}
bool ReadMouseCurve(const std::string& text, KeyRowTable& rows, int at) {
  return ParseCurveText(text.c_str(), rows.MouseSource(at, true).response);
}
bool WriteMouseCurve(const KeyRowTable& rows, int at, std::string& text) {
  const AxisResponse& response = rows.MouseSource(at, true).response;
  if (!ReadsAxis(rows, at) || !response.HasCurve()) return false;
  char written[kCurveTextSize];
  FormatCurveText(response, written, sizeof written);
  text = written;
  return true;
}

const char kSourceProblem[] =
    "a row's source is a controller's {GUID}, then button N (1 to 32), hat H up|right|down|left "
    "or axis A above|below P (a mouse row's motion: axis A, 0 to 7)";
const char kSendsProblem[] =
    "a key row sends a key with its modifiers (Ctrl+Shift+F1) or a macro of up to 32 steps (macro "
    "Ctrl+C 50 Ctrl+V, +Shift, -Shift; waits of 1 to 10000 ms)";
const char kBehaviourProblem[] =
    "a behaviour is toggle, pulse MS, flip MS, short MS, long MS (MS from 10 to 5000) or turbo HZ "
    "(HZ from 1 to 30)";
const char kRepeatProblem[] = "a key row repeats its key every 20 to 5000 ms";
const char kMovesProblem[] = "a mouse row moves along x or y, 1 to 20000 pixels a second";
const char kMouseSendsProblem[] =
    "a mouse row presses left, right, middle, x1 or x2, or turns the wheel up or down 1 to 100 "
    "notches a second";
const char kResponseProblem[] = "that is not a dead zone or curve as an axis row's";

// The order counts. Keys are read and written in it, so in a row with both MouseNMoves and
// MouseNSends the action of Sends, read later, stands. ReadKeyRow also picks these two by their
// positions, 5 and 6 counted from 0. KeyMatch holds pointers into the list, which is built on the
// first call and not changed after.
const std::vector<KeyRowKey>& KeyRowKeys() {
  static const std::vector<KeyRowKey> keys{
      {kKeyPrefix, "", ReadKeySource, WriteKeySource, kSourceProblem},
      {kKeyPrefix, "Sends", ReadKeySends, WriteKeySends, kSendsProblem},
      {kKeyPrefix, "Behaviour", ReadKeyBehaviour, WriteKeyBehaviour, kBehaviourProblem},
      {kKeyPrefix, "Repeat", ReadKeyRepeat, WriteKeyRepeat, kRepeatProblem},
      {kMousePrefix, "", ReadMouseSource, WriteMouseSource, kSourceProblem},
      {kMousePrefix, "Moves", ReadMouseMoves, WriteMouseMoves, kMovesProblem},
      {kMousePrefix, "Sends", ReadMouseSends, WriteMouseSends, kMouseSendsProblem},
      {kMousePrefix, "Invert", ReadMouseInvert, WriteMouseInvert, kResponseProblem},
      {kMousePrefix, "Deadzone", ReadMouseDeadzone, WriteMouseDeadzone, kResponseProblem},
      {kMousePrefix, "Curve", ReadMouseCurve, WriteMouseCurve, kResponseProblem},
  };
  return keys;
}

bool IsMouse(const KeyRowKey& key) {
  return key.prefix == kMousePrefix;
}
// Row r's prefix and its number among its kind's rows (Key1, Mouse1).
const char* PrefixOf(int r) {
  return r < kMaxKeyRows ? kKeyPrefix : kMousePrefix;
}
// With 64 key rows, r 63 is Key64 and r 64 is Mouse1 (64 - 64 + 1).
int NumberOf(int r) {
  return r < kMaxKeyRows ? r + 1 : r - kMaxKeyRows + 1;
}
// Counted from 0 within the kind, one less than NumberOf: with 64 key rows, r 65 gives 1, the row
// named Mouse2.
int AtOf(int r) {
  return r < kMaxKeyRows ? r : r - kMaxKeyRows;
}
// Has to hold before a key's read or write is called for row r; otherwise the position from AtOf
// would index the other kind's rows.
bool KeyOfRow(const KeyRowKey& key, int r) {
  return IsMouse(key) == (r >= kMaxKeyRows);
}
std::string KeyName(const KeyRowKey& key, int r) {
  return PrefixOf(r) + std::to_string(NumberOf(r)) + key.suffix;
}
// The same name as the row's source key; in a mode's section it also carries the word for an empty
// row.
std::string EmptyKeyName(int r) {
  return PrefixOf(r) + std::to_string(NumberOf(r));
}

std::string ModeKeySection(int32_t mode) {
  return FormattedText(kKeysModeSectionFormat, mode);
}

// A null `problems` means the caller does not want them said.
void Say(std::vector<std::string>* problems, std::string text) {
  if (problems != nullptr) problems->push_back(std::move(text));
}

// A key of a key or mouse row, numbered past the rows there are; its number, or none.
struct KeyMatch {
  // Points into the static list of KeyRowKeys, so a match can be kept and copied freely.
  const KeyRowKey* key = nullptr;
  int number = 0;
};
// Finds which key a line's name is and its row number, in two passes: the suffixed keys, then the
// bare ones. The number is not held to the rows there are; WithinRows has to be asked before it is
// used as an index.
std::optional<KeyMatch> MatchKeyRowKey(const std::string& name) {
  // The longest suffix first: "Key3Sends" is not the source of a row "3Sends".
  for (const KeyRowKey& key : KeyRowKeys()) {
    if (key.suffix[0] == '\0') continue;
    const std::optional<int> number = NumberedKey(name, key.prefix, key.suffix);
    if (number) return KeyMatch{&key, *number};
  }
  for (const KeyRowKey& key : KeyRowKeys()) {
    if (key.suffix[0] != '\0') continue;
    const std::optional<int> number = NumberedKey(name, key.prefix);
    if (number) return KeyMatch{&key, *number};
  }
  return std::nullopt;
}
bool WithinRows(const KeyMatch& match) {
  return match.number >= 1 && match.number <= (IsMouse(*match.key) ? kMaxMouseRows : kMaxKeyRows);
}

// A mouse row that moves reads an axis; one that presses, a button source.
bool MouseRowFits(const KeyRowTable& rows, int m) {
  const MouseRow& mouse = rows.mice[m];
  if (mouse.action == MouseAction::None) return true;
  return SlotEmpty(rows.MouseSource(m, !mouse.Moves()));
}

// Row r of the section into the table; a line that cannot be read is said and the row left empty.
void ReadKeyRow(const IniDocument& file, const std::string& section, KeyRowTable& rows, int r,
                std::vector<std::string>* problems) {
  for (const KeyRowKey& key : KeyRowKeys()) {
    if (!KeyOfRow(key, r)) continue;
    const std::string name = KeyName(key, r);
    const std::optional<std::string> text = file.Get(section, name);
    if (!text) continue;
    const std::string value = WithoutBlanksAround(*text);
    if (value.empty() || key.read(value, rows, AtOf(r))) continue;
    Say(problems, FormattedText(kKeyRowProblemFormat, section.c_str(), name.c_str(), text->c_str(),
                                key.problem));
    // Earlier keys of the row are already in the table, so the whole row has to be cleared, not
    // just the refused field.
    ClearKeyRow(rows, r);
    return;
  }
  // A response without an axis to shape means nothing: the row does not keep it.
  if (r >= kMaxKeyRows && !ReadsAxis(rows, AtOf(r))) {
    rows.MouseSource(AtOf(r), true).response = AxisResponse{};
  }
  // Source and action come from different keys, so they can be compared only after the loop.
  // "Mouse1={GUID} button 3" with "Mouse1Moves=x 800" ends here: both texts can be read, but a row
  // that moves must have no button source.
  if (r >= kMaxKeyRows && !MouseRowFits(rows, AtOf(r))) {
    const MouseRow& mouse = rows.mice[AtOf(r)];
    // The positions of MouseNMoves and MouseNSends in KeyRowKeys; a change to that list's order
    // must be followed here.
    const KeyRowKey& said = KeyRowKeys()[mouse.Moves() ? 5 : 6];
    const std::string name = KeyName(said, r);
    Say(problems,
        FormattedText(kKeyRowProblemFormat, section.c_str(), name.c_str(),
                      file.Get(section, name).value_or("").c_str(),
                      mouse.Moves() ? "a mouse row moves from a controller's {GUID} and axis A"
                                    : "a mouse row presses from a controller's button, hat "
                                      "direction or axis zone"));
    ClearKeyRow(rows, r);
  }
}

// The rows the section holds a key of (an empty one's "Key3=none" too), found in one pass.
std::bitset<kKeyRowCount> RowsInSection(const IniDocument& file, const std::string& section) {
  std::bitset<kKeyRowCount> rows;
  for (const IniLine* line : file.KeysOf(section)) {
    const std::optional<KeyMatch> match = MatchKeyRowKey(line->name);
    if (!match || !WithinRows(*match)) continue;
    rows[IsMouse(*match->key) ? kMaxKeyRows + match->number - 1 : match->number - 1] = true;
  }
  return rows;
}

// Says the lines that are named as a row's key but numbered out of range, such as Key65 with 64
// key rows. They are not read, and KeySetupOwnsKey does not claim them.
void SayPastLimits(const IniDocument& file, const std::string& section,
                   std::vector<std::string>* problems) {
  for (const IniLine* line : file.KeysOf(section)) {
    const std::optional<KeyMatch> match = MatchKeyRowKey(line->name);
    if (!match || WithinRows(*match)) continue;
    Say(problems, FormattedText(kKeyRowPastLimitProblemFormat, section.c_str(), line->name.c_str(),
                                line->value.c_str()));
  }
}

// The keys come in the order of KeyRowKeys. One whose writer returns false is left out, so an
// empty list means the row has nothing to write.
KeySectionKeys RowKeys(const KeyRowTable& rows, int r) {
  KeySectionKeys keys;
  for (const KeyRowKey& key : KeyRowKeys()) {
    std::string text;
    if (KeyOfRow(key, r) && key.write(rows, AtOf(r), text))
      keys.emplace_back(KeyName(key, r), text);
  }
  return keys;
}

}  // namespace

void ReadKeyRows(const IniDocument& document, const SetupModes& modes, KeyRowTable& rows,
                 KeyModeRowsByMode& modeRows, std::vector<std::string>* problems) {
  // Both outputs start afresh, so nothing of an earlier read lingers and ReadKeyRow gets the empty
  // rows it expects.
  rows = KeyRowTable{};
  modeRows.clear();
  if (document.HasSection(kKeysSection)) {
    SayPastLimits(document, kKeysSection, problems);
    const std::bitset<kKeyRowCount> held = RowsInSection(document, kKeysSection);
    for (int r = 0; r < kKeyRowCount; ++r) {
      if (held[r]) ReadKeyRow(document, kKeysSection, rows, r, problems);
    }
  }
  // Starts at 1 because mode 0 is Default, whose rows come from the plain keys section above.
  for (int32_t mode = 1; mode < modes.Count(); ++mode) {
    const std::string section = ModeKeySection(mode);
    if (!document.HasSection(section)) continue;
    SayPastLimits(document, section, problems);
    // Makes the mode's entry as soon as its section exists, even if no row is found in it.
    KeyModeRows& own = modeRows[mode];
    const std::bitset<kKeyRowCount> held = RowsInSection(document, section);
    for (int r = 0; r < kKeyRowCount; ++r) {
      if (!held[r]) continue;
      // Marked before the row is read, so a row whose line is then refused still counts as the
      // mode's own, though it is left empty.
      own.own[r] = true;
      const std::optional<std::string> empty = document.Get(section, EmptyKeyName(r));
      // The word has to be caught here: ReadKeyRow would refuse it as a source, for it has no
      // GUID. The row's other keys are then not read.
      if (empty && EqualNoCase(WithoutBlanksAround(*empty), kEmptyRowText)) continue;
      ReadKeyRow(document, section, own.table, r, problems);
    }
  }
  // Comes last because it takes Default's rows together with the rows all the modes have marked as
  // their own.
  ResolveKeyModeRows(rows, modeRows, modes, kNoEditedMode);
}

std::vector<KeySection> KeySectionsToWrite(const IniDocument& document, const SetupModes& modes,
                                           const KeyRowTable& rows,
                                           const KeyModeRowsByMode& modeRows) {
  std::vector<KeySection> sections;
  KeySection first{kKeysSection, {}};
  for (int r = 0; r < kKeyRowCount; ++r) {
    const KeySectionKeys keys = RowKeys(rows, r);
    first.keys.insert(first.keys.end(), keys.begin(), keys.end());
  }
  // Added even when it has no keys, so the result always starts with Default's section.
  sections.push_back(first);
  // Runs to the most modes there can be, not to those in use, so that a section the document holds
  // for a mode beyond them is listed too, without keys.
  for (int32_t mode = 1; mode < kMaxModeCount; ++mode) {
    KeySection section{ModeKeySection(mode), {}};
    const auto at = modeRows.find(mode);
    if (modes.Any() && mode < modes.Count() && at != modeRows.end()) {
      for (int r = 0; r < kKeyRowCount; ++r) {
        // A row the mode does not change gets no line, so that it is not marked as the mode's own
        // when read back.
        if (!at->second.own[r]) continue;
        if (KeyRowEmpty(at->second.table, r)) {
          // An empty row has no keys of its own to write, so its emptiness needs a line: own row 2
          // becomes "Key3=none", which ReadKeyRows turns back into an own, empty row.
          section.keys.emplace_back(EmptyKeyName(r), kEmptyRowText);
          continue;
        }
        const KeySectionKeys keys = RowKeys(at->second.table, r);
        section.keys.insert(section.keys.end(), keys.begin(), keys.end());
      }
    }
    if (!section.keys.empty() || document.HasSection(section.name)) sections.push_back(section);
  }
  return sections;
}

// Compares without regard to case and with all the mode names there can be, whatever modes the
// set-up has, which covers the sections KeySectionsToWrite may list.
bool IsKeySection(const std::string& section) {
  if (EqualNoCase(section, kKeysSection)) return true;
  for (int32_t mode = 1; mode < kMaxModeCount; ++mode) {
    if (EqualNoCase(section, ModeKeySection(mode))) return true;
  }
  return false;
}

// True for a name that belongs to a row in range, such as Key3Sends, whether or not its value can
// be read.
bool KeySetupOwnsKey(const std::string& key) {
  const std::optional<KeyMatch> match = MatchKeyRowKey(key);
  return match && WithinRows(*match);
}

}  // namespace zevra
