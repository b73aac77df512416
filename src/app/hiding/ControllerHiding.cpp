/*
 * Turns the slots' mapping into a set of device IDs for HidHide and remembers the outcome for
 * display. Follow collects the entries in use as a bit mask, compares it with what it last acted
 * on, then looks up each entry's IDs and passes them through Hide to run_, which makes the actual
 * changes. The names, the last error and the followed state are kept between calls, so HiddenText
 * reports the latest attempt without asking for the IDs again.
 */
#include "app/hiding/ControllerHiding.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/SystemErrors.h"

namespace zevra {
namespace {

// HidHide compares the name the kernel gives an image as it loads it, always a device's path
// (\Device\HarddiskVolumeN\..., \Device\Mup\... for a network share).
bool IsKernelDeviceName(const std::u16string& name) {
  static constexpr char16_t kDevice[] = u"\\device\\";
  // The terminator is not counted, so this is 8; a name of just "\Device\" is refused too, since
  // nothing follows the prefix.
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

// Controllers can share a parent, and an ID can be empty; neither may put a repeated or blank
// entry in the list.
void AddOnce(std::vector<std::u16string>& ids, const std::u16string& id) {
  if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

}  // namespace

uint32_t EntriesReadBySlots(const SourceJoystickTable& table, const ConstRowTables& tables) {
  uint32_t entries = 0;
  for (const MappingTable* mapping : tables) {
    for (const SlotRecord& slot : mapping->slots) {
      // A slot's own source and its merge are tested apart, so a slot with no element still counts
      // through its merge. Reading entry 2 with a merge on entry 0 gives binary 101, which is 5.
      if (slot.element != kNone && table.Holds(slot.joyIndex)) entries |= 1u << slot.joyIndex;
      if (slot.merge.IsSet() && table.Holds(slot.merge.joyIndex)) {
        entries |= 1u << slot.merge.joyIndex;
      }
      ForEachToolButton(slot, [&](const ToolButton& button) {
        if (button.IsSet() && table.Holds(button.joyIndex)) entries |= 1u << button.joyIndex;
      });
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
    case kErrorHidHideLocked:
      return kHidHideLockedText;
    case kErrorProgramNameUnusable:
      return kProgramNameUnusableText;
    default:
      std::snprintf(buffer, size, kCannotHideFormat, static_cast<unsigned>(error));
      return buffer;
  }
}

uint32_t ControllerHiding::Follow(bool on, const SourceJoystickTable& table,
                                  const ConstRowTables& tables) {
  const uint32_t entries = on ? EntriesReadBySlots(table, tables) : 0;
  // The listing counts only while on: after it changes, the same bit may stand for another
  // controller. An unchanged state returns the earlier error without trying again.
  if (followedOnce_ && on == followedOn_ && entries == followedEntries_ &&
      (!on || table.listing == followedListing_)) {
    return lastError_;
  }
  followedOnce_ = true;
  followedOn_ = on;
  followedEntries_ = entries;
  followedListing_ = table.listing;
  if (!on || !run_.Installed()) {
    hiddenNames_.clear();
    lastError_ = run_.ShowAll();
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
      // Such a controller stays in the names but adds no ID, so the others are still hidden.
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
  // After a failure the previous names stay, and HiddenText adds the error to them.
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
  // Checked first, so an unchanged list succeeds even when the program's path cannot be had.
  if (!run_.Changes(ids)) return 0;
  if (programPath_.empty()) {
    std::u16string name;
    if (!ports_.instances.ProgramDevicePath(name)) return kErrorNoProgramPath;
    if (!IsKernelDeviceName(name)) return kErrorProgramNameUnusable;
    // Stored only once both checks pass, so a failed lookup is made again at the next change.
    programPath_ = std::move(name);
  }
  return run_.Hide(programPath_, ids);
}

uint32_t ControllerHiding::Stop() {
  hiddenNames_.clear();
  // Makes the next Follow act in full, even with the same option and entries.
  followedOnce_ = false;
  return run_.ShowAll();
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
  if (const uint32_t woken = run_.OthersWoken()) {
    char note[96];
    std::snprintf(note, sizeof note, kOthersWokenFormat, static_cast<unsigned>(woken));
    text += woken == 1 ? kOthersWokenOneText : note;
  }
  return text;
}

}  // namespace zevra
