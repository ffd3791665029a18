/*
 * Lets the user name a channel list and has the configured recording tool import it as a separate
 * process. The import handler builds the command line from the source, the kind of list and the
 * replace box, starts the tool and waits for it; the exit code and error output then become the
 * lines of the result list. Other windows learn of a successful run through ChannelsImported.
 */
#include "windows/recording/import_channels_window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "program/program.h"
#include "rules/recording/channel_import.h"
#include "widgets/on_screen.h"
#include "windows/common/form_pieces.h"

namespace orvex {

namespace {
// The recording tool reads no larger list; a larger file is left for it to refuse.
constexpr std::int64_t kMaxListBytes = 16 * 1024 * 1024;
const QString kBrowseTitle = QStringLiteral("Select a channel list");
// Pairs of a description and its patterns, separated by bars.
const QString kBrowseFilter =
    QStringLiteral("Channel lists (*.m3u;*.m3u8;*.conf)|*.m3u;*.m3u8;*.conf|All files|*.*");
}  // namespace

// Canonical paths resolve symbolic links, so a link to the bundled tool counts as the tool itself.
// Both must be existing files first: the canonical path of a missing file is empty, and two
// missing files would compare equal.
bool IsBundledRecordingTool(const Program& program, const QString& tool) {
  if (tool.isEmpty()) return false;
  const QFileInfo chosen(tool);
  const QFileInfo bundled(program.paths.InProgramFolder(QStringLiteral("OrvexRec")));
  return chosen.isFile() && bundled.isFile() &&
         chosen.canonicalFilePath() == bundled.canonicalFilePath();
}

frmImport::frmImport(Program& program, QWidget* owner)
    : QWidget(owner, Qt::Window), program_(program) {
  setObjectName(QStringLiteral("frmImport"));
  KeepOnScreen(*this);
  setWindowTitle(tr("Import channels"));
  lblSource = Caption("lblSource", tr("Playlist file or URL, or dvbv5-scan channels file:"));
  edSource = Named(new QLineEdit, "edSource");
  edSource->setPlaceholderText(QStringLiteral("http://tuner.local/lineup.m3u"));
  edSource->setMinimumWidth(420);
  cmdBrowseSource = Named(new QPushButton(tr("Browse...")), "cmdBrowseSource");
  chkReplace =
      Named(new QCheckBox(tr("Replace the channels imported from it before")), "chkReplace");
  cmdImport = Named(new QPushButton(tr("Import")), "cmdImport");
  cmdImport->setDefault(true);
  lbResult = Named(new QListWidget, "lbResult");
  lbResult->setMinimumHeight(90);
  lbResult->setWordWrap(true);
  cmdClose = Named(new QPushButton(tr("Close")), "cmdClose");
  lblSource->setBuddy(edSource);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblSource);
  auto* sourceRow = new QHBoxLayout;
  sourceRow->addWidget(edSource, 1);
  sourceRow->addWidget(cmdBrowseSource);
  layout->addLayout(sourceRow);
  layout->addWidget(chkReplace);
  layout->addLayout(Row({cmdImport}));
  layout->addWidget(lbResult, 1);
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch();
  closeRow->addWidget(cmdClose);
  layout->addLayout(closeRow);

  connect(cmdBrowseSource, &QPushButton::clicked, this, &frmImport::cmdBrowseSource_Click);
  connect(cmdImport, &QPushButton::clicked, this, &frmImport::cmdImport_Click);
  // The default button answers Return by itself only in a QDialog; this is a plain QWidget, so the
  // field's Return is connected separately.
  connect(edSource, &QLineEdit::returnPressed, this, &frmImport::cmdImport_Click);
  connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmImport::cmdBrowseSource_Click() {
  platform::OpenFileRequest request;
  request.title = kBrowseTitle;
  request.filter = kBrowseFilter;
  const std::optional<QString> file = program_.services.dialogs.OpenFile(this, request);
  // No file chosen leaves the text already entered as it is.
  if (file) edSource->setText(*file);
}

void frmImport::cmdImport_Click() {
  // Return in the field gets here even while the button is disabled; this keeps a second import
  // from starting during the first.
  if (!cmdImport->isEnabled()) return;
  const QString source = edSource->text().trimmed();
  if (source.isEmpty()) {
    ShowResult({tr("Enter a playlist file or URL, or a dvbv5-scan channels file.")});
    return;
  }
  const QString tool = program_.options.RecordingTool();
  // The content serves only to tell the kind of list. When nothing can be read, empty content is
  // passed on and the import still goes ahead.
  const QByteArray content = platform::files::ReadAll(source, kMaxListBytes).value_or(QByteArray());
  const QString commandLine =
      ImportCommandLine(tool, source, ChannelListKindOf(source, content), chkReplace->isChecked());

  platform::StartOptions options;
  options.captureErrorOutput = true;
  options.captureOutputToo = true;
  std::unique_ptr<platform::Process> process =
      program_.services.processes.Start(commandLine, options);
  if (!process) {
    ShowResult({ImportNotStartedText(tool)});
    return;
  }
  // Disabled only once the tool has started, so the early returns above leave the button usable.
  cmdImport->setEnabled(false);
  ShowResult({tr("Importing %1 ...").arg(source)});
  // A fetch may take its 30 s; the program may be closed meanwhile.
  const QPointer<frmImport> self(this);
  program_.services.processes.WaitForProcess(*process);
  // If the window was destroyed during the wait, its members are gone too, so nothing but locals
  // may be touched from here on.
  if (self.isNull()) return;
  const int exitCode = process->ExitCode();
  ShowResult(ImportResultLines(exitCode, process->ErrorOutput()));
  cmdImport->setEnabled(true);
  // With any other exit code the lines are shown but no import is announced.
  if (exitCode == 0) emit program_.events.ChannelsImported();
}

void frmImport::ShowResult(const QStringList& lines) {
  // Each result replaces the one before, so the progress line gives way to the outcome.
  lbResult->clear();
  lbResult->addItems(lines);
}

}  // namespace orvex
