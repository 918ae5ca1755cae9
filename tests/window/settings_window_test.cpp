// The "Menu / Settings" window: its rows, their start values, and what the player
// can change in them.
#include <nanogui/theme.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/window/event_helpers.h"
#include "tests/window/screen_fixture.h"
#include "ui/value_slider.h"

namespace {

// Shared start for the tests that work the window as a player would. Tests that only inspect the
// built widgets skip openSettings and look at them directly.
class SettingsTest : public ScreenTest {
 protected:
  // The frame comes first because a new screen's first frame takes the reset path, which would put
  // the max resolution and the scale back over whatever a test had set. A failed assertion here
  // leaves only this helper, and the calling test carries on.
  void openSettings() {
    frame();
    input::clickOn(*screen, menuButton);
    ASSERT_TRUE(settingsWindow->visible());
  }
};

TEST_F(SettingsTest, WindowIsBuiltHiddenAndDraggable) {
  EXPECT_EQ(settingsWindow->parent(), screen);
  EXPECT_EQ(settingsWindow->title(), "Menu / Settings");
  EXPECT_EQ(settingsWindow->fixedSize(), nanogui::Vector2i(350, 410));
  EXPECT_EQ(settingsWindow->size(), nanogui::Vector2i(350, 410));
  EXPECT_EQ(settingsWindow->position(), nanogui::Vector2i(425, 300));
  EXPECT_FALSE(settingsWindow->visible());
  // Drawing must not open the window by itself.
  frame();
  EXPECT_FALSE(settingsWindow->visible());
}

// What the layouts come to on the screen: captions in one column pushed to its right
// edge, controls in the next filling theirs, the rows apart from each other in order,
// and all of it inside the window under its title.
TEST_F(SettingsTest, RowsStandInTwoColumnsInOrderInsideTheWindow) {
  openSettings();
  ASSERT_EQ(settingsWindow->childCount(), 1);
  ASSERT_EQ(settingsWindow->childAt(0), settingsGrid);
  const nanogui::Vector2i window = settingsWindow->absolutePosition();
  const int titleBottom = window.y() + settingsWindow->theme()->mWindowHeaderHeight;
  const int rows = settingsGrid->childCount() / 2;
  ASSERT_EQ(rows, 12);
  int lastBottom = titleBottom;
  for (int i = 0; i < rows; ++i) {
    const nanogui::Widget* caption = settingsGrid->childAt(2 * i);
    const nanogui::Widget* control = settingsGrid->childAt(2 * i + 1);
    const nanogui::Vector2i c = caption->absolutePosition();
    const nanogui::Vector2i k = control->absolutePosition();
    SCOPED_TRACE("row " + std::to_string(i) + " at y " + std::to_string(c.y()));
    const nanogui::Widget* first = settingsGrid->childAt(0);
    const nanogui::Widget* firstControl = settingsGrid->childAt(1);
    EXPECT_EQ(c.x() + caption->width(), first->absolutePosition().x() + first->width()) << "captions end together";
    EXPECT_EQ(k.x(), firstControl->absolutePosition().x()) << "controls start together";
    EXPECT_GE(k.x() - (c.x() + caption->width()), 10) << "a gap between caption and control";
    EXPECT_GE(std::min(c.y(), k.y()), lastBottom + (i == 0 ? 0 : 5)) << "below the row before, apart from it";
    EXPECT_GE(c.x(), window.x() + 5);
    EXPECT_LE(k.x() + control->width(), window.x() + settingsWindow->width() - 5);
    lastBottom = std::max(c.y() + caption->height(), k.y() + control->height());
  }
  EXPECT_LE(lastBottom, window.y() + settingsWindow->height()) << "the last row inside the window";

  // The frame-rate row: box, check box and measured rate from left to right, level
  // with each other and not overlapping.
  ASSERT_EQ(fpsRow->childCount(), 3);
  const nanogui::Widget* inRow[] = {targetFps, fpsAutodetect, fpsNowLabel};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(fpsRow->childAt(i), inRow[i]);
    if (i == 0) continue;
    const nanogui::Widget* before = inRow[i - 1];
    const nanogui::Widget* now = inRow[i];
    EXPECT_GE(now->absolutePosition().x(), before->absolutePosition().x() + before->width() + 6) << i;
    EXPECT_NEAR(now->absolutePosition().y() + now->height() / 2.0,
                before->absolutePosition().y() + before->height() / 2.0, 1.0)
        << i;
  }
}

// One expected row of the grid; its place in the array is its place in the window.
struct Row {
  const char* caption;
  nanogui::Widget* control;  // nullptr: the controls reminder label
};

TEST_F(SettingsTest, TwelveRowsInOrderEachACaptionAndAControl) {
  const Row rows[] = {
      {"Hide Menu buttons :", hideMenuButtons}, {"Anti-aliasing FXAA (on/off) :", fxaaEnabled},
      {"Quality :", qualityLevel},              {"Current resolution :", currentResolutionBox},
      {"Resolution Scale :", resolutionScale},  {"Max resolution :", maxResolution},
      {"FPS autodetection :", fpsRow},          {"Filtering linear :", linearFiltering},
      {"Control :", nullptr},                  {"Sound volume :", soundVolume},
      {"Music :", musicVolume},                {"Ghost :", ghostEnabled},
  };
  ASSERT_EQ(settingsGrid->childCount(), 2 * static_cast<int>(std::size(rows)));
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].caption);
    const auto* label = dynamic_cast<const nanogui::Label*>(settingsGrid->childAt(2 * i));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->caption(), rows[i].caption);
    EXPECT_EQ(label->font(), "sans-bold");
    EXPECT_EQ(label->fontSize(), label->theme()->mStandardFontSize);
    const nanogui::Widget* control = settingsGrid->childAt(2 * i + 1);
    if (rows[i].control) {
      EXPECT_EQ(control, rows[i].control);
    } else {
      const auto* reminder = dynamic_cast<const nanogui::Label*>(control);
      ASSERT_NE(reminder, nullptr);
      EXPECT_EQ(reminder->caption(), "A D space, L-mouse");
      EXPECT_EQ(reminder->font(), "sans-bold");
      EXPECT_EQ(reminder->fontSize(), reminder->theme()->mStandardFontSize);
    }
  }
}

TEST_F(SettingsTest, ControlsStartWithTheirValues) {
  for (const nanogui::CheckBox* box : {hideMenuButtons, fxaaEnabled, fpsAutodetect, linearFiltering}) {
    EXPECT_EQ(box->caption(), "");
    EXPECT_EQ(box->fontSize(), 16);
  }
  EXPECT_FALSE(hideMenuButtons->checked());
  EXPECT_FALSE(fxaaEnabled->checked());
  EXPECT_TRUE(fpsAutodetect->checked());
  EXPECT_TRUE(linearFiltering->checked());
  EXPECT_EQ(linearFiltering->tooltip(), "Uncheck for better FPS.");

  // The caption follows the selection: index 2 of these items is "Low".
  EXPECT_EQ(qualityLevel->items(), (std::vector<std::string>{"Minimal", "Lowest", "Low", "Medium", "Best"}));
  EXPECT_EQ(qualityLevel->selectedIndex(), 2);
  EXPECT_EQ(qualityLevel->caption(), "Low");
  EXPECT_EQ(qualityLevel->tooltip(), "Minimal will disable all post-processing.");

  EXPECT_FALSE(currentResolutionBox->editable());
  EXPECT_EQ(currentResolutionBox->value(), "1366 x 768");
  EXPECT_EQ(currentResolutionBox->tooltip(), "Screen 1366 x 768");

  EXPECT_EQ(resolutionScale->items(),
            (std::vector<std::string>{"x3 Minimal", "x2 Lowest", "x1.5 Low", "x1 Medium", "x0.5 Best"}));
  EXPECT_EQ(resolutionScale->selectedIndex(), 3);
  EXPECT_EQ(resolutionScale->caption(), "x1 Medium");
  EXPECT_EQ(resolutionScale->tooltip(), "Set lowest for better FPS. Base on current screen size.");

  // The default value is kept apart from the start value: it is what an emptied box takes. Max
  // resolution starts at 4096 but falls to 1 when its text is deleted and confirmed.
  struct IntBoxStart {
    const nanogui::IntBox<int>* box;
    bool editable;
    int value;
    const char* units;
    const char* defaultValue;
  };
  for (const IntBoxStart& want : {IntBoxStart{maxResolution, true, 4096, "px", "1"},
                                  IntBoxStart{targetFps, false, 60, "fps", "60"}}) {
    SCOPED_TRACE(want.units);
    EXPECT_EQ(want.box->editable(), want.editable);
    EXPECT_EQ(want.box->value(), want.value);
    EXPECT_EQ(want.box->units(), want.units);
    EXPECT_EQ(want.box->defaultValue(), want.defaultValue);
    // No sign, no leading zero and no zero itself: "5" matches, while "0", "-5" and "012" do not.
    EXPECT_EQ(want.box->format(), "[1-9][0-9]*");
    EXPECT_TRUE(want.box->spinnable());
    EXPECT_EQ(want.box->fontSize(), 18);
  }
  EXPECT_EQ(targetFps->tooltip(), "uncheck to edit");

  // This is the caption as built; the frame below replaces it with the measured rate.
  EXPECT_EQ(fpsNowLabel->caption(), "100");
  EXPECT_EQ(fpsNowLabel->font(), "sans-bold");
  EXPECT_EQ(fpsNowLabel->tooltip(), "FPS now");
  EXPECT_EQ(fpsNowLabel->color(), nanogui::Color(1.0f, 153 / 255.0f, 0.0f, 1.0f));
  // Within the first measuring window the rate is still the 60 it starts at.
  screen->fpsWindowStart = testclock::now;
  frame();
  EXPECT_EQ(fpsNowLabel->caption(), "60");
}

TEST_F(SettingsTest, AutodetectionLocksTheFpsBoxAtSixtyAndUncheckingFreesIt) {
  openSettings();
  // Being locked stops typing, not setValue, so the box can hold 144 here while autodetection is
  // still checked.
  targetFps->setValue(144);

  input::clickOn(*screen, fpsAutodetect);
  ASSERT_FALSE(fpsAutodetect->checked());
  EXPECT_TRUE(targetFps->editable());
  EXPECT_EQ(targetFps->value(), 144);
  // With autodetection off, a frame must leave the player's number alone.
  frame();
  EXPECT_EQ(targetFps->value(), 144);

  // Checking the box again acts at once: the 60 is back before another frame is drawn.
  input::clickOn(*screen, fpsAutodetect);
  ASSERT_TRUE(fpsAutodetect->checked());
  EXPECT_FALSE(targetFps->editable());
  EXPECT_EQ(targetFps->value(), 60);
}

// The parameter is the address of the global widget pointer, not the widget, because the
// parameters are listed before SetUp has built a screen. The test dereferences it once the widgets
// exist.
class SpinDown : public SettingsTest, public ::testing::WithParamInterface<nanogui::IntBox<int>**> {};

TEST_P(SpinDown, StopsAtTen) {
  openSettings();
  // Autodetection is left checked, so the fps box is spun while it is not editable: its arrows
  // work independently of typing.
  nanogui::IntBox<int>* box = *GetParam();
  box->setValue(12);
  // The spin arrows sit at the box's left edge: upper half up, lower half down.
  const nanogui::Vector2i down = box->absolutePosition() + nanogui::Vector2i(5, box->height() * 3 / 4);
  const nanogui::Vector2i up = box->absolutePosition() + nanogui::Vector2i(5, box->height() / 4);
  // From 12 the first two clicks take one off each, and the third finds the box at 10 and changes
  // nothing.
  const int expected[] = {11, 10, 10};
  for (const int value : expected) {
    input::click(*screen, down);
    EXPECT_EQ(box->value(), value);
  }
  // The cursor still rests on the box from the last click, which is what sends the wheel to it.
  screen->scrollCallbackEvent(0.0, -1.0);
  EXPECT_EQ(box->value(), 10) << "the wheel stops there too";
  input::click(*screen, up);
  EXPECT_EQ(box->value(), 11);
  // Clicking an arrow changes the number without starting a text edit.
  EXPECT_FALSE(box->focused());
}

INSTANTIATE_TEST_SUITE_P(IntBoxes, SpinDown, ::testing::Values(&maxResolution, &targetFps),
                         [](const ::testing::TestParamInfo<nanogui::IntBox<int>**>& paramInfo) {
                           // The addresses tell the boxes apart. Names must be plain letters,
                           // digits or underscores for the test framework to accept them.
                           return std::string(paramInfo.param == &maxResolution ? "MaxResolution" : "TargetFps");
                         });

// One text typed into one of the two boxes, with the number expected once Enter or its like has
// ended the edit. A refused text leaves the earlier value, 4096 or 60.
struct Typed {
  const char* name;
  bool fpsBox;  // else "Max resolution :"
  std::string text;
  int value;  // what the box holds afterwards
};

// The test framework finds this by argument lookup, so it has to stay in the namespace of Typed.
// It prints the short name instead of the fields, one of which can be 3000 characters long.
void PrintTo(const Typed& c, std::ostream* os) { *os << c.name; }

// The wall clock moves on while a frame runs its steps; the fixture's stands still, and
// at a target of nine digits the step budget would then never end the frame.
namespace tickingclock {
inline double read() {
  testclock::now += 1e-4;
  return testclock::now;
}
}  // namespace tickingclock

class TypedNumber : public SettingsTest, public ::testing::WithParamInterface<Typed> {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    screen->clock = tickingclock::read;
  }
};

// Typing is held to the format but not to the minimum of the spin arrows: "5" stays 5, although
// the arrows stop at 10.
TEST_P(TypedNumber, IsTakenOnlyWhenItMatchesTheFormat) {
  openSettings();
  nanogui::IntBox<int>* box = GetParam().fpsBox ? targetFps : maxResolution;
  // The fps box takes typing only while autodetection is off, so it is unchecked first.
  if (GetParam().fpsBox) input::clickOn(*screen, fpsAutodetect);
  input::typeInto(*screen, box, GetParam().text);
  EXPECT_EQ(box->value(), GetParam().value);

  // The readers see it from the next frame on, as typed, not raised to the minimum.
  frame();
  EXPECT_EQ(box->value(), GetParam().value);
  if (!GetParam().fpsBox) {
    // The screen keeps its own copy, taken from the box during the frame above.
    EXPECT_EQ(screen->maxResolutionValue, GetParam().value);
  }
}

// Nine digits is the longest number taken. 1000000000 would still fit a 32-bit int but has ten, so
// it is refused, and no accepted text can overflow the value. An empty text takes the box's
// default instead of being refused.
INSTANTIATE_TEST_SUITE_P(
    IntBoxes, TypedNumber,
    ::testing::Values(Typed{"MaxFive", false, "5", 5}, Typed{"MaxLarge", false, "20000", 20000},
                      Typed{"MaxZeroRefused", false, "0", 4096}, Typed{"MaxMinusRefused", false, "-5", 4096},
                      Typed{"MaxLeadingZeroRefused", false, "012", 4096},
                      Typed{"MaxEmptyTakesDefault", false, "", 1}, Typed{"FpsFive", true, "5", 5},
                      Typed{"FpsZeroRefused", true, "0", 60}, Typed{"FpsMinusRefused", true, "-5", 60},
                      Typed{"FpsLeadingZeroRefused", true, "012", 60},
                      Typed{"FpsEmptyTakesDefault", true, "", 60},
                      Typed{"MaxNineDigits", false, "999999999", 999999999},
                      Typed{"MaxTenDigitsRefused", false, "1000000000", 4096},
                      Typed{"MaxPastIntRefused", false, "99999999999", 4096},
                      Typed{"MaxThreeThousandDigitsRefused", false, std::string(3000, '7'), 4096},
                      Typed{"FpsNineDigits", true, "123456789", 123456789},
                      Typed{"FpsTenDigitsRefused", true, "1000000000", 60}),
    [](const ::testing::TestParamInfo<Typed>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(SettingsTest, OverlongTypingIsDrawnAndThenRefused) {
  // Only a visible screen draws its widgets, the box among them.
  screen->setVisible(true);
  openSettings();
  input::clickOn(*screen, maxResolution);
  // Selects the old number, so that the typing replaces it instead of adding to it.
  input::key(*screen, GLFW_KEY_A, GLFW_PRESS, SYSTEM_COMMAND_MOD);
  input::type(*screen, std::string(3000, '8'));
  frame();  // the box draws what it holds while it is being edited
  // Enter ends the edit; the overlong text is dropped and the box returns to the number it held
  // before.
  input::key(*screen, GLFW_KEY_ENTER, GLFW_PRESS);
  EXPECT_EQ(maxResolution->value(), 4096);
  frame();
  EXPECT_EQ(screen->maxResolutionValue, 4096);
}

// The clipboard is the X server's, shared by every test process: the cases run in one
// test, so that no other test owns it while a case waits for its paste.
TEST_F(SettingsTest, PasteIsTakenOnlyWhenTheTextStaysWithinNineCharacters) {
  // The cases run in order on the same box, so each begins with the number the one before left
  // there.
  const struct {
    const char* name;
    std::string clipboard;
    const char* typedAfter;  // typed over what the paste left selected
    int value;
  } cases[] = {
      {"short", "2500", "", 2500},
      {"nine digits", "123456789", "", 123456789},
      {"ten digits refused whole", "1234567890", "77", 77},
      {"two thousand digits refused whole", std::string(2000, '3'), "77", 77},
  };
  openSettings();
  // A paste that would overflow leaves the selected text in place, so what is typed next replaces it.
  for (const auto& c : cases) {
    // Enter ended the last edit, so each case has to focus the box and select its text again.
    input::clickOn(*screen, maxResolution);
    input::key(*screen, GLFW_KEY_A, GLFW_PRESS, SYSTEM_COMMAND_MOD);
    input::paste(*screen, c.clipboard);
    frame();
    // For the ten-digit case the box still holds 123456789, all selected, and "77" replaces it to
    // give 77. Had the paste been cut to nine digits or the selection lost, "77" would have been
    // added to other digits and the result would differ.
    input::type(*screen, c.typedAfter);
    input::key(*screen, GLFW_KEY_ENTER, GLFW_PRESS);
    EXPECT_EQ(maxResolution->value(), c.value) << c.name;
  }
}

// The number travels in two steps: one frame copies it from the box to the screen, and the next
// uses the copy for the picture's size. Two frames are therefore needed before the resolution row
// changes.
TEST_F(SettingsTest, MaxResolutionIsCopiedAtTheNextFrameAndSizesThePictureAfterIt) {
  openSettings();
  input::typeInto(*screen, maxResolution, "640");
  EXPECT_EQ(screen->maxResolutionValue, 4096);
  frame();
  EXPECT_EQ(screen->maxResolutionValue, 640);
  // The copy is taken after that frame fixed its sizes.
  EXPECT_EQ(currentResolutionBox->value(), "1366 x 768");
  frame();
  // The height keeps the window's shape and is cut to a whole number: 768 * 640 / 1366 = 359.8,
  // shown as 359. The tooltip goes on giving the size of the screen.
  EXPECT_EQ(currentResolutionBox->value(), "640 x 359");
  EXPECT_EQ(currentResolutionBox->tooltip(), "Screen 1366 x 768");
}

// Moves every kind of setting off its start value, then resets. Max resolution goes from 77 back
// to 4096 and the scale from index 0 to 3, while the others must keep what the player chose.
TEST_F(SettingsTest, ResetPutsBackOnlyMaxResolutionAndScale) {
  openSettings();
  input::clickOn(*screen, fxaaEnabled);
  input::clickOn(*screen, linearFiltering);
  // Has to come before typing the 33, as the fps box is locked until then.
  input::clickOn(*screen, fpsAutodetect);
  input::typeInto(*screen, targetFps, "33");
  input::typeInto(*screen, maxResolution, "77");
  qualityLevel->setSelectedIndex(4);
  resolutionScale->setSelectedIndex(0);
  // Checked after the other changes, because it lets the menu bar hide.
  input::clickOn(*screen, hideMenuButtons);
  frame();
  ASSERT_EQ(screen->maxResolutionValue, 77);

  input::clickOn(*screen, resetButton);  // the cursor in the corner brings the bar back
  // The click only raises the request; the values are put back by the next frame.
  ASSERT_TRUE(screen->resetRequested);
  frame();

  EXPECT_EQ(maxResolution->value(), 4096);
  EXPECT_EQ(resolutionScale->selectedIndex(), 3);
  EXPECT_EQ(resolutionScale->caption(), "x1 Medium");
  EXPECT_TRUE(hideMenuButtons->checked());
  EXPECT_TRUE(fxaaEnabled->checked());
  EXPECT_EQ(qualityLevel->selectedIndex(), 4);
  EXPECT_FALSE(fpsAutodetect->checked());
  EXPECT_TRUE(targetFps->editable());
  EXPECT_EQ(targetFps->value(), 33);
  EXPECT_FALSE(linearFiltering->checked());
  EXPECT_TRUE(settingsWindow->visible());
}

}  // namespace

namespace {

// Every control says what it is for; the tooltips the game was given stay as they are.
TEST_F(SettingsTest, EveryControlHasATooltip) {
  const std::pair<const nanogui::Widget*, const char*> given[] = {
      {qualityLevel, "Minimal will disable all post-processing."},
      {resolutionScale, "Set lowest for better FPS. Base on current screen size."},
      {targetFps, "uncheck to edit"},
      {fpsNowLabel, "FPS now"},
      {linearFiltering, "Uncheck for better FPS."},
  };
  for (const auto& [widget, text] : given) EXPECT_EQ(widget->tooltip(), text);
  for (const nanogui::Widget* widget :
       {static_cast<const nanogui::Widget*>(hideMenuButtons), static_cast<const nanogui::Widget*>(fxaaEnabled),
        static_cast<const nanogui::Widget*>(maxResolution), static_cast<const nanogui::Widget*>(fpsAutodetect),
        static_cast<const nanogui::Widget*>(soundVolume)})
    EXPECT_GT(widget->tooltip().size(), 10u) << widget->tooltip();
}

TEST_F(SettingsTest, TheVolumeSliderShowsItsValue) {
  const auto* slider = dynamic_cast<const ValueSlider*>(soundVolume);
  ASSERT_NE(slider, nullptr);
  const std::pair<float, const char*> cases[] = {{70.0f, "70 %"}, {0.0f, "0 %"}, {100.0f, "100 %"}, {33.6f, "34 %"}};
  for (const auto& [value, text] : cases) {
    soundVolume->setValue(value);
    EXPECT_EQ(slider->valueText(), text);
  }
  // A click at the track's right end, left of the figure, is full volume.
  openSettings();
  frame();
  const nanogui::Vector2i at = soundVolume->absolutePosition();
  const int trackEnd = at.x() + soundVolume->width() - ValueSlider::kFigureWidth - 1;
  input::press(*screen, {trackEnd, at.y() + soundVolume->height() / 2});
  input::release(*screen);
  EXPECT_GT(soundVolume->value(), 95.0f);
}

}  // namespace
