#pragma once

namespace platform {

// value * numerator / denominator rounded to the nearest integer, halves away
// from zero: the rounding of Windows' MulDiv, which the form scaling follows so
// that sizes come out as the system itself would compute them. A zero
// denominator or a result beyond int gives -1, as MulDiv does.
int MulDivRound(int value, int numerator, int denominator);

// A form is designed at 96 dots per inch with a text height of 13 pixels.
inline constexpr int kDesignPixelsPerInch = 96;
inline constexpr int kDesignTextHeight = 13;

}  // namespace platform
