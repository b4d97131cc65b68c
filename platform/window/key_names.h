// How freeglut's key presses become key queue entries.
//
// A key with a character is queued as that character: letters with their
// case, digits, space, Enter as "\r", Backspace as "\b", Escape, Tab and
// Delete as their control characters. A key without a character (arrows,
// function keys, Home, ...) is queued as two characters: kSpecialKeyPrefix
// followed by freeglut's code for it (GLUT_KEY_F1 = 1, GLUT_KEY_LEFT = 100,
// ...), so "\xff\x01" is F1 and "\xff\x64" the left arrow. A 0 byte cannot be
// queued, so Ctrl+Space (character 0) is dropped, and so are presses of the
// modifier keys on their own.
#pragma once

#include <GL/freeglut.h>

#include <string>

namespace platform {

inline constexpr char kSpecialKeyPrefix = '\xff';

inline std::string character_key(unsigned char character) {
  if (character == 0) return {};
  return std::string(1, static_cast<char>(character));
}

inline bool is_modifier_key(int code) {
  return code >= GLUT_KEY_SHIFT_L && code <= GLUT_KEY_SUPER_R;
}

inline std::string special_key(int code) {
  if (code <= 0 || code > 0xFF || is_modifier_key(code)) return {};
  return std::string{kSpecialKeyPrefix, static_cast<char>(code)};
}

}  // namespace platform
