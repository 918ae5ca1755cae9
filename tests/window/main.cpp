// The window tests share one toolkit start per process.
#include <gtest/gtest.h>
#include <nanogui/common.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace {

// The test display is one busy X server shared by every test process; on a
// loaded machine it has been seen to refuse a connection now and then, so the
// toolkit start is tried a few times before the process gives up.
void startToolkit() {
  for (int attempt = 1;; ++attempt) {
    try {
      nanogui::init();
      return;
    } catch (const std::runtime_error& error) {
      if (attempt == 3) throw;
      std::fprintf(stderr, "toolkit start failed (%s), trying again\n", error.what());
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (at build time, maybe with no display) needs no window.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  // Every screen plays its sounds to OpenAL Soft's device that plays to nowhere, so the tests
  // can see the voices and no speaker sounds; a driver chosen outside wins.
  setenv("ALSOFT_DRIVERS", "null", /*overwrite*/ 0);
  startToolkit();
  const int result = RUN_ALL_TESTS();
  nanogui::shutdown();
  return result;
}
