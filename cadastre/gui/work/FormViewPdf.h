// The title PDF viewer (FormViewPdf): one viewer window per process, shown
// beside the multiple-cadastre and sector tables for the scanned title of the
// selected row. It docks into a panel of the editor or floats, keeps its size
// and place in "FormViewPdf setting", and says what went wrong as a hint
// centred over the page instead of a message box. The file is read into
// memory and shown from there: it is never held open, so the user may move or
// delete it while it is shown.
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QBuffer;
class QLabel;
class QMenu;
class QPdfDocument;
class QPdfView;
class QTimer;
class QToolBar;
class QToolButton;

namespace plovit::ui {
class TProgressBarProc;
}

namespace plovit::cadastre::gui {

// Language lines of the viewer.
inline constexpr int kViewPdfLangCaption = 3550;
inline constexpr int kViewPdfLangClose = 3551;
inline constexpr int kViewPdfLangDockable = 3552;
inline constexpr int kViewPdfLangError = 3553;
inline constexpr int kViewPdfLangPrevPage = 3554;
inline constexpr int kViewPdfLangNextPage = 3555;
inline constexpr int kViewPdfLangZoomOut = 3556;
inline constexpr int kViewPdfLangZoomIn = 3557;
inline constexpr int kViewPdfLangZoom100 = 3558;
inline constexpr int kViewPdfLangFitWidth = 3559;

// The program's settings file the viewer keeps its place in (the program
// folder's settings file unless set).
QString& ViewPdfSettingsFile();

class TFormViewPdf : public QWidget {
 public:
  explicit TFormViewPdf(QWidget* parent = nullptr);
  ~TFormViewPdf() override;

  // Shows a file; a hint says why not. The file already shown, or a load
  // under way, does nothing. A missing file shows textMsgErr (when given).
  void OpenPdfFile(const QString& fileName, const QString& textMsgErr);
  // Unloads the document shown.
  void ClearViewer();
  void ReleasePdfHint();
  void SetShowAcroToolBar(bool show);
  bool ShowAcroToolBar() const { return FShowAcroToolBar; }
  // Docks into the panel when no viewer is docked there; floats at the dock
  // site's screen rectangle.
  void SetDocking(QWidget* dockingPanel);
  void SetUndocking();
  bool IsDocked() const { return FDockSite != nullptr; }
  void SetBorderIcons();
  // Places the floating viewer at its saved offset beside the control.
  void SetFormPosition(QWidget* userControl);

  const QString& LastFileName() const { return FLastFileName; }
  QString HintText() const;  // the hint shown, empty when none
  QPdfDocument* Document() const { return FDocument; }
  QPdfView* View() const { return FView; }

  QWidget* PanelTop;
  QLabel *LabelTitle, *LabelFileName;
  QToolButton* SpeedButtonClose;
  QToolBar* ToolBar;
  QWidget* PanelAcroPdfView;
  QMenu* PopupMenuWin;
  QAction* Dockable;
  QTimer* TimerHint;

  // What ShowFormViewPdf hands over.
  QString FRidAVClassName;
  std::function<void()> FAfterHideEvent;
  QPointer<QWidget> FDockingPanelChk, FDockingPanel;
  ui::TProgressBarProc* FProgressBarProc = nullptr;
  QPoint FPosition;  // the offset from the main window

 protected:
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  int ScaleToFormDpi(int v) const;
  void ShowPdfHint(const QString& text);
  void PlaceHint();
  void CreateViewer();
  void ReloadLastFile();
  void UpdateCaption();
  void ProgressStart();
  void ProgressEnd();
  void ReadSettings();
  bool WriteSettings();

  QPdfDocument* FDocument = nullptr;
  QPdfView* FView = nullptr;
  QBuffer* FBuffer = nullptr;
  QByteArray FData;
  QLabel* FMyHintMsgPdf = nullptr;
  QPointer<QWidget> FDockSite;
  QString FLastFileName;
  bool FShowAcroToolBar = true;
  bool FIsLoadingProc = false;
  bool FWide = false;
  bool FMovingSite = false;
  bool FGripDrag = false;  // dragged out by the top panel, not dropped yet
};

// The one viewer of the process (null before the first ShowFormViewPdf).
TFormViewPdf* FormViewPdf();
// Creates the viewer when there is none (placed at its saved offset beside
// the main window), hands over the editor's values, docks it into the docking
// panel when that panel holds no docked window, and shows it.
TFormViewPdf* ShowFormViewPdf(const QString& ridAVClassName, bool showAcroToolBar, std::function<void()> afterHide,
                              QWidget* dockingPanelChk, QWidget* dockingPanel, ui::TProgressBarProc* progress);
// Stops the hint of the viewer when there is one.
void ReleaseViewPdfHint();
// Frees the viewer (its settings written); the process's end does it too.
void FreeFormViewPdf();

}  // namespace plovit::cadastre::gui
