/*
 * Compares, copies and clears single rows of a mode's key table, and fills in what each mode
 * inherits. The row functions share one numbering: r below kMaxKeyRows is a key row, and above
 * that r less kMaxKeyRows is the mouse row. ResolveKeyModeRows is built on SameKeyRow and
 * CopyKeyRow.
 */
#include "mapping/KeyRows.h"

#include <iterator>

namespace zevra {

// Keys past count take no part, so leftovers of a longer chord do not make two chords differ.
bool KeyChord::operator==(const KeyChord& other) const {
  if (count != other.count) return false;
  for (int at = 0; at < count && at < kMaxChordKeys; ++at) {
    if (keys[at] != other.keys[at]) return false;
  }
  return true;
}

namespace {

bool IsMouseRow(int r) {
  return r >= kMaxKeyRows;
}

}  // namespace

bool KeyRowTable::Any() const {
  for (int r = 0; r < kKeyRowCount; ++r) {
    if (!KeyRowEmpty(*this, r)) return true;
  }
  return false;
}

bool KeyRowEmpty(const KeyRowTable& table, int r) {
  if (!IsMouseRow(r)) {
    const KeyRow& row = table.keys[r];
    return SlotEmpty(table.KeySource(r)) && !row.sends.IsSet() && row.repeatMs == 0;
  }
  const int m = r - kMaxKeyRows;
  return table.mice[m].action == MouseAction::None && SlotEmpty(table.MouseSource(m, true)) &&
         SlotEmpty(table.MouseSource(m, false));
}

bool SameKeyRow(const KeyRowTable& a, const KeyRowTable& b, int r) {
  if (!IsMouseRow(r)) return a.keys[r] == b.keys[r] && SameRow(a.KeySource(r), b.KeySource(r));
  const int m = r - kMaxKeyRows;
  return a.mice[m] == b.mice[m] && SameRow(a.MouseSource(m, true), b.MouseSource(m, true)) &&
         SameRow(a.MouseSource(m, false), b.MouseSource(m, false));
}

void CopyKeyRow(const KeyRowTable& from, KeyRowTable& to, int r) {
  if (!IsMouseRow(r)) {
    to.keys[r] = from.keys[r];
    to.KeySource(r) = from.KeySource(r);
    return;
  }
  const int m = r - kMaxKeyRows;
  to.mice[m] = from.mice[m];
  to.MouseSource(m, true) = from.MouseSource(m, true);
  to.MouseSource(m, false) = from.MouseSource(m, false);
}

void ClearKeyRow(KeyRowTable& table, int r) {
  const KeyRowTable empty;
  CopyKeyRow(empty, table, r);
}

void ResolveKeyModeRows(const KeyRowTable& defaultRows, KeyModeRowsByMode& modeRows,
                        const SetupModes& modes, int32_t edited) {
  // Parents come first, so a change in one mode reaches its children's children in a single run.
  for (const int32_t mode : ModesParentsFirst(modes)) {
    const int32_t parent = modes.Parent(mode);
    const KeyRowTable& from = parent == kDefaultMode ? defaultRows : modeRows[parent].table;
    KeyModeRows& rows = modeRows[mode];
    for (int r = 0; r < kKeyRowCount; ++r) {
      // In the edited mode a row set back to its parent's content stops being its own and follows
      // the parent again.
      if (mode == edited) rows.own[r] = !SameKeyRow(rows.table, from, r);
      if (!rows.own[r]) CopyKeyRow(from, rows.table, r);
    }
  }
  for (auto at = modeRows.begin(); at != modeRows.end();) {
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
    at = at->first >= 1 && at->first < modes.Count() ? std::next(at) : modeRows.erase(at);
  }
}

}  // namespace zevra
