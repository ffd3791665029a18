/*
 * Generates an XMLTV guide of invented programmes from two fixed tables, without random values.
 * WriteSampleGuide settles the channel list and the time span, writes the channels, then fills
 * each channel with programmes that follow each other without a gap. A channel's place in the list
 * gives both its id and the point where it enters the cycle of programmes, so reordering the list
 * changes the guide.
 */
#include "sample_guide.h"

#include <QXmlStreamWriter>
#include <iterator>

#include "xmltv_time.h"

namespace orvex::cffav {

namespace {

// The minutes must be positive, as they are what moves a channel's time forward to the end of the
// guide.
struct SampleProgramme {
  const char16_t* title;
  int minutes;
  const char16_t* category;
  const char16_t* description;
};

// Every channel runs through these in turn...
constexpr SampleProgramme kFillers[] = {
    {u"Morning News", 30, u"News", u"The news of the day."},
    {u"Weather Today", 10, u"News", u"Sun, wind and rain for the region."},
    {u"Nature Watch", 35, u"Documentary", u"Birds at the lake."},
    {u"Sports Review", 20, u"Sports", u"Goals, points and times."},
    {u"Quiz Night", 25, u"Entertainment", u"Three teams, one question."},
    {u"Kids' Corner", 15, u"Children", u"Stories and songs."},
    {u"Café Crème", 30, u"Cooking", u"Coffee from three countries."},
    {u"Smørrebrød & Crème brûlée", 25, u"Cooking", u"Open sandwiches, then dessert."},
    {u"Regional Magazine", 50, u"Magazine", u"What happened around here."},
    {u"Documentary Hour", 60, u"Documentary", u"A river from its spring to the sea."},
};

// ...and a few carry one more, the titles the sample's favourites look for.
struct Featured {
  const char16_t* channel;
  SampleProgramme programme;
};
// A channel here must be spelled exactly as in the channel list, or its programme is never
// written. If a channel had two entries, the last would be used.
constexpr Featured kFeatured[] = {
    {u"Kids", {u"Tom, Jerry and Friends", 25, u"Children", u"Cat, mouse, dog."}},
    {u"News 2", {u"The \"Late\" Show", 60, u"Entertainment", u"Talk, music, \"guests\"."}},
    {u"Music", {u"Straßenfeger: Größte Hits", 45, u"Music", u"Die größten Hits, ärger nie."}},
    {u"Movies", {u"Evening Movie: The Long Road", 90, u"Movie", u"Two friends, one car."}},
};

QString Text(const char16_t* text) { return QString::fromUtf16(text); }

// Ids count from 1 with at least two digits: index 0 gives "ch01.sample", index 99 gives
// "ch100.sample". Channels and programmes both take their id from here, which keeps them linked.
QString ChannelId(int index) {
  return QStringLiteral("ch%1.sample").arg(index + 1, 2, 10, QChar(u'0'));
}

void WriteProgramme(QXmlStreamWriter& xml, const QString& channelId, qint64 start,
                    const SampleProgramme& programme) {
  const qint64 stop = start + programme.minutes * 60;
  xml.writeStartElement(QStringLiteral("programme"));
  xml.writeAttribute(QStringLiteral("start"),
                     FormatXmltvTime(QDateTime::fromSecsSinceEpoch(start)));
  xml.writeAttribute(QStringLiteral("stop"), FormatXmltvTime(QDateTime::fromSecsSinceEpoch(stop)));
  xml.writeAttribute(QStringLiteral("channel"), channelId);
  xml.writeTextElement(QStringLiteral("title"), Text(programme.title));
  xml.writeTextElement(QStringLiteral("desc"), Text(programme.description));
  xml.writeTextElement(QStringLiteral("category"), Text(programme.category));
  xml.writeEndElement();
}

}  // namespace

QStringList RecordingToolChannels() {
  return {QStringLiteral("News 1"),      QStringLiteral("News 2"),      QStringLiteral("Sport"),
          QStringLiteral("Sport 1"),     QStringLiteral("Movies"),      QStringLiteral("Music"),
          QStringLiteral("Kids"),        QStringLiteral("Documentary"), QStringLiteral("Weather"),
          QStringLiteral("Regional TV"), QStringLiteral("Shopping"),    QStringLiteral("Culture")};
}

bool WriteSampleGuide(QIODevice& output, const QDateTime& now, const SampleShape& shape) {
  QStringList channels = RecordingToolChannels();
  // With 5 the first five names stay; with 14 all twelve stay and "Channel 13" and "Channel 14"
  // follow. Zero or less leaves the list as it is.
  if (shape.channels > 0) {
    while (channels.size() > shape.channels) channels.removeLast();
    for (int i = static_cast<int>(channels.size()); i < shape.channels; ++i) {
      channels.append(QStringLiteral("Channel %1").arg(i + 1));
    }
  }
  const qint64 hour = 3600;
  // The integer division cuts `now` down to a full hour, and one more hour is taken off: 10000
  // seconds become 7200, then 3600. Runs within the same hour thus give the same times.
  const qint64 first = now.toSecsSinceEpoch() / hour * hour - hour;
  const qint64 end = first + static_cast<qint64>(shape.days) * 24 * hour;

  QXmlStreamWriter xml(&output);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeDTD(QStringLiteral("<!DOCTYPE tv SYSTEM \"xmltv.dtd\">"));
  xml.writeStartElement(QStringLiteral("tv"));
  xml.writeAttribute(QStringLiteral("generator-info-name"), QStringLiteral("CfFavExport sample"));
  // The channels come before any programme, as the XMLTV format orders them.
  for (int c = 0; c < channels.size(); ++c) {
    xml.writeStartElement(QStringLiteral("channel"));
    xml.writeAttribute(QStringLiteral("id"), ChannelId(c));
    xml.writeTextElement(QStringLiteral("display-name"), channels[c]);
    xml.writeEndElement();
  }
  constexpr int kFillerCount = static_cast<int>(std::size(kFillers));
  for (int c = 0; c < channels.size(); ++c) {
    const SampleProgramme* featured = nullptr;
    for (const Featured& f : kFeatured) {
      if (channels[c] == Text(f.channel)) featured = &f.programme;
    }
    // The featured programme takes the slot after the fillers, so slot 10 occurs only where
    // `featured` is set, and the dereference below relies on that. "Kids" has index 6 and a cycle
    // of 11: it begins with filler 6, and its fifth programme is the featured one.
    const int cycle = kFillerCount + (featured ? 1 : 0);
    // Each channel starts at another point of the cycle, so the channels differ.
    for (qint64 start = first, i = c; start < end; ++i) {
      const int slot = static_cast<int>(i % cycle);
      const SampleProgramme& programme = slot < kFillerCount ? kFillers[slot] : *featured;
      WriteProgramme(xml, ChannelId(c), start, programme);
      // Only the start is checked against the end, so a channel's last programme may run past it.
      start += programme.minutes * 60;
    }
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  // The writer remembers a failed write to the device, so one check at the end covers the whole
  // guide.
  return !xml.hasError();
}

}  // namespace orvex::cffav
