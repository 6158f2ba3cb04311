#pragma once

// The one switch that turns animations off (tests and screenshots): animated
// changes then happen at once and their completions run synchronously. Off
// also when the environment variable MEROVA_NO_ANIMATIONS is set.
namespace KKAnimations {

bool enabled();
void setEnabled(bool enabled);
// `milliseconds` while animations run, 0 when they are off.
int duration(int milliseconds);

} // namespace KKAnimations
