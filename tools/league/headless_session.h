// A headless game session for the bot tools and tests: the real core, the
// generated data file and the eight bot controllers, driven frame by frame
// as the host's loop drives them, without window, sound or usage ping.
#pragma once

namespace league {

// Resets the record, gives it the host's start values, points it at
// `dataDirectory` (which holds zorvik.dat), makes the cold start and creates
// the bot controllers. False when the data file did not load.
bool startSession(const char* dataDirectory);

// One displayed frame as the host makes it: the frame step, the end of the
// one-frame inputs, the humans-against-bots teams and the bots' turn.
void hostFrame();
// The same without the bots' turn, for timing the bots on their own.
void hostFrameWithoutBots();

} // namespace league
