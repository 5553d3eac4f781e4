#pragma once

#include "ui/sound/ToneSynth.h"

#include <QElapsedTimer>

#include <memory>

// Plays the system sounds as short synthesised tones on the default audio
// output, or rings the desktop's bell where there is no audio output (or the
// program was built without Qt Multimedia). A sound asked for while the last
// one is still playing is dropped, so a burst of requests is heard as one.
class SoundPlayer {
public:
    enum class Output { None, Audio, Bell };

    SoundPlayer();
    ~SoundPlayer();

    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Starts `sound` and returns true, or returns false when it was dropped.
    bool Play(SystemSound sound);

    // Where the last sound that was not dropped went.
    Output LastOutput() const { return lastOutput_; }
    // With audio off every sound rings the bell; nothing opens the audio device.
    void SetAudioEnabled(bool enabled) { audioEnabled_ = enabled; }

private:
    struct Audio;

    bool Busy() const;
    bool PlayAudio(SystemSound sound);

    std::unique_ptr<Audio> audio_;
    bool audioEnabled_ = true;
    Output lastOutput_ = Output::None;
    QElapsedTimer started_;
    int busyMs_ = 0;
};
