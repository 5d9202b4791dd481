// The row menu's files of the current row (its PAD drawing, its PAD annex
// and final documentation PDFs) and the renumbering commands of Ctrl+T and
// Ctrl+P.
#include <QDesktopServices>
#include <QDir>
#include <QToolButton>
#include <QFileInfo>
#include <QUrl>
#include <cstdio>

#include "CadWindow.h"
#include "FileDocCad.h"
#include "FrmGenCM.h"
#include "GenCMPanelRead.h"
#include "GenCMCommands.h"
#include "GenCMRows.h"
#include "GenCMRules.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "WindowBus.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

void TellError(const QString& why) {
  MsgSink().ShowErrMsg(why, true, false, true);
  std::fprintf(stderr, "%s\n", qPrintable(why));
}

}  // namespace

bool TFormGenCM::RowPreviewCM(TCMRowPreview& p) {
  if (IsBusyCM()) return false;
  ui::HideColorHint();
  const TCMPanel panel = PanelStateCM();
  TCMFault fault;
  const QString works = GetCaleLucrCM(panel);
  if (works.isEmpty() || !CheckCaleLucrCM(panel, &fault)) return false;
  const int row = XStringGridParc->Row();
  if (row < XStringGridParc->FixedRows()) return false;
  const QString docFin = IniReadValue(FEditor->Files().optFile, QStringLiteral("VUD options"),
                                      QStringLiteral("FisDocFin"), QStringLiteral("Documentatie (TOT_NUME_FIS)"))
                             .toString();
  p = RowPreviewFilesCM(*FStore, row, CMDocFoldersIn(PanelStateCM(), *FEditor, works), docFin);
  if (!p.Loaded) {
    TellError(CMText(9516, "Imobilele rândului %1 nu pot fi citite; rândul nu are un director al său.").arg(row));
    return false;
  }
  return true;
}

bool TFormGenCM::OpenImobDwg1Click() {
  TCMRowPreview p;
  if (!RowPreviewCM(p)) return false;
  if (p.PadDwg.isEmpty()) {
    ShowMsgVUD(266, QDir::toNativeSeparators(QDir::cleanPath(p.Folder)), p.NrLucr);
    const QUrl url = QUrl::fromLocalFile(p.Folder);
    ShellOpen ? ShellOpen(url) : QDesktopServices::openUrl(url);
    return false;
  }
  // A CAD window that holds the drawing comes forward; the drawing is not opened twice.
  if (const WindowHandle w = FindCadWindowOfFile(BusHandle(), p.PadDwg)) {
    CadMainWnd = w;
    return RequestActivateWindow(w);
  }
  const QUrl url = QUrl::fromLocalFile(p.PadDwg);
  return ShellOpen ? ShellOpen(url) : QDesktopServices::openUrl(url);
}

bool TFormGenCM::PrevPAD1Click() {
  TCMRowPreview p;
  if (!RowPreviewCM(p)) return false;
  if (p.PadPdf.isEmpty()) {
    ShowMsgVUD(1011, QStringLiteral("PDF"));
    return false;
  }
  if (!QFileInfo(p.PadPdf).isFile()) {
    ShowMsgVUD(100, QDir::toNativeSeparators(p.PadPdf));
    return false;
  }
  return OpenDocFileCM(p.PadPdf);
}

bool TFormGenCM::PrevDocFin1Click() {
  TCMRowPreview p;
  if (!RowPreviewCM(p)) return false;
  if (p.DocFinPdf.isEmpty() || !QFileInfo(p.DocFinPdf).isFile()) {
    ShowMsgVUD(100, QDir::toNativeSeparators(p.DocFinPdf));
    return false;
  }
  return OpenDocFileCM(p.DocFinPdf);
}

int TFormGenCM::RenumNrLucrClick() {
  if (!CommandFrame()) return 0;
  if (ToolButtonLockColDesc->isChecked()) ToolButtonLockColDesc->setChecked(false);
  const TGridRect sel = XStringGridParc->SelRect();
  if (sel.Left != wcIdTeren || sel.Right != wcIdTeren || sel.Top < XStringGridParc->FixedRows()) {
    ShowMsgVUD(185, GetColCaptionLine(CMColCaption(wcIdTeren)));
    return 0;
  }
  QString start = FStore->Cell(wcIdTeren, sel.Top);
  const QString prompt = CMText(9524, "Număr de la care începe renumerotarea pentru numărul lucrării:");
  const bool ok = InputQuery ? InputQuery(prompt, start)
                             : ui::InputQueryDlg(this, CMText(6884, "Introduceţi"), prompt, start, 0, 38);
  if (!ok || start.trimmed().isEmpty()) return 0;
  const int n = RenumSelCellsCM(*FStore, wcIdTeren, sel.Top, sel.Bottom, start);
  if (n > 0) AfterRowsChanged();
  UpdateCommandStates();
  return n;
}

bool TFormGenCM::RenumPointsClick() {
  if (!CommandFrame()) return false;
  if (ToolButtonLockColDesc->isChecked()) ToolButtonLockColDesc->setChecked(false);
  if (FEditor->CountWorks() == 0) {
    ShowMsgVUD(30);
    return false;
  }
  if (!FEditor->FileCM().HasPoints()) {
    ShowMsgVUD(1500);
    return false;
  }
  QString start;
  const QString prompt = CMText(6897, "Numărul de la care începe renumerotarea punctelor tuturor lucrărilor:");
  if (!(InputQuery ? InputQuery(prompt, start)
                   : ui::InputQueryDlg(this, CMText(6884, "Introduceţi"), prompt, start, 0, 38)) ||
      start.trimmed().isEmpty())
    return false;
  bool changed = false;
  {
    TCMUndoStep step(*FStore);
    changed = FEditor->FileCM().RenumPoints(start.trimmed());
  }
  if (changed) AfterRowsChanged();
  return changed;
}

}  // namespace plovit::cadastre::gui
