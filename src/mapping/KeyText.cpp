/*
 * Turns the texts of key and mouse rows into their records and back. The parsers work on a local
 * copy or local values and store the result only once the whole text has been accepted, so a
 * refusal leaves the caller's record untouched. Most split the text into words first, which makes
 * the amount of blank space irrelevant. The formatters give an empty text when the record holds
 * nothing of their kind, and the row writers take that as a sign to leave the key out.
 */
#include "mapping/KeyText.h"

#include <cctype>
#include <cstdio>
#include <sstream>
#include <vector>

#include "input/MixPlan.h"
#include "mapping/GuidText.h"
#include "mapping/KeyNames.h"
#include "mapping/ModeChangeText.h"
#include "mapping/SourceText.h"
#include "platform/portable/IniDocument.h"

namespace zevra {
namespace {

// No word is ever empty, so callers may look at a word's first character without a test.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A whole number written plainly, from `least` to `most`.
bool ParseNumber(const std::string& text, int32_t least, int32_t most, int32_t& number) {
  // Six digits give at most 999999, so the sum below cannot overflow. A sign or a blank is refused
  // by the digit test, while leading zeros pass: "007" is 7.
  if (text.empty() || text.size() > 6) return false;
  int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < least || value > most) return false;
  number = value;
  return true;
}

// One key's name at `at` that ends the text or comes before a '+': the longest such name, so that
// "Num+" is a key of its own.
const KeyName* KeyAt(const std::string& text, size_t at, size_t& end) {
  // For "Num+" the first stop is before the '+' and tries "Num", the second is the end of the text
  // and tries "Num+"; a later match replaces an earlier one. `end` is set only when a name is
  // found.
  const KeyName* found = nullptr;
  for (size_t stop = at + 1; stop <= text.size(); ++stop) {
    if (stop != text.size() && text[stop] != '+') continue;
    const KeyName* key = FindKeyName(text.substr(at, stop - at));
    if (key != nullptr) {
      found = key;
      end = stop;
    }
  }
  return found;
}

// In the order of MouseButton's values: the index of a word is cast to a MouseButton and back.
const char* const kMouseButtonWords[kMouseButtonCount] = {"left", "right", "middle", "x1", "x2"};

}  // namespace

bool ParseKeyChordText(const std::string& text, KeyChord& chord) {
  // Takes one key a turn and steps over the '+' behind it. In "Ctrl+Shift+F1" the keys end at 4,
  // 10 and 13; the next start at 5 and 11, and 13 is the text's size, which ends the loop.
  KeyChord read;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = at;
    const KeyName* key = KeyAt(text, at, end);
    // The count is tested before the key is stored, so the array is never written past its end.
    if (key == nullptr || read.count >= kMaxChordKeys) return false;
    for (int i = 0; i < read.count; ++i) {
      if (read.keys[i] == key->code) return false;
    }
    read.keys[read.count++] = key->code;
    if (end == text.size()) break;
    at = end + 1;
    if (at == text.size()) return false;  // a '+' with nothing after it
  }
  if (read.count == 0) return false;
  // The last key is not tested: it may be a modifier too, so "Ctrl+Shift" is a chord.
  for (int i = 0; i + 1 < read.count; ++i) {
    const KeyName* key = FindKeyCode(read.keys[i].vk, read.keys[i].extended);
    if (key == nullptr || !key->modifier) return false;
  }
  chord = read;
  return true;
}

std::string FormatKeyChordText(const KeyChord& chord) {
  std::string text;
  for (int i = 0; i < chord.count && i < kMaxChordKeys; ++i) {
    const KeyName* key = FindKeyCode(chord.keys[i].vk, chord.keys[i].extended);
    // One code without a name empties the whole text, for a chord written with a key missing would
    // read back as a different one.
    if (key == nullptr) return {};
    text += (text.empty() ? "" : "+") + std::string(key->name);
  }
  return text;
}

bool ParseKeySendsText(const std::string& text, KeySends& sends) {
  const std::vector<std::string> words = Words(text);
  if (words.empty()) return false;
  KeySends read;
  if (!EqualNoCase(words[0], "macro")) {
    // A chord is a single word, so "Ctrl + C" with blanks is three words and is refused.
    if (words.size() != 1 || !ParseKeyChordText(words[0], read.chord)) return false;
    sends = read;
    return true;
  }
  // At least one step must follow the word "macro". Testing for two words first also keeps the
  // subtraction meaningful.
  if (words.size() < 2 || words.size() - 1 > static_cast<size_t>(kMaxMacroSteps)) return false;
  for (size_t at = 1; at < words.size(); ++at) {
    const std::string& word = words[at];
    MacroStep step;
    // A word that starts with a digit is read as a wait and nothing else: "50" waits 50 ms and
    // "50ms" is refused.
    if (word[0] >= '0' && word[0] <= '9') {
      step.kind = MacroStepKind::Wait;
      if (!ParseNumber(word, kLeastMacroWaitMs, kMostMacroWaitMs, step.ms)) return false;
    } else if ((word[0] == '+' || word[0] == '-') && word.size() > 1) {
      step.kind = word[0] == '+' ? MacroStepKind::Press : MacroStepKind::Release;
      // The rest of the word is looked up whole as one key's name, so a press or release holds a
      // single key, not a chord.
      const KeyName* key = FindKeyName(word.substr(1));
      if (key == nullptr) return false;
      step.chord.keys[0] = key->code;
      step.chord.count = 1;
    } else {
      step.kind = MacroStepKind::Tap;
      if (!ParseKeyChordText(word, step.chord)) return false;
    }
    read.macro.push_back(step);
  }
  sends = read;
  return true;
}

std::string FormatKeySendsText(const KeySends& sends) {
  if (!sends.IsMacro()) return sends.chord.IsSet() ? FormatKeyChordText(sends.chord) : "";
  std::string text = "macro";
  // The steps take the forms ParseKeySendsText tells apart: a bare number, a leading '+' or '-',
  // or a plain chord.
  for (const MacroStep& step : sends.macro) {
    switch (step.kind) {
      case MacroStepKind::Wait:
        text += " " + std::to_string(step.ms);
        break;
      case MacroStepKind::Press:
        text += " +" + FormatKeyChordText(step.chord);
        break;
      case MacroStepKind::Release:
        text += " -" + FormatKeyChordText(step.chord);
        break;
      case MacroStepKind::Tap:
        text += " " + FormatKeyChordText(step.chord);
        break;
    }
  }
  return text;
}

// The number must stand alone: "100" is read, "100 ms" is two words and is refused.
bool ParseRepeatText(const std::string& text, int32_t& ms) {
  const std::vector<std::string> words = Words(text);
  return words.size() == 1 && ParseNumber(words[0], kLeastRepeatMs, kMostRepeatMs, ms);
}

bool ParseMouseMovesText(const std::string& text, MouseRow& row) {
  const std::vector<std::string> words = Words(text);
  if (words.size() != 2) return false;
  const bool x = EqualNoCase(words[0], "x");
  if (!x && !EqualNoCase(words[0], "y")) return false;
  int32_t speed = 0;
  if (!ParseNumber(words[1], kLeastMouseSpeed, kMostMouseSpeed, speed)) return false;
  row.action = x ? MouseAction::MoveX : MouseAction::MoveY;
  row.speed = speed;
  return true;
}

// The number of words decides the kind: one is a button's name, three are the wheel with its
// direction and speed.
bool ParseMouseSendsText(const std::string& text, MouseRow& row) {
  const std::vector<std::string> words = Words(text);
  if (words.size() == 1) {
    for (int b = 0; b < kMouseButtonCount; ++b) {
      if (!EqualNoCase(words[0], kMouseButtonWords[b])) continue;
      row.action = MouseAction::Button;
      row.button = static_cast<MouseButton>(b);
      // A button has no speed; this clears one that a Moves key of the same row may have set
      // before.
      row.speed = 0;
      return true;
    }
    return false;
  }
  if (words.size() != 3 || !EqualNoCase(words[0], "wheel")) return false;
  const bool up = EqualNoCase(words[1], "up");
  if (!up && !EqualNoCase(words[1], "down")) return false;
  int32_t notches = 0;
  if (!ParseNumber(words[2], 1, kMostWheelNotches, notches)) return false;
  row.action = up ? MouseAction::WheelUp : MouseAction::WheelDown;
  row.speed = notches;
  return true;
}

std::string FormatMouseMovesText(const MouseRow& row) {
  if (!row.Moves()) return {};
  return (row.action == MouseAction::MoveX ? "x " : "y ") + std::to_string(row.speed);
}

std::string FormatMouseSendsText(const MouseRow& row) {
  switch (row.action) {
    case MouseAction::Button:
      // The remainder keeps a value past the last button inside the array.
      return kMouseButtonWords[static_cast<int>(row.button) % kMouseButtonCount];
    case MouseAction::WheelUp:
      return "wheel up " + std::to_string(row.speed);
    case MouseAction::WheelDown:
      return "wheel down " + std::to_string(row.speed);
    default:
      return {};
  }
}

bool ParseRowSourceText(const std::string& text, bool axis, SlotRecord& row) {
  const std::vector<std::string> words = Words(text);
  if (words.size() < 2) return false;
  Guid guid;
  // kGuidTextSize counts the closing zero, hence the - 1. A zero GUID is refused because in a row
  // it means no controller.
  if (words[0].size() != kGuidTextSize - 1 || !ParseGuidText(words[0].c_str(), guid) ||
      guid.IsZero()) {
    return false;
  }
  std::string rest;
  for (size_t i = 1; i < words.size(); ++i) rest += (rest.empty() ? "" : " ") + words[i];
  // Starts from the row as it is, so its kind, response and behaviour survive a new source; the
  // zone is reset so that an old one does not stay behind under a button.
  SlotRecord read = row;
  read.zone = ButtonZone{};
  int32_t number = 0;
  if (axis) {
    if (words.size() != 3 || !EqualNoCase(words[1], "axis") ||
        !ParseNumber(words[2], 0, kSourceAxisCount - 1, number)) {
      return false;
    }
    read.element = number;
  } else if (words.size() == 3 && EqualNoCase(words[1], "button")) {
    if (!ParseNumber(words[2], 1, kSourceButtonCount, number)) return false;
    // The text counts buttons from 1 and the element from 0: "button 3" becomes element 2.
    read.element = number - 1;
  } else if (ParseZoneSourceText(rest.c_str(), read.zone)) {
    read.element = kZoneChoice;
  } else if (!ParseButtonSourceText(rest.c_str(), read.element)) {
    return false;
  }
  read.joyGuid = guid;
  // The position belonged to the controller bound before; it has to be derived anew from the GUID.
  read.joyIndex = kNone;
  row = read;
  return true;
}

std::string FormatRowSourceText(const SlotRecord& row) {
  if (row.joyGuid.IsZero()) return {};
  char guid[kGuidTextSize];
  GuidToText(row.joyGuid, guid);
  char element[kSourceTextSize] = {};
  // The row's kind decides how its element is read: element 2 is "axis 2" in an axis row but
  // "button 3" in a button row.
  if (row.kind == SlotKind::Axis) {
    if (row.element < 0 || row.element >= kSourceAxisCount) return {};
    std::snprintf(element, sizeof element, "axis %d", row.element);
  } else if (row.element == kZoneChoice) {
    if (!FormatZoneSourceText(row.zone, element, sizeof element)) return {};
  } else if (row.element >= 0 && row.element < kSourceButtonCount) {
    std::snprintf(element, sizeof element, "button %d", row.element + 1);
  } else if (!FormatButtonSourceText(row.element, element, sizeof element)) {
    return {};
  }
  return std::string(guid) + " " + element;
}

}  // namespace zevra
