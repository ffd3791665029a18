/*
 * Carries out the actions of the command line tool on a guide database. RunAction picks one
 * handler by the invocation's action; the handler opens the guide in the mode it needs, works
 * through its steps and stops at the first that fails, returning false with the reason in error.
 * Importing a file and fetching with a grabber end alike: the guide is filled, preset warnings go
 * to err, the counts go to out, and the favourites marked to record every time are scheduled.
 * Reports follow the work they describe.
 */
#include "actions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include "automatic_favourites.h"
#include "export_file.h"
#include "grabber.h"
#include "guide_database.h"
#include "guide_import.h"
#include "guide_timer.h"
#include "presets_file.h"
#include "sample_guide.h"

namespace orvex::cffav {

namespace {

// In seconds, to match the toSecsSinceEpoch value that Grab subtracts it from.
constexpr qint64 kDaySeconds = 24 * 60 * 60;

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// Reads favourites, programmes and presets from the guide before it writes anything, so a failing
// read leaves an earlier export file untouched.
bool Export(const Invocation& invocation, const QDateTime& now, QString* error) {
  const auto guide =
      GuideDatabase::Open(invocation.guideFolder, GuideDatabase::Mode::ReadOnly, error);
  if (!guide) return false;
  const auto favourites = guide->Favourites(error);
  if (!favourites) return false;
  auto programmes = guide->ProgrammesNotEndedBy(now.toSecsSinceEpoch(), error);
  if (!programmes) return false;
  const auto presets = guide->PresetsByChannelName(error);
  if (!presets) return false;
  // The channel box knows its presets' names only.
  for (GuideProgramme& programme : *programmes) {
    // A channel with no entry in the map keeps the name it has in the guide.
    if (const auto it = presets->constFind(programme.channel); it != presets->cend()) {
      programme.channel = *it;
    }
  }
  const QString path = QDir(invocation.exportFolder).filePath(QStringLiteral("CfFavExport.txt"));
  // The selection comes after the renaming, so SelectFavourites is given the preset names and not
  // the guide's own.
  return WriteExportFile(path, SelectFavourites(*programmes, *favourites), error);
}

// A presets file the guide keeps that cannot be read any more leaves the matches as they are;
// a channel set by hand to a preset that is gone keeps that name.
void WarnAboutPresets(const ImportCounts& counts, QTextStream& err) {
  if (!counts.presetsWarning.isEmpty()) {
    err << QStringLiteral("CfFavExport: warning: %1\n").arg(counts.presetsWarning);
  }
  // All lost presets go into one warning line, joined by commas.
  if (!counts.lostPresets.isEmpty()) {
    err << QStringLiteral(
               "CfFavExport: warning: set by hand to presets the recording tool no "
               "longer lists: %1 (--map-channel ID=PRESET sets them anew)\n")
               .arg(counts.lostPresets.join(QStringLiteral(", ")));
  }
}

// The program whose tasks are made: the one beside this tool, unless -wc: names its folder.
QString ProgramFolder(const Invocation& invocation) {
  return invocation.exportFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                           : invocation.exportFolder;
}

// Opens the guide for writing, since the run works on the guide as well as on the program's
// scheduling. It serves both as an action of its own and as the last step of an import.
bool ScheduleFavourites(const Invocation& invocation, const QDateTime& now, QTextStream& out,
                        QString* error) {
  const auto guide =
      GuideDatabase::Open(invocation.guideFolder, GuideDatabase::Mode::ReadWrite, error);
  if (!guide) return false;
  const auto scheduling = ProgramScheduling::ForProgramFolder(ProgramFolder(invocation));
  AutomaticRun run;
  // The report is written only after a run that succeeded; a failed run leaves just the reason in
  // error.
  if (!RunAutomaticFavourites(*guide, *scheduling, now, true, &run, error)) {
    return false;
  }
  out << AutomaticReport(run);
  return true;
}

// Every import brings programmes the favourites that record every time may want.
bool ScheduleAfterImport(const Invocation& invocation, const QDateTime& now, QTextStream& out,
                         QString* error) {
  // The guide is already filled at this point and stays so. The reason is therefore wrapped to say
  // that the import itself worked, while the action as a whole still counts as failed.
  if (ScheduleFavourites(invocation, now, out, error)) return true;
  *error = QStringLiteral(
               "the guide was imported, but the favourites marked \"Record every time\" could "
               "not be scheduled: %1")
               .arg(*error);
  return false;
}

bool Import(const Invocation& invocation, const QDateTime& now, QTextStream& out, QTextStream& err,
            QString* error) {
  QFile file(invocation.argument);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("cannot read %1: %2").arg(invocation.argument, file.errorString());
    return false;
  }
  ImportCounts counts;
  // A failed import returns before any report and before scheduling, so favourites are not
  // scheduled from an import that did not complete.
  if (!ImportXmltv(file, invocation.guideFolder, &counts, error)) return false;
  WarnAboutPresets(counts, err);
  // Printed before the scheduling, so the user sees the import's counts even when the next step
  // fails.
  out << ImportReport(counts, invocation.guideFolder);
  return ScheduleAfterImport(invocation, now, out, error);
}

QString GrabberHint(const Invocation& invocation) {
  // The one arg call fills both places marked %1. The second stands in quotes so that a folder
  // name with blanks stays a single argument when the line is copied into a shell.
  return QStringLiteral(
             "no grabber set for the guide in %1; set one with CfFavExport "
             "--set-grabber 'tv_grab_eu_epgdata --days 7' \"-cf:%1\"")
      .arg(Native(invocation.guideFolder));
}

// Checks the command and looks for its program before it opens the guide in Create mode, so a
// mistyped grabber does not leave a new guide behind.
bool SetGrabber(const Invocation& invocation, QTextStream& out, QString* error) {
  const auto command = SplitGrabberCommand(invocation.argument, error);
  if (!command) return false;
  const QString program = command->first();
  // A name with a slash is taken as a path and must be an executable file; a bare name such as
  // tv_grab_eu_epgdata is looked up on PATH. The error text below makes the same distinction.
  const bool found = program.contains(u'/')
                         ? QFileInfo(program).isFile() && QFileInfo(program).isExecutable()
                         : !QStandardPaths::findExecutable(program).isEmpty();
  if (!found) {
    *error = QStringLiteral(
                 "no program \"%1\" found%2 (Debian's package xmltv-util holds the "
                 "XMLTV grabbers tv_grab_*)")
                 .arg(program, program.contains(u'/') ? QString() : QStringLiteral(" on PATH"));
    return false;
  }
  const auto guide =
      GuideDatabase::Open(invocation.guideFolder, GuideDatabase::Mode::Create, error);
  if (!guide) return false;
  // A limit that was not given is stored as an empty string. Grab reads that as 0 and falls back
  // to its default, so setting a grabber anew without limits drops those stored before.
  const auto limit = [](const std::optional<int>& value) {
    return value ? QString::number(*value) : QString();
  };
  // The command and both limits go in with one call, so they are replaced together.
  if (!guide->SetSettings(
          {{GuideDatabase::kGrabberSetting, invocation.argument.trimmed()},
           {GuideDatabase::kTimeLimitSetting, limit(invocation.timeLimitSeconds)},
           {GuideDatabase::kSizeLimitSetting, limit(invocation.sizeLimitMegabytes)}},
          error)) {
    return false;
  }
  out << QStringLiteral("The guide in %1 is fetched by: %2\n")
             .arg(Native(invocation.guideFolder), invocation.argument.trimmed());
  return true;
}

bool Grab(const Invocation& invocation, const QDateTime& now, QTextStream& out, QTextStream& err,
          QString* error) {
  // Tested before opening, so that a missing guide brings the hint on how to set a grabber instead
  // of an error about the database.
  if (!QFileInfo::exists(GuideDatabasePath(invocation.guideFolder))) {
    *error = GrabberHint(invocation);
    return false;
  }
  QString command;
  GrabLimits limits;
  {
    // The block closes this read-only guide before the grabber runs and before ImportXmltv works
    // on the same folder. Only the command and the limits are carried out of it.
    const auto guide =
        GuideDatabase::Open(invocation.guideFolder, GuideDatabase::Mode::ReadOnly, error);
    QString time, size;
    if (!guide || !guide->Setting(GuideDatabase::kGrabberSetting, &command, error) ||
        !guide->Setting(GuideDatabase::kTimeLimitSetting, &time, error) ||
        !guide->Setting(GuideDatabase::kSizeLimitSetting, &size, error)) {
      return false;
    }
    if (command.isEmpty()) {
      *error = GrabberHint(invocation);
      return false;
    }
    // The command line wins, then a stored value above zero, then the default in GrabLimits. With
    // 600 stored and no option the limit is 600; an empty setting converts to 0 and keeps the
    // default.
    limits.seconds =
        invocation.timeLimitSeconds.value_or(time.toInt() > 0 ? time.toInt() : limits.seconds);
    // Widened to 64 bits before multiplying, because 2048 megabytes are 2147483648 bytes, one more
    // than a 32-bit int holds. A value of zero or less leaves the default in place.
    if (const int megabytes = invocation.sizeLimitMegabytes.value_or(size.toInt()); megabytes > 0) {
      limits.bytes = qint64{megabytes} * 1024 * 1024;
    }
  }
  const auto words = SplitGrabberCommand(command, error);
  if (!words) return false;
  // The guide is read as the grabber writes it; a grabber that fails still says so first.
  XmltvReader reader;
  // Each piece goes into the reader as it arrives, so the output is not gathered here first. The
  // import comes only after the grabber has succeeded, so the output of a failed run does not get
  // into the guide.
  if (!RunGrabber(*words, limits, [&reader](QByteArrayView piece) { reader.Feed(piece); }, error)) {
    return false;
  }
  const ImportSource source{QStringLiteral("the grabber's guide"), true,
                            now.toSecsSinceEpoch() - kDaySeconds};
  ImportCounts counts;
  if (!ImportXmltv(reader, invocation.guideFolder, &counts, error, source)) return false;
  WarnAboutPresets(counts, err);
  out << ImportReport(counts, invocation.guideFolder);
  return ScheduleAfterImport(invocation, now, out, error);
}

// Insists on a stored grabber command, since a timer without one would have nothing to fetch with.
// A guide that does not exist yet gets the same hint as one without a grabber.
bool InstallTimer(const Invocation& invocation, QTextStream& out, QString* error) {
  QString command;
  {
    const auto guide =
        QFileInfo::exists(GuideDatabasePath(invocation.guideFolder))
            ? GuideDatabase::Open(invocation.guideFolder, GuideDatabase::Mode::ReadOnly, error)
            : nullptr;
    if (guide && !guide->Setting(GuideDatabase::kGrabberSetting, &command, error)) return false;
  }
  if (command.isEmpty()) {
    *error = GrabberHint(invocation);
    return false;
  }
  // The timer is handed this program's own path and the guide folder, so it depends on both
  // staying where they are.
  return InstallGuideTimer(ResolveTimerEnvironment(QProcessEnvironment::systemEnvironment()),
                           QCoreApplication::applicationFilePath(), invocation.guideFolder, out,
                           error);
}

// Goes by the guide folder's path alone; the guide is not opened here.
bool RemoveTimer(const Invocation& invocation, QTextStream& out, QString* error) {
  return RemoveGuideTimer(ResolveTimerEnvironment(QProcessEnvironment::systemEnvironment()),
                          invocation.guideFolder, out, error);
}

bool UsePresets(const Invocation& invocation, QTextStream& out, QString* error) {
  // Made absolute because the path is kept with the guide and read again by later runs, which may
  // start in another working directory.
  const QString file = QFileInfo(invocation.argument).absoluteFilePath();
  // Read before the guide is opened in Create mode, so an unreadable presets file does not bring a
  // new guide into being.
  const auto presets = ReadPresetsFile(file, error);
  if (!presets) return false;
  const auto guide =
      GuideDatabase::Open(invocation.guideFolder, GuideDatabase::Mode::Create, error);
  if (!guide || !guide->UsePresets(file, *presets, error)) return false;
  // Fetched after UsePresets, so that the rows show the matches just made.
  const auto channels = guide->Channels(error);
  if (!channels) return false;
  QSet<QString> used;
  int matched = 0;
  // Counts channels, while the set collects preset names. If two of three channels carry News,
  // matched is 2 and the set holds one name.
  for (const ChannelPreset& row : *channels) {
    if (row.preset.isEmpty()) continue;
    ++matched;
    used.insert(row.preset);
  }
  // Without channels the counts below would read 0 of 0 and every preset would be listed as
  // unmatched, so the report ends here, as a success.
  if (channels->isEmpty()) {
    out << QStringLiteral(
               "The guide has no channels yet; every import gives them the names of "
               "the presets of %1\n")
               .arg(Native(file));
    return true;
  }
  out << QStringLiteral("%1 of %2 guide channels carry the name of a preset of %3\n")
             .arg(matched)
             .arg(channels->size())
             .arg(Native(file));
  QStringList unused;
  // Keeps the order of the presets file and lists a name once, even if the file has it twice.
  for (const QString& name : presets->names) {
    if (!used.contains(name) && !unused.contains(name)) unused.append(name);
  }
  if (!unused.isEmpty()) {
    out << QStringLiteral("Presets no guide channel matches: %1\n").arg(unused.join(u", "));
  }
  if (matched < channels->size()) {
    out << QStringLiteral("--list-channels shows the others; --map-channel ID=PRESET names one\n");
  }
  return true;
}

bool MapChannel(const Invocation& invocation, QTextStream& out, QTextStream& err, QString* error) {
  // Splits at the first equals sign, so a preset name may contain one itself: 12=A=B gives the
  // channel 12 and the preset A=B.
  const qsizetype equals = invocation.argument.indexOf(u'=');
  const QString id = invocation.argument.left(equals).trimmed();
  const QString preset = equals < 0 ? QString() : invocation.argument.mid(equals + 1).trimmed();
  // Both tests are needed: without an equals sign left(-1) returns the whole text, so the id alone
  // would look valid.
  if (equals < 0 || id.isEmpty()) {
    *error = QStringLiteral("--map-channel needs ID=PRESET (ID= for no preset)");
    return false;
  }
  const auto guide =
      GuideDatabase::Open(invocation.guideFolder, GuideDatabase::Mode::ReadWrite, error);
  if (!guide) return false;
  QString file;
  if (!guide->Setting(GuideDatabase::kPresetsSetting, &file, error)) return false;
  // The name is checked only when there is one and the guide has a presets file. If that file
  // cannot be read, a warning goes out and the name is stored unchecked.
  if (!preset.isEmpty() && !file.isEmpty()) {
    QString reason;
    const auto presets = ReadPresetsFile(file, &reason);
    // A misspelt name would give F2 nothing to find.
    if (presets && !presets->names.contains(preset)) {
      *error = QStringLiteral("\"%1\" is no preset of %2").arg(preset, Native(file));
      return false;
    }
    if (!presets) err << QStringLiteral("CfFavExport: warning: %1\n").arg(reason);
  }
  if (!guide->SetChannelPreset(id, preset, error)) return false;
  out << (preset.isEmpty() ? QStringLiteral("The channel %1 keeps its guide name\n").arg(id)
                           : QStringLiteral("The channel %1 is now named %2\n").arg(id, preset));
  return true;
}

bool ListChannels(const Invocation& invocation, QTextStream& out, QString* error) {
  const auto guide =
      GuideDatabase::Open(invocation.guideFolder, GuideDatabase::Mode::ReadOnly, error);
  if (!guide) return false;
  const auto channels = guide->Channels(error);
  if (!channels) return false;
  for (const ChannelPreset& row : *channels) {
    // One line per channel with tabs between id, first name and preset. Calling first() requires
    // that a channel has at least one name.
    out << row.channel.id << '\t' << row.channel.names.first() << '\t'
        << (row.preset.isEmpty() ? QStringLiteral("(no preset)") : row.preset) << '\n';
  }
  return true;
}

// Adding may create the guide, so favourites can be set before the first import; removing asks
// only for write access. The everyTime mark matters only when adding.
bool ChangeFavourite(const Invocation& invocation, QString* error) {
  const bool add = invocation.action == Action::AddFavourite;
  const auto guide = GuideDatabase::Open(
      invocation.guideFolder, add ? GuideDatabase::Mode::Create : GuideDatabase::Mode::ReadWrite,
      error);
  if (!guide) return false;
  return add ? guide->AddFavourite(invocation.argument, error, invocation.everyTime)
             : guide->RemoveFavourite(invocation.argument, error);
}

bool ListFavourites(const Invocation& invocation, QTextStream& out, QString* error) {
  const auto guide =
      GuideDatabase::Open(invocation.guideFolder, GuideDatabase::Mode::ReadOnly, error);
  if (!guide) return false;
  const auto favourites = guide->FavouriteList(error);
  if (!favourites) return false;
  for (const Favourite& favourite : *favourites) {
    // The mark follows the pattern after a tab; a plain favourite is the pattern alone.
    out << favourite.pattern << (favourite.everyTime ? "\tRecord every time\n" : "\n");
  }
  return true;
}

bool MakeSample(const Invocation& invocation, const QDateTime& now, QString* error) {
  // QSaveFile writes to a temporary file and puts it in place only on commit, so a failure at any
  // of the three steps leaves an existing file of that name as it was.
  QSaveFile file(invocation.argument);
  if (!file.open(QIODevice::WriteOnly) ||
      !WriteSampleGuide(file, now, {invocation.days, invocation.channels}) || !file.commit()) {
    *error = QStringLiteral("cannot write %1: %2").arg(invocation.argument, file.errorString());
    return false;
  }
  return true;
}

}  // namespace

bool RunAction(const Invocation& invocation, const QDateTime& now, QTextStream& out,
               QTextStream& err, QString* error) {
  // There is no default label, so the compiler can point out an action that was added without a
  // case here.
  switch (invocation.action) {
    case Action::Export:
      return Export(invocation, now, error);
    case Action::ImportXmltv:
      return Import(invocation, now, out, err, error);
    case Action::AddFavourite:
    case Action::RemoveFavourite:
      return ChangeFavourite(invocation, error);
    case Action::ListFavourites:
      return ListFavourites(invocation, out, error);
    case Action::MakeSample:
      return MakeSample(invocation, now, error);
    case Action::SetGrabber:
      return SetGrabber(invocation, out, error);
    case Action::Grab:
      return Grab(invocation, now, out, err, error);
    case Action::InstallTimer:
      return InstallTimer(invocation, out, error);
    case Action::RemoveTimer:
      return RemoveTimer(invocation, out, error);
    case Action::Presets:
      return UsePresets(invocation, out, error);
    case Action::MapChannel:
      return MapChannel(invocation, out, err, error);
    case Action::ListChannels:
      return ListChannels(invocation, out, error);
    case Action::ScheduleFavourites:
      return ScheduleFavourites(invocation, now, out, error);
    case Action::Help:
      out << UsageText();
      return true;
  }
  return false;
}

}  // namespace orvex::cffav
