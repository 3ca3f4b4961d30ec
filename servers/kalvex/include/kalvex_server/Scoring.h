#pragma once

#include <string>

namespace servers::kalvex {

// How cuts turn into points. A fruit is worth kPointsPerFruit; cutting two or
// more in one report is a combo and earns its size again as a bonus, so a combo
// of three scores 6 where three single cuts score 3.
inline constexpr int kPointsPerFruit = 1;
inline constexpr int kMinComboSize = 2;

// The combo size as reported to the client: capped so that the scene always
// has a picture for it.
int ReportedComboSize(int cutCount);

int CutPoints(int cutCount);

// "No combo" for a single cut, else the reported combo size as decimal text.
std::string ComboText(int cutCount);

}  // namespace servers::kalvex
