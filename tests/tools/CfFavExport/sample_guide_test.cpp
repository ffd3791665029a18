/*
 * Checks the sample guide by reading it back: each test but the first writes a guide to memory
 * with WriteSampleGuide, parses it with ReadXmltv and judges the programmes that come out. The
 * first compares the sample's channel list with the presets of the shipped recording tool.
 * Generate does the round trip for the others.
 */
#include "sample_guide.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "xmltv_reader.h"

namespace orvex::cffav {
namespace {

// A reopened QBuffer starts at its beginning, so the second open reads what the first wrote. The
// checks are EXPECT because ASSERT needs a function that returns void; the caller gets the list
// even after a failure.
QList<GuideProgramme> Generate(const QDateTime& now, const SampleShape& shape) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(WriteSampleGuide(buffer, now, shape));
  buffer.close();
  buffer.open(QIODevice::ReadOnly);
  QList<GuideProgramme> programmes;
  XmltvError error;
  EXPECT_TRUE(ReadXmltv(buffer, &programmes, &error))
      << error.line << ": " << error.reason.toStdString();
  return programmes;
}

TEST(SampleGuideTest, TheChannelsAreThoseOfTheShippedRecordingTool) {
  QFile ini(QStringLiteral(ORVEXREC_SHIPPED_INI));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly | QIODevice::Text));
  QStringList presets;
  bool inPresets = false;
  for (const QString& line : QString::fromUtf8(ini.readAll()).split(u'\n')) {
    const QString text = line.trimmed();
    // Each section header ends the presets unless it is exactly [PRESETS].
    if (text.startsWith(u'['))
      inPresets = text == u"[PRESETS]";
    else if (inPresets && text.contains(u'='))
      presets.append(text.section(u'=', 0, 0).trimmed());
  }
  // The lists must agree in their order too, not just in their names.
  EXPECT_EQ(RecordingToolChannels(), presets);
}

TEST(SampleGuideTest, CoversTheComingDaysOnEveryChannelWithoutGaps) {
  const QDateTime now(QDate(2025, 12, 24), QTime(19, 40));
  const QList<GuideProgramme> programmes = Generate(now, {3, 0});
  QSet<QString> channels;
  qint64 last = 0;
  for (qsizetype i = 0; i < programmes.size(); ++i) {
    const GuideProgramme& p = programmes[i];
    channels.insert(p.channel);
    ASSERT_TRUE(p.stop.has_value());
    // Relies on the reader keeping a channel's programmes together: each change of channel must
    // begin again at 18:00.
    if (i > 0 && programmes[i - 1].channel == p.channel) {
      EXPECT_EQ(programmes[i - 1].stop, p.start);
    } else {
      EXPECT_EQ(p.start, QDateTime(QDate(2025, 12, 24), QTime(18, 0)).toSecsSinceEpoch());
    }
    last = std::max(last, *p.stop);
  }
  const QStringList expected = RecordingToolChannels();
  EXPECT_EQ(channels, QSet<QString>(expected.cbegin(), expected.cend()));
  EXPECT_GE(last, now.addDays(3).toSecsSinceEpoch() - 3600);
}

TEST(SampleGuideTest, HoldsTitlesWithACommaQuotesAndNonAsciiLetters) {
  QSet<QString> titles;
  for (const GuideProgramme& p : Generate(QDateTime::currentDateTime(), {1, 0})) {
    titles.insert(p.title);
  }
  EXPECT_TRUE(titles.contains(QStringLiteral("Tom, Jerry and Friends")));
  EXPECT_TRUE(titles.contains(QStringLiteral("The \"Late\" Show")));
  EXPECT_TRUE(titles.contains(QStringLiteral("Straßenfeger: Größte Hits")));
  EXPECT_TRUE(titles.contains(QStringLiteral("Smørrebrød & Crème brûlée")));
}

TEST(SampleGuideTest, ABenchmarkGuideOfFiftyChannelsForTwoWeeks) {
  const QList<GuideProgramme> programmes = Generate(QDateTime::currentDateTime(), {14, 50});
  QSet<QString> channels;
  for (const GuideProgramme& p : programmes) channels.insert(p.channel);
  EXPECT_EQ(channels.size(), 50);
  EXPECT_TRUE(channels.contains(QStringLiteral("Channel 50")));
  // 50 channels for 14 days are 700 channel days, so the bounds stand for 40 to about 51
  // programmes a day on a channel, on average.
  EXPECT_GT(programmes.size(), 28000);
  EXPECT_LT(programmes.size(), 36000);
}

}  // namespace
}  // namespace orvex::cffav
