#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "program/program.h"
#include "platform/fake/fake_platform.h"

namespace orvex::testing {

// A new folder below the temporary folder.
QString MadeFolder(const QTemporaryDir& temp, const QString& name);

// A program context over fakes, with a fresh program folder and system folder.
class ProgramFixture : public ::testing::Test {
 protected:
  ProgramFixture();

  QString ProgramFile(const QString& name) const { return programFolder + QLatin1Char('/') + name; }
  // The file's lines without their CR LF; empty when it does not exist.
  static QStringList FileLines(const QString& path);
  static void WriteFile(const QString& path, const QByteArray& content);

  QTemporaryDir temp;
  QString programFolder;
  QString systemFolder;
  platform::FakePlatform fakes;
  std::unique_ptr<Program> program;
};

}  // namespace orvex::testing
