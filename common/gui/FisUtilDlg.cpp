#include "FisUtilDlg.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <cstdio>
#include <QGuiApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include "FisUtil.h"
#include "MsgSink.h"

namespace plovit {

namespace {

// The masks of a filter entry one by one: ";", "," and blanks separate them.
QStringList SplitMasks(const QString& masks) {
  static const QRegularExpression sep(QStringLiteral("[;,\\s]+"));
  return masks.split(sep, Qt::SkipEmptyParts);
}

bool SameMasks(QStringList a, QStringList b) {
  const auto lower = [](QStringList& l) {
    for (QString& m : l) m = m.toLower();
    l.sort();
  };
  lower(a);
  lower(b);
  return a == b;
}

}  // namespace

QStringList QtNameFilters(const QString& filter) {
  QStringList out;
  const QStringList parts = filter.split(QLatin1Char('|'));
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QStringList list = SplitMasks(parts.at(i + 1));
    QString masks = list.join(QLatin1Char(' '));
    if (masks == QLatin1String("*.*")) masks = QStringLiteral("*");
    // A description that ends with its own masks in brackets ("Drawing files
    // (*.dwg)") shows them once: the brackets take the masks the dialog
    // filters by, the text before them stays.
    const QString desc = parts.at(i).trimmed();
    const qsizetype open = desc.lastIndexOf(QLatin1Char('('));
    if (desc.endsWith(QLatin1Char(')')) && open >= 0 &&
        SameMasks(SplitMasks(desc.mid(open + 1, desc.size() - open - 2)), list)) {
      const QString text = desc.left(open).trimmed();
      out << (text.isEmpty() ? QString() : text + QLatin1Char(' ')) + QLatin1Char('(') + masks + QLatin1Char(')');
      continue;
    }
    out << parts.at(i) + QLatin1String(" (") + masks + QLatin1Char(')');
  }
  return out;
}

void SetupFileDialog(QFileDialog& dialog, bool save, bool multiSelect, const QString& title,
                     const QString& fileName, const QString& initialDir, const QString& filter,
                     int filterIndex) {
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  }
  dialog.setWindowTitle(title);
  const QString f = filter.isEmpty() ? QStringLiteral("(*.*)|*.*") : filter;
  const QStringList names = QtNameFilters(f);
  dialog.setNameFilters(names);
  dialog.setDefaultSuffix(filter.isEmpty() ? QString() : FilterDefaultExt(filter, filterIndex));
  if (filterIndex >= 1 && filterIndex <= names.size()) dialog.selectNameFilter(names.at(filterIndex - 1));
  QString name = save ? MakeValidFileName(fileName, true, false) : fileName;
  if (!initialDir.isEmpty() && DirExists(initialDir)) {
    dialog.setDirectory(initialDir);
    if (QDir(ExcludeTrailingSlash(initialDir)) == QDir(ExtractFileDir(name))) name = ExtractFileName(name);
  }
  if (!name.isEmpty()) dialog.selectFile(name);
}

namespace {
// The extension of the first mask of a Qt name filter ("Fişier csv (*.csv)"
// gives "csv"); empty for "*" or "*.*".
QString FirstMaskExt(const QString& nameFilter) {
  static const QRegularExpression mask(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
  const QRegularExpressionMatch m = mask.match(nameFilter);
  return m.hasMatch() ? m.captured(1) : QString();
}
}  // namespace

void SetupSaveFileWithExt(QFileDialog& dialog, const QString& start, const QString& qtFilters, const QString& ext,
                          const QString& selectedFilter) {
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  if (!qtFilters.isEmpty()) dialog.setNameFilters(qtFilters.split(QStringLiteral(";;")));
  if (!selectedFilter.isEmpty()) dialog.selectNameFilter(selectedFilter);
  const auto suffixFor = [ext](const QString& filter) { return ext.isEmpty() ? FirstMaskExt(filter) : ext; };
  dialog.setDefaultSuffix(suffixFor(dialog.selectedNameFilter()));
  if (ext.isEmpty())
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, suffixFor](const QString& f) { dialog.setDefaultSuffix(suffixFor(f)); });
  if (DirExists(start)) {
    dialog.setDirectory(start);
  } else if (!start.isEmpty()) {
    const QFileInfo fi(start);
    if (DirExists(fi.absolutePath())) dialog.setDirectory(fi.absolutePath());
    dialog.selectFile(fi.fileName());
  }
}

QString AskSaveFileWithExt(QWidget* parent, const QString& title, const QString& start, const QString& qtFilters,
                           const QString& ext, const QString& selectedFilter) {
  QFileDialog dialog(parent, title);
  SetupSaveFileWithExt(dialog, start, qtFilters, ext, selectedFilter);
  if (dialog.exec() != QDialog::Accepted) return QString();
  return dialog.selectedFiles().value(0);
}

QString AskOpenFileWithExt(QWidget* parent, const QString& title, const QString& start, const QString& qtFilters,
                           const QString& ext) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (!qtFilters.isEmpty()) dialog.setNameFilters(qtFilters.split(QStringLiteral(";;")));
  dialog.setDefaultSuffix(ext);
  if (DirExists(start)) {
    dialog.setDirectory(start);
  } else if (!start.isEmpty()) {
    const QFileInfo fi(start);
    if (DirExists(fi.absolutePath())) dialog.setDirectory(fi.absolutePath());
    dialog.selectFile(fi.fileName());
  }
  if (dialog.exec() != QDialog::Accepted) return QString();
  return dialog.selectedFiles().value(0);
}

bool ExecFileDialog(QStringList* list, QString& fileName, int& filterIndex,
                    const QStringList& filterParts, const QString& title,
                    const QString& initialDir, bool save, bool multiSelect) {
  QFileDialog dialog(QApplication::activeWindow());
  const QString filter = JoinFilters(filterParts);
  filterIndex = FilterIndexOfExt(filter, ExtractFileExt(fileName), filterIndex);
  SetupFileDialog(dialog, save, multiSelect, title, fileName, initialDir, filter, filterIndex);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (multiSelect && list) list->append(chosen);
  fileName = chosen.value(0);
  filterIndex = int(dialog.nameFilters().indexOf(dialog.selectedNameFilter())) + 1;
  return true;
}

bool SelectFolderDialog(const QString& title, QString& folder, const QString& restoreDir) {
  folder = ExcludeTrailingSlash(folder);
  QFileDialog dialog(QApplication::activeWindow(), title);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  if (DirExists(folder))
    dialog.setDirectory(folder);
  else
    dialog.selectFile(folder);
  bool ok = false;
  if (dialog.exec() == QDialog::Accepted) {
    folder = dialog.selectedFiles().value(0);
    ok = DirExists(folder);
  }
  if (DirExists(restoreDir)) QDir::setCurrent(restoreDir);
  return ok;
}

namespace {
TLocalPathOpener& LocalPathOpener() {
  static TLocalPathOpener opener = nullptr;
  return opener;
}
// The file routines' way to the desktop: the platform's opener where the
// program has it, else the desktop itself.
bool OpenInDesktop(const QString& path) {
  if (const TLocalPathOpener open = LocalPathOpener()) return open(path);
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return true;
  SayShellOpenFailed(path);
  return false;
}
}  // namespace

void SetLocalPathOpener(TLocalPathOpener opener) { LocalPathOpener() = opener; }

bool ShowInExplorer(const QString& fileName, bool doIt) {
  if (!doIt) return true;
  if (!QFileInfo::exists(fileName)) return false;
  const QString path = QFileInfo(fileName).absoluteFilePath();
  // The desktop's file manager shows the file selected in its folder where
  // it offers that on the session bus; otherwise the folder is opened.
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    if (bus.call(call, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage) return true;
  }
  return OpenInDesktop(ExtractFileDir(path));
}

bool ShowFolderInExplorer(const QString& folder, bool doIt) {
  if (!doIt) return true;
  if (!DirExists(folder)) return false;
  return ShowInExplorer(ExcludeTrailingSlash(QFileInfo(folder).absoluteFilePath()), true);
}

QString& OpenFolderFailedText() {
  static QString text = QStringLiteral("Dosarul \u201E%1\u201D nu a putut fi deschis: sistemul nu are niciun program care să deschidă dosare.");
  return text;
}

QString& OpenFileFailedText() {
  static QString text =
      QStringLiteral("Fişierul \u201E%1\u201D nu a putut fi deschis: sistemul nu are niciun program care să deschidă fişiere de acest tip.");
  return text;
}

void SayShellOpenFailed(const QString& path) {
  const QString text =
      (QFileInfo(path).isDir() ? OpenFolderFailedText() : OpenFileFailedText()).arg(QDir::toNativeSeparators(path));
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  const QString platform = QGuiApplication::platformName();
  const bool screen = !platform.isEmpty() && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
  if (screen || MsgSink().TakesFormlessMessages()) MsgSink().ShowAtentMsg(text, false, false);
}

bool OpenFolder(const QString& folder, bool doIt) {
  if (!doIt) return true;
  if (!DirExists(folder)) return false;
  const QString path = QFileInfo(folder).absoluteFilePath();
  return OpenInDesktop(path);
}

bool OpenFileFolder(const QString& fileName, bool doIt) {
  return OpenFolder(ExtractFileDir(QFileInfo(fileName).absoluteFilePath()), doIt);
}

void ShowAndOpenFile(const QString& fileName, bool select, bool open) {
  if (!ShowInExplorer(fileName, select)) return;
  if (!open || !IsFilePresent(fileName)) return;
  MsgSink().Sleep(1000);
  for (int i = 0; IsFileInUse(fileName, faSharedRead, false); ++i) {
    if (i >= 20) return;
    MsgSink().Sleep(1000);
  }
  OpenInDesktop(QFileInfo(fileName).absoluteFilePath());
}

}  // namespace plovit
