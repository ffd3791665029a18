#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTimer>
#include <functional>

#include "windows/app/main_window.h"
#include "support/recording_setup.h"
#include "support/windows_fixture.h"

namespace orvex::testing {

// The recording tool beside the program, a recordings folder, and the clock at 2005-12-24 20:15.
class RecorderWindowTest : public WindowsFixture {
 public:
  RecorderWindowTest() {
    fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(20, 15, 0)));
    recordings = temp.filePath(QStringLiteral("recordings"));
    QDir().mkpath(recordings);
    tool = MakeToolFolder(programFolder);
  }

  void Load(const QByteArray& moreSettings = {}) {
    WriteFile(program->paths.SettingsFile, RecordingSettings(tool, recordings, moreSettings));
    LoadMain();
    main = forms.main;
  }

  QString TempPath(const char* name) const { return temp.filePath(QLatin1String(name)); }
  QString Recording(const QString& name) const { return recordings + QLatin1Char('/') + name; }
  QStringList LogTexts() const {
    QStringList texts;
    // Each line starts with its 21-character stamp "yyyy-MM-dd hh:mm:ss: ".
    for (const QString& line : FileLines(program->paths.LogFile)) texts << line.mid(21);
    return texts;
  }
  static QStringList EndLines() {
    return {QStringLiteral("Recording ended"), QStringLiteral("Next scheduled Recording:   "),
            QString()};
  }
  // Runs the action once the recording that the click starts is waiting for the tool.
  void DuringRecording(std::function<void()> action) {
    QTimer::singleShot(0, main, std::move(action));
  }

  QString recordings;
  QString tool;
  frmmain* main = nullptr;
};

}  // namespace orvex::testing
