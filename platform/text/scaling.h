#pragma once

namespace platform {

// value * numerator / denominator rounded to the nearest integer, halves away
// from zero: the rounding of Windows' MulDiv, which the form scaling follows so
// that sizes come out as the system itself would compute them. A zero
// denominator or a result beyond int gives -1, as MulDiv does.
int MulDivRound(int value, int numerator, int denominator);

}  // namespace platform
