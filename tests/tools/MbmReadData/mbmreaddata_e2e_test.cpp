// Runs the built MbmReadData from a copy in a temporary program folder. Where mount namespaces
// are allowed, lm-sensors reads a made-up hwmon tree mounted over /sys/class inside one.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The build passes both paths in as macros, so the tests do not depend on the folder they are
// started from.
const QString kTool = QStringLiteral(MBMREADDATA_PATH);
const QString kFakeHwmon = QStringLiteral(MBMREADDATA_FIXTURES "/fake_hwmon.sh");
constexpr int kRunTimeoutMs = 30000;

struct RunResult {
  // Stays -1 when the program did not start, ran out of time or crashed, so a check for a
  // particular exit code fails in those cases too.
  int exitCode = -1;
  QString output;
  QString errors;
};

// A program that fails to start or runs for more than 30 seconds gives an empty result; one that
// crashes gives -1 but keeps what it printed.
RunResult RunProgram(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(kRunTimeoutMs)) return {};
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// -r makes the user root inside a new user namespace, which allows mounting without real root
// rights, and -m adds a mount namespace. Private propagation keeps the mounts made there from
// reaching the rest of the system.
const QStringList kUnshare{QStringLiteral("-rm"), QStringLiteral("--propagation"),
                           QStringLiteral("private")};

// Tries it out by running "true" in such a namespace. The static keeps the answer, so the trial
// runs once per process.
bool CanUseMountNamespaces() {
  static const bool can =
      RunProgram(QStringLiteral("unshare"), kUnshare + QStringList{QStringLiteral("true")})
          .exitCode == 0;
  return can;
}

// Each test gets its own temporary folder with a copy of the tool, because the tool writes its ini
// beside itself. Tests then fill the made-up tree and the configuration before they run the copy.
class MbmReadDataTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The blank in the folder name makes each run cover a program path with a space in it.
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Orvex Start")));
    // Made even when a test adds no chips, so that the tree without sensors is still a valid one
    // to mount.
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("tree/hwmon")));
    tool_ = dir_.filePath(QStringLiteral("Orvex Start/MbmReadData"));
    ASSERT_TRUE(QFile::copy(kTool, tool_));
    config_ = Write(QStringLiteral("sensors.conf"), "");
  }

  // Takes a name relative to the temporary folder, makes the folders it needs and replaces an
  // existing file. The file is closed on return, so the content is on disk before the tool runs.
  QString Write(const QString& name, const QByteArray& content) {
    const QString path = dir_.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
    return path;
  }

  // A hwmon device of the made-up tree: its name and its attribute files.
  void Chip(const char* hwmon, const char* name,
            std::initializer_list<std::pair<const char*, const char*>> attributes) {
    // Each attribute is a file of its own with a line break at its end, as the kernel presents
    // them in sysfs.
    const QString folder = QStringLiteral("tree/hwmon/") + QString::fromUtf8(hwmon) + u'/';
    Write(folder + QStringLiteral("name"), QByteArray(name) + '\n');
    for (const auto& [attribute, value] : attributes) {
      Write(folder + QString::fromUtf8(attribute), QByteArray(value) + '\n');
    }
  }

  // The script gets the tree first, then the tool and its arguments. The mount ends with the
  // namespace, so nothing has to be undone after a run.
  RunResult RunOnFakeTree(const QStringList& args) {
    return RunProgram(QStringLiteral("unshare"),
                      kUnshare +
                          QStringList{QStringLiteral("sh"), kFakeHwmon,
                                      dir_.filePath(QStringLiteral("tree")), tool_} +
                          args);
  }

  // Gives an empty text when there is no ini, which is how the usage test sees that none was
  // written.
  QString Ini() {
    QFile file(dir_.filePath(QStringLiteral("Orvex Start/MbmReadData.ini")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  QTemporaryDir dir_;
  QString tool_, config_;
};

TEST_F(MbmReadDataTest, WritesTheIniBesideItself) {
  const RunResult run = RunProgram(tool_, {QStringLiteral("--config"), config_});
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  const QString ini = Ini();
  EXPECT_TRUE(ini.startsWith(QStringLiteral("; Read through lm-sensors: "))) << ini.toStdString();
  // Whatever this machine has: every line ends in CR LF, every section has a name and a value.
  EXPECT_EQ(ini.count(QStringLiteral("\r\n")), ini.count(u'\n'));
  // Counting keeps the check independent of the sensors found: as many Name lines as section
  // headers, zero of both included.
  EXPECT_EQ(ini.count(QStringLiteral("\r\nName=")), ini.count(QStringLiteral("[Sensor ")));
  EXPECT_EQ(ini.count(QStringLiteral("\r\nValue=")), ini.count(QStringLiteral("[Sensor ")));
  // Lists the files directly in the temporary folder but not those in its subfolders: the tool
  // must leave nothing beside the configuration.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("sensors.conf")});
}

TEST_F(MbmReadDataTest, AnUnreadableConfigurationLeavesNoOldValues) {
  // Values of an earlier run. After the failure they must be gone, or a reader of the ini would
  // take them for current ones.
  Write(QStringLiteral("Orvex Start/MbmReadData.ini"), "[Sensor 1]\r\nName=CPU\r\nValue=45.0\r\n");
  const RunResult run =
      RunProgram(tool_, {QStringLiteral("--config"), dir_.filePath(QStringLiteral("missing"))});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.errors.startsWith(QStringLiteral("MbmReadData: cannot read the sensors")))
      << run.errors.toStdString();
  EXPECT_TRUE(Ini().startsWith(QStringLiteral("; No sensors read: "))) << Ini().toStdString();
  EXPECT_FALSE(Ini().contains(QStringLiteral("[Sensor")));
}

TEST_F(MbmReadDataTest, WrongArgumentsShowTheUsage) {
  const RunResult run = RunProgram(tool_, {QStringLiteral("--frobnicate")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.errors.startsWith(QStringLiteral("usage: MbmReadData")));
  // Wrong arguments end the run before the ini is touched, unlike a configuration that cannot be
  // read.
  EXPECT_TRUE(Ini().isEmpty());
}

TEST_F(MbmReadDataTest, MadeUpChipsThroughLmSensors) {
  if (!CanUseMountNamespaces()) GTEST_SKIP() << "no mount namespaces here (unshare -rm fails)";
  // The kernel gives temperatures in thousandths of a degree and voltages in millivolts: 38500 is
  // 38.5 °C and 1210 is 1.21 V.
  Chip("hwmon0", "superio",
       {{"temp1_input", "38500"},
        {"temp1_label", "SYSTIN"},
        {"temp2_input", "45000"},
        {"fan1_input", "1200"},
        {"in0_input", "1210"},
        {"in1_input", "3312"}});
  Chip("hwmon1", "cputemp", {{"temp1_input", "-500"}, {"temp1_label", "Package id 0"}});
  // The user's configuration: a label, an ignored input and a scaling.
  config_ = Write(QStringLiteral("sensors.conf"),
                  "chip \"superio-*\"\n"
                  "  label temp2 \"CPU\"\n"
                  "  ignore in1\n"
                  "  compute in0 @*2, @/2\n");

  RunResult run = RunOnFakeTree({QStringLiteral("--config"), config_});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  // Six inputs less the ignored in1 make five sensors. The scaling doubles in0 from 1.21 to 2.42
  // V, and the label from the configuration turns temp2 into "CPU". Inputs without a label keep
  // their own name, such as fan1. The chip cputemp comes first although it is hwmon1.
  EXPECT_EQ(Ini(), QStringLiteral("; Read through lm-sensors: 5 sensors.\r\n\r\n"
                                  "[Sensor 1]\r\nName=Package id 0\r\nValue=-0.5\r\nUnit=°C\r\n"
                                  "Chip=cputemp-virtual-0\r\n\r\n"
                                  "[Sensor 2]\r\nName=SYSTIN\r\nValue=38.5\r\nUnit=°C\r\n"
                                  "Chip=superio-virtual-0\r\n\r\n"
                                  "[Sensor 3]\r\nName=CPU\r\nValue=45.0\r\nUnit=°C\r\n"
                                  "Chip=superio-virtual-0\r\n\r\n"
                                  "[Sensor 4]\r\nName=fan1\r\nValue=1200\r\nUnit=RPM\r\n"
                                  "Chip=superio-virtual-0\r\n\r\n"
                                  "[Sensor 5]\r\nName=in0\r\nValue=2.42\r\nUnit=V\r\n"
                                  "Chip=superio-virtual-0\r\n"));

  // The list has the same sensors in the same order, with the names padded to the longest,
  // "Package id 0".
  run = RunOnFakeTree({QStringLiteral("--list"), QStringLiteral("--config"), config_});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(run.output, QStringLiteral("1  cputemp-virtual-0  Package id 0  -0.5 °C\n"
                                       "2  superio-virtual-0  SYSTIN        38.5 °C\n"
                                       "3  superio-virtual-0  CPU           45.0 °C\n"
                                       "4  superio-virtual-0  fan1          1200 RPM\n"
                                       "5  superio-virtual-0  in0           2.42 V\n"));
}

TEST_F(MbmReadDataTest, AMachineWithoutSensorsGetsNoSections) {
  if (!CanUseMountNamespaces()) GTEST_SKIP() << "no mount namespaces here (unshare -rm fails)";
  // An old ini again: finding no sensors is a success with exit code 0, and the file is still
  // rewritten down to its first line.
  Write(QStringLiteral("Orvex Start/MbmReadData.ini"), "[Sensor 1]\r\nName=CPU\r\nValue=45.0\r\n");
  RunResult run = RunOnFakeTree({QStringLiteral("--config"), config_});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(Ini(), QStringLiteral("; Read through lm-sensors: 0 sensors.\r\n"));
  run = RunOnFakeTree({QStringLiteral("--list"), QStringLiteral("--config"), config_});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, QStringLiteral("No hardware monitors found.\n"));
}

}  // namespace
