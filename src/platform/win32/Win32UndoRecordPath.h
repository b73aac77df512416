// Where the program keeps its undo record: the user's local application data, in a folder of the
// program's own, so that every run of this user finds it, whatever settings file it was given.
#pragma once

#include <string>

namespace zevra {

inline constexpr char kHidingRecordName[] = "hidhide-undo.dat";

// "...\AppData\Local\ZevraMix\hidhide-undo.dat", the folder made when missing; empty when the
// folder cannot be had.
std::string HidingRecordPath();

}  // namespace zevra
