#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <string>

class QMediaPlayer;
class QAudioOutput;
class QTimer;

namespace zr4::ui {

// Plays a game sound: writes it as test.wav and plays that file without blocking the window. Every
// failure (file gone, test.wav not written, no sound output, playback error) is told to the user.
// Linux plays through Qt Multimedia; Windows through the Win32 sound API (PlaySound with the WAV bytes in
// memory), whose end is timed from the WAV's length.
class SoundPreview : public QObject {
  Q_OBJECT
 public:
  explicit SoundPreview(QObject* parent = nullptr);
  ~SoundPreview() override;

  // Plays the .mel file at melPath through wavPath; a sound still playing is stopped first.
  void play(const std::string& melPath, const std::string& wavPath);
  bool isPlaying() const { return playing_; }

 signals:
  // Every play() ends with this: true when the sound played to its end.
  void finished(bool playedToEnd);

 private:
  void release();
  void fail(const QString& message);
  // kPlaybackFailedMessage with the reason, or with "no reason" said when the sound system gave none.
  void failPlayback(const QString& reason);
#ifndef _WIN32
  void ensurePlayer();
#endif

#ifdef _WIN32
  QByteArray wav_;  // what PlaySound plays; it must stay in memory until the sound has ended
  QTimer* end_ = nullptr;
#else
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* output_ = nullptr;
#endif
  bool playing_ = false;
};

inline constexpr const char* kNoSoundOutputMessage = "No sound output device was found, so the sound cannot be played.";
// Followed by the reason the sound system gives.
inline constexpr const char* kPlaybackFailedMessage = "The sound could not be played: ";

}  // namespace zr4::ui
