/*
 * Checks the text platform::str_single gives for floats: a space or a minus sign first, no zero
 * before the point, at most seven significant digits rounded half away from zero, and an E form
 * with a signed two-digit exponent for values such as 1E+07 and 1E-08.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/page.h"

namespace {

TEST(StrSingle, PrintsTheNumberForm) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0, " 0"},
      {100, " 100"},
      {-3, "-3"},
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {1.5f, " 1.5"},
      {0.1f, " .1"},
      {1.0f / 3, " .3333333"},
      {2.0f / 3, " .6666667"},
      {123.456f, " 123.456"},
      {9999999, " 9999999"},
      {10000000, " 1E+07"},
      {12345678, " 1.234568E+07"},
      {-12345678, "-1.234568E+07"},
      {1234566.5f, " 1234567"},  // exactly half: away from zero
      {19.999998f, " 20"},       // 19.99999809...: the rounding carries
      {0.01f, " .01"},           // 0.00999999977...: the carry adds a digit
      {1e11f, " 1E+11"},
      {0.1234567f, " .1234567"},
      {0.01234567f, " 1.234567E-02"},
      {0.0000001f, " .0000001"},
      {0.00000001f, " 1E-08"},
      {-1.5e-20f, "-1.5E-20"},
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
  };
  for (const Case& c : cases) {
    // Streaming the value names the failing case in the report.
    EXPECT_EQ(platform::str_single(c.value), c.text) << c.value;
  }
}

}  // namespace
