// Tests of the player files run in a fresh folder of their own, made the
// working directory for the test, where the player files live.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/headless_program.h"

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
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() / ("lexipond-players-" + std::to_string(::getpid()) +
                                                        "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  static void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool Exists(const std::string& name) { return std::filesystem::exists(name); }

  std::filesystem::path folder_;

 private:
  std::filesystem::path previous_;
};

}  // namespace lexipond::testing
