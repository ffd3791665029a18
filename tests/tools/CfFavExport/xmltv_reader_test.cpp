/*
 * Gives small XMLTV texts to the reader and checks the programmes, channels and skips that come
 * out, or the line and reason of a refusal. Read and ReadXmltv take a guide from a buffer in one
 * call, while ReadInPieces pushes it through XmltvReader::Feed and takes the outcome from Finish,
 * so both ways in are covered. Nested and WithAttributes build the inputs for deep nesting and for
 * the attribute limit. Lines count from 1, so a line break added to a test's text moves the line
 * it expects.
 */
#include "xmltv_reader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>

#include "markup_limits.h"

namespace orvex::cffav {
namespace {

// The text ends at its first zero byte, so this helper cannot carry UTF-16; those tests fill a
// QByteArray of their own.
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
  // The first display name wins over the later "K", as the first title wins over the German one.
  EXPECT_EQ(p.channel, QStringLiteral("Kids"));
  EXPECT_EQ(p.title, QStringLiteral("Tom, Jerry & \"Friends\""));
  // 20:15 at +0100 is 19:15 in UTC.
  EXPECT_EQ(p.start, Utc(2025, 12, 24, 19, 15));
  EXPECT_EQ(p.stop, Utc(2025, 12, 24, 19, 40));
  // Character references are decoded, and the text inside the nested <b> joins the text around it.
  EXPECT_EQ(p.description, QStringLiteral("Größte Hits"));
  // The categories are joined in the order of the guide, and the second "Children" is dropped.
  EXPECT_EQ(p.category, QStringLiteral("Children, Cartoon"));
  EXPECT_EQ(p.subTitle, QStringLiteral("Episode 1"));
}

TEST(XmltvReaderTest, EpisodesByXmltvNsElseTheGuidesOwnNumbering) {
  QList<GuideProgramme> programmes;
  XmltvError error;
  ASSERT_TRUE(Read(R"(<tv>
  <programme start="20251224200000 +0000" channel="a"><title>A</title>
    <episode-num system="onscreen">Folge 12</episode-num>
    <episode-num system="xmltv_ns">1.4.0/2</episode-num></programme>
  <programme start="20251224210000 +0000" channel="a"><title>B</title>
    <episode-num system="xmltv_ns"> . 6 . </episode-num></programme>
  <programme start="20251224220000 +0000" channel="a"><title>C</title>
    <episode-num system="onscreen">Folge 13</episode-num></programme>
  <programme start="20251224230000 +0000" channel="a"><title>D</title></programme>
</tv>)",
                   &programmes, &error))
      << error.line << ": " << error.reason.toStdString();
  ASSERT_EQ(programmes.size(), 4);
  // xmltv_ns counts from zero, so "1.4.0/2" is season 2, episode 5; the part after the second dot
  // is not shown. It wins although the onscreen number comes first in the guide.
  EXPECT_EQ(programmes[0].episode, QStringLiteral("S2 E5"));
  // An empty season is left out, and the blanks around the numbers do not matter: " . 6 . " gives
  // episode 7 alone.
  EXPECT_EQ(programmes[1].episode, QStringLiteral("E7"));
  // With no xmltv_ns number the onscreen text is taken as it stands.
  EXPECT_EQ(programmes[2].episode, QStringLiteral("Folge 13"));
  EXPECT_TRUE(programmes[3].episode.isEmpty());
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
  // The guide lists A2 before A1, yet the result is in the order of the start times within a
  // channel.
  EXPECT_EQ(programmes[0].title, QStringLiteral("A1"));
  // A1 has no stop, so it takes the start of A2 at 21:00. The programme at 20:30 is on channel "b"
  // and does not end it.
  EXPECT_EQ(programmes[0].stop, Utc(2025, 12, 24, 21, 0));
  EXPECT_EQ(programmes[1].title, QStringLiteral("A2"));
  // The last programme of a channel has no follower to take an end from, so its stop stays unset.
  EXPECT_FALSE(programmes[1].stop.has_value());
  EXPECT_EQ(programmes[2].channel, QStringLiteral("b"));
  EXPECT_FALSE(programmes[2].stop.has_value());
}

TEST(XmltvReaderTest, AnEmptyGuideIsAGuide) {
  // The list starts with one entry to show that a read replaces what it held instead of adding to
  // it.
  QList<GuideProgramme> programmes{GuideProgramme{}};
  XmltvError error;
  EXPECT_TRUE(Read("<tv/>", &programmes, &error));
  EXPECT_TRUE(programmes.isEmpty());
}

// A guide that must be refused, with the line and the reason expected.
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
        BadCase{"<tv/>\n<tv/>", 2, "extra content"},
        // The reader's own reason for a guide it cannot decode.
        BadCase{"<tv>\n<programme start=\"20251224200000\" channel=\"a\">"
                "<title>Caf\xE9</title></programme></tv>",
                1, "incorrectly encoded"},
        BadCase{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv><programme channel=\"a\" "
                "start=\"20251224200000\"><title>\xC3\x28</title></programme></tv>",
                1, "incorrectly encoded"},
        BadCase{"<?xml version=\"1.0\" encoding=\"X-NOPE\"?>\n<tv/>", 1, "X-NOPE"}));

// An unreadable time costs the guide one programme, not the whole read. An unreadable stop is
// enough for that, even beside a good start, so two of the four programmes go.
TEST(XmltvReaderTest, AProgrammeWithAnUnreadableTimeIsSkippedAndCounted) {
  QList<GuideProgramme> programmes;
  XmltvError error;
  XmltvSkips skipped;
  QByteArray bytes(R"(<tv>
  <programme start="20251224200000 +01:00" channel="a"><title>A1</title></programme>
  <programme start="2025-12-24 21:00" channel="a"><title>Bad start</title><desc>x</desc></programme>
  <programme start="20251224220000" stop="tomorrow" channel="a"><title>Bad stop</title></programme>
  <programme start="20251224230000 CET" channel="a"><title>A2</title></programme>
</tv>)");
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  ASSERT_TRUE(ReadXmltv(buffer, &programmes, &error, &skipped)) << error.reason.toStdString();
  ASSERT_EQ(programmes.size(), 2);
  EXPECT_EQ(programmes[0].title, QStringLiteral("A1"));
  EXPECT_EQ(programmes[0].start, Utc(2025, 12, 24, 19, 0));
  // A1 ends at the start of A2, 23:00 CET or 22:00 UTC. The two skipped programmes between them do
  // not close it.
  EXPECT_EQ(programmes[0].stop, Utc(2025, 12, 24, 22, 0));
  EXPECT_EQ(programmes[1].title, QStringLiteral("A2"));
  EXPECT_EQ(skipped.count, 2);
  // Only the first skip is described: the programme with the bad start is on the third line of the
  // text.
  EXPECT_EQ(skipped.firstLine, 3);
  EXPECT_TRUE(skipped.firstReason.contains(QStringLiteral("the start time \"2025-12-24 21:00\"")))
      << skipped.firstReason.toStdString();
}

TEST(XmltvReaderTest, TextNestedDeeplyIsReadWithoutRecursion) {
  // 100,000 levels overflowed the stack of a recursive read.
  constexpr int kDepth = 100000;
  QByteArray nested;
  for (int i = 0; i < kDepth; ++i) nested += "<b>";
  nested += "Deep";
  for (int i = 0; i < kDepth; ++i) nested += "</b>";
  // The nested text stands in a display name and in a title, so both ways of collecting text meet
  // the full depth. In the title it must also join the "Film " before it.
  const QByteArray xml = "<tv><channel id=\"a\"><display-name>" + nested +
                         "</display-name></channel><programme start=\"20251224200000\" "
                         "channel=\"a\"><title>Film " +
                         nested + "</title></programme></tv>";
  QList<GuideProgramme> programmes;
  XmltvError error;
  ASSERT_TRUE(Read(xml.constData(), &programmes, &error)) << error.reason.toStdString();
  ASSERT_EQ(programmes.size(), 1);
  EXPECT_EQ(programmes[0].channel, QStringLiteral("Deep"));
  EXPECT_EQ(programmes[0].title, QStringLiteral("Film Deep"));
}

// The names a0, a1 and so on all differ, since a repeated attribute name would be an error of its
// own and hide the one under test.
QByteArray WithAttributes(int count) {
  QByteArray attributes;
  for (int i = 0; i < count; ++i) attributes += " a" + QByteArray::number(i) + "='1'";
  return attributes;
}

TEST(XmltvReaderTest, AnElementWithTooManyAttributesIsRefusedWithItsLine) {
  struct Case {
    QByteArray xml;
    qint64 line;  // 0: read
  };
  const QByteArray programme =
      "<programme start=\"20251224200000\" channel=\"a\"><title>A</title></programme>";
  const Case cases[] = {
      {"<tv>\n<channel id=\"a\"" + WithAttributes(kMaxAttributes - 1) + "/>\n" + programme +
           "</tv>",
       0},
      {"<tv>\n<channel id=\"a\"" + WithAttributes(kMaxAttributes) + "/>\n" + programme + "</tv>",
       2},
      // Far too many: refused before the reader compares them with each other.
      {"<tv>\n\n<programme\n" + WithAttributes(200000) + "/></tv>", 3},
      // Quotes outside tags are no attributes: in text, comments, CDATA, instructions and the
      // document type.
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE tv [\n<!-- it's \"" + QByteArray(300, '"') +
           " -->\n<!ENTITY q \"" + QByteArray(300, '\'') + "\">\n<?pi " + QByteArray(300, '"') +
           "?>\n]>\n<tv><!--" + QByteArray(300, '"') + "--><![CDATA[" + QByteArray(300, '\'') +
           "]]>" + QByteArray(300, '"') + "<?pi '" + QByteArray(300, '"') + "?>" + programme +
           "</tv>",
       0},
      // A value may hold ">", and the other kind of quote.
      {"<tv>\n<channel id='a' x=\">" + QByteArray(300, '\'') + "\"/>" + programme + "</tv>", 0},
  };
  for (const Case& c : cases) {
    QList<GuideProgramme> programmes;
    XmltvError error;
    QByteArray bytes = c.xml;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const bool read = ReadXmltv(buffer, &programmes, &error);
    if (c.line == 0) {
      EXPECT_TRUE(read) << error.line << ": " << error.reason.toStdString();
      // Each accepted case holds the same single programme, which shows that the reader went on
      // past the quotes or attributes before it.
      EXPECT_EQ(programmes.size(), 1);
      continue;
    }
    ASSERT_FALSE(read);
    EXPECT_EQ(error.line, c.line);
    // The number is part of the reader's message, so this text has to change together with
    // kMaxAttributes.
    EXPECT_TRUE(error.reason.contains(QStringLiteral("more than 256 attributes")))
        << error.reason.toStdString();
  }
}

TEST(XmltvReaderTest, TooManyAttributesAreFoundInUtf16Too) {
  const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<tv>\n<x") +
                      QString::fromLatin1(WithAttributes(kMaxAttributes + 1)) +
                      QStringLiteral("/></tv>");
  for (const bool bigEndian : {false, true}) {
    // The byte order mark holds no text that ends at a zero byte, but its length is given so that
    // exactly these two bytes are taken.
    QByteArray bytes(bigEndian ? "\xFE\xFF" : "\xFF\xFE", 2);
    for (const QChar c : xml) {
      const char high = static_cast<char>(c.unicode() >> 8);
      const char low = static_cast<char>(c.unicode() & 0xFF);
      // "<" is U+003C: the bytes 00 3C in big-endian order, 3C 00 in little-endian order.
      bytes += bigEndian ? QByteArray{&high, 1} + low : QByteArray{&low, 1} + high;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QList<GuideProgramme> programmes;
    XmltvError error;
    ASSERT_FALSE(ReadXmltv(buffer, &programmes, &error));
    EXPECT_EQ(error.line, 3) << error.reason.toStdString();
    EXPECT_TRUE(error.reason.contains(QStringLiteral("attributes"))) << error.reason.toStdString();
  }
}

TEST(XmltvReaderTest, DeclaredChannelsWithAllTheirDisplayNames) {
  QByteArray bytes(R"(<tv>
  <channel id="ard.de"><display-name lang="de">Das Erste</display-name>
    <display-name> </display-name><display-name>ARD</display-name>
    <display-name>Das Erste</display-name></channel>
  <channel id="nameless.de"><icon src="x.png"/></channel>
  <programme start="20251224201500 +0000" channel="ard.de"><title>Tatort</title></programme>
  <programme start="20251224201500 +0000" channel="undeclared.de"><title>Elsewhere</title></programme>
  <channel id="ard.de"><display-name>ARD HD</display-name></channel>
</tv>)");
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QList<GuideProgramme> programmes;
  QList<GuideChannel> channels;
  XmltvError error;
  ASSERT_TRUE(ReadXmltv(buffer, &programmes, &error, nullptr, &channels))
      << error.reason.toStdString();
  // A channel declared twice keeps its place and takes the later names, as its programmes do.
  ASSERT_EQ(channels.size(), 2);
  EXPECT_EQ(channels[0].id, QStringLiteral("ard.de"));
  // The second declaration replaces the names of the first instead of adding to them, so "Das
  // Erste" and "ARD" are gone.
  EXPECT_EQ(channels[0].names, QStringList{QStringLiteral("ARD HD")});
  EXPECT_EQ(channels[1].id, QStringLiteral("nameless.de"));
  // A channel without a display name goes by its id. The undeclared channel is not in this list at
  // all, though its programme is kept.
  EXPECT_EQ(channels[1].names, QStringList{QStringLiteral("nameless.de")});
  ASSERT_EQ(programmes.size(), 2);
  EXPECT_EQ(programmes[0].channel, QStringLiteral("ARD HD"));
  EXPECT_EQ(programmes[1].channel, QStringLiteral("undeclared.de"));

  // Declares the channel once, so that its names are not replaced and the treatment of blank and
  // repeated ones shows. The same lists are passed again, and the two channels of the first read
  // must not remain.
  bytes = R"(<tv><channel id="ard.de"><display-name lang="de">Das Erste</display-name>
    <display-name> </display-name><display-name>ARD</display-name>
    <display-name>Das Erste</display-name></channel></tv>)";
  QBuffer again(&bytes);
  again.open(QIODevice::ReadOnly);
  ASSERT_TRUE(ReadXmltv(again, &programmes, &error, nullptr, &channels));
  ASSERT_EQ(channels.size(), 1);
  EXPECT_EQ(channels[0].names, (QStringList{QStringLiteral("Das Erste"), QStringLiteral("ARD")}));
}

}  // namespace
}  // namespace orvex::cffav

namespace orvex::cffav {
namespace {

// What ReadInPieces brings back: the result of Finish and the lists it filled.
struct PieceRead {
  bool ok = false;
  QList<GuideProgramme> programmes;
  XmltvError error;
};

// The piece must be greater than zero or the loop would not advance. The last piece is what is
// left: 10 bytes in pieces of 3 go in as 3, 3, 3 and 1. When Feed returns false the loop stops,
// but Finish is still called, because it hands over the error.
PieceRead ReadInPieces(const QByteArray& xml, qsizetype piece) {
  PieceRead read;
  XmltvReader reader;
  for (qsizetype at = 0; at < xml.size(); at += piece) {
    if (!reader.Feed(QByteArrayView(xml).sliced(at, std::min(piece, xml.size() - at)))) break;
  }
  read.ok = reader.Finish(&read.programmes, &read.error);
  return read;
}

// Despite its name, lastEnd is the first end tag written, the one that meets the innermost <b>.
// Nested(2, "x", "c") gives <b><b>x</c></b>, a mismatch at the deepest level.
QByteArray Nested(int depth, const QByteArray& inner, const QByteArray& lastEnd = "b") {
  QByteArray xml;
  for (int i = 0; i < depth; ++i) xml += "<b>";
  xml += inner;
  for (int i = 0; i < depth; ++i) xml += "</" + (i == 0 ? lastEnd : QByteArray("b")) + ">";
  return xml;
}

// Pieces of any size give what the whole guide gives, also where a piece ends inside a tag
// of an element nested too deep for the parser.
TEST(XmltvReaderTest, AGuideReadInPiecesIsReadAsAWhole) {
  const QByteArray programme = "<programme start=\"20251224200000\" channel=\"a\">";
  // Lines of every length, with bytes that differ from a line break in one bit.
  QByteArray lines;
  // The lines have 0 to 18 letters and 5 more bytes, so the breaks fall at shifting distances from
  // each other. \xC6\x8A is one valid UTF-8 character, and \x8A is a line feed with its top bit
  // set.
  for (int i = 0; i < 300; ++i) lines += QByteArray(i % 19, 'x') + "\xC6\x8A\t\r\n";
  const struct {
    QByteArray xml;
    qint64 line;  // 0: read
    // Here the reason must begin with this text, including the line of the open tag where libxml2
    // names it.
    const char* reason;
  } cases[] = {
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE tv [<!ENTITY team \"Tom &amp; Jerry\">]>\n<tv>" +
           programme + "<title>&team; <![CDATA[<live>]]> " + Nested(300, "Deep") +
           "</title></programme>\n</tv>\n",
       0, ""},
      {"<tv>\n" + programme + "\n<title>" + Nested(300, "Deep", "c") + "</title></programme></tv>",
       3, "Opening and ending tag mismatch: b line 3 and c"},
      {"<tv>\n" + programme + "\n<title>" + Nested(300, "Deep").left(1000) + "\n\n", 5,
       "Premature end of data in tag b line 3"},
      {"<tv>\n" + programme + "<title>" + Nested(300, "Deep").replace("</b>", "</b x>") +
           "</title></programme></tv>",
       2, "expected '>'"},
      {"<tv>\n<desc>" + lines + "</desc>\n<x" + WithAttributes(kMaxAttributes + 1) + "/></tv>",
       303, "an element with more than 256 attributes"},
  };
  for (const auto& c : cases) {
    // The small sizes cut through tags, entities and multi-byte characters; 4096 takes the shorter
    // guides in a single piece.
    for (const qsizetype piece : {1, 3, 7, 4096}) {
      const PieceRead read = ReadInPieces(c.xml, piece);
      if (c.line == 0) {
        ASSERT_TRUE(read.ok) << piece << ": " << read.error.reason.toStdString();
        ASSERT_EQ(read.programmes.size(), 1);
        // The &amp; inside the entity's value is resolved too, while <live> comes from CDATA and
        // stays text instead of becoming an element.
        EXPECT_EQ(read.programmes[0].title, QStringLiteral("Tom & Jerry <live> Deep"));
        continue;
      }
      EXPECT_FALSE(read.ok) << piece;
      EXPECT_EQ(read.error.line, c.line) << piece << ": " << read.error.reason.toStdString();
      EXPECT_TRUE(read.error.reason.startsWith(QString::fromUtf8(c.reason)))
          << piece << ": " << read.error.reason.toStdString();
    }
  }
}

TEST(XmltvReaderTest, DeepNestingIsReadInUtf16Too) {
  const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<tv><programme "
                                     "start=\"20251224200000\" channel=\"a\"><title>") +
                      QString::fromLatin1(Nested(300, "Deep")) +
                      QStringLiteral("</title></programme></tv>");
  QByteArray bytes("\xFF\xFE", 2);
  // utf16() gives the units in the byte order of the machine, so the mark FF FE before them fits a
  // little-endian one.
  bytes += QByteArray(reinterpret_cast<const char*>(xml.utf16()), xml.size() * 2);
  // Five is odd, so pieces end in the middle of a two-byte unit.
  const PieceRead read = ReadInPieces(bytes, 5);
  ASSERT_TRUE(read.ok) << read.error.line << ": " << read.error.reason.toStdString();
  ASSERT_EQ(read.programmes.size(), 1);
  EXPECT_EQ(read.programmes[0].title, QStringLiteral("Deep"));
}

// A guide names no file or address that the reader would open: not its document type's, nor
// an external entity's.
TEST(XmltvReaderTest, NothingOutsideTheGuideIsRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString secret = dir.filePath(QStringLiteral("secret.txt"));
  QFile file(secret);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("SECRET");
  // Closing writes the text out, so the file really holds it when the guide that points to it is
  // read.
  file.close();
  const QByteArray url = QUrl::fromLocalFile(secret).toEncoded();
  // The same file is named twice, as the external part of the document type and as the value of an
  // entity that the title uses.
  const QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE tv SYSTEM \"" + url +
                         "\" [<!ENTITY leak SYSTEM \"" + url +
                         "\">]>\n<tv><programme start=\"20251224200000\" channel=\"a\">"
                         "<title>Film &leak;</title></programme></tv>";
  const PieceRead read = ReadInPieces(xml, xml.size());
  ASSERT_TRUE(read.ok) << read.error.reason.toStdString();
  ASSERT_EQ(read.programmes.size(), 1);
  // The guide is read and the reference adds nothing, so just "Film" is left, without the blank
  // that followed it. An entity that is not declared refuses the guide instead, as the &eacute;
  // case shows.
  EXPECT_EQ(read.programmes[0].title, QStringLiteral("Film"));
}

}  // namespace
}  // namespace orvex::cffav

namespace orvex::cffav {
namespace {

// libxml2 reports bytes that UTF-7 cannot hold while it switches to that encoding: the guide is
// refused, and the reader keeps out of the switch it is in.
TEST(XmltvReaderTest, AGuideWhoseEncodingFailsAtItsDeclarationIsRefused) {
  // \x93 is outside ASCII, which UTF-7 is limited to. The text is shorter than 4096 bytes, so the
  // declaration and the bad byte arrive in the same call of Feed.
  const PieceRead read = ReadInPieces("<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n<\x93v/>", 4096);
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.error.line, 1);
  EXPECT_EQ(read.error.reason, QStringLiteral("Encountered incorrectly encoded content."));
}

}  // namespace
}  // namespace orvex::cffav
