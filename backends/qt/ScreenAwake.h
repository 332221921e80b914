// Keeps the screen from blanking while the demonstration runs: a class
// watches it without touching a key, so the X server's screen saver and its
// power saving (DPMS) must wait, as they do for a film. Paused, waiting for
// a key or ended, the program lets them come again.
#pragma once

namespace backends::qt {

// awake: the animation runs from now on; otherwise it stands still. Without
// an X display (the tests' offscreen platform) nothing happens.
void KeepScreenAwake(bool awake);

}  // namespace backends::qt
