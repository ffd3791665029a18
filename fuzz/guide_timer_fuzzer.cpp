// The guide timer's service unit: whatever the program's path, the guide folder and PATH hold,
// the unit has its own lines and no other, and its ExecStart runs exactly the stored words.
#include "common/quoting.h"
#include "fuzz_support.h"
#include "guide_timer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvex::fuzz::Fields in(data, size);
  const QString program = in.Text();
  const QString folder = in.Text();
  const QString path = in.Text();
  if (program.isEmpty()) return 0;
  const QStringList command = orvex::cffav::GrabCommand(program, folder);
  // The installer refuses such words before any unit is written.
  for (const QString& word : command) {
    for (const QChar c : word) {
      if (c.unicode() < 0x20 || c.unicode() == 0x7f) return 0;
    }
  }
  const QString text = orvex::cffav::GrabServiceText(command, path);
  const QStringList lines = text.split(u'\n');
  static const QStringList kKeys = {QStringLiteral("Description="), QStringLiteral("Type="),
                                    QStringLiteral("Environment="), QStringLiteral("ExecStart=")};
  int execStarts = 0;
  for (const QString& line : lines) {
    if (line.isEmpty() || line == u"[Unit]" || line == u"[Service]") continue;
    bool known = false;
    for (const QString& key : kKeys) known = known || line.startsWith(key);
    FUZZ_CHECK(known, text);
    if (!line.startsWith(QLatin1String("ExecStart="))) continue;
    ++execStarts;
    const std::optional<QStringList> words = orvex::tools::ReadSystemdCommandLine(line.mid(10));
    FUZZ_CHECK(words && *words == command, line);
  }
  FUZZ_CHECK(execStarts == 1, text);
  return 0;
}
