// Files for tests: whole-file reads and writes, fresh paths in the temporary folder, and the
// meaningful lines of INI text.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace zevra::test {

inline std::string ReadWholeFile(const std::string& path) {
  std::string content;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) content.append(chunk, got);
    std::fclose(file);
  }
  return content;
}

inline void WriteWholeFile(const std::string& path, const std::string& content) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  std::fwrite(content.data(), 1, content.size(), file);
  std::fclose(file);
}

// The lines that carry meaning, trimmed, without blank lines and without white space around
// the first "=": the form in which every adapter must keep a file.
inline std::vector<std::string> MeaningfulLines(const std::string& content) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!line.empty() && isSpace(line.back())) line.pop_back();
    size_t first = 0;
    while (first < line.size() && isSpace(line[first])) ++first;
    line = line.substr(first);
    const size_t equals = line.find('=');
    if (equals != std::string::npos && line[0] != ';' && line[0] != '[') {
      std::string key = line.substr(0, equals);
      std::string value = line.substr(equals + 1);
      while (!key.empty() && isSpace(key.back())) key.pop_back();
      while (!value.empty() && isSpace(value.front())) value.erase(value.begin());
      line = key + "=" + value;
    }
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The files beside path whose names begin with its own and a dot: what a write of it left.
inline std::vector<std::string> FilesBeside(const std::string& path) {
  const std::filesystem::path file(path);
  const std::string prefix = file.filename().string() + ".";
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
  }
  return names;
}

inline std::string TestFilePath(const std::string& name) {
  static int counter = 0;
  std::string path =
      ::testing::TempDir() + "zevramix-" + name + "-" + std::to_string(++counter) + ".ini";
  std::remove(path.c_str());
  return path;
}

}  // namespace zevra::test
