/*
 * Checks the export from its smallest part up: how one field is quoted, how a record becomes a
 * comma-separated line, which guide programmes become records, and what bytes reach the disk.
 * SelectFavourites turns programmes and favourite patterns into records, and ExportLine turns a
 * record into text without a line end. WriteExportFile takes records and writes lines that end in
 * CR LF. The tests share no state, and the file tests work in a temporary folder that goes when
 * the test ends.
 */
#include "export_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace orvex::cffav {
namespace {

// One field as given and as it must stand in the line, both as UTF-8 text.
struct QuoteCase {
  const char* field;
  const char* written;
};

class QuoteExportFieldTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteExportFieldTest, QuotesOnlyWhatTheReaderWouldSplit) {
  const QuoteCase& c = GetParam();
  EXPECT_EQ(QuoteExportField(QString::fromUtf8(c.field)).toStdString(), c.written);
}

// A comma or a quote puts the field in quotes, and a quote inside is doubled: a lone quote becomes
// four, two around the field and two for itself. Control characters become one space each, so CR
// LF leaves two spaces. An empty field stays empty, without quotes.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuoteExportFieldTest,
    testing::Values(
        QuoteCase{"Tatort", "Tatort"}, QuoteCase{"", ""}, QuoteCase{"Größte Hits", "Größte Hits"},
        QuoteCase{"Tom, Jerry and Friends", "\"Tom, Jerry and Friends\""},
        QuoteCase{"The \"Late\" Show", "\"The \"\"Late\"\" Show\""}, QuoteCase{"\"", "\"\"\"\""},
        QuoteCase{"Say \"Hi\", then go", "\"Say \"\"Hi\"\", then go\""}, QuoteCase{",", "\",\""},
        // A line break would end the record in the middle of the title.
        QuoteCase{"Episode 1\r\nEpisode 2", "Episode 1  Episode 2"},
        QuoteCase{"Tab\there", "Tab here"},
        QuoteCase{"Line\nbreak, comma", "\"Line break, comma\""}));

// Without a time zone argument QDateTime takes local time, so the clock time given here is the one
// the line must show on a machine in any zone.
QDateTime Local(int y, int m, int d, int h, int min) {
  return QDateTime(QDate(y, m, d), QTime(h, min));
}

TEST(ExportLineTest, FiveFieldsWithDateTimeAndMinutes) {
  EXPECT_EQ(ExportLine({QStringLiteral("Tom, Jerry"), QStringLiteral("Kids"),
                        Local(2025, 1, 5, 7, 3), 25}),
            QStringLiteral("\"Tom, Jerry\",Kids,05.01.2025,07:03,25"));
  EXPECT_EQ(ExportLine({QStringLiteral("Film"), QStringLiteral("Sport, Live"),
                        Local(2025, 12, 31, 23, 55), 0}),
            QStringLiteral("Film,\"Sport, Live\",31.12.2025,23:55,0"));
}

GuideProgramme Programme(const char* channel, const char* title, qint64 start,
                         std::optional<qint64> stop) {
  return {QString::fromUtf8(channel), QString::fromUtf8(title), start, stop, {}, {}};
}

TEST(SelectFavouritesTest, MatchingProgrammesInStartOrderInLocalTime) {
  // 2025-12-24 18:00 UTC is 21:00 here (UTC+3).
  const qint64 t = QDateTime(QDate(2025, 12, 24), QTime(18, 0), Qt::UTC).toSecsSinceEpoch();
  // The two programmes that start together come out in the reverse of their order here, Kids
  // before News 2, so the input order does not decide a tie. The blanks around the title in Kids
  // neither prevent the match nor reach the line.
  const QList<GuideProgramme> programmes{
      Programme("Sport", "Late Show", t + 3600, t + 3600 + 45 * 60),
      Programme("News 1", "Weather", t, t + 600),
      Programme("News 2", "Late Show", t, t + 89 * 60 + 40),  // 89:40 rounds to 90
      Programme("Kids", " Late Show ", t, t + 29),            // under half a minute: 1
  };
  const QList<ExportRecord> records = SelectFavourites(programmes, {QStringLiteral("Late Show")});
  QStringList lines;
  for (const ExportRecord& record : records) lines.append(ExportLine(record));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("Late Show,Kids,24.12.2025,21:00,1"),
                                QStringLiteral("Late Show,News 2,24.12.2025,21:00,90"),
                                QStringLiteral("Late Show,Sport,24.12.2025,22:00,45")}));
}

TEST(SelectFavouritesTest, AProgrammeOfUnknownLengthIsLeftOut) {
  // Its task would record for 0 minutes.
  const QList<GuideProgramme> programmes{
      Programme("Music", "Late Show", 7200, std::nullopt),
      Programme("News", "Late Show", 7200, 7200),
      Programme("Sport", "Late Show", 7200, 7200 + 60),
  };
  // No stop and a stop equal to the start both give no length, so neither becomes a record. The
  // third lasts 60 seconds, which is 1 minute.
  const QList<ExportRecord> records = SelectFavourites(programmes, {QStringLiteral("Late Show")});
  ASSERT_EQ(records.size(), 1);
  EXPECT_EQ(records[0].channel, QStringLiteral("Sport"));
  EXPECT_EQ(records[0].minutes, 1);
}

TEST(SelectFavouritesTest, NoFavouritesNoRecords) {
  EXPECT_TRUE(SelectFavourites({Programme("Kids", "Cartoons", 0, 60)}, {}).isEmpty());
}

TEST(WriteExportFileTest, Utf8LinesEndedByCrLf) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("CfFavExport.txt"));
  QString error;
  ASSERT_TRUE(WriteExportFile(
      path,
      {{QStringLiteral("Größte Hits"), QStringLiteral("Music"), Local(2025, 2, 1, 9, 0), 45},
       {QStringLiteral("A, B"), QStringLiteral("Kids"), Local(2025, 2, 1, 10, 0), 5}},
      &error))
      << error.toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file is read without text translation, so CR stays visible. Comparing all the bytes also
  // shows that there is no byte order mark and that the last line is ended too.
  EXPECT_EQ(file.readAll(), QByteArray("Gr\xC3\xB6\xC3\x9F"
                                       "te Hits,Music,01.02.2025,09:00,45\r\n"
                                       "\"A, B\",Kids,01.02.2025,10:00,5\r\n"));
  // The target must be the sole file in the folder: nothing temporary may stay beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            QStringList{QStringLiteral("CfFavExport.txt")});
}

TEST(WriteExportFileTest, AMissingFolderIsAReason) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString error;
  // The folder of the target is not made on demand. Even an export without records has to fail
  // here, with its reason in the error text.
  EXPECT_FALSE(
      WriteExportFile(dir.filePath(QStringLiteral("missing/CfFavExport.txt")), {}, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("cannot write")));
}

}  // namespace
}  // namespace orvex::cffav
