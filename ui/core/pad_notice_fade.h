#pragma once
// The line the picture shows for a few seconds when a pad comes or goes, so the player
// knows whether it is being read. Times are the toolkit clock's seconds.

struct PadNotice {
  bool given = false;
  bool connected = false;
  double since = 0.0;
};

// Fully shown this long, then gone over kPadNoticeFade.
constexpr double kPadNoticeLength = 3.0;
constexpr double kPadNoticeFade = 0.5;

const char* padNoticeText(bool connected);

// 1 while it is shown in full, falling to 0 as it fades; 0 before and after.
float padNoticeOpacity(const PadNotice& notice, double now);
