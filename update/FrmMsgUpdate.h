// The update dialog: offers a newer version, downloads its package, checks
// the package against the offer's SHA-256 and unpacks it into the program
// folder (the installation of this system on Linux), and keeps the interval
// of the automatic update check.
#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

#include "CommonTexts.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QShowEvent;
class QTextBrowser;
class QUrl;
class QPushButton;
class QSpinBox;
class QTimer;
class QVBoxLayout;
class QWidget;

namespace plovit::ui { class TProgressBarProc; }
namespace plovit::update {

class TFileDownLoadThread;

// What the update service offers: the eleven values, and the SHA-256 (hex) of
// each package, without which a package is not installed.
struct TUpdateOffer {
  QString ver_long, rec_date, close_cad, ver_min_patch, dnl_link_patch, dnl_link_kit;
  QString chg_ini_file, chg_ini_sect, chg_ini_ident, chg_ini_new_val, lst_del_files;
  QString sha256_patch, sha256_kit;
};

// Reads an offer written as "key=value" lines (the keys are the field names;
// "\n" in lst_del_files stands for a line break); false when ver_long is missing.
// The names it gives (lst_del_files, chg_ini_file) are confined to the
// program folder (UpdateNameIsConfined): any other is left out (a refused
// settings file takes its section, key and value with it) and said on stderr.
bool ParseUpdateOffer(const QByteArray& text, TUpdateOffer& offer);
// A name relative to the program folder: not empty, not absolute, no drive,
// no ".." or "." part, no empty part, no control character ("\" counts as
// "/"). Links are checked where the name is used, against the folder itself.
bool UpdateNameIsConfined(const QString& name);
// Says on stderr that an offered name was refused.
void LogRefusedUpdateName(const QString& what, const QString& name);

// The dialog's texts (UpdateTexts) are kept with the shared texts.

// Unit state: set when the installed package replaced the running program;
// the interval of the automatic check in days (negative: off; 0: not read);
// the settings file that keeps it (empty: not kept).
extern bool UpdateRestartFlag;
extern int UpdateCheckInterval;
extern QString UpdateSettingsFile;
// The address of the what's-new page: its first "..." becomes the program's
// name and version tag, its second the language code; empty: no page.
extern QString UpdateWhatsNewTemplate;

// Asks the update service at url (an offer file of "key=value" lines, see
// ParseUpdateOffer); false when there is no answer within timeoutMs.
bool QueryUpdateOffer(const QString& url, TUpdateOffer& offer, int timeoutMs = 15000);

class TFormMsgUpdate : public QDialog {
 public:
  explicit TFormMsgUpdate(QWidget* parent = nullptr);
  ~TFormMsgUpdate() override;

  // The program folder the package goes into (with a trailing separator),
  // the program file, and the installed version; the program's own by default.
  void SetProgramFolder(const QString& folder);
  QString ProgramFolder() const { return FProgramFolder; }
  void SetProgramFile(const QString& name) { FProgramFile = name; }
  void SetInstalledVersion(const QString& v) { FInstalledVersion = v; }
  // Where downloads go (empty: the temporary folder for a patch, the
  // downloads folder for a full package).
  void SetDownloadFolder(const QString& folder) { FDownloadFolder = folder; }

  void SetAllValues(const TUpdateOffer& offer);
  bool IsNewVersion() const;
  // The link the Install button downloads and whether it is a patch.
  QString ChosenLink(bool* isPatch = nullptr) const;

  void ButtonInstallClick();
  void ButtonShowNewsClick();
  QString WhatsNewUrl() const;
  bool Downloading() const;
  QString DownloadFile() const { return FDnlFile; }
  bool FileIsComplete() const { return FFileIsComplete; }
  // The error shown last (also reported through the message sink).
  QString LastError() const { return FLastError; }
  // The LISP file the installed package brought (relative), or empty. The
  // running program's path is recorded in it and the CAD told to load it.
  QString LispFile() const { return FLispFile; }
  // Before a full package is downloaded when the offer asks for the CAD to be
  // closed: while a CAD main window is open the user is asked whether to go
  // on (the question again after each Yes); false when the user stops.
  bool AskCloseCad();
  // Applies the downloaded package (normally run by the timer after the download).
  bool ApplyDownloaded();

  QPushButton* InstallButton() const { return ButtonInstall; }
  QLabel* UpdateTypeLabel() const { return LabelUpdType; }
  QWidget* NotePanel() const { return PanelNote; }
  QComboBox* LanguageCombo() const { return ComboBoxLang; }

  // The what's-new page of the chosen language in the page view, read
  // without the network cache; a page that fails shows why.
  void ComboBoxLangChange();
  // The page at url (http, https or a local file) in the page view.
  void NavigateWhatsNew(const QUrl& url);
  QTextBrowser* PageView() const { return WebBrowserDesc; }
  bool PageLoading() const { return FPageReply != nullptr; }
  // Links of the page open in the user's browser (replaceable for tests).
  std::function<void(const QUrl&)> OpenExternal;
  // The page's zoom: the dialog's resolution over the one it was created at.
  void ZoomWhatsNewPage();

 protected:
  void done(int r) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  // A caption label of a row with its ":" label after it.
  void AddCaption(QGridLayout* g, int row, frame::TUpdateText text, const char* name, const char* colon);
  // The installed program: name, version and the what's-new button.
  void BuildInstalledPanel(QVBoxLayout* top);
  // The offered version, its date, kind and page language; the up-to-date note.
  void BuildOfferPanel(QVBoxLayout* top);
  // The what's-new page. Its links open in the user's browser.
  void BuildPagePanel(QVBoxLayout* top);
  // The CAD note and the check interval.
  void BuildSettingsPanel(QVBoxLayout* top);
  // The download progress and the Install and Close buttons.
  void BuildBottomBar(QVBoxLayout* top);
  // The controls' object names.
  void NameControls();
  // The timers and the window's events.
  void ConnectWindow();
  void SetTexts();
  void StopDownload();
  void DownloadFailed();
  void ShowError(const QString& text);
  void StoreInterval();
  void FillLanguageCombo();
  void ShowNewVersionRows(bool shown);
  void PageLinkClicked(const QUrl& link);
  void ShowPage(const QByteArray& bytes, const QUrl& url);

  QString FProgramFolder, FProgramFile, FInstalledVersion, FDownloadFolder;
  TUpdateOffer FOffer;
  QString FDnlFile, FExpectedSha, FLastError, FLispFile;
  QStringList FLstDelFiles;
  bool FIsPatch = false, FCloseCAD = false, FFileIsComplete = false, FClosed = false;
  std::unique_ptr<TFileDownLoadThread> FThread;

  QLabel *LabelProdName, *LabelCurrVer, *LabelNewVer, *LabelRelDate, *LabelUpdType, *LabelAct;
  QLabel *LabelWN, *LabelLatest, *LabelCDum;
  QWidget *PanelPrgOld, *PanelPrgNew, *PanelSet, *PanelNote, *PanelSetLeft, *PanelBtn, *PanelAct, *PanelBtnRight;
  QWidget* PanelWebBrowser;
  QTextBrowser* WebBrowserDesc;
  QNetworkAccessManager* FNet = nullptr;
  QNetworkReply* FPageReply = nullptr;
  int FBaseDPI = 0;
  qreal FPageFontSize = 0;
  bool FScreenHooked = false;
  QComboBox* ComboBoxLang;
  QCheckBox* CheckBoxCD;
  QSpinBox* SpinEditStepDays;
  QPushButton *ButtonInstall, *ButtonClose, *ButtonShowNews;
  ui::TProgressBarProc* ProgressBarProcAct;
  QTimer *TimerActClose, *TimerActError;
};

// Shows the dialog modally with the offer; true when a package was installed.
bool ShowUpdateDialog(const TUpdateOffer& offer);

}  // namespace plovit::update
