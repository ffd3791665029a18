#include "windows/extras/outside_programs.h"

#include <QPointer>
#include <QWidget>

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "platform/shell.h"
#include "program/program.h"
#include "rules/extras/outside_programs.h"
#include "rules/recording/catalogue.h"

namespace orvex {

void ShowSettings(Program& program) { emit program.events.ShowSettingsRequested(); }

namespace {

// The desktop opens the file or address; a missing or failing opener is said, now or when it
// gives up. A missing file is the caller's business.
platform::OpenResult OpenOnDesktop(Program& program, QWidget* owner, const QString& target) {
  platform::Dialogs& dialogs = program.services.dialogs;
  const auto sayNoOpener = [&dialogs, owner = QPointer<QWidget>(owner), target] {
    dialogs.MessageBox(owner.data(), NoOpenerText(target));
  };
  const platform::OpenResult result = program.services.shell.Open(target, sayNoOpener);
  if (result == platform::OpenResult::kNoOpener) sayNoOpener();
  return result;
}

}  // namespace

void OpenHelp(Program& program, QWidget* owner) {
  const QString manual = ManualPath(program.paths);
  if (OpenOnDesktop(program, owner, manual) == platform::OpenResult::kNotFound)
    program.services.dialogs.MessageBox(owner, ManualNotFoundText(manual));
}

// Started without a check: a player that cannot be started shows nothing.
void PreviewRecording(Program& program) {
  program.services.processes.Start(
      PreviewCommandLine(program.options.VlcFolder(), program.RecordFile));
}

// The editor, as the home page, is the desktop's business: only a missing opener is said.
void EditRecToolIni(Program& program, QWidget* owner) {
  OpenOnDesktop(program, owner, RecToolIni(program.options.RecordingTool()));
}

// The file is optional, and a desktop editor does not offer to make a missing one as Notepad
// does: an empty one, read as no extra profiles, opens instead.
void EditProfiles(Program& program, QWidget* owner) {
  const QString file = program.paths.ProfileFile;
  if (!platform::files::Exists(file)) platform::files::WriteAll(file, EmptyProfileFile());
  OpenOnDesktop(program, owner, file);
}

void OpenHomePage(Program& program, QWidget* owner) {
  OpenOnDesktop(program, owner, HomePageAddress());
}

void ShowAbout(Program& program, QWidget* owner) {
  platform::MessageBoxRequest about;
  about.text = AboutText();
  program.services.dialogs.MessageBox(owner, about);
}

void OpenGuide(Program& program, QWidget* owner) {
  const QString folder = program.options.GuideFolder();
  if (folder.isEmpty()) {
    program.services.dialogs.MessageBox(
        owner, QStringLiteral("Choose the guide database folder first."));
    return;
  }
  if (!program.services.processes.Start(GuideCommandLine(program.paths.ProgramFolder, folder)))
    program.services.dialogs.MessageBox(owner, QStringLiteral("Can't execute OrvexGuide"));
}

}  // namespace orvex
