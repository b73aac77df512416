// Where the program keeps its undo records: the user's local application data, in a folder of the
// program's own, so that every run of this user finds them, whatever settings file it was given.
#pragma once

#include <string>

namespace zevra {

// "...\AppData\Local\ZevraMix", made when missing; empty when it cannot be had.
std::string HidingRecordFolder();

}  // namespace zevra
