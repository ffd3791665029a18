/*
 * Drives the favourites window from the guide export to the finished task. The scripted export
 * tool writes CfFavExport.txt, the list is rebuilt from that file and the task info files, and
 * keys, toolbar buttons or a double click act on the selected row. Results are read back from the
 * rows, the recorded command lines and dialogs, and the info and job files on disk. Tool scripts
 * and files that the load should see have to be in place before it, since loading already runs an
 * export.
 */
#include "windows/guide/favourites_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "../scheduling/scheduling_window_fixture.h"
#include "core/text_lines.h"
#include "rules/guide/fav_rows.h"
#include "rules/scheduling/add_job.h"
#include "rules/scheduling/task_info_file.h"
#include "support/scheduling_fixtures.h"
#include "widgets/twips.h"
#include "widgets/up_down.h"
#include "windows/guide/favourites_list.h"
#include "windows/scheduling/task_inventory_handlers.h"
#include "windows/scheduling/task_list_window.h"

namespace orvex {
namespace {

using platform::FakeProgram;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::SchedulingWindowTest;

// A file that cannot be opened gives the same empty result as an empty one, so a test that
// compares contents must know that the file exists.
QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fields are title, channel, date, start and length in minutes. The rows lie around the test's
// clock, from two days back to the day after, and one title is quoted because it holds a comma.
const QByteArray kGuide =
    "Two days ago,News,22.12.2005,20:15,30\r\n"
    "Yesterday,News,23.12.2005,20:15,30\r\n"
    "\"Late News, Night\",News,24.12.2005,20:15,30\r\n"
    "Tomorrow,Movies,25.12.2005,21:00,90\r\n";

// Adds a guide folder, a media player folder and the two scripted tools to the scheduling fixture.
// The row helpers look rows up by title at the time of the call, because a rebuild changes the row
// numbers.
class FavouritesWindowTest : public SchedulingWindowTest {
 protected:
  FavouritesWindowTest() {
    guide = temp.filePath(QStringLiteral("guide"));
    mvp = temp.filePath(QStringLiteral("mvp"));
    QDir().mkpath(guide);
    QDir().mkpath(mvp);
    QDir().mkpath(program->paths.TaskFolder());
    // An empty file is enough: the export runs when the database is there and is skipped when it
    // is not.
    WriteFile(guide + "/tvdaten.mdb", "");
  }

  // The first script that matches decides: a test scripts its own before the load.
  void ScriptTools() {
    // The export tool writes the guide's favourites as it ends.
    FakeProgram exportTool;
    // The content is read when the tool starts, so a test changes what the next export delivers by
    // assigning exportContent between two rebuilds.
    exportTool.onStart = [this] { WriteFile(ProgramFile("CfFavExport.txt"), exportContent); };
    fakes.processes.Script(QStringLiteral("CfFavExport"), exportTool);
    // The job tool registers the job: its file appears in the task folder.
    FakeProgram jobTool;
    jobTool.onStart = [this] {
      // A refusal ends with exit code 1 and leaves no job file, as opposed to the normal path
      // below, which creates one.
      if (jobToolRefuses) {
        fakes.processes.started.last()->exitCode = 1;
        return;
      }
      const QString line = fakes.processes.started.last()->commandLine;
      // Takes what follows the last " /saj ", a marker of 6 characters; the rest of the line is
      // the name of the job file.
      const QString job = line.mid(line.lastIndexOf(QStringLiteral(" /saj ")) + 6);
      WriteFile(program->paths.TaskFolder() + job, "job");
    };
    fakes.processes.Script(QStringLiteral("jt.exe"), jobTool);
  }

  // Scripts the tools, loads with the guide switched on and fetches the window. The row and key
  // helpers use favs, which is null until this has run or the test has set it.
  void LoadWithGuide(const QByteArray& more = {}) {
    ScriptTools();
    Load("Clickfinder=1\r\nPathCfDb=" + guide.toUtf8() + "\r\n" + more);
    favs = forms.favs();
  }

  QStringList Column(int column) const {
    QStringList texts;
    for (int i = 0; i < favs->lvFavs->topLevelItemCount(); ++i) {
      texts << favs->lvFavs->topLevelItem(i)->text(column);
    }
    return texts;
  }
  // The title must match exactly; the first of equal titles is taken, and -1 means there is no
  // such row.
  int RowOf(const QString& program) const { return Column(kColProgram).indexOf(program); }
  // Selects by title and has to be repeated after each action that rebuilds the list. A failed
  // assertion leaves only this helper, so the test itself carries on with the selection it had.
  void Select(const QString& program) {
    const int row = RowOf(program);
    ASSERT_GE(row, 0) << program.toStdString();
    favs->lvFavs->setCurrentItem(favs->lvFavs->topLevelItem(row));
  }
  // An absent row and an empty cell both give an empty string; a check for emptiness is only
  // telling when the row is known to exist.
  QString Text(const QString& program, int column) const {
    const int row = RowOf(program);
    return row < 0 ? QString() : favs->lvFavs->topLevelItem(row)->text(column);
  }
  // Sends the key the way a user would, with the window shown and active and the list focused.
  // Without the focus the key would test another receiver.
  void Key(int key) {
    favs->show();
    favs->activateWindow();
    QApplication::setActiveWindow(favs);
    favs->lvFavs->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), favs->lvFavs);
    QTest::keyClick(favs->lvFavs, static_cast<Qt::Key>(key));
  }
  void ClickToolbar(int position) {
    // The position counts from 1 and includes the separators. The button is clicked, not the
    // action triggered, so a disabled button would do nothing.
    QAction* action = favs->tbFavs->actions().at(position - 1);
    auto* button = qobject_cast<QToolButton*>(favs->tbFavs->widgetForAction(action));
    ASSERT_NE(button, nullptr);
    button->click();
  }
  QStringList ExportLines() const {
    QStringList lines;
    for (const QString& line : fakes.processes.commandLines) {
      if (line.contains(QStringLiteral("CfFavExport"))) lines << line;
    }
    return lines;
  }
  // Refused starts are counted here as well, because the line is recorded whether or not the job
  // tool accepts the job.
  QStringList JobLines() const {
    QStringList lines;
    for (const QString& line : fakes.processes.commandLines) {
      if (line.startsWith(QStringLiteral("jt.exe"))) lines << line;
    }
    return lines;
  }

  // An info file of a task as the job maker writes it, and its job file when asked for.
  void WriteTask(const QString& stem, const QString& key, int origin, int source = 0,
                 bool withJob = true, const char* progName = "Late_News") {
    // Starts from the fixture's info file and replaces the lines that tie it to this task; the
    // indices count from 0. The rest keeps the fixture's values.
    QStringList lines = TextFileLines(testing::SchedulingFixtureContent(testing::kNewsInfoFile));
    lines[2] = QString::number(source);
    lines[3] = QStringLiteral("0");  // channel News
    lines[4] = QLatin1String(progName);
    // The programme and the recording start at the stem's stamp and last 30 minutes.
    const QDateTime start = QDateTime::fromString("20" + stem.left(13), "yyyyMMdd_HHmmss");
    const QDateTime end = start.addSecs(1800);
    lines[8] = start.toString("yyyy");
    lines[9] = start.toString("MM");
    lines[10] = start.toString("dd");
    lines[11] = start.toString("HH");
    lines[12] = start.toString("mm");
    lines[13] = start.toString("HH:mm");
    // The key links the task to a favourite by programme start and channel. It may differ from the
    // stem, which carries the recording's own start and channel.
    lines[15] = key;
    lines[16] = stem + QStringLiteral(".job");
    lines[19] = start.toString("yyyy-MM-dd");
    lines[20] = start.toString("HH:mm");
    lines[21] = end.toString("yyyy-MM-dd");
    lines[22] = end.toString("HH:mm");
    // An origin of 0 marks a task made from the guide, -1 one made by hand in the main window.
    lines[23] = QString::number(origin);
    WriteFile(InfoPath(stem), TaskInfoFileContent(lines));
    // Without a job file the info file describes a task whose job has vanished.
    if (withJob) WriteFile(program->paths.TaskFolder() + stem + ".job", "job");
  }

  // What the next successful export writes; the scripts read it at each start.
  QByteArray exportContent = kGuide;
  // While true, the scripted job tool fails and registers nothing.
  bool jobToolRefuses = false;
  QString guide;
  QString mvp;
  frmFavs* favs = nullptr;
};

TEST_F(FavouritesWindowTest, TheLoadRunsTheExportAndListsFavouritesFromYesterdayOn) {
  LoadWithGuide();
  // Comparing with a list of one line also proves that the load ran the export just once.
  EXPECT_EQ(ExportLines(), QStringList{FavExportCommandLine(programFolder, guide)});
  // The line is spelled out once more, so that a change in FavExportCommandLine cannot pass by
  // agreeing with itself.
  EXPECT_EQ(ExportLines()[0], "\"" + programFolder + "/CfFavExport.exe\" \"-cf:" + guide +
                                  "\" \"-wc:" + programFolder + "\"");
  // The row from two days ago is dropped and yesterday's stays. The divider sits at the current
  // time, 19:00, and so comes before the favourite at 20:15.
  EXPECT_EQ(Column(kColProgram),
            (QStringList{"Yesterday", QString(kDividerText), "Late News, Night", "Tomorrow"}));
  EXPECT_EQ(Column(kColDate),
            (QStringList{"2005-12-23", "2005-12-24", "2005-12-24", "2005-12-25"}));
  EXPECT_EQ(Text(QString(kDividerText), kColTime), "19:00:00");
  EXPECT_EQ(favs->lvFavs->headerItem()->text(kColJob), "Job");
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty())
      << fakes.dialogs.MessageTexts().join('|').toStdString();
}

TEST_F(FavouritesWindowTest, ToolbarHasItsSixButtonsByPosition) {
  LoadWithGuide();
  const QList<QAction*> actions = favs->tbFavs->actions();
  ASSERT_EQ(actions.size(), 11);
  // An empty tip stands for a separator: five of them and six buttons make the eleven actions.
  const QStringList tips{"",
                         "Add Task [F2]",
                         "Add Task (with additional time) [F3]",
                         "Delete Task [F12]",
                         "",
                         "Refresh [F4]",
                         "",
                         "Show Tasks",
                         "",
                         "Print Tasks",
                         ""};
  for (int i = 0; i < actions.size(); ++i) {
    EXPECT_EQ(actions[i]->isSeparator(), tips[i].isEmpty()) << i;
    if (!tips[i].isEmpty()) {
      EXPECT_EQ(actions[i]->toolTip(), tips[i]) << i;
    }
  }
  EXPECT_EQ(favs->imlFavs.size(), 6);
  // Every enabled button is drawn in colour: a grey one reads as disabled.
  for (int index = 0; index < favs->imlFavs.size(); ++index) {
    const QImage pixels = favs->imlFavs[index].pixmap(32, 32).toImage();
    int coloured = 0;
    for (int y = 0; y < pixels.height(); ++y) {
      for (int x = 0; x < pixels.width(); ++x) {
        const QColor colour = pixels.pixelColor(x, y);
        // Counts pixels that are more than half opaque and clearly saturated; grey has a
        // saturation near 0. With the limit below, 17 such pixels let an image pass.
        if (colour.alpha() > 128 && colour.hsvSaturation() > 96) ++coloured;
      }
    }
    EXPECT_GT(coloured, 16) << "image " << index + 1;
  }

  ClickToolbar(kFavShowTasksPosition);
  // Earlier lines belong to the export of the load, so only the last one is compared.
  EXPECT_EQ(fakes.processes.commandLines.last(),
            "xdg-open \"" + program->paths.TaskFolder() + "\"");
}

TEST_F(FavouritesWindowTest, TheFirstSizeShowsTheDividerWholeAndFifteenRows) {
  exportContent.clear();
  for (int i = 0; i < 40; ++i) {
    // Forty rows in steps of 10 minutes, from 08:00 to 14:30 on the next day, are more than the
    // window has to show.
    exportContent += "P" + QByteArray::number(i) + ",News,25.12.2005," +
                     QTime(8, 0).addSecs(600 * i).toString("HH:mm").toUtf8() + ",10\r\n";
  }
  LoadWithGuide();
  favs->show();
  QApplication::processEvents();
  QTreeWidget* list = favs->lvFavs;
  // The divider's rectangle also supplies the row height for the check of fifteen rows.
  const QRect divider = list->visualItemRect(list->topLevelItem(RowOf(QString(kDividerText))));
  const int textWidth = list->fontMetrics().horizontalAdvance(kDividerText);
  // The icon shares the first column with the text, so its width is added to what the divider
  // needs.
  EXPECT_GE(list->columnWidth(kColProgram), textWidth + list->iconSize().width());
  EXPECT_GE(list->viewport()->width(), list->columnWidth(kColProgram));
  EXPECT_GE(list->viewport()->height(), 15 * divider.height())
      << list->viewport()->height() << " for rows of " << divider.height();

  // A size the user gave the window is kept.
  favs->resize(500, 300);
  // Closing the main window writes the settings file. Sizes are stored there in twips, hence the
  // conversion of the 500 pixels.
  CloseMain();
  EXPECT_TRUE(FileLines(program->paths.SettingsFile)
                  .contains("PosWidth3=" + QString::number(PixelsToTwipsX(500))));
}

TEST_F(FavouritesWindowTest, AStoredSizeIsKept) {
  LoadWithGuide("PosWidth3=6000\r\nPosHeight3=3000\r\n");
  EXPECT_EQ(favs->size(), QSize(TwipsToPixelsX(6000), TwipsToPixelsY(3000)));
}

TEST_F(FavouritesWindowTest, WithoutTheGuideDatabaseNothingRunsAndTheListStays) {
  LoadWithGuide();
  ASSERT_EQ(favs->lvFavs->topLevelItemCount(), 4);
  QFile::remove(guide + "/tvdaten.mdb");
  // An export run now would leave the divider and this one row, so four rows below mean that the
  // list was not rebuilt.
  exportContent = "Other,News,24.12.2005,22:00,30\r\n";
  FillFavList(*program);
  // The one line is the export of the load, from before the database was removed.
  EXPECT_EQ(ExportLines().size(), 1);
  EXPECT_EQ(favs->lvFavs->topLevelItemCount(), 4);
}

TEST_F(FavouritesWindowTest, AnExportToolThatCannotStartIsReportedAndTheListStays) {
  // Scripted ahead of LoadWithGuide, whose own script for the tool also matches; the first match
  // decides.
  fakes.processes.Script(QStringLiteral("CfFavExport.exe\" \"-cf"),
                         testing::Runs(FakeProgram::Run::NotStartable));
  LoadWithGuide();
  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{"Can't execute CfFavExport"});
  // No export file was ever written, so the list has not even a divider.
  EXPECT_EQ(favs->lvFavs->topLevelItemCount(), 0);
}

TEST_F(FavouritesWindowTest, AFailingExportIsToldOnceAndTheListKeepsTheLastExport) {
  // The tool leaves the last export file as it was when it fails.
  int exitCode = 0;
  QString errors;
  FakeProgram exportTool;
  exportTool.onStart = [&] {
    // The lambda holds the test's locals by reference: changing exitCode or errors decides how the
    // next start ends.
    const auto& state = fakes.processes.started.last();
    state->exitCode = exitCode;
    state->errorOutput = errors;
    if (exitCode == 0) WriteFile(ProgramFile("CfFavExport.txt"), exportContent);
  };
  fakes.processes.Script(QStringLiteral("CfFavExport"), exportTool);
  LoadWithGuide();
  ASSERT_EQ(favs->lvFavs->topLevelItemCount(), 4);
  const QStringList before = Column(kColProgram);
  const auto logged = [this] {
    QStringList lines;
    for (const QString& line : FileLines(program->paths.LogFile)) {
      // The first 21 characters of a log line stand before the message, so they are cut off for
      // the comparison.
      if (line.mid(21).startsWith(QStringLiteral("Guide export failed"))) lines << line.mid(21);
    }
    return lines;
  };

  exitCode = 1;
  errors = QStringLiteral(
      "CfFavExport: cannot read the guide database /g/tvdaten.mdb: database is locked\n");
  // This content must not turn up while the exports fail, because a failing tool does not write
  // its file.
  exportContent = "Other,News,24.12.2005,22:00,30\r\n";
  FillFavList(*program);
  // The second failure has the same reason as the first, and notice and log line must stay single.
  FillFavList(*program);
  // The tool's own name at the start of its error output gives way to the program's wording, and
  // the trailing line break is gone.
  const QString locked = QStringLiteral(
      "Guide export failed: cannot read the guide database /g/tvdaten.mdb: database is locked");
  ASSERT_TRUE(fakes.processes.started.last()->options.captureErrorOutput);
  // The failure arrives as a notice and not as a message box, so the message list stays empty.
  ASSERT_EQ(fakes.dialogs.notices.size(), 1);
  EXPECT_EQ(fakes.dialogs.notices[0].text, locked);
  EXPECT_EQ(fakes.dialogs.notices[0].icon, MessageIcon::Warning);
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
  EXPECT_EQ(logged(), QStringList{locked});
  EXPECT_EQ(Column(kColProgram), before);

  // Another reason is told; a tool that says nothing gives its exit code.
  exitCode = 139;
  errors.clear();
  FillFavList(*program);
  ASSERT_EQ(fakes.dialogs.notices.size(), 2);
  EXPECT_EQ(fakes.dialogs.notices[1].text,
            QStringLiteral("Guide export failed: CfFavExport ended with exit code 139"));

  // Once it works again, the next failure is told again.
  exitCode = 0;
  // A success clears the remembered reason. Without that, the same database error would be taken
  // for one already told.
  FillFavList(*program);
  EXPECT_EQ(Column(kColProgram), (QStringList{QString(kDividerText), "Other"}));
  exitCode = 1;
  errors = QStringLiteral(
      "CfFavExport: cannot read the guide database /g/tvdaten.mdb: database is locked\n");
  FillFavList(*program);
  EXPECT_EQ(fakes.dialogs.notices.size(), 3);
  // The three are the locked database, exit code 139 and the locked database again after the
  // success.
  EXPECT_EQ(logged().size(), 3);
}

TEST_F(FavouritesWindowTest, AFavouriteWithoutALengthMakesNoTask) {
  // An export of an older guide tool may still hold one.
  exportContent = "No end,News,24.12.2005,22:00,0\r\n";
  LoadWithGuide();
  Select("No end");
  Key(Qt::Key_F2);
  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{QString(kNoLengthMessage)});
  // The refusal comes before the job tool is started, and no info file is left behind either.
  EXPECT_TRUE(JobLines().isEmpty());
  EXPECT_TRUE(QDir(program->paths.InfoFolder).entryList(QDir::Files).isEmpty());
}

TEST_F(FavouritesWindowTest, GuideOffUsesAnOldExportFileOrShowsTasksAndTheDivider) {
  WriteFile(ProgramFile("CfFavExport.txt"), "Old export,News,24.12.2005,21:00,30\r\n");
  // A manual task with an info file and no job file; it is to show in the list with and without an
  // export file.
  WriteTask("051225_083000~News~Morning", "051225_083000~News", -1, 0, false, "Morning");
  ScriptTools();
  Load();
  favs = forms.favs();
  ReadTaskInfos(*program);
  FillFavList(*program);
  EXPECT_TRUE(ExportLines().isEmpty());
  // Tasks and exported favourites are merged by time: the divider at 19:00, the old export at
  // 21:00, the manual task on the next morning.
  EXPECT_EQ(Column(kColProgram), (QStringList{QString(kDividerText), "Old export", "Morning"}));

  QFile::remove(ProgramFile("CfFavExport.txt"));
  FillFavList(*program);
  EXPECT_EQ(Column(kColProgram), (QStringList{QString(kDividerText), "Morning"}))
      << Column(kColProgram).join('|').toStdString();
  EXPECT_EQ(Text("Morning", kColType), "Manual");
}

TEST_F(FavouritesWindowTest, ARebuildAskedForDuringTheExportRunsAfterIt) {
  bool nested = false;
  int exports = -1;
  FakeProgram slowExport;
  slowExport.run = FakeProgram::Run::ExitAfter;
  // The 30 ms keep the export running while the rebuild waits for it, which gives the queued call
  // its chance to interfere.
  slowExport.afterMs = 30;
  slowExport.onStart = [&] {
    for (const auto& started : fakes.processes.started) {
      // Any earlier start still running at this point means that two exports overlap.
      if (started != fakes.processes.started.last() && started->running()) nested = true;
    }
    // The counter starts at -1 so that the export of the load is not counted; the rebuilds of the
    // test count from 0.
    if (exports < 0) {
      // The load's own export.
      exports = 0;
      WriteFile(ProgramFile("CfFavExport.txt"), exportContent);
      return;
    }
    if (++exports == 1) {
      // Asked for while the first export waits, as a timer or a key could.
      QTimer::singleShot(0, [this] { FillFavList(*program); });
      exportContent = "Second,News,24.12.2005,22:00,30\r\n";
    }
    WriteFile(ProgramFile("CfFavExport.txt"), exportContent);
  };
  fakes.processes.Script(QStringLiteral("-cf:"), slowExport);
  LoadWithGuide();
  FillFavList(*program);
  EXPECT_FALSE(nested);
  // One export for the direct call and one for the request made meanwhile: the request is put off,
  // not dropped.
  EXPECT_EQ(exports, 2);
  EXPECT_EQ(Column(kColProgram), (QStringList{QString(kDividerText), "Second"}));
}

TEST_F(FavouritesWindowTest, F2OnAFavouriteMakesItsTaskAndTheRowTurnsEpg) {
  LoadWithGuide();
  Select("Late News, Night");
  Key(Qt::Key_F2);
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty())
      << fakes.dialogs.MessageTexts().join('|').toStdString();
  // The comma and the blanks of the title turn into underscores, one for each character, so ", "
  // becomes two.
  const QString stem = QStringLiteral("051224_201500~News~Late_News__Night");
  ASSERT_EQ(JobLines().size(), 1);
  // The line ends with the start time, the stored account and the job name, in that order.
  EXPECT_TRUE(JobLines()[0].endsWith(" starttime=20:15 /sc \"tv\" \"pw\" /saj " + stem + ".job"))
      << JobLines()[0].toStdString();
  EXPECT_TRUE(JobLines()[0].contains("startdate=12/24/2005"));
  const QStringList info = FileLines(InfoPath(stem));
  ASSERT_EQ(info.size(), 26);
  // The favourite's 30 minutes are given to the recorder as 1800 seconds.
  EXPECT_TRUE(info[0].startsWith("-pNews -limit:1800 -startr:")) << info[0].toStdString();
  // The info file keeps the title as the guide wrote it; only file names use the cleaned form.
  EXPECT_EQ(info[4], "Late News, Night");
  EXPECT_EQ(info[15], "051224_201500~News");
  EXPECT_EQ(info[23], "0");
  EXPECT_EQ(Text("Late News, Night", kColType), "EPG");
  EXPECT_EQ(Text("Late News, Night", kColJob), program->paths.TaskFolder() + stem + ".job");
  // Equal cache keys mean the same icon, so no pixels need comparing.
  EXPECT_EQ(favs->lvFavs->topLevelItem(RowOf("Late News, Night"))->icon(0).cacheKey(),
            favs->imlFavs2[kIconScheduled].cacheKey());
}

TEST_F(FavouritesWindowTest, F2ReachesTheWindowThroughItsControlsAndF12DoesNothingInTheMainWindow) {
  LoadWithGuide();
  Select("Tomorrow");
  favs->show();
  QApplication::setActiveWindow(favs);
  // The focus is on a box beside the list, so the key must be handled by the window and not by the
  // list alone.
  favs->cbProfile2->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), favs->cbProfile2);
  QTest::keyClick(favs->cbProfile2, Qt::Key_F2);
  ASSERT_EQ(JobLines().size(), 1);
  EXPECT_TRUE(JobLines()[0].endsWith("/saj 051225_210000~Movies~Tomorrow.job"));

  Select("Tomorrow");
  main->activateWindow();
  QApplication::setActiveWindow(main);
  main->whatToRecord->edFilename->setFocus();
  QTest::keyClick(main->whatToRecord->edFilename, Qt::Key_F12);
  // A delete would have asked first, so an empty message list shows that F12 had no effect from
  // the main window.
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
}

TEST_F(FavouritesWindowTest, ARebuildKeepsTheRowsInView) {
  exportContent.clear();
  for (int i = 0; i < 200; ++i) {
    // Two hundred rows, one a minute from midnight to 03:19 of the next day, make the list far
    // longer than its window.
    exportContent += "P" + QByteArray::number(1000 + i) + ",News,25.12.2005," +
                     QTime(0, 0).addSecs(60 * i).toString("HH:mm").toUtf8() + ",30\r\n";
  }
  LoadWithGuide();
  favs->resize(600, 300);
  favs->show();
  favs->lvFavs->scrollToItem(favs->lvFavs->topLevelItem(80), QAbstractItemView::PositionAtTop);
  QApplication::processEvents();
  const int top = favs->lvFavs->indexOfTopLevelItem(favs->lvFavs->itemAt(0, 0));
  // Proves that the list really scrolled; at row 0 a rebuild that jumps to the top would pass
  // unnoticed.
  ASSERT_GT(top, 50);
  FillFavList(*program);
  QApplication::processEvents();
  EXPECT_EQ(favs->lvFavs->indexOfTopLevelItem(favs->lvFavs->itemAt(0, 0)), top);
}

TEST_F(FavouritesWindowTest, F3AddsTheExtraTimeAndReplacesTheFavouritesTask) {
  LoadWithGuide();
  // With 5 minutes before and 10 after, the 30 minute programme gives 45 minutes, or 2700 seconds,
  // starting at 20:10.
  main->schedule->edAddBefore->setText(QStringLiteral("05"));
  main->schedule->edAddAfter->setText(QStringLiteral("10"));
  Select("Late News, Night");
  Key(Qt::Key_F2);
  // The list was rebuilt after F2, so the row is selected again.
  Select("Late News, Night");
  Key(Qt::Key_F3);
  const QString first = QStringLiteral("051224_201500~News~Late_News__Night");
  const QString second = QStringLiteral("051224_201000~News~Late_News__Night");
  EXPECT_FALSE(QFileInfo::exists(InfoPath(first)));
  EXPECT_FALSE(QFileInfo::exists(program->paths.TaskFolder() + first + ".job"));
  const QStringList info = FileLines(InfoPath(second));
  ASSERT_EQ(info.size(), 26);
  EXPECT_TRUE(info[0].startsWith("-pNews -limit:2700 ")) << info[0].toStdString();
  // The key keeps the programme's own start, 20:15, although the recording starts at 20:10. This
  // is how the row still finds its task.
  EXPECT_EQ(info[15], "051224_201500~News");
  EXPECT_EQ(Text("Late News, Night", kColStart), "20:10");
  EXPECT_EQ(Text("Late News, Night", kColType), "EPG");
}

// The clock stands at 19:00, the favourite at 20:15.
TEST_F(FavouritesWindowTest, AReplacementThatCannotBeMadeLeavesTheOldTaskAndSaysSo) {
  LoadWithGuide();
  Select("Late News, Night");
  Key(Qt::Key_F2);
  const QString first = QStringLiteral("051224_201500~News~Late_News__Night");
  ASSERT_TRUE(QFileInfo::exists(InfoPath(first)));
  const QString kept = QStringLiteral("\n\nThe task scheduled before stays as it was.");

  // With 90 minutes before, the recording would have started at 18:45.
  main->schedule->edAddBefore->setText(QStringLiteral("90"));
  Select("Late News, Night");
  Key(Qt::Key_F3);
  EXPECT_EQ(
      fakes.dialogs.MessageTexts(),
      QStringList{StartInPastMessage(QDateTime(QDate(2005, 12, 24), QTime(18, 45), Qt::UTC), 0, 0) +
                  kept});
  // Still the one line from F2: a start in the past is turned down before the job tool is called.
  EXPECT_EQ(JobLines().size(), 1);

  // The job tool refuses the new task: the old one was not touched either.
  main->schedule->edAddBefore->setText(QStringLiteral("05"));
  jobToolRefuses = true;
  Select("Late News, Night");
  Key(Qt::Key_F3);
  // This time the tool was called and refused, so the count goes up while no new info file
  // appears.
  EXPECT_EQ(JobLines().size(), 2);
  EXPECT_FALSE(QFileInfo::exists(InfoPath("051224_201000~News~Late_News__Night")));

  // The same task again, refused: its job and info file stay as they were.
  const QByteArray info = ReadBytes(InfoPath(first));
  Select("Late News, Night");
  Key(Qt::Key_F2);
  EXPECT_EQ(JobLines().size(), 3);
  EXPECT_EQ(ReadBytes(InfoPath(first)), info);
  EXPECT_TRUE(QFileInfo::exists(program->paths.TaskFolder() + first + ".job"));

  // A recording file that is kept refuses the new task without a message.
  fakes.dialogs.messages.clear();
  jobToolRefuses = false;
  WriteFile(recordings + "/051224_201000~News~Late_News__Night.mpg", "old");
  // Answers the overwrite question with No, which ends the attempt before the job tool; the count
  // below stays at 3.
  fakes.dialogs.messageAnswers = {MessageAnswer::No};
  Select("Late News, Night");
  Key(Qt::Key_F3);
  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{"File already exists. Overwrite?"});
  EXPECT_EQ(JobLines().size(), 3);

  EXPECT_TRUE(QFileInfo::exists(InfoPath(first)));
  EXPECT_TRUE(QFileInfo::exists(program->paths.TaskFolder() + first + ".job"));
  // After four failed attempts the row still shows the first task with its own start.
  EXPECT_EQ(Text("Late News, Night", kColStart), "20:15");
  EXPECT_EQ(Text("Late News, Night", kColType), "EPG");
}

TEST_F(FavouritesWindowTest, F2FindsAChannelByItsWholeLongName) {
  const QByteArray iptv = "Das Erste HD (1080p) (Geo-blocked)";
  // The first preset is the second one's name cut short. A search by the shortened name would find
  // index 0, so the index 1 below proves that the whole name was compared. The presets must be
  // written before the load reads them.
  testing::MakeToolFolder(programFolder,
                          "[PRESETS]\r\nDas Erste HD (1080p) (Geo-bloc=1\r\n" + iptv + "=2\r\n");
  exportContent = "Film," + iptv + ",24.12.2005,21:00,60\r\n";
  LoadWithGuide();
  Select("Film");
  Key(Qt::Key_F2);
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty())
      << fakes.dialogs.MessageTexts().join('|').toStdString();
  // Blanks in the channel become underscores in the file name, while brackets and the hyphen stay.
  // The -p argument keeps the name unchanged.
  const QString stem = QStringLiteral("051224_210000~Das_Erste_HD_(1080p)_(Geo-blocked)~Film");
  const QStringList info = FileLines(InfoPath(stem));
  ASSERT_EQ(info.size(), 26);
  EXPECT_TRUE(info[0].startsWith("-p" + QString::fromUtf8(iptv) + " -limit:3600 -startr:"))
      << info[0].toStdString();
  EXPECT_EQ(info[3], "1");  // its index in the channel box
  EXPECT_EQ(Text("Film", kColType), "EPG");
}

TEST_F(FavouritesWindowTest, ATitleWithQuotesAndBarsIsScheduledUnderACleanedName) {
  // Inside a quoted field a doubled quote stands for one quote, so the title reads The "Late" Show
  // <A|B>.
  exportContent = "\"The \"\"Late\"\" Show <A|B>\",News,24.12.2005,23:30,60\r\n";
  LoadWithGuide();
  const QString title = QStringLiteral("The \"Late\" Show <A|B>");
  Select(title);
  Key(Qt::Key_F2);
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty())
      << fakes.dialogs.MessageTexts().join('|').toStdString();
  // Quotes, angle brackets, the bar and blanks each become an underscore: the blank and the quote
  // before Late give two.
  const QString stem = QStringLiteral("051224_233000~News~The__Late__Show__A_B_");
  ASSERT_EQ(JobLines().size(), 1);
  EXPECT_TRUE(JobLines()[0].endsWith(" /saj " + stem + ".job")) << JobLines()[0].toStdString();
  const QStringList info = FileLines(InfoPath(stem));
  ASSERT_EQ(info.size(), 26);
  EXPECT_EQ(info[0], "-pNews -limit:3600 -startr:" + recordings + "/" + stem + ".mpg");
  EXPECT_EQ(info[4], title);
  EXPECT_EQ(info[16], stem + ".job");
  EXPECT_EQ(Text(title, kColType), "EPG");
  EXPECT_EQ(Text(title, kColJob), program->paths.TaskFolder() + stem + ".job");
}

TEST_F(FavouritesWindowTest, AMainWindowTaskSchedulesTheFavouriteAndHasItsManualRow) {
  // The manual task has the start and channel of the favourite. It marks the favourite as
  // scheduled and also keeps a row of its own.
  WriteTask("051224_201500~News~Late_News", "051224_201500~News", -1);
  LoadWithGuide();
  EXPECT_EQ(Text("Late News, Night", kColType), "EPG");
  EXPECT_EQ(Text("Late_News", kColType), "Manual");
  EXPECT_EQ(Text("Late_News", kColChannel), "News");

  fakes.dialogs.messages.clear();
  Select("Late_News");
  Key(Qt::Key_F2);
  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{"A manually added task cannot be updated."});
  EXPECT_TRUE(QFileInfo::exists(InfoPath("051224_201500~News~Late_News")));
  EXPECT_TRUE(JobLines().isEmpty());
}

TEST_F(FavouritesWindowTest, ATaskFromCompositeShowsCompositeAndIsKeptWhenItCannotBeRemade) {
  // The task records from source 1, yet its key names News, so it still belongs to the News
  // favourite.
  WriteTask("051224_201500~Composite~Late_News", "051224_201500~News", 0, 1);
  LoadWithGuide();
  EXPECT_EQ(Text("Late News, Night", kColChannel), "Composite");
  // F2 would remake the task from the row, but the row's channel is now Composite, which is not in
  // the channel list.
  Select("Late News, Night");
  Key(Qt::Key_F2);
  EXPECT_EQ(fakes.dialogs.MessageTexts(),
            QStringList{"Channel not found. Please, check the spelling in Orvex.ini or "
                        "VARovaru.ini.\n\nThe task scheduled before stays as it was."});
  EXPECT_TRUE(
      QFileInfo::exists(program->paths.TaskFolder() + "051224_201500~Composite~Late_News.job"));
  EXPECT_TRUE(JobLines().isEmpty());
}

TEST_F(FavouritesWindowTest, DeleteOnTheDividerAsksAndDeletesNothing) {
  WriteTask("051224_201500~News~Late_News", "051224_201500~News", 0);
  LoadWithGuide();
  Select(QString(kDividerText));
  Key(Qt::Key_F12);
  ASSERT_EQ(fakes.dialogs.messages.size(), 1);
  const platform::MessageBoxRequest& question = fakes.dialogs.messages[0];
  // The question is asked even for the divider, with its text as the task name; no file may go
  // whatever the answer.
  EXPECT_EQ(question.text, "Delete the task '" + QString(kDividerText) + "'?");
  EXPECT_EQ(question.buttons, MessageButtons::YesNo);
  EXPECT_EQ(question.icon, MessageIcon::Question);
  EXPECT_TRUE(QFileInfo::exists(InfoPath("051224_201500~News~Late_News")));
  EXPECT_TRUE(QFileInfo::exists(program->paths.TaskFolder() + "051224_201500~News~Late_News.job"));
}

TEST_F(FavouritesWindowTest, DeleteRemovesTheJobAndItsInfoFileAndTheRowIsUnscheduled) {
  WriteTask("051224_201500~News~Late_News", "051224_201500~News", 0);
  LoadWithGuide();
  // The row has to be scheduled first, otherwise the empty type after the delete would show
  // nothing.
  ASSERT_EQ(Text("Late News, Night", kColType), "EPG");
  Select("Late News, Night");
  ClickToolbar(kFavDeleteTaskPosition);
  EXPECT_FALSE(QFileInfo::exists(InfoPath("051224_201500~News~Late_News")));
  EXPECT_FALSE(QFileInfo::exists(program->paths.TaskFolder() + "051224_201500~News~Late_News.job"));
  EXPECT_TRUE(Text("Late News, Night", kColType).isEmpty());
}

// An info file whose job name leads out of the task folder: deleting its row reaches no file.
TEST_F(FavouritesWindowTest, AJobNameOutsideTheTaskFolderIsNoJobAndNothingToDelete) {
  const QString victim = temp.filePath(QStringLiteral("victim"));
  WriteFile(victim, "precious");
  // The task folder is two levels below the temporary folder.
  const QString outside = QStringLiteral("../../victim");
  QDir().mkpath(program->paths.TaskFolder());
  // Shows that the relative path really reaches the file; if it did not, its survival would prove
  // nothing.
  ASSERT_TRUE(QFileInfo::exists(program->paths.TaskFolder() + outside));
  // Origin 0 puts the task on the favourite's row, -1 on a manual row of its own. Both ways to
  // delete are tried.
  for (const int origin : {0, -1}) {
    SCOPED_TRACE(origin);
    const QString stem = QStringLiteral("051224_201500~News~Late_News");
    WriteTask(stem, "051224_201500~News", origin, 0, false);
    QStringList lines = FileLines(InfoPath(stem));
    // Index 16 holds the job name, so this one line redirects the task to the file outside.
    lines[16] = outside;
    WriteFile(InfoPath(stem), TaskInfoFileContent(lines));
    LoadWithGuide();
    const QString row =
        origin == 0 ? QStringLiteral("Late News, Night") : QStringLiteral("Late_News");
    // The favourite counts as unscheduled, because the name is not accepted as a job. The manual
    // row stays, without a job.
    EXPECT_EQ(Text(row, kColType), origin == 0 ? QString() : QStringLiteral("Manual"));
    EXPECT_TRUE(Text(row, kColJob).isEmpty());
    Select(row);
    // The delete is confirmed, so the file is spared by the handling of the name and not by a
    // refusal.
    fakes.dialogs.messageAnswers = {MessageAnswer::Yes};
    Key(Qt::Key_F12);
    EXPECT_TRUE(QFileInfo::exists(victim));
    // Drops the windows of this pass, so that the next load builds its own for the other origin.
    windows = {};
    forms = {};
  }
}

TEST_F(FavouritesWindowTest, NoToDeleteKeepsTheTaskAndAVanishedJobKeepsItsInfoFile) {
  WriteTask("051224_201500~News~Late_News", "051224_201500~News", -1, 0, false);
  LoadWithGuide();
  Select("Late_News");
  // Covers only the first F12; the second press gets past the question but finds no job file, and
  // the info file stays.
  fakes.dialogs.messageAnswers = {MessageAnswer::No};
  Key(Qt::Key_F12);
  Select("Late_News");
  Key(Qt::Key_F12);
  EXPECT_EQ(fakes.dialogs.messages.size(), 2);
  EXPECT_TRUE(QFileInfo::exists(InfoPath("051224_201500~News~Late_News")));
  EXPECT_EQ(Text("Late_News", kColType), "Manual");
}

TEST_F(FavouritesWindowTest, PrintSendsTodaysLaterTasksOnly) {
  WriteTask("051224_201500~News~Late_News", "051224_201500~News", 0);
  // This task ran at 08:00, before the clock's 19:00, and must not be printed although it is from
  // the same day.
  WriteTask("051224_080000~News~Morning", "051224_080000~News", -1, 0, true, "Morning");
  LoadWithGuide();
  ClickToolbar(kFavPrintTasksPosition);
  ASSERT_EQ(fakes.dialogs.printJobs.size(), 1);
  const platform::PrintRequest& job = fakes.dialogs.printJobs[0];
  EXPECT_EQ(job.documentName, "OrvexStart Task List");
  EXPECT_EQ(job.fontFamily, "Courier New");
  EXPECT_EQ(job.pointSize, 10);
  // The twelve lines describe a single task, so neither the morning task nor a favourite without a
  // task was added.
  ASSERT_EQ(job.lines.size(), 12);
  EXPECT_EQ(job.lines[0], "Program  Late News, Night");
  EXPECT_EQ(job.lines[6], "Type     EPG");
  EXPECT_EQ(job.lines[10], "Board #  2");
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());

  fakes.dialogs.printFails = true;
  ClickToolbar(kFavPrintTasksPosition);
  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{"Unable to print."});
}

TEST_F(FavouritesWindowTest, DoubleClickCopiesTheRowIntoTheMainWindow) {
  // The channel is in lower case and the length carries a unit. The main window must still select
  // Movies and take 90 minutes.
  exportContent = "Film,movies,25.12.2005,21:00,90 min\r\nOther,Nowhere,25.12.2005,23:00,30\r\n";
  LoadWithGuide();
  // Moves the source away from 0, so that its return to 0 is the work of the double click.
  main->whatToRecord->cbSource->setCurrentIndex(1);
  Select("Film");
  favs->lvFavs_DblClick();
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
  EXPECT_EQ(main->whatToRecord->cbSource->currentIndex(), 0);
  EXPECT_EQ(main->whatToRecord->cbChannel->currentText(), "Movies");
  EXPECT_EQ(main->whatToRecord->edFilename->text(), "Film");
  EXPECT_EQ(main->schedule->edYear->text(), "05");
  EXPECT_EQ(main->schedule->edMonth->text(), "12");
  EXPECT_EQ(main->schedule->edDay->text(), "25");
  EXPECT_EQ(main->schedule->edHour->text(), "21");
  EXPECT_EQ(main->schedule->edMin->text(), "00");
  EXPECT_EQ(main->schedule->limit.udnDurationM->value(), 90);
  // 90 minutes are 5400 seconds, and a start at 21:00 then ends at 22:30.
  EXPECT_EQ(main->schedule->limit.edDuration->text(), "5400");
  EXPECT_EQ(main->schedule->limit.edRecEndHour->text(), "22");
  EXPECT_EQ(main->schedule->limit.edRecEndMin->text(), "30");

  Select("Other");
  favs->lvFavs_DblClick();
  EXPECT_EQ(fakes.dialogs.MessageTexts(),
            QStringList{"Channel not found. Please, check the spelling in Orvex.ini or "
                        "VARovaru.ini."});
  // An unknown channel is reported, but the rest of the row is copied all the same.
  EXPECT_EQ(main->whatToRecord->edFilename->text(), "Other");

  // Set directly, without a recording, because the handler has only the flag to go by here; it is
  // put back afterwards.
  program->recording.recorder.Recording = true;
  favs->lvFavs_DblClick();
  EXPECT_EQ(fakes.dialogs.MessageTexts().last(), "Can't copy program data while recording.");
  program->recording.recorder.Recording = false;
}

TEST_F(FavouritesWindowTest, MediaPlayerFilesAreRewrittenWithEveryRebuild) {
  // A leftover file that the rebuild has to remove; the exact list of names below has no place for
  // it.
  WriteFile(mvp + "/stale.txt", "x");
  WriteTask("051225_083000~News~Morning", "051225_083000~News", -1, 0, true, "Morning");
  LoadWithGuide("MediaMVP=1\r\nMediaMVP_DT=1\r\nPathMediaMVP=" + mvp.toUtf8() + "\r\n");
  const QStringList names = QDir(mvp).entryList(QDir::Files, QDir::Name);
  // The names begin with month, day, hour and minute, so they sort by time. The mark after that is
  // M for the manual task and -- for favourites without one.
  EXPECT_EQ(names, (QStringList{"12232015  -- Yesterday.mpg", "12242015  -- Late_News__Night.mpg",
                                "12250830  M Morning.mpg", "12252100  -- Tomorrow.mpg"}))
      << names.join('|').toStdString();
  // With MediaMVP_DT=1 the file's time is the start of the programme, not the moment of writing.
  EXPECT_EQ(QFileInfo(mvp + "/12250830  M Morning.mpg").lastModified(),
            QDateTime(QDate(2005, 12, 25), QTime(8, 30)));
}

TEST_F(FavouritesWindowTest, MediaPlayerOffTouchesNothing) {
  WriteFile(mvp + "/stale.txt", "x");
  LoadWithGuide("MediaMVP=0\r\nPathMediaMVP=" + mvp.toUtf8() + "\r\n");
  EXPECT_EQ(QDir(mvp).entryList(QDir::Files), QStringList{"stale.txt"});
}

// Shown means visible, not minimized and the active window, whatever it was before.
void ExpectShownInFront(QWidget* window) {
  // The window system answers the activation in its own time.
  QDeadlineTimer deadline(2000);
  // Handles events in slices of up to 20 ms until the window is active or two seconds are over.
  // Running out of time is no failure by itself; the expectations below decide.
  while (QApplication::activeWindow() != window && !deadline.hasExpired()) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  EXPECT_TRUE(window->isVisible()) << window->objectName().toStdString();
  EXPECT_FALSE(window->isMinimized()) << window->objectName().toStdString();
  EXPECT_EQ(QApplication::activeWindow(), window) << window->objectName().toStdString();
}

TEST_F(FavouritesWindowTest, RefreshRereadsTheTasksAndShowsTheWindow) {
  LoadWithGuide();
  // Written after the load, so the row can only turn EPG if the button rereads the info files.
  WriteTask("051224_201500~News~Late_News", "051224_201500~News", 0);
  ASSERT_FALSE(favs->isVisible());
  ClickToolbar(kFavRefreshPosition);
  ExpectShownInFront(favs);
  EXPECT_EQ(Text("Late News, Night", kColType), "EPG");

  // Minimized, or behind the main window: F4 there brings it back to the front.
  const auto f4InTheMainWindow = [this] {
    main->activateWindow();
    QApplication::setActiveWindow(main);
    main->whatToRecord->edFilename->setFocus();
    QTest::keyClick(main->whatToRecord->edFilename, Qt::Key_F4);
  };
  favs->showMinimized();
  f4InTheMainWindow();
  ExpectShownInFront(favs);
  // The window is now visible but behind the main window, where showing it again without
  // activating it would not be enough.
  f4InTheMainWindow();
  ExpectShownInFront(favs);
}

TEST_F(FavouritesWindowTest, TheTaskListButtonsShowTheirWindows) {
  WriteTask("051224_201500~News~Late_News", "051224_201500~News", 0);
  LoadWithGuide();
  main->schedule->cmdTaskList->click();
  ExpectShownInFront(forms.tasks());
  EXPECT_EQ(forms.tasks()->lbTasks->count(), 1);
  // The second click meets a window that exists but is minimized, and has to restore it.
  forms.tasks()->showMinimized();
  main->schedule->cmdTaskList->click();
  ExpectShownInFront(forms.tasks());
  main->schedule->cmdInfList->click();
  ExpectShownInFront(forms.inf());
  ASSERT_EQ(forms.inf()->lbInf->count(), 1);
  // The entry is the key of the task, start stamp and channel, without the programme's name.
  EXPECT_EQ(forms.inf()->lbInf->item(0)->text(), "051224_201500~News");
}

}  // namespace
}  // namespace orvex
