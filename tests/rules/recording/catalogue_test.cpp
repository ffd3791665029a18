/*
 * Tests reading the recording tool's ini file: preset names, profile sections and the lookup of a
 * channel by name. The functions on lines of text are tested with lists built in place, and those
 * that open a file with fixtures and temporary files. The ini path itself is derived from the name
 * of the recording tool.
 */
#include "rules/recording/catalogue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/orvex_ini_samples.h"

namespace orvex {
namespace {

const QString kFixtures = QStringLiteral(ORVEX_FIXTURES_DIR "/catalogue/");

// Each sample beside its .names file: the presets it must give, one per line. The recording
// tool's own test reads the same samples.
TEST(PresetNamesTest, EachSampleGivesItsNames) {
  for (const char* name : testing::kOrvexIniSamples) {
    const QString sample = QLatin1String(name);
    // Comparing with an optional keeps a file that could not be read apart from one that was read
    // but has no presets.
    EXPECT_EQ(ReadPresetNames(testing::OrvexIniSamplePath(sample)),
              std::optional(testing::OrvexIniSampleNames(sample)))
        << name;
  }
}

TEST(PresetNamesTest, AMissingFileGivesNoNames) {
  EXPECT_FALSE(ReadPresetNames(kFixtures + QStringLiteral("missing.ini")));
  EXPECT_FALSE(ReadPresetNames(QString()));
}

TEST(PresetNamesTest, APipeADeviceOrAnOversizedFileGivesNoNamesAndNoProfile) {
  QTemporaryDir temp;
  const QString pipe = temp.filePath(QStringLiteral("Orvex.ini"));
  // Opening a pipe for reading blocks while nobody writes to it, so a reader that did not refuse
  // it would hang this test.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString huge = temp.filePath(QStringLiteral("direct.ini"));
  QFile file(huge);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[PRESETS]\r\nNews=1\r\n[DVD]\r\n");
  // The valid sections come first and the filler alone reaches the limit, so the file is too large
  // by the length of those sections. Only its size can be the cause of the refusal.
  file.write(QByteArray(kRecToolIniMaxBytes, ';'));
  file.close();
  for (const QString& path : {pipe, huge, QStringLiteral("/dev/zero")}) {
    EXPECT_FALSE(ReadPresetNames(path)) << path.toStdString();
    EXPECT_FALSE(FileHasProfileSection(path, QStringLiteral("DVD"))) << path.toStdString();
  }
}

TEST(PresetNamesTest, ReadingStopsWhenTheTableIsFull) {
  QStringList lines{QStringLiteral("[PRESETS]")};
  // Both %1 marks are replaced by the same number, giving lines such as "Channel 7=7".
  for (int i = 1; i <= 300; ++i) lines << QStringLiteral("Channel %1=%1").arg(i);
  const QStringList names = PresetNames(lines);
  ASSERT_EQ(names.size(), ChannelCatalogue::kSlots);
  EXPECT_EQ(names.first(), QStringLiteral("Channel 1"));
  // Of the 300 presets, the first 261 fill the table and the other 39 are dropped without an
  // error.
  EXPECT_EQ(names.last(), QStringLiteral("Channel 261"));
  // The second argument sets a smaller limit than the table's size.
  EXPECT_EQ(PresetNames(lines, 2), (QStringList{"Channel 1", "Channel 2"}));
}

TEST(RecToolIniTest, TheToolsKindNamesItsIniFileBesideIt) {
  const struct {
    const char* tool;
    const char* ini;
  } cases[] = {
      {"/tv/VARovaru.exe", "/tv/direct.ini"},
      {"/tv/orvex.exe", "/tv/Orvex.ini"},
      {"/opt/Orvex Start/tools/OrvexRec", "/opt/Orvex Start/tools/Orvex.ini"},
      // Both words: the VARovaru rule wins.
      {"/orvex/varovaru", "/orvex/direct.ini"},
      {"OrvexRec", "Orvex.ini"},
      {"/tv/capture", ""},
      {"", ""},
      {"x", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecToolIni(QString::fromUtf8(c.tool)), QString::fromUtf8(c.ini)) << c.tool;
  }
}

TEST(ProfileSectionTest, OnlyTheExactHeaderLineCounts) {
  // Blanks around a header are ignored, but its case counts and text after the bracket spoils it.
  // DVD appears only as a key, so it is no section.
  const QStringList lines{QStringLiteral("[PRESETS]"),       QStringLiteral("DVD=1"),
                          QStringLiteral("  [SVCD]  "),      QStringLiteral("[vcd]"),
                          QStringLiteral("[HALFD1] ; half"), QStringLiteral("[My Profile]")};
  const struct {
    const char* profile;
    bool found;
  } cases[] = {{"SVCD", true}, {"My Profile", true}, {"DVD", false},
               {"VCD", false}, {"HALFD1", false},    {"PRESETS", true}};
  for (const auto& c : cases) {
    EXPECT_EQ(HasProfileSection(lines, QString::fromUtf8(c.profile)), c.found) << c.profile;
  }
  EXPECT_TRUE(FileHasProfileSection(kFixtures + QStringLiteral("crlf.ini"), QStringLiteral("VCD")));
  EXPECT_FALSE(
      FileHasProfileSection(kFixtures + QStringLiteral("missing.ini"), QStringLiteral("VCD")));
}

TEST(FindChannelTest, TheLastEqualNameAmongTheValidOnesWins) {
  ChannelCatalogue catalogue;
  const QStringList names{"News", "Sport", "News", "Kids"};
  for (int i = 0; i < names.size(); ++i) catalogue.ChannelNames[i] = names[i];
  // Lies just past the four valid names, like an entry left over from a longer list.
  catalogue.ChannelNames[4] = QStringLiteral("Stale");

  EXPECT_EQ(FindChannel(catalogue, 4, QStringLiteral("News")), 2);
  EXPECT_EQ(FindChannel(catalogue, 4, QStringLiteral("Sport")), 1);
  // With a count of 2 the later News at index 2 is out of reach, so the first one at 0 is found.
  EXPECT_EQ(FindChannel(catalogue, 2, QStringLiteral("News")), 0);
  EXPECT_EQ(FindChannel(catalogue, 4, QStringLiteral("Stale")), -1);
  EXPECT_EQ(FindChannel(catalogue, 4, QStringLiteral("news")), -1);
  EXPECT_EQ(FindChannel(catalogue, 0, QStringLiteral("News")), -1);
  // A count larger than the table must be cut to its size, or the search would read past the
  // array.
  EXPECT_EQ(FindChannel(catalogue, 1000, QStringLiteral("Stale")), 4);
}

}  // namespace
}  // namespace orvex
