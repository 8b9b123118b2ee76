// Sound effects and music: the audio set-up, loading the samples and the
// modules from the extracted archive, and playing what each frame asks for.
#pragma once

#include <cstdint>

extern uint8_t audio; // audio is usable; cleared when the mixer cannot be opened

// Starts SDL's audio subsystem and opens the mixer (failures are logged).
void openAudio();

// Loads the 21 samples and the ten modules from `directory`, deleting each
// file after its turn whether or not it loaded. The samples are only read:
// their conversion for the mixer waits for loadWaitingSamples (or for the
// first request of each).
void loadSoundsAndMusic(const char* directory);

// Converts the next one or two waiting samples, in the order the game first
// needs them; called once per frame after the picture. True while samples
// are still waiting.
bool loadWaitingSamples();

// The number of samples read but not yet converted.
int waitingSamples();

// Sets the cool-down of samples 0, 10, 13 and 14 to 30 frames.
void raiseLongCooldowns();

void freeSounds();

// The mixer volume (0..128) of a converted sample, or -1 when it is missing
// or still waiting.
int sampleVolume(int sample);

// Sees every sample and module the host starts (for tests): a sample's id,
// or a module's index and volume; Dropped follows a Sample that found no
// channel.
enum class SoundEvent { Sample, Music, Dropped };
using SoundObserver = void (*)(SoundEvent event, int id, int volume);
extern SoundObserver soundObserver;

// Back to the state of a fresh start: ring position, cool-downs, music choice.
void resetSoundState();
