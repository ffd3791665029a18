#include "imports.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "import_command.h"
#include "ini_file.h"
#include "options.h"

namespace orvexrec {
namespace {

QStringList Names(const QList<ImportedChannel>& channels) {
  QStringList names;
  for (const ImportedChannel& c : channels) names << c.name;
  return names;
}

TEST(RunImportTest, AnImportPastTheSizeEveryReaderKeepsToWritesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString ini = dir.filePath(QStringLiteral("Orvex.ini"));
  const QString m3u = dir.filePath(QStringLiteral("list.m3u"));
  QByteArray current = "[PRESETS]\r\nNews=471.25\r\n";
  current += QByteArray(orvex::kRecToolIniMaxBytes - current.size() - 10, ';') + "\r\n";
  for (const auto& [path, bytes] :
       {std::pair{ini, current}, std::pair{m3u, QByteArray("#EXTM3U\n#EXTINF:-1,Kino\n"
                                                           "http://127.0.0.1/k\n")}}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  const auto result = RunImport({ImportKind::kM3u, m3u, false}, ini);
  ASSERT_TRUE(std::holds_alternative<Failure>(result));
  EXPECT_EQ(std::get<Failure>(result).exitCode, kExitImport);
  EXPECT_TRUE(std::get<Failure>(result).reason.contains(QStringLiteral("16 MB")))
      << std::get<Failure>(result).reason.toStdString();
  QFile file(ini);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), current);
}

TEST(CleanPresetNameTest, GivesNamesTheProgramCarriesUnchanged) {
  const struct {
    const char* raw;
    const char* clean;
  } cases[] = {
      {"Das Erste HD", "Das Erste HD"},
      {"  ZDF\tneo  ", "ZDF neo"},
      {"a=b [HD]", "a-b (HD)"},
      {"The \"Late\" Show", "The 'Late' Show"},
      {"line\r\nbreak", "line break"},
      {";comment", "comment"},
      {"# 1", "1"},
      {"Bayerisches Fernsehen Süd", "Bayerisches Fernsehen Süd"},
      {"Sport, live", "Sport, live"},
      {"[]", "()"},
      {" \t", ""},
      // No word of the tool's options stands in a name.
      {"Kino -stopr", "Kino _stopr"},
      {"Film -limit:2 -profile:x -startr:/y -board:1", "Film _limit:2 _profile:x _startr:/y _board:1"},
      {"A -c254 -pB", "A _c254 _pB"},
      {"-p", "_p"},
      {"Sky - Sport -1 --x", "Sky - Sport -1 --x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CleanPresetName(QString::fromUtf8(c.raw)), QString::fromUtf8(c.clean)) << c.raw;
    // The same each time: a cleaned name stays as it is.
    EXPECT_EQ(CleanPresetName(QString::fromUtf8(c.clean)), QString::fromUtf8(c.clean));
  }
}

TEST(M3uImportTest, ReadsEntriesWithTheirNamesUrlsAndGuideIds) {
  const QString playlist = QStringLiteral(
      "#EXTM3U url-tvg=\"http://guide/x.xml\"\r\n"
      "#EXTINF:-1 tvg-id=\"ard.de\" tvg-name=\"Das Erste HD\" group-title=\"A, B\",Das Erste\r\n"
      "http://iptv/1.ts\r\n"
      "#EXTINF:-1 tvg-id=\"zdf.de\",ZDF, the \"Second\"\r\n"
      "#EXTVLCOPT:network-caching=1000\r\n"
      "http://iptv/2.ts\r\n"
      "#EXTINF:0,\r\n"
      "udp://@239.0.0.1:1234\r\n"
      "#EXTINF:-1,Das Erste HD\r\n"
      "http://iptv/1b.ts\r\n"
      "#EXTINF:-1,Local file\r\n"
      "/home/me/video.ts\r\n"
      "#EXTINF:-1 tvg-name=\"Bayern Süd\",BR\r\n"
      "rtsp://cam/1\r\n");
  const QList<ImportedChannel> channels = ChannelsFromM3u(playlist);
  EXPECT_EQ(Names(channels), (QStringList{"Das Erste HD", "ZDF, the 'Second'", "Channel 3",
                                          "Das Erste HD (2)", QString::fromUtf8("Bayern Süd")}));
  ASSERT_EQ(channels.size(), 5);
  EXPECT_EQ(channels[0].value, QStringLiteral("http://iptv/1.ts"));
  EXPECT_EQ(channels[0].tvgId, QStringLiteral("ard.de"));
  EXPECT_EQ(channels[1].tvgId, QStringLiteral("zdf.de"));
  EXPECT_EQ(channels[2].value, QStringLiteral("udp://@239.0.0.1:1234"));
  EXPECT_TRUE(channels[3].tvgId.isEmpty());
}

TEST(M3uImportTest, LoneCrsEndLinesAndControlCharactersStayOutOfTheFile) {
  const QList<ImportedChannel> crOnly = ChannelsFromM3u(QStringLiteral(
      "#EXTM3U\r#EXTINF:-1,One\rhttp://iptv/1.ts\r#EXTINF:-1,Two\rhttp://iptv/2.ts\r"));
  ASSERT_EQ(Names(crOnly), (QStringList{"One", "Two"}));
  EXPECT_EQ(crOnly[1].value, QStringLiteral("http://iptv/2.ts"));

  QStringList skipped;
  const QList<ImportedChannel> channels = ChannelsFromM3u(
      QStringLiteral("#EXTINF:-1,Nul\nhttp://iptv/a") + QChar(0) +
          QStringLiteral("b.ts\n#EXTINF:-1 tvg-id=\"x") + QChar(0) +
          QStringLiteral("y\",Id\nhttp://iptv/c.ts\n"),
      &skipped);
  ASSERT_EQ(Names(channels), QStringList{"Id"});
  EXPECT_TRUE(channels[0].tvgId.isEmpty());
  EXPECT_EQ(skipped, QStringList{"\"Nul\" (http:)"});
}

TEST(M3uImportTest, APlaylistWithoutNamesOrExtinfNumbersItsEntries) {
  const QList<ImportedChannel> channels = ChannelsFromM3u(
      QStringLiteral("http://tuner.local:5004/auto/v5.1\nhttp://tuner.local:5004/auto/v7.1\n"));
  EXPECT_EQ(Names(channels), (QStringList{"Channel 1", "Channel 2"}));
}

TEST(DvbImportTest, TakesTheSectionNamesAsDvbPresets) {
  const QString file = QStringLiteral(
      "[Das Erste HD]\n\tSERVICE_ID = 10301\n\tDELIVERY_SYSTEM = DVBS2\n\n"
      "[arte [HD]]\n\tSERVICE_ID = 10302\n"
      "[Das Erste HD]\n\tSERVICE_ID = 1\n\tFREQUENCY = 522000000\n"
      "[ZDF=neo]\n");
  const QList<ImportedChannel> channels = ChannelsFromDvbFile(file);
  EXPECT_EQ(Names(channels),
            (QStringList{"Das Erste HD", "arte (HD", "Das Erste HD (2)", "ZDF-neo"}));
  ASSERT_EQ(channels.size(), 4);
  // The value keeps the name as libdvbv5 reads it, for dvbv5-zap; the second channel of a
  // name is the one on its frequency.
  EXPECT_EQ(channels[1].value, QStringLiteral("dvb:arte [HD"));
  EXPECT_EQ(channels[0].value, QStringLiteral("dvb:Das Erste HD"));
  EXPECT_EQ(channels[2].value, QStringLiteral("dvb:Das Erste HD@522000000"));
  EXPECT_EQ(channels[3].value, QStringLiteral("dvb:ZDF=neo"));

  // dvbv5-zap would take such a name for an option.
  QStringList skipped;
  EXPECT_EQ(Names(ChannelsFromDvbFile(QStringLiteral("[-o/some/file]\n[ZDF]\n"), &skipped)),
            QStringList{"ZDF"});
  EXPECT_EQ(skipped, QStringList{"\"_o/some/file\""});
}

TEST(DecodeImportTextTest, Utf8OrElseLatin1) {
  EXPECT_EQ(DecodeImportText(QByteArray("\xEF\xBB\xBFS\xC3\xBC"
                                        "d")),
            QString::fromUtf8("Süd"));
  EXPECT_EQ(DecodeImportText(QByteArray("S\xFC"
                                        "d")),
            QString::fromUtf8("Süd"));
}

const QByteArray kIni =
    "; my channels\r\n"
    "[PRESETS]\r\n"
    "News 1=471.25\r\n"
    "ZDF=dvb:ZDF\r\n"
    "\r\n"
    "; profiles\r\n"
    "[DVD]\r\n"
    "Width=720\r\n";

QList<ImportedChannel> Channels(std::initializer_list<ImportedChannel> list) { return list; }

TEST(MergeImportTest, AddsPresetsAndKeepsEveryOtherLine) {
  const MergeResult merged = MergeImport(
      kIni, ImportKind::kM3u,
      Channels({{"Das Erste", "http://iptv/1.ts", "ard.de"}, {"ZDF", "http://iptv/2.ts", {}}}),
      false);
  EXPECT_EQ(merged.content, QByteArray("; my channels\r\n"
                                       "[PRESETS]\r\n"
                                       "News 1=471.25\r\n"
                                       "ZDF=dvb:ZDF\r\n"
                                       "Das Erste=http://iptv/1.ts\r\n"
                                       "ZDF (2)=http://iptv/2.ts\r\n"
                                       "\r\n"
                                       "; profiles\r\n"
                                       "[DVD]\r\n"
                                       "Width=720\r\n"
                                       "\r\n"
                                       "[Imported]\r\n"
                                       "Das Erste=m3u\r\n"
                                       "ZDF (2)=m3u\r\n"
                                       "\r\n"
                                       "[TvgIds]\r\n"
                                       "Das Erste=ard.de\r\n"));
  EXPECT_EQ(merged.added, 2);
  EXPECT_EQ(merged.presets, 4);
  // The tool reads back what it wrote.
  const IniFile ini = IniFile::Parse(QString::fromUtf8(merged.content));
  EXPECT_EQ(ini.Value(QStringLiteral("PRESETS"), QStringLiteral("ZDF (2)")),
            QStringLiteral("http://iptv/2.ts"));

  // The same import again changes nothing.
  const MergeResult again = MergeImport(
      merged.content, ImportKind::kM3u,
      Channels({{"Das Erste", "http://iptv/1.ts", "ard.de"}, {"ZDF", "http://iptv/2.ts", {}}}),
      false);
  EXPECT_EQ(again.content, merged.content);
  EXPECT_EQ(again.added + again.updated + again.removed, 0);
}

TEST(MergeImportTest, UpdatesImportedPresetsInPlaceAndReplaceDropsTheRestOfTheSameKind) {
  const QByteArray first =
      MergeImport(kIni, ImportKind::kM3u,
                  Channels({{"A", "http://a/1", "a.id"}, {"B", "http://b/1", "b.id"}}), false)
          .content;
  const QByteArray withDvb =
      MergeImport(first, ImportKind::kDvb, Channels({{"Arte", "dvb:Arte", {}}}), false).content;

  const MergeResult replaced =
      MergeImport(withDvb, ImportKind::kM3u,
                  Channels({{"B", "http://b/2", {}}, {"C", "http://c/1", {}}}), true);
  EXPECT_EQ(replaced.added, 1);
  EXPECT_EQ(replaced.updated, 1);
  EXPECT_EQ(replaced.removed, 1);
  const IniFile ini = IniFile::Parse(QString::fromUtf8(replaced.content));
  EXPECT_EQ(ini.Keys(QStringLiteral("PRESETS")), (QStringList{"News 1", "ZDF", "B", "Arte", "C"}));
  EXPECT_EQ(ini.Value(QStringLiteral("PRESETS"), QStringLiteral("B")),
            QStringLiteral("http://b/2"));
  EXPECT_EQ(ini.Keys(QStringLiteral("Imported")), (QStringList{"B", "Arte", "C"}));
  // B has no guide id any more; A went with its own.
  EXPECT_TRUE(ini.Keys(QStringLiteral("TvgIds")).isEmpty());
  EXPECT_TRUE(replaced.content.startsWith(kIni.left(kIni.indexOf("ZDF=dvb:ZDF\r\n") + 13)));
}

// Two providers: each one's --replace takes only its own presets, and a name both have is
// numbered instead of one URL overwriting the other.
TEST(MergeImportTest, EachSourceKeepsAndReplacesOnlyItsOwnPresets) {
  const QString a = ImportSourceMark(QStringLiteral("http://provider-a/list.m3u"));
  const QString b = ImportSourceMark(QStringLiteral("/home/me/b.m3u"));
  ASSERT_NE(a, b);
  EXPECT_EQ(a, ImportSourceMark(QStringLiteral("http://provider-a/list.m3u")));
  EXPECT_FALSE(a.contains(QStringLiteral("provider")));
  QByteArray ini = MergeImport(kIni, ImportKind::kM3u,
                               Channels({{"Channel 1", "http://a/1", {}}, {"Sport", "http://a/2", {}},
                                         {"Sport (2)", "http://a/3", {}}}),
                               true, a)
                       .content;
  const MergeResult second =
      MergeImport(ini, ImportKind::kM3u,
                  Channels({{"Channel 1", "http://b/1", {}}, {"Sport (2)", "http://b/2", {}}}),
                  true, b);
  EXPECT_EQ(second.added, 2);
  EXPECT_EQ(second.removed, 0);
  ini = second.content;
  IniFile parsed = IniFile::Parse(QString::fromUtf8(ini));
  EXPECT_EQ(parsed.Value(QStringLiteral("PRESETS"), QStringLiteral("Channel 1")),
            QStringLiteral("http://a/1"));
  EXPECT_EQ(parsed.Value(QStringLiteral("PRESETS"), QStringLiteral("Channel 1 (2)")),
            QStringLiteral("http://b/1"));
  EXPECT_EQ(parsed.Value(QStringLiteral("PRESETS"), QStringLiteral("Sport (3)")),
            QStringLiteral("http://b/2"));
  EXPECT_EQ(parsed.Value(QStringLiteral("Imported"), QStringLiteral("Sport (3)")),
            QStringLiteral("m3u ") + b);

  // The same lists again find their own presets; A's replace leaves B's alone.
  const MergeResult again =
      MergeImport(ini, ImportKind::kM3u,
                  Channels({{"Channel 1", "http://b/1", {}}, {"Sport (2)", "http://b/9", {}}}),
                  true, b);
  EXPECT_EQ(again.added + again.removed, 0);
  EXPECT_EQ(again.updated, 1);
  const MergeResult replaced =
      MergeImport(again.content, ImportKind::kM3u, Channels({{"Sport", "http://a/2", {}}}), true, a);
  EXPECT_EQ(replaced.removed, 2);
  parsed = IniFile::Parse(QString::fromUtf8(replaced.content));
  EXPECT_EQ(parsed.Keys(QStringLiteral("PRESETS")),
            (QStringList{"News 1", "ZDF", "Sport", "Channel 1 (2)", "Sport (3)"}));
}

// Presets imported before sources had marks: the next import that holds them takes them over;
// a replace from another source leaves the rest, which may be someone else's.
TEST(MergeImportTest, PresetsWithoutASourceMarkAreTakenOverNotDropped) {
  const QByteArray old = "[PRESETS]\nA=http://a/1\nB=http://a/2\n[Imported]\nA=m3u\nB=m3u\n";
  const QString mark = ImportSourceMark(QStringLiteral("/x.m3u"));
  const MergeResult merged =
      MergeImport(old, ImportKind::kM3u, Channels({{"A", "http://a/1b", {}}}), true, mark);
  EXPECT_EQ(merged.updated, 1);
  EXPECT_EQ(merged.removed, 0);
  EXPECT_EQ(merged.content, QByteArray("[PRESETS]\nA=http://a/1b\nB=http://a/2\n[Imported]\nA=m3u ") +
                                mark.toUtf8() + "\nB=m3u\n");
}

TEST(M3uImportTest, NamesTheEntriesItSkips) {
  QStringList skipped;
  const QList<ImportedChannel> channels = ChannelsFromM3u(
      QStringLiteral("#EXTM3U\n#EXTINF:-1,Radio\nmms://user:secret@radio/1\n#EXTINF:-1,Film\n"
                     "file:///home/me/film.ts\n/home/me/other.ts\n#EXTINF:-1,TV\nhttp://tv/1\n"),
      &skipped);
  EXPECT_EQ(Names(channels), QStringList{"TV"});
  EXPECT_EQ(skipped, (QStringList{"\"Radio\" (mms:)", "\"Film\" (file:)",
                                  "\"Channel 3\" (a file path)"}));
}

// A name written twice by hand: the first line counts, and --replace takes every line of it.
TEST(MergeImportTest, ANameListedTwiceGoesAtOnce) {
  const QByteArray ini =
      "[PRESETS]\nArte=dvb:Arte\nArte=dvb:Arte 2\n[Imported]\nArte=dvb\nArte=m3u\n";
  const MergeResult replaced = MergeImport(ini, ImportKind::kDvb, {}, true);
  EXPECT_EQ(replaced.content, QByteArray("[PRESETS]\n[Imported]\n"));
  EXPECT_EQ(replaced.removed, 2);
  EXPECT_EQ(MergeImport(replaced.content, ImportKind::kDvb, {}, true).content, replaced.content);
}

TEST(MergeImportTest, MakesThePresetsSectionWhereThereIsNoneAndKeepsLfLines) {
  const MergeResult merged = MergeImport("[DVD]\nWidth=720", ImportKind::kDvb,
                                         Channels({{"Arte", "dvb:Arte", {}}}), false);
  EXPECT_EQ(merged.content, QByteArray("[DVD]\nWidth=720\n\n[PRESETS]\nArte=dvb:Arte\n\n"
                                       "[Imported]\nArte=dvb\n"));
  const MergeResult empty =
      MergeImport({}, ImportKind::kDvb, Channels({{"Arte", "dvb:Arte", {}}}), false);
  EXPECT_TRUE(empty.content.startsWith("[PRESETS]\r\nArte=dvb:Arte\r\n"));
}

// The imported name arrives as the program passes it: "-p" and the name split at its blanks.
TEST(MergeImportTest, ImportedNamesComeBackThroughTheCommandLine) {
  for (const char* raw : {"Das  Erste \"HD\"", "ZDF, neo", "Süd [West]"}) {
    const QString name = CleanPresetName(QString::fromUtf8(raw));
    QStringList args = (QStringLiteral("-p") + name).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    args << QStringLiteral("-startr:/r/x.mpg");
    const ParseResult parsed = ParseOptions(args, {name});
    ASSERT_TRUE(parsed.options) << raw;
    EXPECT_EQ(parsed.options->preset, name) << raw;
  }
}

}  // namespace
}  // namespace orvexrec
