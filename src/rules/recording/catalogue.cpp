/*
 * Supplies the names that recordings are chosen by: fixed lists, profiles from the settings, and
 * presets and profile sections from the recording tool's INI file. RecToolIni derives that file's
 * path from the tool's path. The functions that take lines do the parsing and touch no file; their
 * counterparts that take a path read the file within a size limit and pass the lines on.
 */
#include "rules/recording/catalogue.h"

#include <algorithm>

#include "core/settings.h"
#include "core/text_lines.h"
#include "platform/files.h"

namespace orvex {

namespace {
constexpr int kExtraProfiles = 9;
const QString kPresetsHeader = QStringLiteral("[PRESETS]");

bool StartsSection(const QString& text) { return text.startsWith(QLatin1Char('[')); }

std::optional<QStringList> ReadFileLines(const QString& path) {
  const std::optional<QByteArray> content = platform::files::ReadAll(path, kRecToolIniMaxBytes);
  if (!content) return std::nullopt;
  return TextFileLines(*content);
}

QStringList FileLines(const QString& path) { return ReadFileLines(path).value_or(QStringList()); }
}  // namespace

const QStringList& SourceNames() {
  static const QStringList kNames{QStringLiteral("Tuner"), QStringLiteral("Composite"),
                                  QStringLiteral("S-Video")};
  return kNames;
}

const QStringList& BoardNames() {
  static const QStringList kNames{QStringLiteral("Next free board"), QStringLiteral("Board #1"),
                                  QStringLiteral("Board #2"), QStringLiteral("Board #3"),
                                  QStringLiteral("Board #4")};
  return kNames;
}

const QStringList& FixedProfileNames() {
  static const QStringList kNames{QStringLiteral("(default)"), QStringLiteral("DVD"),
                                  QStringLiteral("HALFD1"), QStringLiteral("SVCD"),
                                  QStringLiteral("VCD")};
  return kNames;
}

QStringList ProfileNames(const Settings& settings) {
  // A copy, so that appending leaves the shared static list as it is.
  QStringList names = FixedProfileNames();
  for (int number = 1; number <= kExtraProfiles; ++number) {
    const QString name = settings.ReadProfileSetting(
        QStringLiteral("Names"), QStringLiteral("Profile") + QString::number(number), QString());
    // Gaps close up, so a list index is not the profile's number: with Profile1 empty, Profile2
    // takes index 5, right after the fixed names.
    if (!name.isEmpty()) names << name;
  }
  return names;
}

QString RecToolIni(const QString& recToolPath) {
  QString folder;
  if (recToolPath.size() > 1) {
    const qsizetype separator = recToolPath.lastIndexOf(QLatin1Char('/'));
    // The slash stays in the folder, so "/opt/tv/OrvexRec" gives "/opt/tv/Orvex.ini". A path
    // without a slash gives the bare file name.
    if (separator >= 0) folder = recToolPath.left(separator + 1);
  }
  // The whole path is searched, folders included, so the order matters: "/opt/orvex/varovaru"
  // contains both names and must give direct.ini.
  if (recToolPath.contains(QLatin1String("VAROVARU"), Qt::CaseInsensitive))
    return folder + QStringLiteral("direct.ini");
  if (recToolPath.contains(QLatin1String("ORVEX"), Qt::CaseInsensitive))
    return folder + QStringLiteral("Orvex.ini");
  return QString();
}

std::optional<QList<PresetEntry>> PresetEntries(const QStringList& lines) {
  const auto header = std::find(lines.cbegin(), lines.cend(), kPresetsHeader);
  if (header == lines.cend()) return std::nullopt;
  QList<PresetEntry> entries;
  for (auto it = header + 1; it != lines.cend(); ++it) {
    QString text = *it;
    if (const qsizetype equals = text.indexOf(QLatin1Char('=')); equals >= 0) {
      entries.append({text.left(equals).trimmed(), text.mid(equals + 1)});
      // The entry is already in the list when its name is tested, so a line such as "[A]=x" is
      // kept as the last entry and then ends the section.
      text = entries.last().name;
    }
    // A line without "=" ends the list only when it opens a section; the taken name does too.
    if (StartsSection(text)) break;
  }
  return entries;
}

QStringList PresetNames(const QStringList& lines, int maxNames) {
  QStringList names;
  // A missing section and an empty one both give an empty list here; a caller that must tell them
  // apart uses PresetEntries.
  for (const PresetEntry& entry : PresetEntries(lines).value_or(QList<PresetEntry>())) {
    if (names.size() >= maxNames) break;
    names << entry.name;
  }
  return names;
}

std::optional<QStringList> ReadPresetNames(const QString& iniFile, int maxNames) {
  const std::optional<QStringList> lines = ReadFileLines(iniFile);
  // Nothing means an unreadable file only; a readable file without presets gives an empty list.
  if (!lines) return std::nullopt;
  return PresetNames(*lines, maxNames);
}

QString PresetsUnreadableMessage(const QString& iniFile) {
  return QStringLiteral(
             "%1 could not be read: it is no readable file of at most %2 MB. The channel list "
             "stays empty.")
      .arg(iniFile)
      .arg(kRecToolIniMaxBytes / (1024 * 1024));
}

bool HasProfileSection(const QStringList& lines, const QString& profile) {
  const QString header = QLatin1Char('[') + profile + QLatin1Char(']');
  // Blanks around the line are ignored, unlike for the "[PRESETS]" header, but upper and lower
  // case must match.
  return std::any_of(lines.cbegin(), lines.cend(),
                     [&](const QString& line) { return line.trimmed() == header; });
}

bool FileHasProfileSection(const QString& iniFile, const QString& profile) {
  // An unreadable file counts as one without lines, so the answer is false rather than an error.
  return HasProfileSection(FileLines(iniFile), profile);
}

int FindChannel(const ChannelCatalogue& catalogue, int count, const QString& name) {
  // Keeps the loop inside the array whatever count the caller passes: -1 becomes 0 and 300 becomes
  // 261.
  const int valid = std::clamp(count, 0, ChannelCatalogue::kSlots);
  int found = -1;
  for (int index = 0; index < valid; ++index) {
    // No break here, so the last duplicate wins: for A, B, A the name A gives 2.
    if (catalogue.ChannelNames[index] == name) found = index;
  }
  return found;
}

}  // namespace orvex
