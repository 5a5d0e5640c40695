// Numbers to and from text in the "C" conventions (a '.' decimal point, no
// grouping) whatever the process locale: the settings file and the export
// must read the same on every machine, and the GUI toolkit switches the
// process to the user's locale.

#ifndef QUILLCART_DBLIB_UTIL_C_NUMBERS_H_
#define QUILLCART_DBLIB_UTIL_C_NUMBERS_H_

#include <cstddef>

// Room for any number written below, with its NUL.
inline constexpr std::size_t kCNumberTextSize = 32;

// Each writes the number and a NUL into out and returns its length, with
// the result of the printf format named.
std::size_t FormatIntC(int value, char (&out)[kCNumberTextSize]);            // %d
std::size_t FormatUnsignedC(unsigned value, char (&out)[kCNumberTextSize]);  // %u
std::size_t FormatLongC(long value, char (&out)[kCNumberTextSize]);          // %ld
std::size_t FormatGeneralC(double value, char (&out)[kCNumberTextSize]);     // %g

// atol / atoi: leading white space, an optional sign, decimal digits; 0
// when there are none. Out-of-range values saturate.
long ParseLongC(const char* text);
int ParseIntC(const char* text);
// atof: the longest leading part that forms a number; 0.0 when none.
double ParseDoubleC(const char* text);

#endif  // QUILLCART_DBLIB_UTIL_C_NUMBERS_H_
