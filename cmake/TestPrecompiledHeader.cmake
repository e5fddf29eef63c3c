# GoogleTest and the standard headers the tests use, precompiled once for all
# test programs (lexipond_test_folder in tests/CMakeLists.txt reuses it):
# reading them is much of what a test file costs. Its target is made here,
# before the program's folders, so that a build starts the header first and
# the test files can compile beside the program's own.
find_package(GTest REQUIRED)
add_library(lexipond_test_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/test_precompiled_header.cpp)
target_link_libraries(lexipond_test_pch PRIVATE GTest::gtest)
# As the test programs are compiled: their own code is not optimised.
target_compile_options(lexipond_test_pch PRIVATE -O0)
target_precompile_headers(lexipond_test_pch PRIVATE <gtest/gtest.h> <algorithm> <filesystem> <functional> <map>
  <memory> <optional> <set> <sstream> <string> <string_view> <vector>)
