/*
 * Takes the worker through a system sleep. Suspending marks it asleep, and Resumed renews the
 * links and devices before it clears that mark. A timer then leads to one message about
 * controllers that the slots name but the table still lacks.
 */
#include "app/devices/PowerWatch.h"

#include <algorithm>
#include <cstdio>

#include "mapping/RowTables.h"

namespace zevra {

std::vector<std::string> MissingControllers(const SlotChoices& choices) {
  std::vector<std::string> names;
  const SlotGuids named = DistinctSlotGuids(ConstRowTables(choices.rows));
  for (int i = 0; i < named.count; ++i) {
    bool listed = false;
    for (int32_t j = 0; j < choices.sources.Listed(); ++j) {
      if (choices.sources.entries[j].instanceGuid == named.guids[i]) listed = true;
    }
    if (listed) continue;
    const KnownDevice* known = choices.identities.Find(named.guids[i]);
    std::string name = known != nullptr && known->identity.name[0] != '\0'
                           ? std::string(known->identity.name)
                           : std::string("an unnamed controller");
    // Equal names are listed once, so two missing controllers without a known name give a single
    // entry.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

void PowerWatch::Suspending() {
  parts_.worker.asleep.store(true, std::memory_order_release);
}

void PowerWatch::Resumed() {
  // The handles opened before the sleep may be dead: every link starts afresh.
  ReopenLinks(parts_.worker.outputs, parts_.worker.ports);
  // Acquired again once; one that does not come back is looked for as a plug would be.
  bool allBack = true;
  for (int32_t i = 0; i < parts_.choices.sources.Listed(); ++i) {
    SourceDevice* device = parts_.choices.sources.entries[i].device.get();
    // A failure does not end the loop, so the devices after it are still acquired.
    if (device == nullptr || Failed(device->Acquire())) allBack = false;
  }
  parts_.worker.resumes.fetch_add(1, std::memory_order_acq_rel);
  // Cleared last and with release order: a thread that reads false with acquire also sees the
  // reopened links and the raised resume count.
  parts_.worker.asleep.store(false, std::memory_order_release);
  // This only starts the settle timer; the look itself comes later.
  if (!allBack || !MissingControllers(parts_.choices).empty()) parts_.deviceWatch.DevicesChanged();
  checkArmed_ = true;
  parts_.changes.ArmResumeTimer(kResumeCheckMs);
}

void PowerWatch::ResumeTimeOver() {
  if (!checkArmed_) return;
  // Cleared before the message, so a further timer call without a new resume reports nothing.
  checkArmed_ = false;
  const std::vector<std::string> missing = MissingControllers(parts_.choices);
  if (missing.empty()) return;
  std::string list;
  for (const std::string& name : missing) list += "    " + name + "\n";
  // The sizeof already counts the final zero, so the format and the list fit together.
  std::vector<char> text(list.size() + sizeof kMissingAfterResumeText);
  std::snprintf(text.data(), text.size(), kMissingAfterResumeText, list.c_str());
  parts_.messages.Say(text.data(), kMissingAfterResumeCaption, MessageKind::Problem);
}

}  // namespace zevra
