#include "xmltv_time.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace orvex::cffav {
namespace {

struct TimeCase {
  const char* text;
  const char* utc;  // ISO-8601 in UTC, or nullptr when the text is refused
};

class XmltvTimeTest : public testing::TestWithParam<TimeCase> {};

TEST_P(XmltvTimeTest, ParsesToUtc) {
  const TimeCase& c = GetParam();
  const auto parsed = ParseXmltvTime(QString::fromUtf8(c.text));
  if (!c.utc) {
    EXPECT_FALSE(parsed.has_value()) << c.text;
    return;
  }
  ASSERT_TRUE(parsed.has_value()) << c.text;
  EXPECT_EQ(parsed->toUTC().toString(Qt::ISODate).toStdString(), c.utc) << c.text;
}

// The reader's parser, which keeps the zones it has seen, answers as the plain parse does, also
// for a zone it has met before.
TEST_P(XmltvTimeTest, TheParserOfTheReaderGivesTheSameSeconds) {
  const QString text = QString::fromUtf8(GetParam().text);
  const auto parsed = ParseXmltvTime(text);
  const std::optional<qint64> expected =
      parsed ? std::optional<qint64>(parsed->toSecsSinceEpoch()) : std::nullopt;
  XmltvTimeParser parser;
  EXPECT_EQ(parser.Seconds(text), expected) << GetParam().text;
  EXPECT_EQ(parser.Seconds(text), expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmltvTimeTest,
    testing::Values(
        TimeCase{"20251224201500 +0100", "2025-12-24T19:15:00Z"},
        TimeCase{"20251224201500 -0530", "2025-12-25T01:45:00Z"},
        TimeCase{"20251224201500 +0000", "2025-12-24T20:15:00Z"},
        TimeCase{"20251224201500+0200", "2025-12-24T18:15:00Z"},
        TimeCase{"  20251224201500 +0100  ", "2025-12-24T19:15:00Z"},
        // Without a zone the time is UTC; a named UTC is the same.
        TimeCase{"20251224201500", "2025-12-24T20:15:00Z"},
        TimeCase{"20251224201500 UTC", "2025-12-24T20:15:00Z"},
        // "+hh:mm" and the zone names that grabbers write, in any case.
        TimeCase{"20251224201500 +01:00", "2025-12-24T19:15:00Z"},
        TimeCase{"20251224201500-05:30", "2025-12-25T01:45:00Z"},
        TimeCase{"20251224201500 Z", "2025-12-24T20:15:00Z"},
        TimeCase{"20251224201500 GMT", "2025-12-24T20:15:00Z"},
        TimeCase{"20251224201500 CET", "2025-12-24T19:15:00Z"},
        TimeCase{"20250724201500 CEST", "2025-07-24T18:15:00Z"},
        TimeCase{"20250724201500 BST", "2025-07-24T19:15:00Z"},
        TimeCase{"20251224201500 EET", "2025-12-24T18:15:00Z"},
        TimeCase{"20251224201500 est", "2025-12-25T01:15:00Z"},
        TimeCase{"20250724201500 PDT", "2025-07-25T03:15:00Z"},
        TimeCase{"20251224201500 NST", "2025-12-24T23:45:00Z"},
        // Truncated forms.
        TimeCase{"202512242015 +0100", "2025-12-24T19:15:00Z"},
        TimeCase{"2025122420", "2025-12-24T20:00:00Z"},
        TimeCase{"20251224", "2025-12-24T00:00:00Z"},
        // An offset that crosses midnight and a year.
        TimeCase{"20260101003000 +0100", "2025-12-31T23:30:00Z"},
        TimeCase{"20240229120000 +0000", "2024-02-29T12:00:00Z"},
        // Refused.
        TimeCase{"", nullptr}, TimeCase{"2025122", nullptr}, TimeCase{"202512242", nullptr},
        TimeCase{"202512242015001", nullptr}, TimeCase{"20251324201500 +0100", nullptr},
        TimeCase{"20230229120000 +0000", nullptr}, TimeCase{"20251224250000 +0100", nullptr},
        TimeCase{"20251224206000 +0100", nullptr}, TimeCase{"20251224201500 +01", nullptr},
        TimeCase{"20251224201500 +0160", nullptr}, TimeCase{"20251224201500 +1500", nullptr},
        TimeCase{"20251224201500 +01:60", nullptr}, TimeCase{"20251224201500 +1:00", nullptr},
        TimeCase{"20251224201500 01:00", nullptr}, TimeCase{"20251224201500 XYZ", nullptr},
        TimeCase{"20251224201500 Europe/Berlin", nullptr}, TimeCase{"2025-12-24 20:15", nullptr}));

TEST(XmltvTimeFormatTest, WritesTheOffsetOfTheTimesZone) {
  const QDateTime east(QDate(2025, 12, 24), QTime(20, 15), QTimeZone(3600));
  EXPECT_EQ(FormatXmltvTime(east), QStringLiteral("20251224201500 +0100"));
  const QDateTime west(QDate(2025, 7, 1), QTime(6, 0, 5), QTimeZone(-(9 * 3600 + 30 * 60)));
  EXPECT_EQ(FormatXmltvTime(west), QStringLiteral("20250701060005 -0930"));
}

TEST(XmltvTimeFormatTest, ReadsBackWhatItWrites) {
  const QDateTime local = QDateTime(QDate(2025, 3, 30), QTime(2, 30)).toLocalTime();
  const auto parsed = ParseXmltvTime(FormatXmltvTime(local));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->toSecsSinceEpoch(), local.toSecsSinceEpoch());
}

}  // namespace
}  // namespace orvex::cffav

namespace orvex::cffav {
namespace {

// The reader's quick path for the common form counts days as the calendar does: every day of
// years with and without a leap day (also of the centuries), the edges of the calendar, the
// days that do not exist, and both signs of the zone.
TEST(XmltvTimeParserTest, TheCommonFormGivesWhatTheFullParseGives) {
  XmltvTimeParser parser;
  QStringList texts;
  for (const int year : {1900, 1969, 1970, 2000, 2024, 2025, 2100, 2400}) {
    for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
      texts << day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("235959 -0930")
            << day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("000000");
    }
  }
  texts << QStringLiteral("00010101000000 +1400") << QStringLiteral("99991231235959 -1400")
        << QStringLiteral("00000101000000") << QStringLiteral("20250229120000")
        << QStringLiteral("20240229120000") << QStringLiteral("21000229120000")
        << QStringLiteral("20001301000000") << QStringLiteral("20000431000000")
        << QStringLiteral("20000101240000") << QStringLiteral("20000101006000")
        << QStringLiteral("20000101000060") << QStringLiteral("20000101000000 +1500")
        << QStringLiteral("20000101000000 +0160") << QStringLiteral("20000101000000 *0100")
        << QStringLiteral("20000101000000_+0100");
  for (const QString& text : texts) {
    const auto parsed = ParseXmltvTime(text);
    const std::optional<qint64> expected =
        parsed ? std::optional<qint64>(parsed->toSecsSinceEpoch()) : std::nullopt;
    ASSERT_EQ(parser.Seconds(text), expected) << text.toStdString();
  }
}

}  // namespace
}  // namespace orvex::cffav
