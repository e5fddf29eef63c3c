// Tests of the player files run in a fresh folder of their own, made the
// working directory for the test, where the player files live.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "support/headless_program.h"
#include "support/test_files.h"

namespace lexipond::testing {

// One empty result's line, the 11 bytes of a new player's file.
inline constexpr const char* kEmptyLine = "\"\",\"\",0,0\r\n";

inline std::string EmptyHistory() {
  std::string text;
  for (int i = 0; i < 45; ++i) text += kEmptyLine;
  return text;
}

class InFreshFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    folder_.emplace();
    std::filesystem::current_path(folder_->path());
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    folder_.reset();
  }

  static void Write(const std::string& name, const std::string& bytes) { WriteBytes(name, bytes); }
  static std::string Read(const std::string& name) { return ReadBytes(name); }
  static bool Exists(const std::string& name) { return std::filesystem::exists(name); }

 private:
  std::optional<TempDir> folder_;
  std::filesystem::path previous_;
};

}  // namespace lexipond::testing
