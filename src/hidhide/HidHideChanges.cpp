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

// Adds one entry to a global list. It goes into the undo record first; the list is read again
// just before it is written back with the entry.
uint32_t AddToGlobalList(HidHideSession& session, GlobalList list, const std::u16string& entry,
                         std::vector<std::u16string>& recorded, HidHideUndo& undo,
                         const SaveUndo& save) {
  std::vector<std::u16string> entries;
  if (const uint32_t error = session.ReadList(list.get, entries)) return error;
  if (Holds(entries, entry)) return 0;  // there already, and not ours to take out later
  if (!Holds(recorded, entry)) {
    recorded.push_back(entry);
    if (!save(undo)) {
      recorded.pop_back();
      return kErrorUndoNotSaved;
    }
  }
  if (const uint32_t error = session.ReadList(list.get, entries)) return error;
  if (Holds(entries, entry)) return 0;
  entries.push_back(entry);
  return session.WriteList(list.set, entries);
}

// Takes these recorded entries out of a global list.
uint32_t RemoveFromGlobalList(HidHideSession& session, GlobalList list,
                              const std::vector<std::u16string>& removed) {
  if (removed.empty()) return 0;
  std::vector<std::u16string> entries;
  if (const uint32_t error = session.ReadList(list.get, entries)) return error;
  const auto ours = [&](const std::u16string& entry) { return Holds(removed, entry); };
  const auto kept = std::remove_if(entries.begin(), entries.end(), ours);
  if (kept == entries.end()) return 0;
  entries.erase(kept, entries.end());
  return session.WriteList(list.set, entries);
}

}  // namespace

uint32_t HideDevices(HidHideSession& session, const HideRequest& request, HidHideUndo& undo,
                     const SaveUndo& save) {
  // Inverted, the whitelist names the programs kept from hidden devices: the program stays off
  // it, and sees them. A driver without the flag has no such mode.
  bool inverse = false;
  const uint32_t inverted = session.ReadInverse(inverse);
  if (inverted != 0 && !UnknownCode(inverted)) return inverted;
  if (!inverse) {
    if (const uint32_t error =
            AddToGlobalList(session, kWhitelist, request.programPath, undo.whitelist, undo, save)) {
      return error;
    }
  }
  if (request.sessionList && !request.deviceIds.empty()) {
    if (const uint32_t error = session.AddSessionEntries(request.deviceIds)) return error;
  } else {  // an older driver: the global list, with its undo
    for (const std::u16string& id : request.deviceIds) {
      if (const uint32_t error =
              AddToGlobalList(session, kBlacklist, id, undo.blacklist, undo, save)) {
        return error;
      }
    }
  }
  bool active = false;
  if (const uint32_t error = session.ReadActive(active)) return error;
  if (active) return 0;
  if (!undo.turnedActiveOn) {
    undo.turnedActiveOn = true;
    if (!save(undo)) {
      undo.turnedActiveOn = false;
      return kErrorUndoNotSaved;
    }
  }
  return session.WriteActive(true);
}

uint32_t ShowDevicesAgain(HidHideSession& session, bool sessionList,
                          const std::vector<std::u16string>& kept, HidHideUndo& undo,
                          const SaveUndo& save) {
  if (sessionList) {
    if (const uint32_t error = session.ClearSessionEntries()) return error;
  }
  std::vector<std::u16string> removed;
  std::vector<std::u16string> stays;
  for (const std::u16string& id : undo.blacklist) (Holds(kept, id) ? stays : removed).push_back(id);
  if (removed.empty()) return 0;
  if (const uint32_t error = RemoveFromGlobalList(session, kBlacklist, removed)) return error;
  undo.blacklist = std::move(stays);
  save(undo);  // a record that still names them only takes out what is gone already
  return 0;
}

uint32_t UndoHiding(HidHideSession& session, HidHideUndo& undo) {
  if (const uint32_t error = RemoveFromGlobalList(session, kBlacklist, undo.blacklist)) {
    return error;
  }
  undo.blacklist.clear();
  if (const uint32_t error = RemoveFromGlobalList(session, kWhitelist, undo.whitelist)) {
    return error;
  }
  undo.whitelist.clear();
  if (!undo.turnedActiveOn) return 0;
  if (const uint32_t error = session.WriteActive(false)) return error;
  undo.turnedActiveOn = false;
  return 0;
}

}  // namespace zevra
