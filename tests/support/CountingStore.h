// A settings store in front of another that counts how often a file is read through it.
#pragma once

#include <cstdint>

#include "platform/SettingsStorePort.h"

namespace zevra::test {

class CountingStore final : public SettingsStorePort {
 public:
  explicit CountingStore(SettingsStorePort& store) : store_(store) {}
  SettingsRead Read(const char* file, IniDocument& document) override {
    ++fileReads;
    return store_.Read(file, document);
  }
  bool Write(const char* file, const IniDocument& document) override {
    return store_.Write(file, document);
  }
  uint64_t Stamp(const char* file) override { return store_.Stamp(file); }

  int fileReads = 0;

 private:
  SettingsStorePort& store_;
};

}  // namespace zevra::test
