// The names of the undo records in their folder: one a run, named for the run's process
// ("hidhide-undo-<ID>-<start time>.dat"), so that a run writes only its own and a start can tell,
// before reading, whether a record's owner still runs. Earlier releases kept one record,
// "hidhide-undo.dat", of no named owner.
#pragma once

#include <string>

#include "platform/ProcessPort.h"

namespace zevra {

inline constexpr char kEarlierUndoRecordName[] = "hidhide-undo.dat";

std::string UndoRecordNameOf(const ProcessStamp& owner);

enum class RecordName { NotARecord, Earlier, Owned };

// What a file's name says: a record of an owner (then in `owner`), the earlier releases' record,
// or another file (a record set aside, a new file being written, anything else).
RecordName ParseUndoRecordName(const std::string& name, ProcessStamp& owner);

}  // namespace zevra
