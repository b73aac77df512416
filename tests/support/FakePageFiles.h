// Page files in memory: what was written where, a folder of the program's own, a fixed date, and
// paths whose writes fail.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/ConsolePort.h"
#include "platform/PageFilePort.h"

namespace zevra::test {

class FakePageFiles final : public PageFilePort {
 public:
  bool WriteWhole(const std::string& path, const std::string& text) override {
    if (failing.count(path) != 0) return false;
    files[path] = text;
    return true;
  }
  std::string OwnFolder() override { return ownFolder; }
  std::string Today() override { return today; }

  std::map<std::string, std::string> files;
  std::set<std::string> failing;
  std::string ownFolder = "C:\\Users\\pilot\\AppData\\Local\\ZevraMix";
  std::string today = "2026-12-19";
};

// Standard error in memory.
class FakeConsole final : public ConsolePort {
 public:
  void SayError(const std::string& text) override { said += text + "\n"; }
  std::string said;
};

}  // namespace zevra::test
