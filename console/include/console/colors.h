// The sixteen colours of the PC text palette by name, as set_colors takes
// them: foregrounds 0-15, blinking ones 16-31, backgrounds 0-7. Only names;
// how a terminal shows each colour is the backend's business.
#pragma once

namespace console::color {

inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int green = 2;
inline constexpr int cyan = 3;
inline constexpr int red = 4;
inline constexpr int magenta = 5;
inline constexpr int brown = 6;
inline constexpr int white = 7;  // light grey
inline constexpr int dark_grey = 8;
inline constexpr int light_blue = 9;
inline constexpr int light_green = 10;
inline constexpr int light_cyan = 11;
inline constexpr int light_red = 12;
inline constexpr int light_magenta = 13;
inline constexpr int yellow = 14;
inline constexpr int bright_white = 15;

// The foreground that shows the colour blinking.
constexpr int blinking(int foreground) {
  return foreground + 16;
}

}  // namespace console::color
