#pragma once

#include <QByteArray>

#include <vector>

// The three system sounds the program makes.
enum class SystemSound { Information, Hand, Exclamation };

// One burst of a tone within a sound.
struct ToneBurst {
    double frequencyHz = 0.0;
    int startMs = 0;
    int lengthMs = 0;
};

// Short tones synthesised in memory, so that the sounds are heard on desktops
// whose bell is silent: exclamation a double beep at 440 Hz, hand one longer,
// lower tone at 300 Hz, information a short high beep.
namespace tone_synth {
std::vector<ToneBurst> Bursts(SystemSound sound);
// Length of the whole sound, silence between bursts included.
int DurationMs(SystemSound sound);
// Signed 16-bit little-endian PCM of `sound`, `channels` interleaved copies
// of the same signal, at `sampleRate` samples per second.
QByteArray Pcm16(SystemSound sound, int sampleRate, int channels = 1);
}  // namespace tone_synth
