#include "xmltv_reader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>

namespace orvex::cffav {
namespace {

bool Read(const char* xml, QList<GuideProgramme>* programmes, XmltvError* error) {
  QByteArray bytes(xml);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadXmltv(buffer, programmes, error);
}

qint64 Utc(int y, int m, int d, int h, int min) {
  return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC).toSecsSinceEpoch();
}

TEST(XmltvReaderTest, ChannelsByDisplayNameAndProgrammesWithTheirTexts) {
  QList<GuideProgramme> programmes;
  XmltvError error;
  ASSERT_TRUE(Read(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE tv SYSTEM "xmltv.dtd">
<tv generator-info-name="test">
  <channel id="kids.example"><display-name>Kids</display-name><display-name>K</display-name>
    <icon src="http://example/k.png"/></channel>
  <programme start="20251224201500 +0100" stop="20251224204000 +0100" channel="kids.example">
    <title lang="en">Tom, Jerry &amp; "Friends"</title><title lang="de">Tom und Jerry</title>
    <sub-title>Episode 1</sub-title>
    <desc>Gr&#xF6;&#xDF;te <b>Hits</b></desc>
    <category>Children</category><category>Cartoon</category><category>Children</category>
  </programme>
</tv>
)",
                   &programmes, &error))
      << error.line << ": " << error.reason.toStdString();
  ASSERT_EQ(programmes.size(), 1);
  const GuideProgramme& p = programmes[0];
  EXPECT_EQ(p.channel, QStringLiteral("Kids"));
  EXPECT_EQ(p.title, QStringLiteral("Tom, Jerry & \"Friends\""));
  EXPECT_EQ(p.start, Utc(2025, 12, 24, 19, 15));
  EXPECT_EQ(p.stop, Utc(2025, 12, 24, 19, 40));
  EXPECT_EQ(p.description, QStringLiteral("Größte Hits"));
  EXPECT_EQ(p.category, QStringLiteral("Children, Cartoon"));
}

TEST(XmltvReaderTest, OpenEndsCloseAtTheNextStartOnTheSameChannel) {
  QList<GuideProgramme> programmes;
  XmltvError error;
  ASSERT_TRUE(Read(R"(<tv>
  <programme start="20251224210000 +0000" channel="a"><title>A2</title></programme>
  <programme start="20251224200000 +0000" channel="a"><title>A1</title></programme>
  <programme start="20251224203000 +0000" channel="b"><title>B1</title></programme>
  <channel id="a"><display-name>Channel A</display-name></channel>
</tv>)",
                   &programmes, &error))
      << error.reason.toStdString();
  ASSERT_EQ(programmes.size(), 3);
  // A channel declared after its programmes still names them; an undeclared one keeps its id.
  EXPECT_EQ(programmes[0].channel, QStringLiteral("Channel A"));
  EXPECT_EQ(programmes[0].title, QStringLiteral("A1"));
  EXPECT_EQ(programmes[0].stop, Utc(2025, 12, 24, 21, 0));
  EXPECT_EQ(programmes[1].title, QStringLiteral("A2"));
  EXPECT_FALSE(programmes[1].stop.has_value());
  EXPECT_EQ(programmes[2].channel, QStringLiteral("b"));
  EXPECT_FALSE(programmes[2].stop.has_value());
}

TEST(XmltvReaderTest, AnEmptyGuideIsAGuide) {
  QList<GuideProgramme> programmes{GuideProgramme{}};
  XmltvError error;
  EXPECT_TRUE(Read("<tv/>", &programmes, &error));
  EXPECT_TRUE(programmes.isEmpty());
}

struct BadCase {
  const char* xml;
  qint64 line;
  const char* reason;  // a part of the reason
};

class XmltvReaderFaultTest : public testing::TestWithParam<BadCase> {};

TEST_P(XmltvReaderFaultTest, GivesTheLineAndTheReason) {
  const BadCase& c = GetParam();
  QList<GuideProgramme> programmes;
  XmltvError error;
  ASSERT_FALSE(Read(c.xml, &programmes, &error));
  EXPECT_EQ(error.line, c.line) << error.reason.toStdString();
  EXPECT_TRUE(error.reason.contains(QString::fromUtf8(c.reason), Qt::CaseInsensitive))
      << error.reason.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmltvReaderFaultTest,
    testing::Values(
        BadCase{"", 1, "no XMLTV guide"},
        BadCase{"<html>\n<body/></html>", 1, "not an XMLTV guide"},
        BadCase{"<tv>\n<programme start=\"20251224200000\" channel=\"a\">\n<title>A</title>\n", 4,
                "premature end"},
        BadCase{"<tv>\n<channel id=\"a\"><display-name>A</display-name>\n</tv>", 3, "mismatch"},
        BadCase{"<tv>\n\n<programme start=\"2025-12-24\" channel=\"a\"><title>A</title>"
                "</programme></tv>",
                3, "the start time \"2025-12-24\""},
        BadCase{"<tv>\n<programme start=\"20251224200000\" stop=\"x\" channel=\"a\">"
                "<title>A</title></programme></tv>",
                2, "the stop time"},
        BadCase{"<tv>\n<programme channel=\"a\"><title>A</title></programme></tv>", 2,
                "without a start"},
        BadCase{"<tv>\n<programme start=\"20251224200000\"><title>A</title></programme></tv>", 2,
                "without a channel"},
        BadCase{"<tv>\n<programme start=\"20251224200000\" channel=\"a\">\n<title> </title>"
                "</programme></tv>",
                2, "without a title"},
        BadCase{"<tv>\n<programme start=\"20251224200000\" stop=\"20251224190000\" "
                "channel=\"a\"><title>A</title></programme></tv>",
                2, "stops before it starts"},
        BadCase{"<tv>\n<channel><display-name>A</display-name></channel></tv>", 2,
                "channel without an id"},
        BadCase{"<tv>\n<programme start=\"20251224200000\" channel=\"a\">\n"
                "<title>Caf&eacute;</title></programme></tv>",
                3, "entity"},
        BadCase{"<tv/>\n<tv/>", 2, "extra content"}));

}  // namespace
}  // namespace orvex::cffav
