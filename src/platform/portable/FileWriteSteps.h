// The steps of writing a file whole beside an old one and then putting it in the old one's place,
// so that a failure at any step leaves the old file as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace zevra {

class FileWriteSteps {
 public:
  virtual ~FileWriteSteps() = default;
  // A new, empty file at path, open for the steps below; false when it cannot be made.
  virtual bool Create(const std::string& path) = 0;
  virtual bool Write(const char* data, size_t size) = 0;
  // The written bytes on the disk, not only in buffers.
  virtual bool Flush() = 0;
  virtual bool Close() = 0;
  // Puts the file at from in to's place in one step, replacing to.
  virtual bool Replace(const std::string& from, const std::string& to) = 0;
  virtual void Remove(const std::string& path) = 0;
};

// The steps through the C library and, on Windows, MoveFileExA with write-through.
class StdioWriteSteps final : public FileWriteSteps {
 public:
  ~StdioWriteSteps() override;
  bool Create(const std::string& path) override;
  bool Write(const char* data, size_t size) override;
  bool Flush() override;
  bool Close() override;
  bool Replace(const std::string& from, const std::string& to) override;
  void Remove(const std::string& path) override;

 private:
  std::FILE* file_ = nullptr;
};

// The new file of a whole-file write of path, beside it: path + ".<process ID>-<count>.zvm-new",
// so that two programs writing one file, or two writes of one program, never share it.
std::string NewFilePathFor(const std::string& path, uint32_t processId, uint32_t count);
uint32_t CurrentProcessId();
// The count the next whole-file write of this process takes (the first is 1).
uint32_t NextWriteCount();

// Writes content to path through the steps: a new file beside it (NewFilePathFor), flushed, then
// put in path's place. On any failure the new file is removed and path stays as it was.
bool WriteFileWhole(FileWriteSteps& steps, const std::string& path, const std::string& content);

}  // namespace zevra
