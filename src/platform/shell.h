#pragma once

#include <QString>

namespace orvex::platform {

// The desktop's "open" action: a document or a web address goes to the handler the user chose
// for it (an editor for a text file, the browser for a page), which runs on its own.
class Shell {
 public:
  virtual ~Shell() = default;
  // A local path or an absolute address such as "https://...". False when it cannot be opened:
  // no such file, or no handler could be started.
  virtual bool Open(const QString& fileOrAddress) = 0;
};

}  // namespace orvex::platform
