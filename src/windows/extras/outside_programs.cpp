#include "windows/extras/outside_programs.h"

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

void OpenHelp(Program& program, QWidget* owner) {
  const QString manual = ManualPath(program.paths);
  if (!program.services.shell.Open(manual))
    program.services.dialogs.MessageBox(owner, ManualNotFoundText(manual));
}

// Started without a check: a player that cannot be started shows nothing.
void PreviewRecording(Program& program) {
  program.services.processes.Start(
      PreviewCommandLine(program.options.VlcFolder(), program.RecordFile));
}

// The editor, as the home page, is the desktop's business: a failure shows nothing.
void EditRecToolIni(Program& program) {
  program.services.shell.Open(RecToolIni(program.options.RecordingTool()));
}

// The file is optional, and a desktop editor does not offer to make a missing one as Notepad
// does: an empty one, read as no extra profiles, opens instead.
void EditProfiles(Program& program) {
  const QString file = program.paths.ProfileFile;
  if (!platform::files::Exists(file)) platform::files::WriteAll(file, EmptyProfileFile());
  program.services.shell.Open(file);
}

void OpenHomePage(Program& program) { program.services.shell.Open(HomePageAddress()); }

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
