// The page files on disk through the C library: each one written whole beside the old one and
// put in its place (WriteFileWhole), the folder of the program's own as given, the local date.
#pragma once

#include <string>
#include <utility>

#include "platform/PageFilePort.h"

namespace zevra {

class PageFiles final : public PageFilePort {
 public:
  explicit PageFiles(std::string ownFolder) : ownFolder_(std::move(ownFolder)) {}

  bool WriteWhole(const std::string& path, const std::string& text) override;
  std::string OwnFolder() override { return ownFolder_; }
  std::string Today() override;

 private:
  std::string ownFolder_;
};

}  // namespace zevra
