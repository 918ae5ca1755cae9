// The window tests share one toolkit start per process.
#include <gtest/gtest.h>
#include <nanogui/common.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (at build time, maybe with no display) needs no window.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  nanogui::init();
  const int result = RUN_ALL_TESTS();
  nanogui::shutdown();
  return result;
}
