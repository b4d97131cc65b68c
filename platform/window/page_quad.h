// The one picture the window draws: the bound texture stretched over the
// whole viewport, the page's row 0 at the top of the window.
#pragma once

#include <GL/gl.h>

namespace platform {

inline void draw_page_quad() {
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1);
  glVertex2f(-1, -1);
  glTexCoord2f(1, 1);
  glVertex2f(1, -1);
  glTexCoord2f(1, 0);
  glVertex2f(1, 1);
  glTexCoord2f(0, 0);
  glVertex2f(-1, 1);
  glEnd();
}

}  // namespace platform
