// The coordinate inventory dialog (module FrmIntCooInv): the named points of
// a work's coordinate inventory in ParcelaCoo, edited and checked at OK
// (CooRows), or shown in a viewer from which the work's points can be asked
// to be renumbered (modal result 12).
#pragma once

#include "CooDlgKit.h"

namespace plovit::cadastre::gui {

inline constexpr int kMrRenumber = 12;

class TFormIntCooInv : public TFormCooBase {
  Q_OBJECT
 public:
  TFormIntCooInv(QWidget* owner, const frame::TPlovCfgFile* cfg);

  QLabel* LabelNmInv = nullptr;
  QToolButton* ToolButtonInfo = nullptr;

  void FillFromParcela();
  // The viewer: description names the shown points.
  void MakeViewer(const QString& description);
  bool Accept() override;
  void RenumberClick();
  void UpdateButtons() override;

 private:
  QString FDescCoo;
};

bool ShowFormIntCooInvEdit(QWidget* owner, const frame::TPlovCfgFile* cfg, bool& modified);
// True when the user asked, from the viewer, to renumber the work's points.
bool ShowFormIntCooInv(QWidget* owner, const frame::TPlovCfgFile* cfg, const QString& description);

}  // namespace plovit::cadastre::gui
