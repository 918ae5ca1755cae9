/*
 * Gives the pad notice's text and its opacity, which holds at 1, then falls linearly to 0.
 */
#include "ui/core/pad_notice_fade.h"

const char* padNoticeText(bool connected) { return connected ? "Gamepad connected" : "Gamepad disconnected"; }

float padNoticeOpacity(const PadNotice& notice, double now) {
  if (!notice.given) return 0.0f;
  const double age = now - notice.since;
  // A notice dated later than now stays hidden too.
  if (age < 0.0 || age >= kPadNoticeLength + kPadNoticeFade) return 0.0f;
  if (age <= kPadNoticeLength) return 1.0f;
  return static_cast<float>(1.0 - (age - kPadNoticeLength) / kPadNoticeFade);
}
