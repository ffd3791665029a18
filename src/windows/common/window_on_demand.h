#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orvex {

// A window of the run that is built when something first needs it rather than at start-up.
// Until then the owner answers for it: it keeps what the window's load read and does, or skips,
// the work the window would do. Its stand-in connections (made with context()) act only while
// the window is not built; once it is, the window's own connections take over.
template <class Window>
class WindowOnDemand {
 public:
  using Make = std::function<std::unique_ptr<Window>()>;
  using Built = std::function<void(Window&)>;

  WindowOnDemand() = default;
  explicit WindowOnDemand(Make make) : make_(std::move(make)) {}

  // The window when it is built, else nothing.
  Window* get() const { return window_.get(); }
  bool built() const { return window_ != nullptr; }

  // The window, built now if it was not yet; the hooks run after the build, in their order.
  Window& Get() {
    if (!window_) {
      window_ = make_();
      for (const Built& hook : onBuilt_) hook(*window_);
    }
    return *window_;
  }
  void OnBuilt(Built hook) { onBuilt_.push_back(std::move(hook)); }

  // The receiver for connections that stand in for the window while it is not built.
  QObject* context() const { return context_.get(); }

 private:
  Make make_;
  std::vector<Built> onBuilt_;
  std::unique_ptr<QObject> context_ = std::make_unique<QObject>();
  std::unique_ptr<Window> window_;
};

}  // namespace orvex
