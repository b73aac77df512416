#include "app/hiding/ControllerHiding.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "hidhide/UndoRecord.h"
#include "platform/SystemErrors.h"

namespace zevra {
namespace {

bool NotInstalled(uint32_t error) {
  return error == kErrorFileNotFound || error == kErrorPathNotFound;
}

// HidHide compares the name the kernel gives an image as it loads it, always a device's path
// (\Device\HarddiskVolumeN\..., \Device\Mup\... for a network share).
bool IsKernelDeviceName(const std::u16string& name) {
  static constexpr char16_t kDevice[] = u"\\device\\";
  constexpr size_t kLength = sizeof kDevice / sizeof kDevice[0] - 1;
  if (name.size() <= kLength) return false;
  for (size_t i = 0; i < kLength; ++i) {
    const char16_t c = name[i];
    if ((c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c) != kDevice[i]) {
      return false;
    }
  }
  return true;
}

void AddOnce(std::vector<std::u16string>& ids, const std::u16string& id) {
  if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

}  // namespace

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

const char* HidingErrorText(uint32_t error, char* buffer, size_t size) {
  switch (error) {
    case 0:
      return nullptr;
    case kErrorAccessDenied:  // another client has the control device
      return kHidHideBusyText;
    case kErrorUndoNotSaved:
      return kUndoNotSavedText;
    case kErrorNoProgramPath:
      return kNoProgramPathText;
    case kErrorProgramNameUnusable:
      return kProgramNameUnusableText;
    default:
      std::snprintf(buffer, size, kCannotHideFormat, static_cast<unsigned>(error));
      return buffer;
  }
}

bool ControllerHiding::SaveRecord(const HidHideUndo& undo) {
  if (undo.Empty()) return ports_.undoRecord.Remove();
  std::vector<uint8_t> bytes;
  return EncodeUndoRecord(undo, bytes) && ports_.undoRecord.Write(bytes);
}

uint32_t ControllerHiding::Start() {
  HidHideSession session(ports_.hidHide);
  const uint32_t opened = session.Open();
  installed_ = !NotInstalled(opened);
  std::vector<uint8_t> bytes;
  const RecordRead read = ports_.undoRecord.Read(bytes);
  if (read == RecordRead::Missing) return 0;
  HidHideUndo left;
  // A record this program cannot read undoes nothing (its bytes could name anything); this
  // run's own record takes its place once something is hidden.
  if (read == RecordRead::Failed || !ParseUndoRecord(bytes.data(), bytes.size(), left)) {
    return kErrorInvalidData;
  }
  // What cannot be undone now stays recorded, in this run's record too.
  undo_ = left;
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
  if (followedOnce_ && on == followedOn_ && entries == followedEntries_ &&
      (!on || table.listing == followedListing_)) {
    return lastError_;
  }
  followedOnce_ = true;
  followedOn_ = on;
  followedEntries_ = entries;
  followedListing_ = table.listing;
  if (!on || !installed_) {
    hiddenNames_.clear();
    lastError_ = ShowAll();
    return lastError_;
  }
  std::vector<std::u16string> ids;
  std::vector<std::string> names;
  std::vector<KnownDevice> known;
  for (int32_t i = 0; i < table.Listed(); ++i) {
    if ((entries & (1u << i)) == 0) continue;
    const SourceJoystick& entry = table.entries[i];
    KnownDevice device;
    if (!IdsOf(entry.interfacePath, device)) {
      names.push_back(std::string(entry.name) + " (not hidden)");
      continue;
    }
    AddOnce(ids, device.instanceId);
    AddOnce(ids, device.parentId);
    known.push_back(std::move(device));
    names.emplace_back(entry.name);
  }
  // Only the devices read now are kept: the list never grows past the table.
  known_ = std::move(known);
  lastError_ = Hide(ids);
  if (lastError_ == 0) hiddenNames_ = std::move(names);
  return lastError_;
}

bool ControllerHiding::IdsOf(const std::u16string& path, KnownDevice& device) const {
  if (path.empty()) return false;
  // The system's device list is slow to search (under Wine, hundreds of milliseconds): a
  // device's IDs are looked up once, when it comes.
  for (const KnownDevice& known : known_) {
    if (known.interfacePath == path) {
      device = known;
      return true;
    }
  }
  device.interfacePath = path;
  return ports_.instances.InstanceIdsOf(path, device.instanceId, device.parentId);
}

uint32_t ControllerHiding::Hide(const std::vector<std::u16string>& ids) {
  // Nothing to hide, and nothing hidden yet: HidHide is left as the user set it.
  if (ids.empty() && !hiding_) return 0;
  // The same controllers after a listing changed (another device came or went): HidHide is not
  // asked again, so a game never sees them go and come back.
  std::vector<std::u16string> added;
  bool removed = false;
  for (const std::u16string& id : ids) {
    if (std::find(hidden_.begin(), hidden_.end(), id) == hidden_.end()) added.push_back(id);
  }
  for (const std::u16string& id : hidden_) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) removed = true;
  }
  if (hiding_ && added.empty() && !removed) return 0;
  if (programPath_.empty()) {
    std::u16string name;
    if (!ports_.instances.ProgramDevicePath(name)) return kErrorNoProgramPath;
    if (!IsKernelDeviceName(name)) return kErrorProgramNameUnusable;
    programPath_ = std::move(name);
  }
  HidHideSession session(ports_.hidHide);
  if (const uint32_t error = session.Open()) return error;
  hiding_ = true;
  const SaveUndo save = [this](const HidHideUndo& undo) { return SaveRecord(undo); };
  // The session list can only be emptied whole: only a controller no longer read empties it,
  // and the rest go back in at once.
  if (removed) {
    hidden_.clear();
    if (const uint32_t error = ShowDevicesAgain(session, ids, undo_, save)) return error;
    added = ids;
  }
  if (ids.empty()) return 0;
  // Also when nothing is new: the whitelist entry and the flag are made sure of.
  if (const uint32_t error = HideDevices(session, HideRequest{programPath_, added}, undo_, save)) {
    return error;
  }
  hidden_ = ids;
  return 0;
}

uint32_t ControllerHiding::ShowAll() {
  if (!hiding_) return 0;
  HidHideSession session(ports_.hidHide);
  if (const uint32_t error = session.Open()) return error;
  const uint32_t cleared = session.ClearSessionEntries();
  if (cleared != 0 && cleared != kErrorInvalidFunction) return cleared;
  hidden_.clear();
  const uint32_t undone = UndoHiding(session, undo_);
  SaveRecord(undo_);
  hiding_ = !undo_.Empty();
  return undone;
}

uint32_t ControllerHiding::Stop() {
  hiddenNames_.clear();
  followedOnce_ = false;
  return ShowAll();
}

std::string ControllerHiding::HiddenText() const {
  std::string text;
  for (const std::string& name : hiddenNames_) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  if (text.empty()) text = kHiddenNoneText;
  if (lastError_ != 0) {
    char note[64];
    std::snprintf(note, sizeof note, kHidingFailedNoteFormat, static_cast<unsigned>(lastError_));
    text += note;
  }
  return text;
}

}  // namespace zevra
