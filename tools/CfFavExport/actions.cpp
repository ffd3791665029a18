#include "actions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "export_file.h"
#include "guide_database.h"
#include "guide_import.h"
#include "sample_guide.h"

namespace orvex::cffav {

namespace {

bool Export(const Invocation& invocation, QString* error) {
  const auto guide =
      GuideDatabase::Open(invocation.guideFolder, GuideDatabase::Mode::ReadOnly, error);
  if (!guide) return false;
  const auto favourites = guide->Favourites(error);
  if (!favourites) return false;
  const auto programmes = guide->ProgrammesNotEndedBy(QDateTime::currentSecsSinceEpoch(), error);
  if (!programmes) return false;
  const QString path = QDir(invocation.exportFolder).filePath(QStringLiteral("CfFavExport.txt"));
  return WriteExportFile(path, SelectFavourites(*programmes, *favourites), error);
}

bool Import(const Invocation& invocation, QTextStream& out, QString* error) {
  QFile file(invocation.argument);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("cannot read %1: %2").arg(invocation.argument, file.errorString());
    return false;
  }
  ImportCounts counts;
  if (!ImportXmltv(file, invocation.guideFolder, &counts, error)) return false;
  out << ImportReport(counts, invocation.guideFolder);
  return true;
}

bool ChangeFavourite(const Invocation& invocation, QString* error) {
  const bool add = invocation.action == Action::AddFavourite;
  const auto guide = GuideDatabase::Open(
      invocation.guideFolder, add ? GuideDatabase::Mode::Create : GuideDatabase::Mode::ReadWrite,
      error);
  if (!guide) return false;
  return add ? guide->AddFavourite(invocation.argument, error)
             : guide->RemoveFavourite(invocation.argument, error);
}

bool ListFavourites(const Invocation& invocation, QTextStream& out, QString* error) {
  const auto guide =
      GuideDatabase::Open(invocation.guideFolder, GuideDatabase::Mode::ReadOnly, error);
  if (!guide) return false;
  const auto favourites = guide->Favourites(error);
  if (!favourites) return false;
  for (const QString& pattern : *favourites) out << pattern << '\n';
  return true;
}

bool MakeSample(const Invocation& invocation, QString* error) {
  QSaveFile file(invocation.argument);
  if (!file.open(QIODevice::WriteOnly) ||
      !WriteSampleGuide(file, QDateTime::currentDateTime(),
                        {invocation.days, invocation.channels}) ||
      !file.commit()) {
    *error = QStringLiteral("cannot write %1: %2").arg(invocation.argument, file.errorString());
    return false;
  }
  return true;
}

}  // namespace

bool RunAction(const Invocation& invocation, QTextStream& out, QString* error) {
  switch (invocation.action) {
    case Action::Export:
      return Export(invocation, error);
    case Action::ImportXmltv:
      return Import(invocation, out, error);
    case Action::AddFavourite:
    case Action::RemoveFavourite:
      return ChangeFavourite(invocation, error);
    case Action::ListFavourites:
      return ListFavourites(invocation, out, error);
    case Action::MakeSample:
      return MakeSample(invocation, error);
    case Action::Help:
      out << UsageText();
      return true;
  }
  return false;
}

}  // namespace orvex::cffav
