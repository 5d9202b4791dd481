#include "CommonTexts.h"

namespace plovit::frame {

QString TCommonTexts::Line(int line) const {
  if (line >= kFirstTitleLine && line < kFirstTitleLine + kTitleCount) return Titles[line - kFirstTitleLine];
  if (line >= kFirstFilterLine && line < kFirstFilterLine + kFilterCount) return Filters[line - kFirstFilterLine];
  if (line >= kFirstMiscLine && line < kFirstMiscLine + kMiscCount) return Misc[line - kFirstMiscLine];
  return {};
}

TCommonTexts& CommonTexts() {
  static TCommonTexts texts;
  return texts;
}

QStringList& UpdateTexts() {
  static QStringList texts = {
      "Check for Updates", "Product name", "Current version", "Available new version",
      "Release date", "Update type", "Update version", "Patch version", "What's new",
      "Show what's new", "Check for updates every ... days",
      "Close all CAD program windows before using the install button.",
      "You are using the latest version of ....", "Download the installer to the „...” file.",
      "Download the update", "Install the update", "&Install", "Close",
      "Error downloading the installation file!",
      "Some files cannot be saved because it is impossible to overwrite them!",
      "Some files cannot be deleted because they are opened by another program!",
      "The downloaded file is not the package that was offered; nothing was installed!",
      "The downloaded package „...” is not a ZIP archive; nothing was installed!",
      "The update was installed.", "The update was installed. The program starts again to finish it."};
  return texts;
}

}  // namespace plovit::frame

namespace plovit::frame {

QStringList& GridMenuTexts() {
  static QStringList t = {"Load from file", "Add from file", "Save to file", "Export to Microsoft Excel",
                          "Export to Microsoft Word", "Find ...", "Find next ...", "Replace ...",
                          "Renumbering points", "Switch columns ...", "AutoFit", "AutoFit to contents",
                          "AutoFit to window", "Resize", "Insert a row above", "Cut", "Copy", "Paste",
                          "Delete", "Select all"};
  return t;
}

}  // namespace plovit::frame
