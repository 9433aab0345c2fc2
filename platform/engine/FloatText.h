#pragma once
// Single-precision values as text. A float printed through a double shows its binary noise
// ("0.019999999552965164"); these give the shortest decimal that reads back as the same float
// ("0.02"), for every place where a float leaves the game as text (the driver's dump, the
// preferences file, the save file).
#include <string>

namespace mf {

// The double whose shortest decimal form is the float's shortest decimal form, so that a JSON
// writer that prints doubles by their shortest form writes "0.02" for 0.02f. A value with no
// such double (none is known) falls back to the float's exact value. NaN and infinities come
// back unchanged: they have no JSON form, and callers must keep them out.
double FloatAsShortestDouble(float pValue);

// The shortest decimal that reads back as the same float: "0.02", "3.4028235e+38".
std::string FloatToShortestText(float pValue);

}  // namespace mf
