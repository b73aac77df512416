// The application: its start step runs the whole program around the modal main window.
#pragma once

#include <string>

#include "app/MixerRecords.h"

namespace zevra {

inline constexpr char kCreateEventFailedText[] = "CreateEvent failed...";

class MixerApp {
 public:
  // startMinimised: the program was started minimised (a shortcut's "Run: Minimized", start
  // /min), so its window starts in the notification area.
  MixerApp(MixerPlatform& platform, std::string applicationName, std::string commandLineTail,
           bool startMinimised = false)
      : platform_(platform),
        applicationName_(std::move(applicationName)),
        commandLineTail_(std::move(commandLineTail)),
        startMinimised_(startMinimised) {}

  // Creates StopEvent, runs the main window modally, then closes StopEvent and the link.
  // Returns false: the program ends without a message loop of its own.
  bool InitInstance();

  MixerRecords& Records() { return records_; }
  // The program's exit code: 0, or what a run without a window ("/sheet") ended with.
  int ExitCode() const { return exitCode_; }

 private:
  MixerPlatform& platform_;
  std::string applicationName_;
  std::string commandLineTail_;
  bool startMinimised_;
  MixerRecords records_;
  int exitCode_ = 0;
};

}  // namespace zevra
