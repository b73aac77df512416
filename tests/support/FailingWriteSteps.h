// The real file-writing steps, one of which fails where a test says: the write fails after half
// of the new text is on the disk, the flush, the close or the replacement fails. The new files'
// paths are kept.
#pragma once

#include <string>
#include <vector>

#include "platform/portable/FileWriteSteps.h"

namespace zevra::test {

enum class WriteStep { None, Create, Write, Flush, Close, Replace };

class FailingWriteSteps final : public FileWriteSteps {
 public:
  bool Create(const std::string& path) override {
    created.push_back(path);
    return failAt != WriteStep::Create && real_.Create(path);
  }
  bool Write(const char* data, size_t size) override {
    if (failAt != WriteStep::Write) return real_.Write(data, size);
    real_.Write(data, size / 2);
    return false;
  }
  bool Flush() override { return real_.Flush() && failAt != WriteStep::Flush; }
  bool Close() override { return real_.Close() && failAt != WriteStep::Close; }
  bool Replace(const std::string& from, const std::string& to) override {
    return failAt != WriteStep::Replace && real_.Replace(from, to);
  }
  void Remove(const std::string& path) override { real_.Remove(path); }

  WriteStep failAt = WriteStep::None;
  std::vector<std::string> created;  // the new files' paths, in order

 private:
  StdioWriteSteps real_;
};

}  // namespace zevra::test
