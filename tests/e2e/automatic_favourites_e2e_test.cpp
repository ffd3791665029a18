// A favourite marked "Record every time" over two grabs, with the real guide tool, job tool and
// the program's favourites window in a temporary program folder with its own home. The job
// tool reaches only stand-in scripts for systemctl and at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "rules/guide/fav_rows.h"
#include "support/linux_processes_platform.h"
#include "support/private_environment.h"
#include "support/windows_fixture.h"
#include "windows/guide/favourites_window.h"

namespace orvex {
namespace {

constexpr int kFinishMs = 60000;
const QStringList kProgramFiles{"orvex-start", "OrvexRec", "Orvex.ini", "jt", "CfFavExport"};

void WriteText(const QString& path, const QByteArray& text,
               QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(text);
  file.close();
  QFile::setPermissions(path, permissions);
}

// A stand-in for systemctl or at that succeeds.
void WriteScript(const QString& path, const QByteArray& body = "cat > /dev/null\n") {
  WriteText(path, "#!/bin/sh\n" + body, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// XMLTV's time of tomorrow (or later) at the local time of day, in UTC.
QByteArray Tomorrow(const char* time, int days = 1) {
  const QDateTime local(QDate::currentDate().addDays(days),
                        QTime::fromString(QString::fromLatin1(time), u"HH:mm"));
  return local.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + " +0000";
}

QByteArray Programme(const char* channel, const char* start, const char* stop, const char* title,
                     const char* episode, int days = 1) {
  return "<programme channel=\"" + QByteArray(channel) + "\" start=\"" + Tomorrow(start, days) +
         "\" stop=\"" + Tomorrow(stop, days) + "\"><title>" + title +
         "</title><episode-num system=\"xmltv_ns\">" + episode + "</episode-num></programme>\n";
}

// Three episodes at once tomorrow on three presets, and the first one's repeat a day later.
QByteArray Guide() {
  return "<tv>\n"
         "<channel id=\"n1\"><display-name>News 1</display-name></channel>\n"
         "<channel id=\"n2\"><display-name>News 2</display-name></channel>\n"
         "<channel id=\"sp\"><display-name>Sport</display-name></channel>\n" +
         Programme("n1", "20:00", "20:30", "Series", "0.0.") +
         Programme("n2", "20:00", "20:30", "Series", "0.1.") +
         Programme("sp", "20:00", "20:30", "Series", "0.2.") +
         Programme("n1", "20:00", "20:30", "Series", "0.0.", 2) +
         Programme("n1", "21:00", "22:00", "Film", "") + "</tv>\n";
}

class AutomaticFavouritesE2eTest : public testing::WindowsFixture {
 protected:
  AutomaticFavouritesE2eTest() : linux(fakes) {
    environment = testing::PrivateEnvironment(temp);
    const QString bin = temp.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    WriteScript(bin + QStringLiteral("/systemctl"));
    WriteScript(bin + QStringLiteral("/at"));
    environment.insert(QStringLiteral("JT_SYSTEMCTL"), bin + QStringLiteral("/systemctl"));
    environment.insert(QStringLiteral("JT_AT"), bin + QStringLiteral("/at"));
    // The job tool and the programs the favourites window starts inherit this environment.
    for (const QString& name : environment.keys()) {
      qputenv(name.toLocal8Bit().constData(), environment.value(name).toLocal8Bit());
    }
    fakes.system.systemFolder =
        environment.value(QStringLiteral("XDG_DATA_HOME")) + QStringLiteral("/orvex-start");
    program = std::make_unique<Program>(linux.services());
    guideFolder = temp.filePath(QStringLiteral("guide"));
  }
  ~AutomaticFavouritesE2eTest() override {
    program->app.AppQuitting = true;
    windows = {};
  }

  void SetUpProgramFolder() {
    QDir().mkpath(programFolder + QStringLiteral("/inf"));
    for (const QString& name : kProgramFiles) {
      ASSERT_TRUE(QFile::copy(QStringLiteral(ORVEX_PROGRAM_DIR "/") + name,
                              programFolder + QLatin1Char('/') + name))
          << name.toStdString();
    }
    // Two capture boards.
    QFile ini(programFolder + QStringLiteral("/Orvex.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray tool =
        ini.readAll().replace("\nDevice=", "\nDevice1=/dev/video0\nDevice2=/dev/video1\nDevice=");
    ini.close();
    WriteText(ini.fileName(), tool);
    const QString recordings = temp.filePath(QStringLiteral("recordings"));
    QDir().mkpath(recordings);
    WriteText(program->paths.SettingsFile,
              QStringLiteral("[Orvex]\r\nRecordingTool=%1/OrvexRec\r\n"
                             "[Settings]\r\nPathMpg=%2\r\nLCDPort=0\r\nClickfinder=1\r\n"
                             "MultipleCards=1\r\nPathCfDb=%3\r\n"
                             "[Scheduling]\r\nUser=tv\r\nPass=pw\r\nAddBefore=5\r\nAddAfter=10\r\n")
                  .arg(programFolder, recordings, guideFolder)
                  .toUtf8());
    WriteText(temp.filePath(QStringLiteral("guide.xml")), Guide());
    WriteScript(temp.filePath(QStringLiteral("bin/grabber")),
                "cat '" + temp.filePath(QStringLiteral("guide.xml")).toUtf8() + "'\n");
  }

  // Runs the guide tool of the program folder; its standard output.
  QString GuideTool(const QStringList& arguments) {
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(programFolder + QStringLiteral("/CfFavExport"),
               arguments + QStringList{QStringLiteral("-cf:") + guideFolder});
    EXPECT_TRUE(tool.waitForFinished(kFinishMs));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return QString::fromUtf8(tool.readAllStandardOutput());
  }

  QStringList JobFiles() const {
    return QDir(program->paths.TaskFolder()).entryList({QStringLiteral("*.job")}, QDir::Files);
  }

  // Program, Channel, Date, Type and whether the dot is green, of the rows of the favourite.
  QStringList SeriesRows() const {
    QStringList rows;
    const frmFavs& favs = *forms.favs();
    for (int i = 0; i < favs.lvFavs->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = favs.lvFavs->topLevelItem(i);
      if (item->text(kColProgram) != QStringLiteral("Series")) continue;
      const bool green = item->icon(0).cacheKey() == favs.imlFavs2.value(kIconScheduled).cacheKey();
      rows << QStringList{item->text(kColChannel), item->text(kColDate), item->text(kColType),
                          green ? QStringLiteral("green") : QStringLiteral("-")}
                  .join(u'|');
    }
    return rows;
  }

  testing::LinuxProcessesPlatform linux;
  QProcessEnvironment environment;
  QString guideFolder;
};

TEST_F(AutomaticFavouritesE2eTest, RecordsEveryEpisodeOnTheBoardsThereAreOverTwoGrabs) {
  SetUpProgramFolder();
  GuideTool({QStringLiteral("--presets"), programFolder + QStringLiteral("/Orvex.ini")});
  GuideTool({QStringLiteral("--add-favourite"), QStringLiteral("Series"),
             QStringLiteral("--every-time")});
  EXPECT_EQ(GuideTool({QStringLiteral("--list-favourites")}),
            QStringLiteral("Series\tRecord every time\n"));
  GuideTool({QStringLiteral("--set-grabber"), temp.filePath(QStringLiteral("bin/grabber"))});

  // Two boards: the third episode at the same time has none; the repeat is the same episode.
  const QString first = GuideTool({QStringLiteral("--grab")});
  EXPECT_TRUE(first.contains(
      QStringLiteral("2 recordings scheduled for 1 favourite; 1 in conflict: \"Series\" (Sport, ")))
      << first.toStdString();
  EXPECT_TRUE(first.contains(QStringLiteral("Skipped: 1 the same episode as another recording")))
      << first.toStdString();
  const QString day = QDate::currentDate().addDays(1).toString(QStringLiteral("yyMMdd"));
  const QString nextDay = QDate::currentDate().addDays(2).toString(QStringLiteral("yyMMdd"));
  ASSERT_EQ(JobFiles(),
            (QStringList{day + "_195500~News_1~Series.job", day + "_195500~News_2~Series.job"}));

  // The user deletes the first episode's task; the board it frees takes the third, and the
  // repeat of the deleted one records instead.
  ASSERT_TRUE(QFile::remove(program->paths.TaskFolder() + day + "_195500~News_1~Series.job"));
  ASSERT_TRUE(QFile::remove(program->paths.InfoFolder + "/" + day + "_195500~News_1~Series.inf"));
  const QString second = GuideTool({QStringLiteral("--grab")});
  EXPECT_TRUE(second.contains(QStringLiteral("2 recordings scheduled for 1 favourite\n")))
      << second.toStdString();
  EXPECT_TRUE(second.contains(QStringLiteral("1 already scheduled, 1 deleted by the user")))
      << second.toStdString();
  EXPECT_EQ(JobFiles(),
            (QStringList{day + "_195500~News_2~Series.job", day + "_195500~Sport~Series.job",
                         nextDay + "_195500~News_1~Series.job"}));
  // Nothing more to do: a run on its own changes nothing, and still knows the deletion.
  EXPECT_EQ(GuideTool({QStringLiteral("--schedule-favourites")}),
            QStringLiteral("0 recordings scheduled for 0 favourites\n"
                           "Skipped: 3 already scheduled, 1 deleted by the user\n"));
  EXPECT_EQ(JobFiles().size(), 3);

  // The favourites window lists the tasks as scheduled, with green dots; of the two at once
  // the second is marked as an overlap.
  LoadMain();
  const QString date = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
  const QString nextDate = QDate::currentDate().addDays(2).toString(QStringLiteral("yyyy-MM-dd"));
  QStringList rows = SeriesRows();
  ASSERT_EQ(rows.size(), 4) << rows.join(u' ').toStdString();
  EXPECT_EQ(rows.filter(QStringLiteral("|green")).size(), 2) << rows.join(u' ').toStdString();
  EXPECT_TRUE(rows.contains("News 1|" + nextDate + "|EPG|green")) << rows.join(u' ').toStdString();
  for (QString& row : rows) row = row.section(u'|', 0, 2);
  rows.sort();
  EXPECT_EQ(rows, (QStringList{"News 1|" + date + "|", "News 1|" + nextDate + "|EPG",
                               "News 2|" + date + "|EPG", "Sport|" + date + "|EPG"}));
}

}  // namespace
}  // namespace orvex
