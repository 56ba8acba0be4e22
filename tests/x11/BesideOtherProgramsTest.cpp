// The program's windows beside another program's at the X display: the floating coordinate box stays in front of the
// program's frame, and a window of another program (here the test's own) raised over it covers it as it covers the
// frame, until the person clicks the program, which brings the frame and the box in front again. The real program on a
// virtual server of the test's own, bare and under a window manager; screenshots of each step stay in the build folder
// when a scenario fails.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/x11/ProgramOnX.h"
#include "tests/x11/XSession.h"

#define Region XlibRegion
#include <X11/Xutil.h>
#include <X11/keysym.h>
#undef Region

namespace beside_other_programs {
namespace {

using namespace std::chrono_literals;
using orv::testing::kProgramScreenHeight;
using orv::testing::kProgramScreenWidth;
using orv::testing::kProgramTitle;
using orv::testing::XSession;

// A point of the maximised frame's caption, past its title.
constexpr int kCaptionX = 700;
// A point inside the floating coordinate box at its first place.
constexpr int kCoordinateBoxX = 270;
constexpr int kCoordinateBoxY = 262;
// The other program's window: over the coordinate box and part of the plan, clear of the frame's caption and bars.
constexpr int kOtherLeft = 150, kOtherTop = 180, kOtherWidth = 600, kOtherHeight = 400;
// A point of the plan clear of the other program's window, where the person clicks the program.
constexpr int kPlanX = 1100;
constexpr int kPlanY = 700;

struct BesideSetting {
  const char* name;
  bool windowManager;
};

class BesideOtherPrograms : public orv::testing::ProgramOnX, public ::testing::WithParamInterface<BesideSetting> {
 protected:
  BesideOtherPrograms() : ProgramOnX(kProgramScreenWidth, kProgramScreenHeight, kCaptionX) {}
  void SetUp() override {
    ProgramOnX::SetUp();
    StartServer(GetParam().windowManager, TestName());
  }
  void TearDown() override {
    if (other_ && x_) {
      XDestroyWindow(x_->X(), other_);
      XFlush(x_->X());
    }
    StopServer();
    ProgramOnX::TearDown();
  }

  // Another program's window, mapped where asked on the test's own connection to the server.
  Window MapOtherWindow() {
    Display* x = x_->X();
    other_ = XCreateSimpleWindow(x, DefaultRootWindow(x), kOtherLeft, kOtherTop, kOtherWidth, kOtherHeight, 0, 0,
                                 WhitePixel(x, DefaultScreen(x)));
    XStoreName(x, other_, "Other program");
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = kOtherLeft;
    hints.y = kOtherTop;
    hints.width = kOtherWidth;
    hints.height = kOtherHeight;
    XSetWMNormalHints(x, other_, &hints);
    XMapRaised(x, other_);
    XFlush(x);
    return other_;
  }

  Window other_ = 0;
};

TEST_P(BesideOtherPrograms, TheCoordinateBoxGoesBehindAnotherProgramsWindowAndComesBackWithTheProgram) {
  ASSERT_TRUE(LaunchProgram(kProgramTitle));
  const Window frameTop = x_->TopLevelAt(kCaptionX, kCaptionY);
  const auto boxAtItsPlace = [&] { return x_->TopLevelAt(kCoordinateBoxX, kCoordinateBoxY, true); };
  Window box = 0;
  ASSERT_TRUE(XSession::WaitUntil([&] { return (box = boxAtItsPlace()) != frameTop && box != 0; }, 10s))
      << "no coordinate box shows in front of the frame; windows:" << Titles();
  Shot("program");

  const Window other = MapOtherWindow();
  const auto otherInFront = [&] {
    return x_->TopLevelAt(kCoordinateBoxX, kCoordinateBoxY, true) == x_->TopLevelOf(other);
  };
  const bool covered = XSession::WaitUntil(otherInFront, 10s);
  Shot("other-program");
  EXPECT_TRUE(covered) << "the coordinate box stays in front of another program's window; windows:" << Titles();

  // A window manager brings the program clicked to the front, and the box with its frame.
  if (!GetParam().windowManager) return;
  x_->Click(kPlanX, kPlanY);
  EXPECT_TRUE(XSession::WaitUntil([&] { return boxAtItsPlace() == box; }, 10s))
      << "the coordinate box does not come back in front with the program; windows:" << Titles();
  Shot("program-again");
}

INSTANTIATE_TEST_SUITE_P(X11, BesideOtherPrograms,
                         ::testing::Values(BesideSetting{"bare", false}, BesideSetting{"openbox", true}),
                         [](const ::testing::TestParamInfo<BesideSetting>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace beside_other_programs
