/*
 * Reads and writes mode changes and controller sources as lines of words. ParseModeChangeText
 * takes the kind and the modes off the front and gives the remaining words to
 * ParseControllerSourceText, which reads the GUID and then the element. Both fill local copies and
 * assign them only after the last check, so a refused text changes nothing. The formatting
 * functions go the other way and give an empty string unless ModeSourceSet accepts the source.
 */
#include "mapping/ModeChangeText.h"

#include <cctype>
#include <cstdio>
#include <sstream>
#include <vector>

#include "input/MixPlan.h"
#include "mapping/GuidText.h"
#include "mapping/SourceText.h"

namespace zevra {
namespace {

std::vector<std::string> Words(const char* text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string Lower(std::string word) {
  // The cast matters because tolower is undefined for a negative char other than EOF.
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

// "button 4", or a source as a row's sources key holds it, into the row.
bool ParseSource(const std::string& text, SlotRecord& source) {
  // The three forms are tried in turn: "button N", a zone, then whatever ParseButtonSourceText
  // knows. Two words starting with "button" are settled here, so a bad number is refused without
  // trying the others.
  const std::vector<std::string> words = Words(text.c_str());
  if (words.size() == 2 && Lower(words[0]) == "button") {
    int32_t number = 0;  // two digits at most, as a mode's number
    if (!ParseModeNumber(words[1], number) || number < 1 || number > kSourceButtonCount) {
      return false;
    }
    // Elements count from 0, so "button 4" is element 3.
    source.element = number - 1;
    return true;
  }
  ButtonZone zone;
  if (ParseZoneSourceText(text.c_str(), zone)) {
    source.element = kZoneChoice;
    source.zone = zone;
    return true;
  }
  int32_t choice = kNone;
  if (!ParseButtonSourceText(text.c_str(), choice)) return false;
  source.element = choice;
  return true;
}

}  // namespace

bool ParseModeNumber(const std::string& text, int32_t& number) {
  // Two digits keep the value at 99 or less, so it cannot overflow. "07" reads as 7, while "100",
  // "-1" and an empty text are refused.
  if (text.empty() || text.size() > 2) return false;
  int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  number = value;
  return true;
}

bool ParseModeChangeText(const char* text, ModeChange& change, SlotRecord& source) {
  const std::vector<std::string> words = Words(text);
  if (words.empty()) return false;
  ModeChange read;
  const std::string kind = Lower(words[0]);
  size_t at = 1;
  if (kind == "hold" || kind == "switch") {
    read.kind = kind == "hold" ? ModeChangeKind::Hold : ModeChangeKind::Switch;
    if (at >= words.size() || !ParseModeNumber(words[at++], read.mode)) return false;
  } else if (kind == "cycle") {
    read.kind = ModeChangeKind::Cycle;
    int32_t mode = 0;
    // The modes end at the first word that is not one or two digits. In "cycle 0 1 2" followed by
    // a GUID, the GUID is too long to be a mode, so at stops on word 4.
    while (at < words.size() && ParseModeNumber(words[at], mode)) {
      if (read.cycle.size() >= static_cast<size_t>(kMaxModeCount)) return false;
      read.cycle.push_back(mode);
      ++at;
    }
    if (read.cycle.empty()) return false;
  } else if (kind == "back") {
    read.kind = ModeChangeKind::Back;
  } else {
    return false;
  }
  if (at >= words.size()) return false;
  std::string rest;
  for (size_t i = at; i < words.size(); ++i) rest += (rest.empty() ? "" : " ") + words[i];
  // The last step that can fail, and it leaves source alone when it does; change is therefore
  // assigned only after it.
  if (!ParseControllerSourceText(rest.c_str(), source)) return false;
  change = read;
  return true;
}

bool ParseControllerSourceText(const char* text, SlotRecord& source) {
  const std::vector<std::string> words = Words(text);
  if (words.empty()) return false;
  Guid guid;
  // kGuidTextSize counts the closing NUL, so the word must have exactly the full length of a
  // GUID's text.
  if (words[0].size() != kGuidTextSize - 1 || !ParseGuidText(words[0].c_str(), guid) ||
      guid.IsZero()) {
    return false;
  }
  std::string rest;
  for (size_t i = 1; i < words.size(); ++i) rest += (rest.empty() ? "" : " ") + words[i];
  // Starting from a copy keeps the row's other fields, while the old element and zone are cleared
  // so that a former zone does not outlive a change to a button.
  SlotRecord read_source = source;
  read_source.element = kNone;
  read_source.zone = ButtonZone{};
  if (!ParseSource(rest, read_source)) return false;
  read_source.joyGuid = guid;
  read_source.joyIndex = kNone;
  source = read_source;
  return true;
}

bool ModeSourceSet(const SlotRecord& source) {
  if (source.joyGuid.IsZero()) return false;
  if (source.element == kZoneChoice) return source.zone.IsSet();
  return source.element >= 0 && source.element < kButtonChoiceCount;
}

std::string FormatModeChangeText(const ModeChange& change, const SlotRecord& source) {
  if (!ModeSourceSet(source)) return {};
  // The kind's value is the index into the words, so that table must keep the order of
  // ModeChangeKind.
  std::string text = kModeChangeKindWords[static_cast<int>(change.kind)];
  if (change.kind == ModeChangeKind::Hold || change.kind == ModeChangeKind::Switch) {
    text += " " + std::to_string(change.mode);
  } else if (change.kind == ModeChangeKind::Cycle) {
    for (const int32_t mode : change.cycle) text += " " + std::to_string(mode);
  }
  return text + " " + FormatControllerSourceText(source);
}

std::string FormatControllerSourceText(const SlotRecord& source) {
  if (!ModeSourceSet(source)) return {};
  char guid[kGuidTextSize];
  GuidToText(source.joyGuid, guid);
  std::string text = guid;
  char element[kSourceTextSize] = {};
  if (source.element == kZoneChoice) {
    FormatZoneSourceText(source.zone, element, sizeof element);
  } else if (source.element < kSourceButtonCount) {
    // Plain buttons are written counting from 1, the reverse of ParseSource: element 3 gives
    // "button 4".
    std::snprintf(element, sizeof element, "button %d", source.element + 1);
  } else {
    FormatButtonSourceText(source.element, element, sizeof element);
  }
  return text + " " + element;
}

}  // namespace zevra
