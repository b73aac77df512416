// The tables of rows a controller's binding is looked for in: one virtual joystick's, or every
// one's of a set-up, so that what spans the set-up (the controllers it reads, their identities,
// their rebinding) treats every joystick alike. Window thread only.
#pragma once

#include <utility>
#include <vector>

#include "mapping/MappingTable.h"
#include "mapping/SetupRows.h"

namespace zevra {

class RowTables {
 public:
  // NOLINTNEXTLINE(google-explicit-constructor): one table stands for a set-up of one
  RowTables(MappingTable& table) : tables_{&table} {}
  // Every joystick's rows, then every mode's, then the sources of the mode changes.
  // NOLINTNEXTLINE(google-explicit-constructor)
  RowTables(SetupRows& rows) {
    for (auto& [number, table] : rows.ByNumber()) tables_.push_back(&table);
    for (auto& [number, modes] : rows.ModeRowsByNumber()) {
      for (auto& [mode, modeRows] : modes) tables_.push_back(&modeRows.table);
    }
    tables_.push_back(&rows.modes.sources);
    for (auto& table : rows.keys.sources) tables_.push_back(&table);
    for (auto& [mode, keyRows] : rows.keyModeRows) {
      for (auto& table : keyRows.table.sources) tables_.push_back(&table);
    }
  }
  explicit RowTables(std::vector<MappingTable*> tables) : tables_(std::move(tables)) {}

  std::vector<MappingTable*>::const_iterator begin() const { return tables_.begin(); }
  std::vector<MappingTable*>::const_iterator end() const { return tables_.end(); }

 private:
  std::vector<MappingTable*> tables_;
};

class ConstRowTables {
 public:
  // NOLINTNEXTLINE(google-explicit-constructor): one table stands for a set-up of one
  ConstRowTables(const MappingTable& table) : tables_{&table} {}
  // NOLINTNEXTLINE(google-explicit-constructor)
  ConstRowTables(const SetupRows& rows) {
    for (const auto& [number, table] : rows.ByNumber()) tables_.push_back(&table);
    for (const auto& [number, modes] : rows.ModeRowsByNumber()) {
      for (const auto& [mode, modeRows] : modes) tables_.push_back(&modeRows.table);
    }
    tables_.push_back(&rows.modes.sources);
    for (const auto& table : rows.keys.sources) tables_.push_back(&table);
    for (const auto& [mode, keyRows] : rows.keyModeRows) {
      for (const auto& table : keyRows.table.sources) tables_.push_back(&table);
    }
  }
  // NOLINTNEXTLINE(google-explicit-constructor)
  ConstRowTables(const RowTables& tables) {
    for (const MappingTable* table : tables) tables_.push_back(table);
  }
  explicit ConstRowTables(std::vector<const MappingTable*> tables) : tables_(std::move(tables)) {}

  std::vector<const MappingTable*>::const_iterator begin() const { return tables_.begin(); }
  std::vector<const MappingTable*>::const_iterator end() const { return tables_.end(); }

 private:
  std::vector<const MappingTable*> tables_;
};

// The distinct non-zero joystick GUIDs of the tables' slots, then of their merges, in table and
// slot order; at most kMaxSlotGuids.
SlotGuids DistinctSlotGuids(const ConstRowTables& tables);
// True when some slot (or merge) of the tables holds this joystick GUID.
bool HeldBySlot(const ConstRowTables& tables, const Guid& instance);

}  // namespace zevra
