// The platform without a window: the surface lives in memory only. For the
// export tool and for tests that need no window system. Questions are
// answered with their proposed answer; messages go to standard error.
#pragma once

namespace platform {

// The size RunWindow gives the surface (1024 x 768 unless set).
void SetHeadlessScreen(int width, int height);

}  // namespace platform
