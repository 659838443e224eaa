/*
 * Checks StrToInt at both ends of the 32-bit range, with signs and leading zeros, and on texts it
 * must refuse.
 */
#include "platform/int_convert.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace catalix {
namespace {

TEST(IntConvertTest, AcceptsSignAndDigitsWithin32Bits) {
  static const struct {
    const char* text;
    int32_t value;
  } cases[] = {{"0", 0},
               {"42", 42},
               {"+5", 5},
               {"-1", -1},
               {"007", 7},
               {"2147483647", 2147483647},
               {"-2147483648", INT32_MIN},
               {"-0", 0}};
  for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(IntConvertTest, RejectsEverythingElseWithTheConversionText) {
  // The twenty nines exceed 64 bits too, so they show that the range test stops the loop in time.
  for (const char* text : {"", "+", "-", " 5", "5 ", "abc", "1a", "2147483648", "-2147483649",
                           "99999999999999999999", "$10", "0x10", "1.5", "--1"}) {
    try {
      StrToInt(text);
      // Reached when nothing was thrown; the failure is recorded and the loop goes on to the next
      // text.
      ADD_FAILURE() << "converted '" << text << "'";
    } catch (const ConvertError& e) {
      EXPECT_EQ(e.what(), std::string("'") + text + "' is not a valid integer value");
    }
  }
}

}  // namespace
}  // namespace catalix
