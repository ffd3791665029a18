/*
 * Builds a Program over fake services whose program and system folders lie in one temporary
 * folder, and helps tests read and write files there.
 */
#include "support/program_fixture.h"

#include <QDir>
#include <QFile>

#include "rules/panel/big_clock.h"

namespace orvex::testing {

QString MadeFolder(const QTemporaryDir& temp, const QString& name) {
  const QString path = temp.filePath(name);
  QDir().mkpath(path);
  return path;
}

ProgramFixture::ProgramFixture()
    : programFolder(MadeFolder(temp, QStringLiteral("Orvex Start"))),
      systemFolder(MadeFolder(temp, QStringLiteral("system"))),
      fakes(programFolder, systemFolder),
      program(std::make_unique<Program>(fakes.services())) {
  // As start-up does before it loads the windows.
  program->panel.BigDigitGlyphs = BuildBigDigitGlyphs();
}

QStringList ProgramFixture::FileLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
  // Text ending in CR LF splits into one empty piece too many: "a\r\nb\r\n" gives "a", "b" and "".
  // An empty file gives one empty piece as well, and so ends with no lines.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

void ProgramFixture::WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(content);
}

}  // namespace orvex::testing
