#pragma once

#include <QPointer>
#include <optional>
#include <vector>

#include "platform/dialogs.h"
#include "widgets/print_module.h"

class QDialog;

namespace orvex {

// The real dialogs: QMessageBox, QFileDialog, and QPrinter in the print module beside the program.
class QtDialogs final : public platform::Dialogs {
 public:
  using Dialogs::MessageBox;
  platform::MessageAnswer MessageBox(QObject* owner,
                                     const platform::MessageBoxRequest& request) override;
  std::optional<QString> OpenFile(QObject* owner,
                                  const platform::OpenFileRequest& request) override;
  std::optional<QString> BrowseForFolder(QObject* owner, const QString& title) override;
  void ShowNotice(QObject* owner, const platform::MessageBoxRequest& request) override;
  bool Print(QObject* owner, const platform::PrintRequest& request) override;
  void DismissAll() override;

 private:
  // The dialog's result, or nothing when it was dismissed before or while it was open.
  std::optional<int> Run(QDialog& dialog);

  std::vector<QPointer<QDialog>> open_;
  bool dismissed_ = false;
};

// The entry of the print module in `folder`; null when the module cannot be loaded.
PrintLinesFunction LoadPrintModule(const QString& folder);

// "Supported files (a*.exe)|a*.exe|All files|*.*" in the form QFileDialog takes.
QString QtFileFilter(const QString& windowsFilter);

}  // namespace orvex
