#include "windows/guide/favourites_list.h"

#include <QScrollBar>
#include <QTreeWidget>

#include "core/app_paths.h"
#include "core/tool_reason.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "program/program.h"
#include "rules/guide/export_file.h"
#include "rules/guide/fav_rows.h"
#include "rules/guide/mvp_files.h"
#include "windows/guide/favourites_window.h"

namespace orvex {

namespace files = platform::files;

namespace {

constexpr QLatin1StringView kGuideDatabase{"tvdaten.mdb"};
constexpr QLatin1StringView kExportTool{"CfFavExport.exe"};
constexpr QLatin1StringView kExportFile{"CfFavExport.txt"};
constexpr QLatin1StringView kCantExecute{"Can't execute CfFavExport"};

// One argument by the Windows rules, so a folder with blanks stays one argument.
QString Quoted(const QString& text) {
  QString quoted = text;
  quoted.replace(QLatin1Char('"'), QLatin1String("\\\""));
  // Backslashes before the closing quote would escape it.
  qsizetype trailing = 0;
  while (trailing < quoted.size() && quoted[quoted.size() - 1 - trailing] == u'\\') ++trailing;
  quoted += QString(trailing, QLatin1Char('\\'));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

MvpSettings MvpSettingsOf(const Program& program) {
  MvpSettings settings;
  settings.enabled = program.options.MediaPlayerFiles();
  settings.withDateTime = program.options.MediaPlayerDateTime();
  settings.folder = program.options.MediaPlayerFolder();
  settings.programFolder = program.paths.ProgramFolder;
  return settings;
}

QTreeWidgetItem* ItemOf(const FavRow& row, const QList<QIcon>& icons) {
  auto* item = new QTreeWidgetItem();
  for (int column = 0; column < kFavColumnCount; ++column) {
    // Most rows leave half the columns empty; an unset column reads as empty text all the same.
    if (!row.texts[column].isEmpty()) item->setText(column, row.texts[column]);
    if (kFavColumns[column].rightAligned) {
      item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
  }
  item->setIcon(0, icons.value(row.icon));
  return item;
}

}  // namespace

void FillFavList(Program& program) { emit program.events.FavouritesRebuildRequested(); }

QString FavExportFailedText(int exitCode, const QString& errorOutput) {
  QString reason = ToolReason(errorOutput, u"CfFavExport");
  if (reason.isEmpty()) {
    reason = QStringLiteral("CfFavExport ended with exit code ") + QString::number(exitCode);
  }
  return QStringLiteral("Guide export failed: ") + reason;
}

QString FavExportCommandLine(const QString& programFolder, const QString& guideFolder) {
  return Quoted(JoinPath(programFolder, QString(kExportTool))) + QLatin1Char(' ') +
         Quoted(QLatin1String("-cf:") + guideFolder) + QLatin1Char(' ') +
         Quoted(QLatin1String("-wc:") + programFolder);
}

void frmFavs::FillFavList() {
  // A rebuild asked for while the export tool runs (a timer, a key) must not run inside this
  // one: it is done once this one has finished.
  if (filling_) {
    fillAgain_ = true;
    return;
  }
  filling_ = true;
  do {
    fillAgain_ = false;
    RunFillFavList();
  } while (fillAgain_);
  filling_ = false;
}

void frmFavs::RunFillFavList() {
  const Options& options = program_.options;
  const bool useGuide = options.UseGuide();
  if (useGuide) {
    if (!files::Exists(JoinPath(options.GuideFolder(), QString(kGuideDatabase)))) return;
    platform::StartOptions startOptions;
    startOptions.captureErrorOutput = true;
    const std::unique_ptr<platform::Process> exportTool = program_.services.processes.Start(
        FavExportCommandLine(program_.paths.ProgramFolder, options.GuideFolder()), startOptions);
    if (!exportTool) {
      program_.services.dialogs.MessageBox(this, QString(kCantExecute));
      return;
    }
    program_.services.processes.WaitForProcess(*exportTool);
    const int exitCode = exportTool->ExitCode();
    if (exitCode == 0) {
      exportFailure_.clear();
    } else {
      // The export file of the last export that worked stays, so the list keeps its favourites;
      // the user learns that they may be stale without a box at every rebuild.
      const QString failure = FavExportFailedText(exitCode, exportTool->ErrorOutput());
      if (failure != exportFailure_) {
        exportFailure_ = failure;
        program_.log.WriteLog(failure);
        platform::MessageBoxRequest notice;
        notice.text = failure;
        notice.icon = platform::MessageIcon::Warning;
        program_.services.dialogs.ShowNotice(this, notice);
      }
    }
  }

  // The row a page below the top one is shown again after the rebuild.
  QTreeWidgetItem* topItem = lvFavs->itemAt(0, 0);
  const int top = topItem != nullptr ? lvFavs->indexOfTopLevelItem(topItem) : 0;
  const int rowHeight = topItem != nullptr ? lvFavs->visualItemRect(topItem).height() : 0;
  const int rowsPerPage = rowHeight > 0 ? lvFavs->viewport()->height() / rowHeight : 0;
  lvFavs->clear();

  const QString exportPath = program_.paths.InProgramFolder(QString(kExportFile));
  const MvpSettings mvp = MvpSettingsOf(program_);
  FavList list;
  {
    const MainTimerPause pause(program_);
    FavListInput input;
    // Only a rebuild with an export file empties the placeholder folder first.
    const bool clearMvp = files::Exists(exportPath);
    if (clearMvp)
      input.exportFile = files::ReadAll(exportPath, kExportFileMaxBytes).value_or(QByteArray());
    input.tasks = &program_.scheduling.tasks;
    // Every slot the last reading filled: an info file without a task key still holds a task.
    input.taskCount = program_.scheduling.tasks.slotsRead;
    input.taskFolder = program_.paths.TaskFolder();
    input.fileExists = &files::Exists;
    input.channels = &program_.recording.channels;
    input.now = program_.services.clock.Now();
    input.language = options.Language();
    list = BuildFavRows(input);
    if (clearMvp) {
      RewriteMvpFolder(mvp, list.mvpFiles);
    } else {
      MvpWriter writer(mvp);
      for (const MvpFileRequest& file : list.mvpFiles) {
        writer.WriteMvpFile(file.title, file.date, file.time, file.kind);
      }
    }
    MarkTaskOverlaps(list.rows, &files::Exists);

    QList<QTreeWidgetItem*> items;
    items.reserve(list.rows.size());
    for (const FavRow& row : list.rows) items << ItemOf(row, imlFavs2);
    lvFavs->addTopLevelItems(items);
  }

  const int target = top + rowsPerPage;
  if (rowsPerPage > 0 && lvFavs->topLevelItemCount() >= target) {
    lvFavs->scrollToItem(lvFavs->topLevelItem(target - 1), QAbstractItemView::EnsureVisible);
  }
}

}  // namespace orvex
