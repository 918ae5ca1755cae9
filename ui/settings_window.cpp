/*
 * Builds the settings window and keeps two of its readouts current. createSettingsWindow comes
 * first, then the menu bar's buttons must exist, and then buildSettingsRows fills the window and
 * stores each control in the shared pointers of ui/widgets.h, through which callbacks and other
 * code reach it. After that showResolution and showPadControls update what is on view. Widgets are
 * made with a bare `new` because the parent passed to the constructor takes ownership.
 */
#include "ui/settings_window.h"

#include <nanogui/layout.h>

#include <nanogui/screen.h>

#include <string>

#include "ui/capped_int_box.h"
#include "ui/core/pad_controls.h"
#include "ui/draggable_window.h"
#include "ui/setting_starts.h"
#include "ui/settings_labels.h"
#include "ui/value_slider.h"
#include "ui/widgets.h"
#include "world/world_units.h"

namespace {

// Whole numbers without a leading zero: "60" matches, while "0", "-5", "060" and an empty text do
// not.
const char* const kIntFormat = "[1-9][0-9]*";

// Null until buildSettingsRows makes the label, which is how showPadControls knows whether there
// is one. The grid owns it.
ControlsReminder* controlsReminder = nullptr;

// Fills the left cell of a row, so the next widget added to settingsGrid must be that row's
// control.
void captionLabel(const char* caption) {
  new nanogui::Label(settingsGrid, caption, "sans-bold", /*fontSize*/ -1);
}

nanogui::CheckBox* checkBox(nanogui::Widget* parent, bool checked) {
  auto* box = new nanogui::CheckBox(parent, "");
  box->setFontSize(16);
  box->setChecked(checked);
  return box;
}

nanogui::IntBox<int>* intBox(nanogui::Widget* parent, bool editable, int value, const char* units,
                             const char* defaultValue) {
  auto* box = new CappedIntBox(parent);
  box->setEditable(editable);
  box->setValue(value);
  box->setUnits(units);
  box->setDefaultValue(defaultValue);
  box->setFormat(kIntFormat);
  box->setSpinnable(true);
  box->setMinValue(10);
  box->setValueIncrement(1);
  box->setFontSize(18);
  return box;
}

// Two columns, filled left to right in the order children are added. Each row must therefore add
// exactly two direct children to settingsGrid; a third would push every later caption into the
// wrong column. Rows with several controls wrap them in one widget, as fpsRow does.
nanogui::GridLayout* settingsGridLayout() {
  auto* grid = new nanogui::GridLayout(nanogui::Orientation::Horizontal, /*resolution*/ 2,
                                       nanogui::Alignment::Middle, /*margin*/ 5, /*spacing*/ 5);
  // Captions keep to the right edge of their column, so their colons line up; controls fill
  // theirs.
  grid->setColAlignment({nanogui::Alignment::Maximum, nanogui::Alignment::Fill});
  // Read by row index: this settles the first two rows, and the later ones take the constructor's
  // Middle.
  grid->setRowAlignment({nanogui::Alignment::Maximum, nanogui::Alignment::Fill});
  // Axis 0 is horizontal: 10 between caption and control, while the rows stay 5 apart.
  grid->setSpacing(0, 10);
  return grid;
}

}  // namespace

void createSettingsWindow(nanogui::Screen* screen) {
  settingsWindow = new DraggableWindow(screen, "Menu / Settings", /*draggable*/ true);
  settingsWindow->setFixedSize({350, 410});
}

void buildSettingsRows(int maxResolutionStart) {
  settingsWindow->setPosition({425, 300});
  nanogui::GridLayout* grid = settingsGridLayout();
  settingsWindow->setLayout(new nanogui::BoxLayout(nanogui::Orientation::Vertical,
                                                   nanogui::Alignment::Fill, /*margin*/ 0, /*spacing*/ 0));
  settingsGrid = new nanogui::Widget(settingsWindow);
  settingsGrid->setLayout(grid);

  captionLabel("Hide Menu buttons :");
  hideMenuButtons = checkBox(settingsGrid, false);
  hideMenuButtons->setTooltip("Hide Menu, Pause and Reset until the pointer is in their corner.");
  hideMenuButtons->setCallback([](bool hide) { setMenuButtonsVisible(!hide); });
  // setChecked does not run the callback, so the starting state is applied by hand. It reaches
  // through the three bar buttons, which must have been made by now.
  setMenuButtonsVisible(!hideMenuButtons->checked());

  // On two lines: in one it would take the width the fps row needs.
  new WrappedCaption(settingsGrid, "Anti-aliasing FXAA (on/off) :", 130);
  fxaaEnabled = checkBox(settingsGrid, false);
  // Its square is as tall as the box: beside the first line, not the whole two.
  fxaaEnabled->setFixedSize({24, 20});
  fxaaEnabled->setTooltip("Smooths jagged edges; costs a little FPS.");

  captionLabel("Quality :");
  qualityLevel = new nanogui::ComboBox(settingsGrid, {"Minimal", "Lowest", "Low", "Medium", "Best"});
  // Counted from 0, so 2 picks "Low"; inserting an entry before it would change the starting
  // quality.
  qualityLevel->setSelectedIndex(qualityLevelAtStart);
  qualityLevel->setTooltip("Minimal will disable all post-processing.");

  captionLabel("Current resolution :");
  currentResolutionBox = new nanogui::TextBox(settingsGrid);
  currentResolutionBox->setEditable(false);
  const nanogui::Vector2i startSize(layoutPictureWidth, layoutPictureHeight);
  // Needs currentResolutionBox set just above. Until a real size is reported, the layout picture
  // stands for both render and screen size.
  showResolution(startSize, startSize);

  captionLabel("Resolution Scale :");
  resolutionScale =
      new nanogui::ComboBox(settingsGrid, {"x3 Minimal", "x2 Lowest", "x1.5 Low", "x1 Medium", "x0.5 Best"});
  // The index picks from the list above, so the list's order has to agree with
  // ResolutionScaleIndex.
  resolutionScale->setSelectedIndex(resolutionScaleAtStart);
  resolutionScale->setTooltip("Set lowest for better FPS. Base on current screen size.");

  captionLabel("Max resolution :");
  maxResolution = intBox(settingsGrid, true, maxResolutionStart, "px", "1");
  maxResolution->setTooltip("The longest side the picture is drawn at; lower for better FPS.");

  captionLabel("FPS autodetection :");
  fpsRow = new nanogui::Widget(settingsGrid);
  fpsRow->setLayout(new nanogui::BoxLayout(nanogui::Orientation::Horizontal, nanogui::Alignment::Middle,
                                           /*margin*/ 0, /*spacing*/ 6));
  // Starts read-only to agree with the ticked box below: the callback runs on a click, not during
  // this setup.
  targetFps = intBox(fpsRow, false, targetFpsAtStart, "fps", std::to_string(targetFpsAtStart).c_str());
  targetFps->setTooltip("uncheck to edit");
  // Seven digits fit between its spin arrows and its units, all the row has room for; it
  // takes nine (CappedIntBox::maxLength).
  targetFps->setFixedWidth(112);
  fpsAutodetect = checkBox(fpsRow, true);
  fpsAutodetect->setFixedSize({24, 20});
  fpsAutodetect->setTooltip("Raise the target FPS to the rate measured.");
  fpsAutodetect->setCallback([](bool autodetect) {
    // Ticking the box drops a typed rate: 144 goes back to 60, from where the measured rate may
    // raise it. Unticking keeps the present number and only opens it for editing.
    if (autodetect) targetFps->setValue(targetFpsAtStart);
    targetFps->setEditable(!autodetect);
  });
  // The measured rate reads as one: "fps" after the number, room for four digits.
  fpsNowLabel = new RateLabel(fpsRow, "100", "fps", /*digits*/ 4);
  fpsNowLabel->setTooltip("FPS now");
  fpsNowLabel->setColor(nanogui::Color(255, 153, 0, 255));

  captionLabel("Filtering linear :");
  linearFiltering = checkBox(settingsGrid, true);
  linearFiltering->setTooltip("Uncheck for better FPS.");

  captionLabel("Control :");
  // As wide as the boxes above it.
  // The pad's controls show under the keys' while a pad is there, and in the tooltip always.
  controlsReminder = new ControlsReminder(settingsGrid, "A D space, L-mouse", padControlsLine(), /*wrapWidth*/ 196);
  controlsReminder->setTooltip(padControlsLine());

  captionLabel("Sound volume :");
  soundVolume = new ValueSlider(settingsGrid);
  soundVolume->setTooltip("How loud the game plays; 0 is silent.");
  // The slider holds percent itself, not a fraction from 0 to 1, and ValueSlider writes its value
  // out as it stands.
  soundVolume->setRange({0.0f, 100.0f});
  soundVolume->setValue(soundVolumePercentAtStart);

  captionLabel("Music :");
  musicVolume = new ValueSlider(settingsGrid);
  musicVolume->setTooltip("How loud the music plays under the game's sounds; 0 is silent.");
  musicVolume->setRange({0.0f, 100.0f});
  musicVolume->setValue(50.0f);

  captionLabel("Ghost :");
  ghostEnabled = checkBox(settingsGrid, true);
  ghostEnabled->setTooltip("Race this sitting's best run: its ball as a pale ring, and the time ahead or behind it.");
}

void showPadControls(bool shown) {
  // The null test comes first, so a call before the rows exist does nothing and is not remembered.
  // The second test skips the layout when nothing changed, so repeated calls with the same value
  // are cheap.
  if (controlsReminder == nullptr || controlsReminder->padLineShown() == shown) return;
  controlsReminder->setPadShown(shown);
  // The pad line changes the reminder's preferred height; without a new layout the row would keep
  // its old room and the text would run into the row below.
  settingsWindow->performLayout(settingsWindow->screen()->nvgContext());
}

// Sizes read as "1280 x 720". The box must exist, as it is used without a check.
void showResolution(const nanogui::Vector2i& renderSize, const nanogui::Vector2i& screenSize) {
  const auto text = [](const nanogui::Vector2i& size) {
    return std::to_string(size.x()) + " x " + std::to_string(size.y());
  };
  currentResolutionBox->setValue(text(renderSize));
  currentResolutionBox->setTooltip("Screen " + text(screenSize));
}
