#include "hidhide/HidHideChanges.h"

#include <algorithm>

#include "hidhide/HidHideContract.h"

namespace zevra {
namespace {

char16_t Folded(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Paths and instance IDs are compared as Windows does, without regard to case.
bool SameEntry(const std::u16string& a, const std::u16string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return Folded(x) == Folded(y); });
}

bool Holds(const std::vector<std::u16string>& list, const std::u16string& entry) {
  return std::any_of(list.begin(), list.end(),
                     [&](const std::u16string& held) { return SameEntry(held, entry); });
}

struct GlobalList {
  uint32_t get;
  uint32_t set;
};
constexpr GlobalList kWhitelist{kHidHideGetWhitelist, kHidHideSetWhitelist};
constexpr GlobalList kBlacklist{kHidHideGetBlacklist, kHidHideSetBlacklist};

void AddMissing(std::vector<std::u16string>& into, const std::vector<std::u16string>& from) {
  for (const std::u16string& entry : from) {
    if (!Holds(into, entry)) into.push_back(entry);
  }
}

// Records an entry this run needs (its own, or one another run added), and saves the record.
uint32_t Record(std::vector<std::u16string>& recorded, const std::u16string& entry,
                HidHideUndo& undo, const SaveUndo& save) {
  if (Holds(recorded, entry)) return 0;
  recorded.push_back(entry);
  if (save(undo)) return 0;
  recorded.pop_back();
  return kErrorUndoNotSaved;
}

// Adds one entry to a global list. It goes into the undo record first; the list is read again
// just before it is written back with the entry.
uint32_t AddToGlobalList(HidHideSession& session, GlobalList list, const std::u16string& entry,
                         const std::vector<std::u16string>& othersAdded,
                         std::vector<std::u16string>& recorded, HidHideUndo& undo,
                         const SaveUndo& save) {
  std::vector<std::u16string> entries;
  if (const uint32_t error = session.ReadList(list.get, entries)) return error;
  if (Holds(entries, entry)) {
    // Another run's: this one needs it too, so that it stays until the last one is out. Else
    // the user's own, and not ours to take out later.
    return Holds(othersAdded, entry) ? Record(recorded, entry, undo, save) : 0;
  }
  if (const uint32_t error = Record(recorded, entry, undo, save)) return error;
  if (const uint32_t error = session.ReadList(list.get, entries)) return error;
  if (Holds(entries, entry)) return 0;
  entries.push_back(entry);
  return session.WriteList(list.set, entries);
}

// Takes these recorded entries out of a global list, but for those another run still needs.
uint32_t RemoveFromGlobalList(HidHideSession& session, GlobalList list,
                              const std::vector<std::u16string>& removed,
                              const std::vector<std::u16string>& othersNeed) {
  const auto ours = [&](const std::u16string& entry) {
    return Holds(removed, entry) && !Holds(othersNeed, entry);
  };
  if (std::none_of(removed.begin(), removed.end(), ours)) return 0;
  std::vector<std::u16string> entries;
  if (const uint32_t error = session.ReadList(list.get, entries)) return error;
  const auto kept = std::remove_if(entries.begin(), entries.end(), ours);
  if (kept == entries.end()) return 0;
  entries.erase(kept, entries.end());
  return session.WriteList(list.set, entries);
}

// The entries of the global blacklist that no run of the program added and this one does not
// hide itself: those the flag wakes besides.
uint32_t OthersInBlacklist(HidHideSession& session, const HideRequest& request,
                           const HidHideUndo& undo, const HidHideUndo& others) {
  std::vector<std::u16string> entries;
  if (session.ReadList(kHidHideGetBlacklist, entries) != 0) return 0;  // only a note is lost
  return static_cast<uint32_t>(
      std::count_if(entries.begin(), entries.end(), [&](const std::u16string& entry) {
        return !Holds(undo.blacklist, entry) && !Holds(others.blacklist, entry) &&
               !Holds(request.deviceIds, entry);
      }));
}

}  // namespace

void AddClaims(HidHideUndo& into, const HidHideUndo& from) {
  AddMissing(into.whitelist, from.whitelist);
  AddMissing(into.blacklist, from.blacklist);
  into.turnedActiveOn = into.turnedActiveOn || from.turnedActiveOn;
}

uint32_t HideDevices(HidHideSession& session, const HideRequest& request, const HidHideUndo& others,
                     HidHideUndo& undo, const SaveUndo& save, HideOutcome* outcome) {
  // Inverted, the whitelist names the programs kept from hidden devices: the program stays off
  // it, and sees them. A driver without the flag has no such mode.
  bool inverse = false;
  const uint32_t inverted = session.ReadInverse(inverse);
  if (inverted != 0 && !UnknownCode(inverted)) return inverted;
  if (!inverse) {
    if (const uint32_t error = AddToGlobalList(session, kWhitelist, request.programPath,
                                               others.whitelist, undo.whitelist, undo, save)) {
      return error;
    }
  }
  if (request.sessionList && !request.deviceIds.empty()) {
    if (const uint32_t error = session.AddSessionEntries(request.deviceIds)) return error;
  } else {  // an older driver: the global list, with its undo
    for (const std::u16string& id : request.deviceIds) {
      if (const uint32_t error = AddToGlobalList(session, kBlacklist, id, others.blacklist,
                                                 undo.blacklist, undo, save)) {
        return error;
      }
    }
  }
  bool active = false;
  if (const uint32_t error = session.ReadActive(active)) return error;
  if (active) {
    // Turned on by another run: this one needs it on too.
    if (!others.turnedActiveOn || undo.turnedActiveOn) return 0;
    undo.turnedActiveOn = true;
    if (save(undo)) return 0;
    undo.turnedActiveOn = false;
    return kErrorUndoNotSaved;
  }
  if (!undo.turnedActiveOn) {
    undo.turnedActiveOn = true;
    if (!save(undo)) {
      undo.turnedActiveOn = false;
      return kErrorUndoNotSaved;
    }
  }
  const uint32_t othersWoken = OthersInBlacklist(session, request, undo, others);
  if (const uint32_t error = session.WriteActive(true)) return error;
  if (outcome != nullptr) *outcome = HideOutcome{true, othersWoken};
  return 0;
}

uint32_t ShowDevicesAgain(HidHideSession& session, bool sessionList,
                          const std::vector<std::u16string>& kept, const HidHideUndo& others,
                          HidHideUndo& undo, const SaveUndo& save) {
  if (sessionList) {
    if (const uint32_t error = session.ClearSessionEntries()) return error;
  }
  std::vector<std::u16string> removed;
  std::vector<std::u16string> stays;
  for (const std::u16string& id : undo.blacklist) (Holds(kept, id) ? stays : removed).push_back(id);
  if (removed.empty()) return 0;
  if (const uint32_t error = RemoveFromGlobalList(session, kBlacklist, removed, others.blacklist)) {
    return error;
  }
  undo.blacklist = std::move(stays);
  save(undo);  // a record that still names them only takes out what is gone already
  return 0;
}

uint32_t UndoHiding(HidHideSession& session, HidHideUndo& undo, const HidHideUndo& others) {
  if (const uint32_t error =
          RemoveFromGlobalList(session, kBlacklist, undo.blacklist, others.blacklist)) {
    return error;
  }
  undo.blacklist.clear();
  if (const uint32_t error =
          RemoveFromGlobalList(session, kWhitelist, undo.whitelist, others.whitelist)) {
    return error;
  }
  undo.whitelist.clear();
  if (!undo.turnedActiveOn) return 0;
  if (!others.turnedActiveOn) {
    if (const uint32_t error = session.WriteActive(false)) return error;
  }
  undo.turnedActiveOn = false;
  return 0;
}

}  // namespace zevra
