// HidHide's replies as any driver might write them, and the undo record as any file might hold
// it. The size a reply claims, the result and the bytes come from the input: a list is read only
// inside what was written and the buffer, no size beyond the limit is believed, and whatever is
// accepted writes back to a list that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "ReplyingDevice.h"
#include "hidhide/HidHideContract.h"
#include "hidhide/HidHideSession.h"
#include "hidhide/MultiString.h"
#include "hidhide/UndoRecord.h"

using namespace zevra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ReplyingDevice device(data, size);
  HidHideSession session(device);
  FUZZ_CHECK(session.Open() == 0);
  std::vector<std::u16string> entries;
  if (session.ReadList(kHidHideGetWhitelist, entries) == 0) {
    std::vector<uint8_t> bytes;
    FUZZ_CHECK(EncodeMultiString(entries, bytes));
    std::vector<std::u16string> back;
    FUZZ_CHECK(ParseMultiString(bytes.data(), bytes.size(), back) && back == entries);
  } else {
    FUZZ_CHECK(entries.empty());
  }

  // The same bytes as an undo record file.
  HidHideUndo undo;
  ProcessStamp owner;
  if (ParseUndoRecord(data, size, undo, owner)) {
    std::vector<uint8_t> bytes;
    FUZZ_CHECK(EncodeUndoRecord(owner, undo, bytes));
    HidHideUndo back;
    ProcessStamp backOwner;
    FUZZ_CHECK(ParseUndoRecord(bytes.data(), bytes.size(), back, backOwner));
    FUZZ_CHECK(back.whitelist == undo.whitelist && back.blacklist == undo.blacklist &&
               back.turnedActiveOn == undo.turnedActiveOn && backOwner == owner);
  } else {
    FUZZ_CHECK(undo.Empty() && owner == ProcessStamp{});
  }
  return 0;
}
