#pragma once

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

#include "support/recording_setup.h"
#include "support/windows_fixture.h"
#include "windows/app/main_window.h"
#include "windows/panel/front_panel_frame.h"
#include "windows/recording/record_now_frame.h"
#include "windows/recording/what_to_record_frame.h"
#include "windows/scheduling/schedule_frame.h"

namespace orvex::testing {

// The main window over fakes with the recording tool beside the program, a recordings
// folder, the account "tv" with the password "pw", and the clock at 2005-12-24 19:00.
class SchedulingWindowTest : public WindowsFixture {
 protected:
  SchedulingWindowTest() {
    fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(19, 0)));
    recordings = temp.filePath(QStringLiteral("recordings"));
    QDir().mkpath(recordings);
    tool = MakeToolFolder(programFolder);
    QDir().mkpath(program->paths.InfoFolder);
  }

  void Load(const QByteArray& moreSettings = {}) {
    WriteFile(program->paths.SettingsFile, RecordingSettings(tool, recordings, moreSettings) +
                                               "[Scheduling]\r\nUser=tv\r\nPass=pw\r\n");
    LoadMain();
    main = forms.main;
  }

  // The task "Late News" on the preset News, 30 minutes from the given day at 20:15.
  void FillTask(const char* day = "24", const char* month = "12", const char* year = "05") {
    main->schedule->edDay->setText(QLatin1String(day));
    main->schedule->edMonth->setText(QLatin1String(month));
    main->schedule->edYear->setText(QLatin1String(year));
    main->schedule->edHour->setText(QStringLiteral("20"));
    main->schedule->edMin->setText(QStringLiteral("15"));
    main->schedule->limit.edDuration->setText(QStringLiteral("1800"));
    main->whatToRecord->cbChannel->setCurrentIndex(
        main->whatToRecord->cbChannel->findText(QStringLiteral("News")));
    main->whatToRecord->edFilename->setText(QStringLiteral("Late News"));
  }

  QString InfoPath(const QString& stem) const {
    return program->paths.InfoFolder + QLatin1Char('/') + stem + QStringLiteral(".inf");
  }
  QStringList InfoFiles() const {
    return QDir(program->paths.InfoFolder).entryList(QDir::Files, QDir::Name);
  }

  QString recordings;
  QString tool;
  frmmain* main = nullptr;
};

}  // namespace orvex::testing
