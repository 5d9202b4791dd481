// The window's side of what its row menu asks of it (TCMRowMenuHost): the
// unit's name of the options panel, the text asked, the title viewer docked,
// the desktop; and the row menu's items whose commands the batches hold.
#include "FrmGenCMParts.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QUrl>

#include "FormViewPdf.h"
#include "MsgBoxes.h"

namespace plovit::cadastre::gui {

QString TFormGenCM::PanelUatTextCM() const {
  return OptPanel->ComboBoxTeritAdm ? OptPanel->ComboBoxTeritAdm->currentText() : QString();
}

bool TFormGenCM::InputQueryCM(const QString& prompt, QString& value) {
  return InputQuery ? InputQuery(prompt, value)
                    : ui::InputQueryDlg(this, CMText(6884, "Introduceţi"), prompt, value, 0, 38);
}

void TFormGenCM::ShowTitleViewerDockedCM(TFormViewPdf& viewer) {
  QWidget* panel = Docks->FDockPdf[kCMDockLeft];
  Docks->ShowDockPanel(panel, true, &viewer);
  viewer.SetDocking(panel);
  viewer.show();
}

bool TFormGenCM::ShellOpenCM(const QUrl& url) { return ShellOpen ? ShellOpen(url) : QDesktopServices::openUrl(url); }

void TFormGenCM::ConnectRowMenuCM() {
  const auto on = [this](const char* name, auto slot) {
    if (QAction* a = RowCmds->RowMenuAction(name)) connect(a, &QAction::triggered, this, slot);
  };
  on("DrawImobToDwg1", [this] { CadBatches->DrawImobToDwg1Click(); });
  on("DrawPIT1", [this] { CadBatches->DrawPIT1Click(); });
  on("DrawPAD1", [this] { CadBatches->DrawPAD1Click(); });
  on("DrawPADLotNr1", [this] { CadBatches->DrawPADLotNr1Click(); });
  on("DrawPlnsRel1", [this] { CadBatches->DrawPlnsRel1Click(); });
  on("PrevPlnsRel1", [this] { CadBatches->PrevPlnsRel1Click(); });
  on("DrawParcAndTitl1", [this] { CadBatches->DrawParcAndTitl1Click(); });
  on("SaveImobDocs1", [this] { DocBatches->SaveImobDocs1Click(); });
}

}  // namespace plovit::cadastre::gui
