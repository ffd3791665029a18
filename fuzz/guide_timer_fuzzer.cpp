// The guide timer's service unit: whatever the program's path, the guide folder and PATH hold,
// the unit has its own lines and no other, and its ExecStart runs exactly the stored words.
#include "fuzz_support.h"
#include "guide_timer.h"

namespace {

// An ExecStart= value read as systemd reads the fully quoted form: "\" escapes, "%%" and "$$"
// for one character each. Anything else is syntax the unit must not hold.
std::optional<QStringList> ExecStartWords(const QString& value) {
  QStringList words;
  qsizetype i = 0;
  while (i < value.size()) {
    if (value[i] == u' ') {
      ++i;
      continue;
    }
    if (value[i] != u'"') return std::nullopt;
    QString word;
    for (++i;; ++i) {
      if (i >= value.size()) return std::nullopt;
      const QChar c = value[i];
      if (c == u'"') break;
      if (c == u'\\' || c == u'%' || c == u'$') {
        if (i + 1 >= value.size()) return std::nullopt;
        const QChar next = value[++i];
        const bool doubled = c != u'\\' && next == c;
        const bool escaped = c == u'\\' && (next == u'\\' || next == u'"');
        if (!doubled && !escaped) return std::nullopt;
        word += next;
      } else {
        word += c;
      }
    }
    ++i;
    words << word;
  }
  return words;
}

}  // namespace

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
    const std::optional<QStringList> words = ExecStartWords(line.mid(10));
    FUZZ_CHECK(words && *words == command, line);
  }
  FUZZ_CHECK(execStarts == 1, text);
  return 0;
}
