#include "app/startup/StartOptions.h"

#include <cctype>

#include "app/startup/CommandLine.h"

namespace zevra {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

// "/" then letters only, or "/?": the shape of an option, as opposed to a path such as "/tmp/a".
bool IsOptionWord(const std::string& word) {
  if (word.size() < 2 || word[0] != '/') return false;
  if (word == "/?") return true;
  for (size_t i = 1; i < word.size(); ++i) {
    if (std::isalpha(static_cast<unsigned char>(word[i])) == 0) return false;
  }
  return true;
}

bool SameLetters(const std::string& word, const char* option) {
  size_t i = 0;
  for (; option[i] != '\0'; ++i) {
    if (i >= word.size() || std::tolower(static_cast<unsigned char>(word[i])) !=
                                static_cast<unsigned char>(option[i])) {
      return false;
    }
  }
  return i == word.size();
}

// 1 to 16 written in decimal digits only, else 0.
int32_t VirtualJoystickNumber(const std::string& word) {
  if (word.empty() || word.size() > 2) return 0;
  int32_t number = 0;
  for (char c : word) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return 0;
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= kHighestVirtualJoystick ? number : 0;
}

class TailReader {
 public:
  explicit TailReader(const std::string& tail) : tail_(tail) {}

  void SkipSpaces() {
    while (at_ < tail_.size() && IsSpace(tail_[at_])) ++at_;
  }
  bool AtEnd() const { return at_ >= tail_.size(); }
  char Next() const { return tail_[at_]; }
  std::string PeekWord() const {
    size_t end = at_;
    while (end < tail_.size() && !IsSpace(tail_[end])) ++end;
    return tail_.substr(at_, end - at_);
  }
  void Skip(size_t count) { at_ += count; }
  // After an opening quote: the text up to the closing quote (or the end), which is passed.
  std::string QuotedText() {
    const size_t close = tail_.find('"', at_ + 1);
    const size_t end = close == std::string::npos ? tail_.size() : close;
    std::string text = tail_.substr(at_ + 1, end - at_ - 1);
    at_ = close == std::string::npos ? tail_.size() : close + 1;
    return text;
  }
  // A quoted word or a plain one; empty at the end.
  std::string Word() {
    SkipSpaces();
    if (AtEnd()) return {};
    if (Next() == '"') return QuotedText();
    std::string word = PeekWord();
    Skip(word.size());
    return word;
  }
  std::string Rest() {
    std::string rest = tail_.substr(at_);
    at_ = tail_.size();
    return rest;
  }

 private:
  const std::string& tail_;
  size_t at_ = 0;
};

void NoteUnknown(StartOptions& options, const std::string& word) {
  if (options.unknownOption.empty()) options.unknownOption = word;
}

// Reads the options at the reader's place; stops at the first word that is not one.
void ReadOptions(TailReader& reader, StartOptions& options) {
  for (reader.SkipSpaces(); !reader.AtEnd(); reader.SkipSpaces()) {
    const std::string word = reader.PeekWord();
    if (!IsOptionWord(word)) return;
    reader.Skip(word.size());
    if (SameLetters(word, "/min")) {
      options.minimised = true;
    } else if (word == "/?") {
      options.usageRequested = true;
    } else if (SameLetters(word, "/vj")) {
      reader.SkipSpaces();
      const std::string number = reader.AtEnd() ? std::string() : reader.PeekWord();
      const int32_t joystick = VirtualJoystickNumber(number);
      if (joystick == 0) {
        std::string given = word;
        if (!number.empty()) given.append(" ").append(number);
        NoteUnknown(options, given);
      } else {
        options.virtualJoystick = joystick;
      }
      reader.Skip(number.size());
    } else if (SameLetters(word, "/sheet")) {
      options.sheetRequested = true;
      options.sheetPage = reader.Word();
      options.sheetSetup = reader.Word();
    } else {
      NoteUnknown(options, word);
    }
  }
}

}  // namespace

StartOptions ParseStartOptions(const std::string& tail) {
  StartOptions options;
  TailReader reader(tail);
  ReadOptions(reader, options);
  if (reader.AtEnd()) return options;
  if (reader.Next() != '"') {
    options.settingsFile = SettingsFileFromTail(reader.Rest());
    return options;
  }
  options.settingsFile = reader.QuotedText();
  ReadOptions(reader, options);
  // Whatever follows the options after a quoted file is not understood.
  if (!reader.AtEnd()) NoteUnknown(options, reader.Rest());
  return options;
}

std::string UsageText(const StartOptions& options) {
  if (options.unknownOption.empty()) return kUsageText;
  return "Unknown option \"" + options.unknownOption + "\".\n\n" + kUsageText;
}

}  // namespace zevra
