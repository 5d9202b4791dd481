// The about dialog: the program's name and version, platform, web page, the
// maker's page and the support address as links, and a short legal notice.
#pragma once

#include <QDialog>
#include <QLabel>
#include <memory>

class QGridLayout;
class QHBoxLayout;
class QPushButton;

namespace plovit { class BusWindow; }

namespace plovit::frame {

struct RunValues;

struct TAboutTexts {
  QString about = QStringLiteral("About ...");
  QString software = QStringLiteral("Software");
  QString platform = QStringLiteral("Platform");
  QString version = QStringLiteral("Version");
  QString website = QStringLiteral("Website");
  QString close = QStringLiteral("Close");
  QString legalCaption = QStringLiteral("Copyright");
  QString legalNotice = QStringLiteral(
      "This program is protected by copyright law; it may be used only under the terms of its licence.");
  QString fontName;
  int fontSize = 0;
  QString appName = QStringLiteral("Plovit");
  quint64 cadWindow = 0;  // the CAD main window of the command line (ABO)
};
TAboutTexts& AboutTexts();

// The program's icon: the plain icon at 32 pixels, or on a dark style the
// icon drawn for dark backgrounds at 40 pixels (both at 96 dpi).
class TImageSigla : public QLabel {
  Q_OBJECT
 public:
  enum TIconType { itAdaptedToBackground, itOnlyMainWithMask, itOnlyMain };
  explicit TImageSigla(QWidget* parent = nullptr);
  TIconType IconType() const { return FIconType; }
  void SetIconType(TIconType t);
  bool StopChange = false;
  void Refresh();
  int IconSize() const { return FIconSize; }  // the size chosen at the last refresh (96 dpi)

 protected:
  void changeEvent(QEvent* e) override;

 private:
  TIconType FIconType = itAdaptedToBackground;
  int FIconSize = 0;
};

// A link label: opens its address when clicked (only http, https and mailto).
class TLinkLabel : public QLabel {
  Q_OBJECT
 public:
  TLinkLabel(const QString& address, const QString& shown, QWidget* parent = nullptr);
  QString Address() const { return FAddress; }
  // Opens the address; false (nothing opened) for any other kind of address,
  // and when the desktop could not open it.
  bool Open();
 signals:
  // The address was handed to the desktop (even when it could not show it).
  void Opened();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QString FAddress;
};

// The colour of the dialog's left band in a palette: the buttons' highlight,
// unless that is the colour of the window or its frame; then the chain of
// the 3D light, the hint background, the inactive caption, the 3D light and
// the menu bar, each taken while the colour so far is one of the window's,
// the frame's, the button face's or the button shadow's.
QColor AboutBandColor(const QPalette& pal);

// The program's logo at 100, 200 or 300 % (drawn, our own).
QPixmap ProgramLogo(int percent);

class TFormAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TFormAboutBox(QWidget* parent = nullptr);
  ~TFormAboutBox() override;
  // Shows the logo of the resolution (the form's when dpi is 0), puts the
  // web-page link on its caption's baseline and the section captions in the
  // left band level with the first line of their sections.
  void LayoutAbout(int dpi = 0);
  // The coloured band on the left.
  void BuildBand(const QColor& band, int dpi);
  // The logos of 100, 200 and 300 % (the one of the resolution is shown),
  // the program's name, links and versions.
  void BuildHeadControls(int dpi);
  // The logos with the mail and web links on their right.
  QHBoxLayout* BuildLogoRow();
  // The icon and the program's name.
  QHBoxLayout* BuildNameRow(int dpi);
  // The section captions in the band (placed by LayoutAbout); the
  // platform, version and site rows.
  QGridLayout* BuildInfoRows(int dpi);
  // The legal notice, the registers' attribution and the Close button.
  void BuildNotices();
  // The band and the right panel; the window's fixed size.
  void BuildWindowLayout(QHBoxLayout* top, QHBoxLayout* head, QGridLayout* rows, int dpi);
  // The controls' object names.
  void NameControls();
  // The window's events: Close and each link close it.
  void ConnectWindow();
  QWidget* ShapeLeft = nullptr;
  QLabel* ImageSigla100 = nullptr;
  QLabel* ImageSigla200 = nullptr;
  QLabel* ImageSigla300 = nullptr;
  QLabel* LabelPlatf = nullptr;
  QLabel* LabelWebSite = nullptr;
  TImageSigla* ImageSiglaIcon = nullptr;
  QLabel* LabelNumeProg = nullptr;
  QLabel* LabelInfoVer = nullptr;
  QLabel* LabelInfoPlatf = nullptr;
  TLinkLabel* LabelInfoWebSite = nullptr;
  TLinkLabel* LabelEmail = nullptr;
  TLinkLabel* LabelWeb = nullptr;
  QLabel* LabelAboutCopy = nullptr;
  // The section captions, in the left band level with their sections.
  QLabel* LabelLeftSoft = nullptr;
  QLabel* LabelLeftCopy = nullptr;
  QLabel* LabelDataSource = nullptr;  // the reference registers' attribution
  QPushButton* ButtonClose = nullptr;

 protected:
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  std::unique_ptr<BusWindow> FBus;  // this dialog on the window bus
  bool FGuardOn = false;
};

void ShowAboutBox(QWidget* owner);
int RunAboutBox(RunValues& values);  // ABO

}  // namespace plovit::frame
