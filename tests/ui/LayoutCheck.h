#pragma once

#include <string>
#include <vector>

// Reads the frame the scene draws as it stands and finds what a player
// could not read: every shown text (its inked box, as the renderer lays it
// out) that overlaps another text, that lies over a button it is not
// written on, that is cut by a picture drawn over part of it, that runs past
// the window's edge or its panel's, that inks lower than minInkPixels
// (0: not checked), or that holds a character its font lacks.
// What lies under a panel's dimmed screen is out of play and may be
// covered; with guide, what lies under the guide's own dim (the topmost) is
// not. Each finding is one line naming the text by its path and what it is.
std::vector<std::string> LayoutFaults(float minInkPixels, bool guide = false);
