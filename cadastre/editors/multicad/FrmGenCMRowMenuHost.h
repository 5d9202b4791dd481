// What the row menu of the multiple-cadastre window (TCMRowMenuPart) asks of
// the window besides its common services.
#pragma once

#include "FrmGenCMWindowServices.h"

class QUrl;

namespace plovit::cadastre::gui {

class TFormViewPdf;

class TCMRowMenuHost : public virtual TCMWindowServices {
 public:
  // The table scrolled or resized: the row menu's button placed again.
  virtual void XStringGridParcScrollHorizontal() = 0;
  virtual void XStringGridParcScrollVertical() = 0;
  virtual void XStringGridParcResize() = 0;
  // Rows the wheel passes in column 9 show no title; the unit's name chosen.
  virtual bool WheelPassesTitlesCM() const = 0;
  virtual QString PanelUatTextCM() const = 0;
  // The bottom button panel (null before it is made) and a button put into it.
  virtual QWidget* BottomPanelCM() const = 0;
  virtual void AddBottomButtonCM(QWidget* w, QWidget* after = nullptr) = 0;
  // The title viewer kept by the window, and shown in its docking panel; a
  // URL opened by the desktop.
  virtual void SetTitleViewerCM(QWidget* viewer) = 0;
  virtual void ShowTitleViewerDockedCM(TFormViewPdf& viewer) = 0;
  virtual bool ShellOpenCM(const QUrl& url) = 0;

 protected:
  ~TCMRowMenuHost() = default;
};

}  // namespace plovit::cadastre::gui
