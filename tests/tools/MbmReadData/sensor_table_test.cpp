/*
 * Feeds hand-made readings to the functions that order sensors, format a value, and write the INI
 * and list texts. The expected results are whole strings or label lists, so a change in spacing,
 * line ends or digits fails as surely as a wrong value. Value formatting has its own table of
 * cases, and the text tests rely on the same formatting for their value fields.
 */
#include "sensor_table.h"

#include <gtest/gtest.h>

namespace orvex::mbm {
namespace {

SensorReading Sensor(const char* chip, SensorKind kind, const char* label, double value) {
  return {QString::fromUtf8(chip), kind, QString::fromUtf8(label), value};
}

// Reduces an ordered list to its labels, so one comparison checks the whole order; this works
// because no two sensors of the sample share a label.
QStringList Labels(const QList<SensorReading>& sensors) {
  QStringList labels;
  for (const SensorReading& sensor : sensors) labels.append(sensor.label);
  return labels;
}

TEST(OrderSensorsTest, ChipByChipThenTemperaturesFansVoltagesInTheChipsOrder) {
  using enum SensorKind;
  // Chips are read in reverse of the expected order, which goes by name: acpitz, coretemp,
  // nct6775. Within a chip and kind the read order must stay: SYSTIN before CPUTIN and Package id
  // 0 before Core 0, which sorting by label would swap.
  const QList<SensorReading> read{
      Sensor("nct6775-isa-0290", Voltage, "Vcore", 1.2),
      Sensor("nct6775-isa-0290", Fan, "CPU fan", 1200),
      Sensor("nct6775-isa-0290", Temperature, "SYSTIN", 30),
      Sensor("nct6775-isa-0290", Voltage, "+3.3V", 3.3),
      Sensor("nct6775-isa-0290", Temperature, "CPUTIN", 40),
      Sensor("coretemp-isa-0000", Temperature, "Package id 0", 45),
      Sensor("coretemp-isa-0000", Temperature, "Core 0", 44),
      Sensor("acpitz-acpi-0", Temperature, "temp1", 27.8),
  };
  EXPECT_EQ(Labels(OrderSensors(read)), (QStringList{"temp1", "Package id 0", "Core 0", "SYSTIN",
                                                     "CPUTIN", "CPU fan", "Vcore", "+3.3V"}));
  EXPECT_TRUE(OrderSensors({}).isEmpty());
}

struct ValueCase {
  SensorKind kind;
  double value;
  const char* shown;
};

class FormatSensorValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(FormatSensorValueTest, AsABoardMonitorShowsIt) {
  const ValueCase& c = GetParam();
  // Converted to std::string so that the characters are compared, not the pointer.
  EXPECT_EQ(FormatSensorValue(c.kind, c.value).toStdString(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatSensorValueTest,
                         testing::Values(ValueCase{SensorKind::Temperature, 45, "45.0"},
                                         ValueCase{SensorKind::Temperature, 45.06, "45.1"},
                                         ValueCase{SensorKind::Temperature, 38.5, "38.5"},
                                         ValueCase{SensorKind::Temperature, 105.24, "105.2"},
                                         ValueCase{SensorKind::Temperature, -12.5, "-12.5"},
                                         ValueCase{SensorKind::Temperature, -0.04, "0.0"},
                                         ValueCase{SensorKind::Fan, 1200, "1200"},
                                         ValueCase{SensorKind::Fan, 1199.6, "1200"},
                                         ValueCase{SensorKind::Fan, 0, "0"},
                                         ValueCase{SensorKind::Voltage, 1.21, "1.21"},
                                         ValueCase{SensorKind::Voltage, 1.2, "1.20"},
                                         ValueCase{SensorKind::Voltage, 12.096, "12.10"},
                                         ValueCase{SensorKind::Voltage, -11.904, "-11.90"},
                                         ValueCase{SensorKind::Voltage, -0.004, "0.00"}));

TEST(SensorsIniTextTest, ASectionPerSensorNumberedFromOne) {
  const QList<SensorReading> sensors{
      Sensor("coretemp-isa-0000", SensorKind::Temperature, "Package id 0", 45),
      Sensor("nct6775-isa-0290", SensorKind::Fan, "CPU fan", 1200),
      Sensor("nct6775-isa-0290", SensorKind::Voltage, "Vcore\nline", 1.21),
  };
  // The line break inside the third label must become a space, or the rest of the name would stand
  // on a line of its own in the INI text.
  EXPECT_EQ(SensorsIniText(sensors, QStringLiteral("Read: 3 sensors.")),
            QStringLiteral("; Read: 3 sensors.\r\n"
                           "\r\n"
                           "[Sensor 1]\r\nName=Package id 0\r\nValue=45.0\r\nUnit=°C\r\n"
                           "Chip=coretemp-isa-0000\r\n"
                           "\r\n"
                           "[Sensor 2]\r\nName=CPU fan\r\nValue=1200\r\nUnit=RPM\r\n"
                           "Chip=nct6775-isa-0290\r\n"
                           "\r\n"
                           "[Sensor 3]\r\nName=Vcore line\r\nValue=1.21\r\nUnit=V\r\n"
                           "Chip=nct6775-isa-0290\r\n"));
}

TEST(SensorsIniTextTest, NoSensorsNoSections) {
  EXPECT_EQ(SensorsIniText({}, QStringLiteral("No sensors.")), QStringLiteral("; No sensors.\r\n"));
  // Without a heading there is no comment line either, not even a lone semicolon.
  EXPECT_EQ(SensorsIniText({}, QString()), QString());
}

TEST(SensorsListTextTest, NumberedAlignedRowsWithUnits) {
  const QList<SensorReading> sensors{
      Sensor("coretemp-isa-0000", SensorKind::Temperature, "Package id 0", 45),
      Sensor("it8728-isa-0a30", SensorKind::Fan, "fan1", 1200),
  };
  // Columns are padded to their widest entry plus two spaces: the second chip has 15 characters
  // against 17, so four spaces follow it.
  EXPECT_EQ(SensorsListText(sensors),
            QStringLiteral("1  coretemp-isa-0000  Package id 0  45.0 °C\n"
                           "2  it8728-isa-0a30    fan1          1200 RPM\n"));
  // Ten rows make the number column two wide, so row 1 gets a leading space.
  QList<SensorReading> many(10, Sensor("c", SensorKind::Voltage, "in", 1));
  const QStringList lines = SensorsListText(many).split(u'\n');
  EXPECT_EQ(lines[0], QStringLiteral(" 1  c  in  1.00 V"));
  EXPECT_EQ(lines[9], QStringLiteral("10  c  in  1.00 V"));
  EXPECT_EQ(SensorsListText({}), QStringLiteral("No hardware monitors found.\n"));
}

}  // namespace
}  // namespace orvex::mbm
