/*
 * Keeps the controllers that the slots read hidden through HidHide, and keeps a saved undo record
 * so that a later run can take back what this one left behind. Start handles a record left over,
 * Follow compares the wanted state with the last one and calls Hide or ShowAll, and Stop shows
 * everything again. They share undo_, which holds what is still to be undone, and hiding_, which
 * tells ShowAll whether there is work to do.
 */
#include "app/ControllerHiding.h"

#include <algorithm>
#include <cstdio>

#include "hidhide/UndoRecord.h"
#include "platform/SystemErrors.h"

namespace zevra {
namespace {

constexpr uint32_t kErrorAccessDenied = 5;  // another client has the control device

bool NotInstalled(uint32_t error) {
  return error == kErrorFileNotFound || error == kErrorPathNotFound;
}

void AddOnce(std::vector<std::u16string>& ids, const std::u16string& id) {
  if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

}  // namespace

// Builds a mask with bit i set for table entry i: slots reading entries 0 and 2 give 0b101, which
// is 5. A merge source counts by itself, even when the slot's own element is kNone.
uint32_t EntriesReadBySlots(const SourceJoystickTable& table, const MappingTable& mapping) {
  uint32_t entries = 0;
  for (const SlotRecord& slot : mapping.slots) {
    if (slot.element != kNone && table.Holds(slot.joyIndex)) entries |= 1u << slot.joyIndex;
    if (slot.merge.IsSet() && table.Holds(slot.merge.joyIndex)) {
      entries |= 1u << slot.merge.joyIndex;
    }
  }
  return entries;
}

// Null means success. Only the default case writes to the buffer and returns it, so that text
// lives no longer than the caller's buffer.
const char* HidingErrorText(uint32_t error, char* buffer, size_t size) {
  switch (error) {
    case 0:
      return nullptr;
    case kErrorAccessDenied:
      return kHidHideBusyText;
    case kErrorUndoNotSaved:
      return kUndoNotSavedText;
    case kErrorNoProgramPath:
      return kNoProgramPathText;
    default:
      std::snprintf(buffer, size, kCannotHideFormat, static_cast<unsigned>(error));
      return buffer;
  }
}

// An empty undo removes the record instead of writing an empty one, so Start finds a record only
// when something was left to undo.
bool ControllerHiding::SaveRecord(const HidHideUndo& undo) {
  if (undo.Empty()) return ports_.undoRecord.Remove();
  std::vector<uint8_t> bytes;
  return EncodeUndoRecord(undo, bytes) && ports_.undoRecord.Write(bytes);
}

uint32_t ControllerHiding::Start() {
  HidHideSession session(ports_.hidHide);
  const uint32_t opened = session.Open();
  // Set before the record is looked at, because Follow needs it even when there is no record. Any
  // other failure, such as access denied, still counts as installed.
  installed_ = !NotInstalled(opened);
  std::vector<uint8_t> bytes;
  const RecordRead read = ports_.undoRecord.Read(bytes);
  if (read == RecordRead::Missing) return 0;
  HidHideUndo left;
  // A record this program cannot read is left where it is, for the user to see.
  if (read == RecordRead::Failed || !ParseUndoRecord(bytes.data(), bytes.size(), left)) {
    return kErrorInvalidData;
  }
  // What cannot be undone now stays recorded, in this run's record too.
  undo_ = left;
  // Set even if the session did not open, so a later ShowAll tries the undo again.
  hiding_ = !undo_.Empty();
  if (opened != 0) return opened;
  const uint32_t undone = UndoHiding(session, undo_);
  SaveRecord(undo_);
  hiding_ = !undo_.Empty();
  return undone;
}

uint32_t ControllerHiding::Follow(bool on, const SourceJoystickTable& table,
                                  const MappingTable& mapping) {
  const uint32_t entries = on ? EntriesReadBySlots(table, mapping) : 0;
  // Unchanged input returns the previous result, errors included, without opening HidHide again.
  // The listing matters only while hiding is on, since a new listing can put other devices behind
  // the same entry numbers.
  if (followedOnce_ && on == followedOn_ && entries == followedEntries_ &&
      (!on || table.listing == followedListing_)) {
    return lastError_;
  }
  followedOnce_ = true;
  followedOn_ = on;
  followedEntries_ = entries;
  followedListing_ = table.listing;
  hiddenNames_.clear();
  if (!on || !installed_) {
    lastError_ = ShowAll();
    return lastError_;
  }
  std::vector<std::u16string> ids;
  for (int32_t i = 0; i < table.Listed(); ++i) {
    if ((entries & (1u << i)) == 0) continue;
    const SourceJoystick& entry = table.entries[i];
    std::u16string id;
    std::u16string parent;
    if (entry.interfacePath.empty() ||
        !ports_.instances.InstanceIdsOf(entry.interfacePath, id, parent)) {
      hiddenNames_.push_back(std::string(entry.name) + " (not hidden)");
      continue;
    }
    AddOnce(ids, id);
    AddOnce(ids, parent);
    hiddenNames_.emplace_back(entry.name);
  }
  lastError_ = Hide(ids);
  if (lastError_ != 0) hiddenNames_.clear();
  return lastError_;
}

uint32_t ControllerHiding::Hide(const std::vector<std::u16string>& ids) {
  // Nothing to hide, and nothing hidden yet: HidHide is left as the user set it.
  if (ids.empty() && !hiding_) return 0;
  if (programPath_.empty() && !ports_.instances.ProgramDevicePath(programPath_)) {
    // Left empty on failure so that the next call asks for the path again.
    programPath_.clear();
    return kErrorNoProgramPath;
  }
  HidHideSession session(ports_.hidHide);
  if (const uint32_t error = session.Open()) return error;
  // Set before the first change, so a failure halfway still lets ShowAll undo what was done.
  hiding_ = true;
  const SaveUndo save = [this](const HidHideUndo& undo) { return SaveRecord(undo); };
  if (const uint32_t error = ShowDevicesAgain(session, ids, undo_, save)) return error;
  // With no ids the step above was all there was to do.
  if (ids.empty()) return 0;
  return HideDevices(session, HideRequest{programPath_, ids}, undo_, save);
}

uint32_t ControllerHiding::ShowAll() {
  if (!hiding_) return 0;
  HidHideSession session(ports_.hidHide);
  if (const uint32_t error = session.Open()) return error;
  const uint32_t cleared = session.ClearSessionEntries();
  // An invalid function answer is tolerated and the undo goes on; another error returns with
  // hiding_ still true, so a later call can retry.
  if (cleared != 0 && cleared != kErrorInvalidFunction) return cleared;
  const uint32_t undone = UndoHiding(session, undo_);
  SaveRecord(undo_);
  hiding_ = !undo_.Empty();
  return undone;
}

uint32_t ControllerHiding::Stop() {
  hiddenNames_.clear();
  // Makes the next Follow act even if its input equals the last one.
  followedOnce_ = false;
  return ShowAll();
}

std::string ControllerHiding::HiddenText() const {
  if (hiddenNames_.empty()) return kHiddenNoneText;
  std::string text;
  for (const std::string& name : hiddenNames_) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

}  // namespace zevra
