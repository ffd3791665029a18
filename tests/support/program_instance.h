#pragma once

#include <QTemporaryDir>
#include <memory>

#include "platform/fake/fake_platform.h"
#include "program/program.h"
#include "support/forms.h"
#include "windows/app/startup.h"

namespace orvex::testing {

// One running program over fakes in its own folder, with its windows. Instances built on the
// same mutex table play programs side by side on one machine.
class ProgramInstance {
 public:
  explicit ProgramInstance(std::shared_ptr<platform::FakeNamedMutexes::Table> mutexes =
                               std::make_shared<platform::FakeNamedMutexes::Table>());
  ~ProgramInstance();
  ProgramInstance(const ProgramInstance&) = delete;
  ProgramInstance& operator=(const ProgramInstance&) = delete;

  QString ProgramFile(const QString& name) const;
  // Creates the windows as start-up does and loads the main window.
  void LoadMain();

  QTemporaryDir temp;
  QString programFolder;
  QString systemFolder;
  platform::FakePlatform fakes;
  std::unique_ptr<Program> program;
  Forms forms;
  LoadedWindows windows;
};

}  // namespace orvex::testing
