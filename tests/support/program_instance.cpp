/*
 * Ties a Program over fakes to its windows, which LoadMain creates on its first call and the
 * destructor drops while the program still exists.
 */
#include "support/program_instance.h"

#include <QDir>

#include "support/program_fixture.h"
#include "windows/app/main_window.h"

namespace orvex::testing {

ProgramInstance::ProgramInstance(std::shared_ptr<platform::FakeNamedMutexes::Table> mutexes)
    : programFolder(MadeFolder(temp, QStringLiteral("Orvex Start"))),
      systemFolder(MadeFolder(temp, QStringLiteral("system"))),
      fakes(programFolder, systemFolder, std::move(mutexes)),
      program(std::make_unique<Program>(fakes.services())) {}

ProgramInstance::~ProgramInstance() {
  // Set before the windows go, so that code running as they close finds the flag up.
  program->app.AppQuitting = true;
  windows = {};
}

QString ProgramInstance::ProgramFile(const QString& name) const {
  return programFolder + QLatin1Char('/') + name;
}

void ProgramInstance::LoadMain() {
  // A second call keeps the windows and repeats only the load.
  if (forms.main == nullptr) {
    LoadWindows(*program, windows);
    forms = FormsOf(windows);
  }
  forms.main->frmmain_Load();
}

}  // namespace orvex::testing
