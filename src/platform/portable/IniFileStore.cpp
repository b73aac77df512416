/*
 * Moves an IniDocument between memory and a file. Read loads all the bytes before decoding them,
 * Write hands the encoded bytes to WriteFileWhole through the store's steps, and Stamp condenses
 * size and modification time into one number for telling whether a file changed.
 */
#include "platform/portable/IniFileStore.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace zevra {
namespace {

// The whole file's bytes; false when it cannot be read or is too large to be a settings file.
bool ReadBytes(std::FILE* file, std::string& bytes) {
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(file) : -1;
  ok = ok && size >= 0 && size <= kMaxIniFileSize && std::fseek(file, 0, SEEK_SET) == 0;
  if (!ok) return false;
  bytes.assign(static_cast<size_t>(size), '\0');
  return size == 0 || std::fread(&bytes[0], 1, bytes.size(), file) == bytes.size();
}

}  // namespace

SettingsRead IniFileStore::Read(const char* file, IniDocument& document) {
  // Emptied first, so a missing or unreadable file leaves no content of an earlier read behind.
  document = IniDocument();
  std::FILE* opened = std::fopen(file, "rb");
  if (opened == nullptr) {
    std::error_code error;
    // Only a file that is not there counts as Missing; one that exists but does not open is
    // Unreadable.
    return std::filesystem::exists(file, error) ? SettingsRead::Unreadable : SettingsRead::Missing;
  }
  std::string bytes;
  const bool read = ReadBytes(opened, bytes);
  std::fclose(opened);
  if (!read) return SettingsRead::Unreadable;
  document = IniDocument::FromBytes(bytes);
  return SettingsRead::Read;
}

bool IniFileStore::Write(const char* file, const IniDocument& document) {
  return WriteFileWhole(steps_, file, document.Bytes());
}

uint64_t IniFileStore::Stamp(const char* file) {
  std::error_code error;
  const std::filesystem::path path(file);
  const auto size = std::filesystem::file_size(path, error);
  if (error) return 0;
  const auto written = std::filesystem::last_write_time(path, error);
  if (error) return 0;
  const auto ticks = static_cast<uint64_t>(written.time_since_epoch().count());
  // The low bit is forced on so that a real stamp is never 0, the value for failure.
  return (ticks ^ (static_cast<uint64_t>(size) << 40U)) | 1U;
}

}  // namespace zevra
