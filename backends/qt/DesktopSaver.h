// The desktop's own screen saver and locker (GNOME, KDE, Xfce), which keep
// their own idle time and do not hear the X server's suspension: asked over
// the session bus (org.freedesktop.ScreenSaver) to wait while the animation
// runs. Without a session bus, or without that service, nothing happens.
#pragma once

namespace backends::qt {

// awake: the animation runs from now on; otherwise it stands still. The
// desktop forgets the request by itself when the program ends.
void AskDesktopSaver(bool awake);

}  // namespace backends::qt
