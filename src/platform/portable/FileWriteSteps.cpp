/*
 * Writes a file's new content beside the old file and swaps it in last. WriteFileWhole drives the
 * steps in a fixed order, create, write, flush, close, replace, and removes the temporary file
 * when a step after the first fails. StdioWriteSteps holds one open file between Create and Close,
 * and its destructor closes one left open.
 */
#include "platform/portable/FileWriteSteps.h"

#include <atomic>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace zevra {
namespace {

std::atomic<uint32_t> writes{0};

}  // namespace

StdioWriteSteps::~StdioWriteSteps() {
  if (file_ != nullptr) std::fclose(file_);
}

bool StdioWriteSteps::Create(const std::string& path) {
  if (file_ != nullptr) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

bool StdioWriteSteps::Write(const char* data, size_t size) {
  return file_ != nullptr && std::fwrite(data, 1, size, file_) == size;
}

bool StdioWriteSteps::Flush() {
  // fflush only hands the C library's buffer to the system; the call after it makes the system put
  // the bytes on the disk.
  if (file_ == nullptr || std::fflush(file_) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(file_)) == 0;
#else
  return fsync(fileno(file_)) == 0;
#endif
}

bool StdioWriteSteps::Close() {
  if (file_ == nullptr) return false;
  const bool closed = std::fclose(file_) == 0;
  // The stream is gone even when fclose fails, so the destructor must not close it again.
  file_ = nullptr;
  return closed;
}

bool StdioWriteSteps::Replace(const std::string& from, const std::string& to) {
#ifdef _WIN32
  return MoveFileExA(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

void StdioWriteSteps::Remove(const std::string& path) {
  std::remove(path.c_str());
}

std::string NewFilePathFor(const std::string& path, uint32_t processId, uint32_t count) {
  return path + "." + std::to_string(processId) + "-" + std::to_string(count) + ".zvm-new";
}

uint32_t CurrentProcessId() {
#ifdef _WIN32
  return GetCurrentProcessId();
#else
  return static_cast<uint32_t>(getpid());
#endif
}

uint32_t NextWriteCount() {
  return writes.load() + 1;
}

bool WriteFileWhole(FileWriteSteps& steps, const std::string& path, const std::string& content) {
  const std::string temporary = NewFilePathFor(path, CurrentProcessId(), ++writes);
  if (!steps.Create(temporary)) return false;
  bool ok = steps.Write(content.data(), content.size());
  ok = ok && steps.Flush();
  // Close stands first so that it runs after a failed write too: Windows does not rename or remove
  // a file that fopen still holds open.
  ok = steps.Close() && ok;
  ok = ok && steps.Replace(temporary, path);
  if (!ok) steps.Remove(temporary);
  return ok;
}

}  // namespace zevra
