// A headless game session for the recorder and the demo tests: the start
// values zorvik_init writes and the frame wrapper of zorvik_loop, without
// audio, the asset archive, the usage ping and the Christmas swap (none of
// which takes part in play).
#pragma once

namespace demos {

// A fresh record after the game's first frame step (the cold start), with
// every bot controller fresh too. With a data directory the core loads its
// data file from there; without one picture memory stays empty.
bool startFreshSession(const char* dataDirectory);

// One displayed frame as the host runs it: the frame step, the end of the
// one-frame inputs, the team rule, the bots' presses for the next frame.
void hostFrame();

} // namespace demos
