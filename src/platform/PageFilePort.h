// The page files the program writes for the user to look at (the sheet of a set-up): written
// whole, in the program's own folder when no other place is theirs, and dated.
#pragma once

#include <string>

namespace zevra {

class PageFilePort {
 public:
  virtual ~PageFilePort() = default;
  // The text as the whole file, in one step (a new file beside it, then put in its place), so
  // that the file holds either the whole text or what it held before. False when it could not be
  // written.
  [[nodiscard]] virtual bool WriteWhole(const std::string& path, const std::string& text) = 0;
  // The program's own folder, the user's local application data's "ZevraMix", made when missing;
  // empty when there is none.
  virtual std::string OwnFolder() = 0;
  // Today's date on this computer, "2026-12-19".
  virtual std::string Today() = 0;
};

}  // namespace zevra
