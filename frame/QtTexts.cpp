#include "QtTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace plovit::frame {

namespace {

// The codes of Qt's translation files by language index.
const char* const kQtLangCodes[7] = {"de", "en", "es", "it", "pt_BR", "fr", "ro"};

// The Romanian texts of the Qt dialogs the program shows, by Qt's context
// and English source text (the system's Qt has no Romanian translation).
class TRomanianQtTexts : public QTranslator {
 public:
  TRomanianQtTexts() {
    auto add = [this](const char* context, const char* source, const char* text) {
      texts_.insert(QLatin1String(context) + u'\x1f' + QLatin1String(source), QString::fromUtf8(text));
    };
    const struct {
      const char* context;
      const char* source;
      const char* text;
    } rows[] = {
        {"QFileDialog", "&Open", "&Deschide"},
        {"QFileDialog", "&Save", "&Salvează"},
        {"QFileDialog", "&Choose", "&Alege"},
        {"QFileDialog", "Open", "Deschide"},
        {"QFileDialog", "Save As", "Salvează ca"},
        {"QFileDialog", "File &name:", "&Nume fişier:"},
        {"QFileDialog", "Files of type:", "Fişiere de tipul:"},
        {"QFileDialog", "Look in:", "Caută în:"},
        {"QFileDialog", "Directory:", "Dosar:"},
        {"QFileDialog", "Find Directory", "Alegeţi dosarul"},
        {"QFileDialog", "Back", "Înapoi"},
        {"QFileDialog", "Forward", "Înainte"},
        {"QFileDialog", "Parent Directory", "Dosarul părinte"},
        {"QFileDialog", "Create New Folder", "Creează un dosar nou"},
        {"QFileDialog", "List View", "Listă"},
        {"QFileDialog", "Detail View", "Detalii"},
        {"QFileDialog", "New Folder", "Dosar nou"},
        {"QFileDialog", "&New Folder", "&Dosar nou"},
        {"QFileDialog", "&Rename", "&Redenumeşte"},
        {"QFileDialog", "&Delete", "Şt&erge"},
        {"QFileDialog", "Show &hidden files", "Arată fişierele &ascunse"},
        // The header menu of the detail view: "Show " and the column's name.
        {"QFileDialog", "Show ", "Arată coloana "},
        {"QFileDialog", "Recent Places", "Locuri recente"},
        {"QFileDialog", "Directories", "Dosare"},
        {"QFileDialog", "All Files (*)", "Toate fişierele (*)"},
        {"QFileDialog", "Are you sure you want to delete '%1'?", "Ştergeţi „%1”?"},
        {"QFileDialog", "My Computer", "Calculatorul"},
        {"QFileDialog", "Computer", "Calculatorul"},
        // The kinds of the file dialog's rows (the files' own kinds are the
        // system's descriptions, in the default locale's language).
        {"QAbstractFileIconProvider", "Folder", "Dosar"},
        {"QAbstractFileIconProvider", "Drive", "Unitate de disc"},
        {"QAbstractFileIconProvider", "File", "Fişier"},
        {"QAbstractFileIconProvider", "Shortcut", "Scurtătură"},
        {"QAbstractFileIconProvider", "Unknown", "Necunoscut"},
        {"QFileSystemModel", "Name", "Nume"},
        {"QFileSystemModel", "Size", "Mărime"},
        {"QFileSystemModel", "Type", "Tip"},
        {"QFileSystemModel", "Kind", "Tip"},
        {"QFileSystemModel", "Date Modified", "Data modificării"},
        {"QFileSystemModel", "My Computer", "Calculatorul"},
        {"QFileSystemModel", "Computer", "Calculatorul"},
        {"QPlatformTheme", "OK", "OK"},
        {"QPlatformTheme", "Save", "Salvează"},
        {"QPlatformTheme", "Save All", "Salvează tot"},
        {"QPlatformTheme", "Open", "Deschide"},
        {"QPlatformTheme", "&Yes", "&Da"},
        {"QPlatformTheme", "Yes to &All", "Da la &toate"},
        {"QPlatformTheme", "&No", "&Nu"},
        {"QPlatformTheme", "N&o to All", "N&u la toate"},
        {"QPlatformTheme", "Abort", "Abandon"},
        {"QPlatformTheme", "Retry", "Reîncearcă"},
        {"QPlatformTheme", "Ignore", "Ignoră"},
        {"QPlatformTheme", "Close", "Închide"},
        {"QPlatformTheme", "Cancel", "Renunţă"},
        {"QPlatformTheme", "Discard", "Renunţă la modificări"},
        {"QPlatformTheme", "Help", "Ajutor"},
        {"QPlatformTheme", "Apply", "Aplică"},
        {"QPlatformTheme", "Reset", "Resetează"},
        {"QPlatformTheme", "Restore Defaults", "Valorile implicite"},
        {"QPlatformTheme", "Don't Save", "Nu salva"},
        {"QPlatformTheme", "Close without Saving", "Închide fără a salva"},
        {"QLineEdit", "&Undo", "&Anulează"},
        {"QLineEdit", "&Redo", "&Refă"},
        {"QLineEdit", "Cu&t", "&Taie"},
        {"QLineEdit", "&Copy", "&Copiază"},
        {"QLineEdit", "&Paste", "&Lipeşte"},
        {"QLineEdit", "Delete", "Şterge"},
        {"QLineEdit", "Select All", "Selectează tot"},
        {"QWidgetTextControl", "&Undo", "&Anulează"},
        {"QWidgetTextControl", "&Redo", "&Refă"},
        {"QWidgetTextControl", "Cu&t", "&Taie"},
        {"QWidgetTextControl", "&Copy", "&Copiază"},
        {"QWidgetTextControl", "&Paste", "&Lipeşte"},
        {"QWidgetTextControl", "Delete", "Şterge"},
        {"QWidgetTextControl", "Select All", "Selectează tot"},
    };
    for (const auto& r : rows) add(r.context, r.source, r.text);
  }
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (!context || !source) return {};
    return texts_.value(QLatin1String(context) + u'\x1f' + QString::fromUtf8(source));
  }

 private:
  QHash<QString, QString> texts_;
};

std::unique_ptr<QTranslator>& Installed() {
  static std::unique_ptr<QTranslator> t;
  return t;
}

}  // namespace

QString QtTranslationFile(int langIndex) {
  if (langIndex < 0 || langIndex > 6 || langIndex == 1) return {};
  const QString file = QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                           .filePath(QStringLiteral("qtbase_%1.qm").arg(QLatin1String(kQtLangCodes[langIndex])));
  return QFileInfo::exists(file) ? file : QString();
}

QLocale InterfaceLocale(int langIndex) {
  if (langIndex < 0 || langIndex > 6) return QLocale::c();
  return QLocale(QLatin1String(kQtLangCodes[langIndex]));
}

bool InstallQtTranslations(int langIndex) {
  if (Installed()) {
    QCoreApplication::removeTranslator(Installed().get());
    Installed().reset();
  }
  std::unique_ptr<QTranslator> t;
  if (const QString file = QtTranslationFile(langIndex); !file.isEmpty()) {
    t = std::make_unique<QTranslator>();
    if (!t->load(file)) t.reset();
  }
  if (!t && langIndex == 6) t = std::make_unique<TRomanianQtTexts>();
  if (!t) return false;
  QCoreApplication::installTranslator(t.get());
  Installed() = std::move(t);
  return true;
}

}  // namespace plovit::frame
