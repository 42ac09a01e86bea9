/*
 * Both functions look up the log's path in the environment on every call and open the file afresh,
 * so no handle or position is kept between them.
 */
#include "tests/e2e/browser_log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/e2e/running_wexmor.h"

namespace e2e {
namespace {

std::optional<std::wstring> log_path() {
  const char* path = std::getenv("WEXMOR_BROWSER_LOG");
  if (path == nullptr || *path == '\0') return std::nullopt;
  return windows_path_of(path);
}

}  // namespace

bool clear_browser_log() {
  const auto path = log_path();
  if (!path) return false;
  std::ofstream file(std::filesystem::path(*path), std::ios::trunc);
  return static_cast<bool>(file);
}

std::vector<std::string> browser_log_lines() {
  std::vector<std::string> lines;
  const auto path = log_path();
  if (!path) return lines;
  // Braces, because with parentheses this line would declare a function taking a parameter named
  // path.
  std::ifstream file{std::filesystem::path(*path)};
  for (std::string line; std::getline(file, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace e2e
