// The row menu's files of the current row (its PAD drawing, its PAD annex
// and final documentation PDFs) and the renumbering commands of Ctrl+T and
// Ctrl+P.
#include <QDesktopServices>
#include <QDir>
#include <QToolButton>
#include <QFileInfo>
#include <QUrl>

#include "CadWindow.h"
#include "FormPlace.h"
#include "FileDocCad.h"
#include "FrmGenCMParts.h"
#include "GenCMPanelRead.h"
#include "GenCMCommands.h"
#include "GenCMRows.h"
#include "GenCMRules.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "MsgBoxes.h"
#include "MsgVUD.h"
#include "WindowBus.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

bool TCMRowMenuPart::RowPreviewCM(TCMRowPreview& p) {
  if (W.IsBusyCM()) return false;
  ui::HideColorHint();
  const QString works = CheckedCaleLucrCM(W.Panel().PanelStateCM());
  if (works.isEmpty()) return false;
  const int row = W.Grid().Row();
  if (row < W.Grid().FixedRows()) return false;
  p = RowPreviewFilesCM(W.Rows(), row, CMDocFoldersIn(W.Panel().PanelStateCM(), W.Editor(), works),
                        CMDocFinFormat(W.Editor().Files().optFile));
  if (!p.Loaded) {
    TellErrorCM(CMText(9516, "Imobilele rândului %1 nu pot fi citite; rândul nu are un director al său.").arg(row));
    return false;
  }
  return true;
}

bool TCMRowMenuPart::OpenImobDwg1Click() {
  TCMRowPreview p;
  if (!RowPreviewCM(p)) return false;
  if (p.PadDwg.isEmpty()) {
    ShowMsgVUD(266, QDir::toNativeSeparators(QDir::cleanPath(p.Folder)), p.NrLucr);
    const QUrl url = QUrl::fromLocalFile(p.Folder);
    W.ShellOpenCM(url);
    return false;
  }
  // A CAD window that holds the drawing comes forward; the drawing is not opened twice.
  if (const WindowHandle w = FindCadWindowOfFile(W.BusHandle(), p.PadDwg)) {
    CadMainWnd = w;
    ui::RestoreIfMinimized(w);
    return RequestActivateWindow(w);
  }
  const QUrl url = QUrl::fromLocalFile(p.PadDwg);
  return W.ShellOpenCM(url);
}

bool TCMRowMenuPart::PrevPAD1Click() {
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
  return W.OpenDocFileCM(p.PadPdf);
}

bool TCMRowMenuPart::PrevDocFin1Click() {
  TCMRowPreview p;
  if (!RowPreviewCM(p)) return false;
  if (p.DocFinPdf.isEmpty() || !QFileInfo(p.DocFinPdf).isFile()) {
    ShowMsgVUD(100, QDir::toNativeSeparators(p.DocFinPdf));
    return false;
  }
  return W.OpenDocFileCM(p.DocFinPdf);
}

int TCMRowMenuPart::RenumNrLucrClick() {
  if (!W.CommandFrame()) return 0;
  W.ReleaseColDescLock();
  const TGridRect sel = W.Grid().SelRect();
  if (sel.Left != wcIdTeren || sel.Right != wcIdTeren || sel.Top < W.Grid().FixedRows()) {
    ShowMsgVUD(185, GetColCaptionLine(CMHeaderText(wcIdTeren)));
    return 0;
  }
  QString start = W.Rows().Cell(wcIdTeren, sel.Top);
  const QString prompt = CMText(9524, "Număr de la care începe renumerotarea pentru numărul lucrării:");
  const bool ok = W.InputQueryCM(prompt, start);
  if (!ok || start.trimmed().isEmpty()) return 0;
  const int n = RenumSelCellsCM(W.Rows(), wcIdTeren, sel.Top, sel.Bottom, start);
  if (n > 0) W.AfterRowsChanged();
  W.UpdateCommandStates();
  return n;
}

bool TCMRowMenuPart::RenumPointsClick() {
  if (!W.CommandFrame()) return false;
  W.ReleaseColDescLock();
  if (W.Editor().CountWorks() == 0) {
    ShowMsgVUD(30);
    return false;
  }
  if (!W.Editor().Document().WorkFile().HasPoints()) {
    ShowMsgVUD(1500);
    return false;
  }
  QString start;
  const QString prompt = CMText(6897, "Numărul de la care începe renumerotarea punctelor tuturor lucrărilor:");
  if (!W.InputQueryCM(prompt, start) || start.trimmed().isEmpty())
    return false;
  bool changed = false;
  {
    TCMUndoStep step(W.Rows());
    changed = W.Editor().Document().WorkFile().RenumPoints(start.trimmed());
  }
  if (changed) W.AfterRowsChanged();
  return changed;
}

}  // namespace plovit::cadastre::gui
