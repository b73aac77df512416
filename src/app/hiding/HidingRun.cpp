#include "app/hiding/HidingRun.h"

#include <algorithm>

#include "hidhide/HidHideSession.h"
#include "platform/SystemErrors.h"

namespace zevra {
namespace {

bool NotInstalled(uint32_t error) {
  return error == kErrorFileNotFound || error == kErrorPathNotFound;
}

bool Holds(const std::vector<std::u16string>& ids, const std::u16string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

uint32_t HidingRun::Start() {
  records_.Begin();
  HeldLock lock(lock_);
  HidHideSession session(hidHide_);
  // Opened also without the lock: only whether it is there is asked then.
  const uint32_t opened = session.Open();
  installed_ = !NotInstalled(opened);
  session.Close();
  if (!records_.HasFolder()) return 0;  // nothing can have been recorded
  if (!lock.Held()) return kErrorHidHideLocked;
  return PutBackLeft();
}

uint32_t HidingRun::PutBackLeft() {
  std::vector<LeftRecord> left;
  records_.FindLeft(left, setAside_);
  if (left.empty()) return 0;
  HidHideSession session(hidHide_);
  const uint32_t opened = session.Open();
  const HidHideUndo others = records_.OthersClaims();
  uint32_t first = opened;
  for (LeftRecord& record : left) {
    if (opened == 0) {
      HidHideUndo needed = others;
      AddClaims(needed, undo_);
      const uint32_t undone = UndoHiding(session, record.undo, needed);
      if (first == 0) first = undone;
    }
    // What could not be put back now is this run's to put back, at its end or the next start.
    AddClaims(undo_, record.undo);
  }
  hiding_ = !undo_.Empty();
  // This run's record first: an end in between leaves both, and the same entries are put back
  // once.
  if (!Save(undo_)) return first != 0 ? first : kErrorUndoNotSaved;
  for (const LeftRecord& record : left) records_.Forget(record.name);
  return first;
}

bool HidingRun::Changes(const std::vector<std::u16string>& ids) const {
  // Nothing to hide, and nothing hidden yet: HidHide is left as the user set it.
  if (ids.empty() && !hiding_) return false;
  // The same controllers after a listing changed (another device came or went): HidHide is not
  // asked again, so a game never sees them go and come back.
  const bool added = std::any_of(ids.begin(), ids.end(),
                                 [&](const std::u16string& id) { return !Holds(hidden_, id); });
  const bool removed = std::any_of(hidden_.begin(), hidden_.end(),
                                   [&](const std::u16string& id) { return !Holds(ids, id); });
  return !hiding_ || added || removed;
}

uint32_t HidingRun::Hide(const std::u16string& programPath,
                         const std::vector<std::u16string>& ids) {
  HeldLock lock(lock_);
  if (!lock.Held()) return kErrorHidHideLocked;
  HidHideSession session(hidHide_);
  if (const uint32_t error = session.Open()) return error;
  if (sessionList_ == SessionList::Unknown) {
    bool has = false;
    if (const uint32_t error = session.AskSessionList(has)) return error;
    sessionList_ = has ? SessionList::Present : SessionList::Absent;
  }
  const bool sessionList = sessionList_ == SessionList::Present;
  const HidHideUndo others = records_.OthersClaims();
  hiding_ = true;
  const SaveUndo save = [this](const HidHideUndo& undo) { return Save(undo); };
  std::vector<std::u16string> added;
  for (const std::u16string& id : ids) {
    if (!Holds(hidden_, id)) added.push_back(id);
  }
  // The session list can only be emptied whole: only a controller no longer read empties it,
  // and the rest go back in at once.
  const bool removed = std::any_of(hidden_.begin(), hidden_.end(),
                                   [&](const std::u16string& id) { return !Holds(ids, id); });
  if (removed) {
    hidden_.clear();
    if (const uint32_t error = ShowDevicesAgain(session, sessionList, ids, others, undo_, save)) {
      return error;
    }
    added = ids;
  }
  if (ids.empty()) return 0;
  // Also when nothing is new: the whitelist entry and the flag are made sure of.
  HideOutcome outcome;
  if (const uint32_t error = HideDevices(session, HideRequest{programPath, added, sessionList},
                                         others, undo_, save, &outcome)) {
    return error;
  }
  if (outcome.turnedActiveOn) othersWoken_ = outcome.othersWoken;
  hidden_ = ids;
  return 0;
}

uint32_t HidingRun::ShowAll() {
  if (!hiding_) return 0;
  HeldLock lock(lock_);
  if (!lock.Held()) return kErrorHidHideLocked;
  HidHideSession session(hidHide_);
  if (const uint32_t error = session.Open()) return error;
  // A failed clear still puts the global lists back: the driver drops the session list with the
  // process anyway, and the whitelist entry and the flag would stay behind.
  const uint32_t cleared = sessionList_ == SessionList::Present ? session.ClearSessionEntries() : 0;
  hidden_.clear();
  const uint32_t undone = UndoHiding(session, undo_, records_.OthersClaims());
  Save(undo_);
  if (!undo_.turnedActiveOn) othersWoken_ = 0;
  hiding_ = !undo_.Empty() || cleared != 0;  // a failed clear is tried again
  return cleared != 0 ? cleared : undone;
}

}  // namespace zevra
