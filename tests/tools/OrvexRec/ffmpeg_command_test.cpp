#include "ffmpeg_command.h"

#include <gtest/gtest.h>

namespace orvexrec {
namespace {

// The value that follows the first occurrence of option, or empty.
QString After(const QStringList& args, const char* option) {
  const qsizetype i = args.indexOf(QString::fromLatin1(option));
  return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

RecOptions Composite(const QString& output) {
  RecOptions o;
  o.source = Source::kComposite;
  o.outputPath = output;
  return o;
}

TEST(FfmpegCommandTest, TestPictureWithTextIntoProgramStream) {
  RecOptions o = Composite(QStringLiteral("/rec/a b~c.mpg"));
  o.source = Source::kTuner;
  o.preset = QStringLiteral("Sport: 1");
  o.limitSecs = 90;
  const QStringList args = BuildFfmpegArguments(o, RecProfile{}, {}, QStringLiteral("/f/x.ttf"));

  EXPECT_EQ(After(args, "-i"), QStringLiteral("testsrc2=size=720x576:rate=25"));
  EXPECT_EQ(args.count(QStringLiteral("-re")), 2);
  EXPECT_EQ(After(args, "-t"), QStringLiteral("90"));
  EXPECT_EQ(After(args, "-c:v"), QStringLiteral("mpeg2video"));
  EXPECT_EQ(After(args, "-c:a"), QStringLiteral("mp2"));
  EXPECT_EQ(args[args.size() - 2], QStringLiteral("vob"));
  EXPECT_EQ(args.last(), QStringLiteral("file:/rec/a b~c.mpg"));
  const QString filter = After(args, "-filter_complex");
  EXPECT_TRUE(filter.contains(QStringLiteral(R"(text=Sport\\:\\\ 1)"))) << filter.toStdString();
  EXPECT_TRUE(filter.contains(QStringLiteral("fontfile=/f/x.ttf")));
  EXPECT_EQ(After(args, "-map"), QStringLiteral("[v]"));
}

TEST(FfmpegCommandTest, WithoutFontNoTextAndNoLimit) {
  const QStringList args =
      BuildFfmpegArguments(Composite(QStringLiteral("-x.mpg")), RecProfile{}, {}, QString());
  EXPECT_FALSE(args.contains(QStringLiteral("-filter_complex")));
  EXPECT_FALSE(args.contains(QStringLiteral("-t")));
  EXPECT_EQ(After(args, "-map"), QStringLiteral("0:v"));
  EXPECT_EQ(args.last(), QStringLiteral("file:-x.mpg"));
}

TEST(FfmpegCommandTest, CaptureDeviceReplacesTestPicture) {
  const IniFile ini = IniFile::Parse(
      QStringLiteral("[Capture]\nDevice=/dev/video0\nDevice2=/dev/video2\nAudioDevice=hw:1,0\n"));
  const CaptureSettings board2 = ReadCaptureSettings(ini, 2);
  EXPECT_EQ(board2.videoDevice, QStringLiteral("/dev/video2"));
  EXPECT_EQ(ReadCaptureSettings(ini, 3).videoDevice, QStringLiteral("/dev/video0"));
  EXPECT_EQ(ReadCaptureSettings(ini, std::nullopt).videoDevice, QStringLiteral("/dev/video0"));

  const QStringList args = BuildFfmpegArguments(Composite(QStringLiteral("/r.mpg")), RecProfile{},
                                                board2, QStringLiteral("/f/x.ttf"));
  EXPECT_FALSE(args.contains(QStringLiteral("-re")));  // a device delivers in real time
  EXPECT_EQ(After(args, "v4l2"), QStringLiteral("-i"));
  EXPECT_TRUE(args.contains(QStringLiteral("/dev/video2")));
  EXPECT_EQ(After(args, "alsa"), QStringLiteral("-i"));
  EXPECT_TRUE(args.contains(QStringLiteral("hw:1,0")));
  EXPECT_EQ(After(args, "-vf"), QStringLiteral("scale=720:576,fps=25"));
}

TEST(FfmpegCommandTest, ProfilesFromIni) {
  const IniFile ini =
      IniFile::Parse(QStringLiteral("[VCD]\nWidth=352\nHeight=288\nVideoBitrate=1150k\nBufferSize="
                                    "327k\n[Odd]\nWidth=351\nHeight=abc\n"));
  const std::optional<RecProfile> vcd = ReadProfile(ini, QStringLiteral("vcd"));
  ASSERT_TRUE(vcd);
  EXPECT_EQ(vcd->width, 352);
  EXPECT_EQ(vcd->height, 288);
  EXPECT_EQ(vcd->videoBitrate, QStringLiteral("1150k"));
  EXPECT_EQ(vcd->audioBitrate, RecProfile{}.audioBitrate);
  EXPECT_EQ(vcd->bufferSize, QStringLiteral("327k"));

  const std::optional<RecProfile> odd = ReadProfile(ini, QStringLiteral("Odd"));
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->width, RecProfile{}.width);
  EXPECT_EQ(odd->height, RecProfile{}.height);

  EXPECT_TRUE(ReadProfile(ini, QString()));
  EXPECT_FALSE(ReadProfile(ini, QStringLiteral("DVD")));
}

TEST(FfmpegCommandTest, ShippedIniHasPresetsProfilesAndNoDevice) {
  const IniFile ini = IniFile::Load(QStringLiteral(ORVEXREC_SHIPPED_INI));
  const QStringList presets = ini.Keys(QStringLiteral("PRESETS"));
  EXPECT_GE(presets.size(), 12);
  EXPECT_TRUE(std::any_of(presets.begin(), presets.end(),
                          [](const QString& p) { return p.contains(QLatin1Char(' ')); }));
  struct Expected {
    const char* name;
    int width;
    int height;
  };
  for (const Expected& e : {Expected{"DVD", 720, 576}, Expected{"HALFD1", 352, 576},
                            Expected{"SVCD", 480, 576}, Expected{"VCD", 352, 288}}) {
    const std::optional<RecProfile> p = ReadProfile(ini, QString::fromLatin1(e.name));
    ASSERT_TRUE(p) << e.name;
    EXPECT_EQ(p->width, e.width) << e.name;
    EXPECT_EQ(p->height, e.height) << e.name;
  }
  EXPECT_TRUE(ReadCaptureSettings(ini, 0).videoDevice.isEmpty());
}

}  // namespace
}  // namespace orvexrec
