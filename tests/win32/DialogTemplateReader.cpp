/*
 * Decodes an extended dialog template straight from a module's resource bytes, without creating a
 * dialog. ReadDialogTemplate walks the data once from front to back through a Cursor, so each
 * field must be read or skipped in the order it is stored, even when its value is not kept. A read
 * past the end gives zero and leaves the cursor at the end.
 */
#include "DialogTemplateReader.h"

namespace zevra::test {
namespace {

class Cursor {
 public:
  Cursor(const BYTE* begin, const BYTE* end) : at_(begin), begin_(begin), end_(end) {}
  template <typename T>
  T Read() {
    T value{};
    if (at_ + sizeof(T) <= end_) {
      // Copied rather than dereferenced, because fields such as a DWORD may lie at any address.
      memcpy(&value, at_, sizeof(T));
      at_ += sizeof(T);
    } else {
      at_ = end_;
    }
    return value;
  }
  // A zero-terminated UTF-16 string, or an ordinal (0xFFFF then a number).
  std::string ReadText(WORD* ordinal = nullptr) {
    WORD first = Read<WORD>();
    if (first == 0xFFFF) {
      // An ordinal gives an empty text, and its number only to a caller that passed a pointer; the
      // number must be consumed either way.
      const WORD number = Read<WORD>();
      if (ordinal != nullptr) *ordinal = number;
      return {};
    }
    std::string text;
    while (first != 0 && at_ < end_) {
      text.push_back(first < 0x80 ? static_cast<char>(first) : '?');
      first = Read<WORD>();
    }
    return text;
  }
  void AlignTo(size_t bytes) {
    const size_t offset = static_cast<size_t>(at_ - begin_);
    // Rounds up from the template's start: offset 30 becomes 32 for 4 bytes, and 32 stays.
    at_ = begin_ + (offset + bytes - 1) / bytes * bytes;
    if (at_ > end_) at_ = end_;
  }
  void Skip(size_t bytes) { at_ = at_ + bytes <= end_ ? at_ + bytes : end_; }

 private:
  const BYTE* at_;
  const BYTE* begin_;
  const BYTE* end_;
};

std::string ClassOfOrdinal(WORD ordinal) {
  switch (ordinal) {
    case 0x80:
      return "Button";
    case 0x81:
      return "Edit";
    case 0x82:
      return "Static";
    case 0x83:
      return "ListBox";
    case 0x84:
      return "ScrollBar";
    case 0x85:
      return "ComboBox";
    default:
      return "#" + std::to_string(ordinal);
  }
}

}  // namespace

bool ReadDialogTemplate(HMODULE module, int id, DialogTemplate& result) {
  HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));  // RT_DIALOG
  if (resource == nullptr) return false;
  const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
  const DWORD size = SizeofResource(module, resource);
  Cursor cursor(data, data + size);
  // Version 1 followed by 0xFFFF marks an extended template; a plain one begins with its style
  // instead.
  if (cursor.Read<WORD>() != 1 || cursor.Read<WORD>() != 0xFFFF) return false;
  cursor.Read<DWORD>();  // help ID
  result.exStyle = cursor.Read<DWORD>();
  result.style = cursor.Read<DWORD>();
  const WORD count = cursor.Read<WORD>();
  cursor.Read<short>();
  cursor.Read<short>();
  result.cx = cursor.Read<short>();
  result.cy = cursor.Read<short>();
  cursor.ReadText();  // menu
  cursor.ReadText();  // class
  result.title = cursor.ReadText();
  // The font fields are stored only when the style asks for them; reading them without that would
  // shift all that follows.
  if (result.style & (DS_SETFONT | DS_SHELLFONT)) {
    result.pointSize = cursor.Read<WORD>();
    cursor.Read<WORD>();  // weight
    cursor.Read<BYTE>();  // italic
    cursor.Read<BYTE>();  // character set
    result.font = cursor.ReadText();
  }
  for (WORD i = 0; i < count; ++i) {
    // Each item begins on a 4-byte boundary, while the texts before it can end on any even offset.
    cursor.AlignTo(4);
    TemplateItem item;
    cursor.Read<DWORD>();  // help ID
    item.exStyle = cursor.Read<DWORD>();
    item.style = cursor.Read<DWORD>();
    item.x = cursor.Read<short>();
    item.y = cursor.Read<short>();
    item.cx = cursor.Read<short>();
    item.cy = cursor.Read<short>();
    item.id = static_cast<int32_t>(cursor.Read<DWORD>());
    WORD ordinal = 0;
    item.className = cursor.ReadText(&ordinal);
    // An empty name means the class was stored as an ordinal.
    if (item.className.empty()) item.className = ClassOfOrdinal(ordinal);
    WORD titleOrdinal = 0;
    item.title = cursor.ReadText(&titleOrdinal);
    cursor.Skip(cursor.Read<WORD>());  // creation data
    // Items are appended and never cleared, so the caller should pass a fresh DialogTemplate.
    result.items.push_back(item);
  }
  return true;
}

}  // namespace zevra::test
