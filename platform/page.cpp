#include "platform/page.h"

namespace platform {

void Page::reset() {}
void Page::clear() {}
void Page::draw_line(float, float, float, float, int) {}
void Page::pset(float, float, int) {}
void Page::draw_turtle(std::string_view) {}
void Page::draw_circle(float, float, float, int) {}
void Page::locate(int, int) {}
void Page::print_item(std::string_view) {}
void Page::print_item(float) {}
void Page::print_line_end() {}
void Page::put_text(std::string_view) {}
void Page::erase_back() {}
void Page::to_rgba(std::uint32_t*) const {}
void Page::put_char(unsigned char) {}
void Page::new_line() {}
void Page::scroll_up() {}

std::string str_single(float) { return {}; }

}  // namespace platform
