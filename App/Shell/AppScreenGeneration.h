#pragma once

// Which generation of screens the program starts with: the newer home and
// login windows, or the older main and login windows. The choice is kept in
// the user defaults, so it holds from one start to the next until the user
// switches back.
namespace AppScreenGeneration {

bool usesOlderScreens();
void setUsesOlderScreens(bool older);

} // namespace AppScreenGeneration
