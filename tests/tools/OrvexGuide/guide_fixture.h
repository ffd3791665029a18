#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <ostream>

#include "guide_database.h"
#include "guide_programme.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace orvex::guide::fixture {

// The tests run three hours east of UTC (test_main.cpp): 20:00 local is 17:00 UTC.
inline const QDate kToday(2026, 12, 26);

inline qint64 At(const QDate& day, int hour, int minute = 0) {
  return QDateTime(day, QTime(hour, minute)).toSecsSinceEpoch();
}

inline qint64 Today(int hour, int minute = 0) { return At(kToday, hour, minute); }
inline qint64 Tomorrow(int hour, int minute = 0) { return At(kToday.addDays(1), hour, minute); }

inline cffav::GuideProgramme Programme(const char* channel, const char* title, qint64 start,
                                       std::optional<qint64> stop,
                                       const char* description = "") {
  cffav::GuideProgramme programme;
  programme.channel = QString::fromUtf8(channel);
  programme.title = QString::fromUtf8(title);
  programme.start = start;
  programme.stop = stop;
  programme.description = QString::fromUtf8(description);
  return programme;
}

// Das Erste (mapped to the preset "ARD"), ZDF and arte without presets; the guide shows them
// by name: ARD, arte, ZDF. At 20:00 today Das Erste
// shows a quiz before the 20:15 crime, ZDF its news; arte starts only tomorrow.
inline QList<cffav::GuideProgramme> SampleProgrammes() {
  cffav::GuideProgramme crime = Programme("Das Erste", "Tatort: Der Fall", Today(20, 15),
                                          Today(21, 45), "A detective story in Munich.");
  crime.subTitle = QStringLiteral("Der Fall");
  crime.episode = QStringLiteral("S3 E7");
  return {
      Programme("Das Erste", "Quiz Night", Today(18), Today(20, 15)),
      crime,
      Programme("Das Erste", "Evening Movie: The Long Road", Today(21, 45), Today(23, 30),
                "Two friends, one car."),
      Programme("Das Erste", "Late News", Today(23, 30), Tomorrow(1)),
      Programme("Das Erste", "Tatort: Zweiter Fall", Tomorrow(20, 15), Tomorrow(21, 45)),
      Programme("ZDF", "heute", Today(19, 30), Today(20, 15)),
      Programme("ZDF", "Der Film", Today(20, 15), Today(22), "A Tatort parody."),
      Programme("ZDF", "Open End", Today(22), std::nullopt),
      Programme("arte", "Documentary", Tomorrow(10), Tomorrow(11)),
  };
}

inline QList<cffav::GuideChannel> SampleChannels() {
  return {{QStringLiteral("ard.de"), {QStringLiteral("Das Erste")}},
          {QStringLiteral("zdf.de"), {QStringLiteral("ZDF")}},
          {QStringLiteral("arte.de"), {QStringLiteral("arte")}}};
}

// Writes the sample guide into tvdaten.mdb of the folder, "ard.de" set to the preset "ARD".
inline bool WriteSampleGuide(const QString& folder, QString* error) {
  const auto database = cffav::GuideDatabase::Open(folder, cffav::GuideDatabase::Mode::Create,
                                                   error);
  if (!database) return false;
  cffav::GuideImport import;
  import.programmes = SampleProgrammes();
  import.channels = SampleChannels();
  return database->Import(import, error) &&
         database->SetChannelPreset(QStringLiteral("ard.de"), QStringLiteral("ARD"), error);
}

}  // namespace orvex::guide::fixture
