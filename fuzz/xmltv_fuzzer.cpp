// The XMLTV import: any bytes either give a guide or one fault with its line, never both, and
// nothing of a faulty guide is kept; every programme of a guide has its channel and a start, and
// ends no earlier than it starts; every declared channel is listed once, with a name.
#include <QBuffer>
#include <QSet>

#include "fuzz_support.h"
#include "xmltv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer input(&bytes);
  input.open(QIODevice::ReadOnly);
  QList<orvex::cffav::GuideProgramme> programmes;
  orvex::cffav::XmltvError error;
  QList<orvex::cffav::GuideChannel> channels;
  const bool read = orvex::cffav::ReadXmltv(input, &programmes, &error, nullptr, &channels);
  if (!read) {
    FUZZ_CHECK(programmes.isEmpty(), QString::number(programmes.size()));
    FUZZ_CHECK(channels.isEmpty(), QString::number(channels.size()));
    FUZZ_CHECK(error.line >= 0 && !error.reason.isEmpty(), error.reason);
    return 0;
  }
  for (const orvex::cffav::GuideProgramme& programme : programmes) {
    FUZZ_CHECK(!programme.channel.isEmpty(), programme.title);
    FUZZ_CHECK(!programme.stop || *programme.stop >= programme.start, programme.title);
  }
  QSet<QString> ids;
  for (const orvex::cffav::GuideChannel& channel : channels) {
    FUZZ_CHECK(!channel.id.isEmpty() && !channel.names.isEmpty(), channel.id);
    FUZZ_CHECK(!ids.contains(channel.id), channel.id);
    ids.insert(channel.id);
  }
  return 0;
}
