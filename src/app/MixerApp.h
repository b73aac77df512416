// The application: its start step runs the whole program around the modal main window.
#pragma once

#include <string>

#include "app/MixerRecords.h"

namespace zevra {

inline constexpr char kCreateEventFailedText[] = "CreateEvent failed...";

class MixerApp {
 public:
  MixerApp(MixerPlatform& platform, std::string applicationName, std::string commandLineTail)
      : platform_(platform),
        applicationName_(std::move(applicationName)),
        commandLineTail_(std::move(commandLineTail)) {}

  // Creates StopEvent, runs the main window modally, then closes StopEvent and the link.
  // Returns false: the program ends without a message loop of its own.
  bool InitInstance();

  MixerRecords& Records() { return records_; }

 private:
  MixerPlatform& platform_;
  std::string applicationName_;
  std::string commandLineTail_;
  MixerRecords records_;
};

}  // namespace zevra
