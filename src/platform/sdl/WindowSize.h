#pragma once

// The size a new window opens at: the size asked for, made smaller with its
// shape kept when it would not fit the part of the display that windows may
// use (a phone-shaped 540 x 1170 is taller than a 1080-line monitor).
struct WindowSize {
  int width, height;
};

inline WindowSize FitWindow(WindowSize asked, int usableWidth, int usableHeight) {
  // A little room for the window's frame and title bar.
  double roomW = usableWidth * 0.95, roomH = usableHeight * 0.92;
  if (usableWidth <= 0 || usableHeight <= 0 || (asked.width <= roomW && asked.height <= roomH)) return asked;
  double k = roomW / asked.width < roomH / asked.height ? roomW / asked.width : roomH / asked.height;
  int w = int(asked.width * k), h = int(asked.height * k);
  return {w > 160 ? w : 160, h > 160 ? h : 160};
}
