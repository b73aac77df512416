// Sleep and resume: before the PC sleeps every record goes to rest and nothing more is sent; back
// from sleep, every link is opened again and every controller acquired again once, without a
// rescan that would stop the feed. A controller that does not come back is looked for as on a
// plug, and one message names every controller the set-up reads that is still missing a while
// after the resume. Window thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/devices/DeviceWatch.h"
#include "app/window/SlotChoices.h"
#include "app/window/UserMessages.h"
#include "input/UpdateWorker.h"
#include "platform/DeviceChangePort.h"

namespace zevra {

// How long after a resume the controllers still missing are said: USB hubs and Bluetooth take
// a few seconds to bring their devices back.
inline constexpr uint32_t kResumeCheckMs = 10000;
inline constexpr char kMissingAfterResumeText[] =
    "Back from sleep, these controllers are still missing:\n\n%s\nZevraMix feeds their rows again "
    "as soon as they are plugged in.";
inline constexpr char kMissingAfterResumeCaption[] = "Controllers missing";

// An aggregate: its users initialise every member.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
struct PowerParts {
  UpdateWorkerContext& worker;
  SlotChoices& choices;  // the rows, the table and the identities of the controllers
  DeviceWatch& deviceWatch;
  DeviceChangePort& changes;
  UserMessages& messages;
};

class PowerWatch {
 public:
  explicit PowerWatch(PowerParts parts) : parts_(parts) {}

  void Suspending();
  void Resumed();
  // The check a while after the resume: the message, when a controller is still missing.
  void ResumeTimeOver();

 private:
  PowerParts parts_;
  bool checkArmed_ = false;
};

// The names of the controllers the rows read that the table does not hold, each once; a
// controller whose name is not known is "an unnamed controller".
std::vector<std::string> MissingControllers(const SlotChoices& choices);

}  // namespace zevra
