#pragma once

#include <QString>
#include <functional>

namespace orvex::platform {

enum class OpenResult {
  kOpened,
  // A local file that is not there.
  kNotFound,
  // No program to open it with: the desktop's opener is missing or could not be started.
  kNoOpener,
};

// The desktop's "open" action: a document or a web address goes to the handler the user chose
// for it (an editor for a text file, the browser for a page), which runs on its own.
class Shell {
 public:
  virtual ~Shell() = default;
  // A local path or an absolute address such as "https://...". The opener may still fail after
  // it started (it finds no handler): then openerFailed is called, later, from the event loop.
  virtual OpenResult Open(const QString& fileOrAddress,
                          std::function<void()> openerFailed = {}) = 0;
};

}  // namespace orvex::platform
