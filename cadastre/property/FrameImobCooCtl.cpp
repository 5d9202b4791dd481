#include "FrameImobCooCtl.h"

#include <cmath>
#include <cstdio>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FctMat.h"
#include "FisSel.h"
#include "FisUtil.h"
#include "Imobile.h"
#include "MsgVUD.h"
#include "Parcele.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {
constexpr int kCtlYes = 6;
QString FT(bool b) { return b ? QStringLiteral("T") : QStringLiteral("F"); }
}  // namespace

bool ParcelaIsInWork(const TImobile* work, const TParcela* parcela) {
  if (!work || !parcela) return false;
  for (int i = 0; i < work->Count(); ++i) {
    const TImobil* im = work->GetImobil(i);
    if (!im) continue;
    for (int k = 0; k < im->Parcele.Count(); ++k)
      if (im->GetParcela(k) == parcela) return true;
  }
  return false;
}

TCooRows TFrameImobCooCtl::GridRows(bool fixedDecimals) const {
  TCooRows rows;
  const TParcela* p = FHost.SelectedParcela();
  if (!p) return rows;
  for (int i = 0; i < p->CountPoint(); ++i) {
    const TParcPoint pt = p->GetPoint(i);
    rows.push_back({pt.GetStrNoPt(), CooPanelText(pt.Y, fixedDecimals), CooPanelText(pt.X, fixedDecimals)});
  }
  return rows;
}

QString TFrameImobCooCtl::ReportLabel() const {
  const TParcela* p = FHost.SelectedParcela();
  if (!p) return QString();
  return (p->IsTeren() ? QStringLiteral("Parcela ") : QString::fromUtf8("Construcţia ")) + p->Nume();
}

bool TFrameImobCooCtl::CanDeletePoints() const {
  const TParcela* p = FHost.SelectedParcela();
  return p && p->CountPoint() > 0;
}

bool TFrameImobCooCtl::DeletePoints() {
  TParcela* p = FHost.SelectedParcela();
  if (!p || p->CountPoint() == 0) return false;
  if (AskQuestionVUD(349) != kCtlYes) return false;
  BeforeChange();
  p->ClearPoints();
  FHost.ReloadSelectedNode();
  FHost.RecalcExtentAndZoom(p);
  FHost.SetModificat();
  return true;
}

void TFrameImobCooCtl::ApplyEditedParcela(const TParcela& edited, bool modified) {
  TParcela* p = FHost.SelectedParcela();
  if (!p) return;
  BeforeChange();
  p->LoadFromParcela(&edited);
  FHost.ReloadSelectedNode();
  FHost.RecalcExtentAndZoom(p);
  if (modified) FHost.SetModificat();
}

void TFrameImobCooCtl::ApplyInventory(const TParcela& edited, bool modified) {
  TImobile* work = FHost.Imobile();
  if (!work) return;
  work->SetLstInvPoint(edited.LstPoint());
  if (modified) FHost.SetModificat();
}

bool TFrameImobCooCtl::CanRenumberAll() const {
  const TImobile* work = FHost.Imobile();
  if (FHost.SystematicMode() || !FHost.WorkWithPts() || !work) return false;
  return work->HasPoints() || work->CountPoint() > 0;
}

bool TFrameImobCooCtl::RenumberAll(const QString& startName) {
  TImobile* work = FHost.Imobile();
  const QString start = startName.trimmed();
  if (!work || start.isEmpty() || work->Count() == 0) return false;
  FHost.SelectImobil(0);
  BeforeChange();
  if (!work->RenumPoints(start)) return false;
  FHost.ReloadSelectedNode();
  FHost.RecalcExtentAndZoom(nullptr);
  FHost.SetModificat();
  return true;
}

bool TFrameImobCooCtl::CadAvailable() {
  if (!GetCadWnd()) CadWindowIsAvailable(FHost.OwnerHandle());
  if (GetCadWnd()) return true;
  std::fprintf(stderr, "no CAD window to take the request\n");
  ShowMsgVUD(145);
  return false;
}

bool TFrameImobCooCtl::Send(const QStringList& lines, const QString& command, WindowHandle answerTo) {
  if (!SaveListWhenFree(&lines, CooExchangeFile(), etUnicode)) {
    std::fprintf(stderr, "the exchange file %s could not be written\n", qPrintable(CooExchangeFile()));
    return false;
  }
  TSendCadCmd cmd(answerTo);
  cmd.WinCadBringToTop();
  cmd.AddCmd(command);
  cmd.Execute();
  return true;
}

bool TFrameImobCooCtl::RequestOutline(WindowHandle answerTo) {
  TParcela* p = FHost.SelectedParcela();
  if (!p) return false;
  if (!CadAvailable()) return false;
  // The CAD answers an outline to the window of the second line: the panel's own.
  const WindowHandle active = CadLinkMainWindow() ? CadLinkMainWindow() : answerTo;
  const QStringList lines = CooRequestLines(active, answerTo, FT(FHost.WorkWithPts()), QStringLiteral("F"));
  FOutlineTarget = p;
  FOutlineChk = p->GetParcPointChkSum();
  FOutlineClosed = false;
  if (Send(lines, QStringLiteral("+SelEntPoly "), answerTo)) return true;
  FOutlineTarget = nullptr;
  return false;
}

bool TFrameImobCooCtl::RequestArea(WindowHandle answerTo) {
  TImobile* work = FHost.Imobile();
  TParcela* sel = FHost.SelectedParcela();
  // The area goes to the land grid's current row of the selected property's land.
  TParcela* land = nullptr;
  if (work && sel)
    for (int i = 0; i < work->Count() && !land; ++i) {
      TImobil* im = work->GetImobil(i);
      for (int k = 0; im && k < im->Parcele.Count(); ++k)
        if (im->GetParcela(k) == sel) land = im->GetParcelaTeren();
    }
  const int row = FHost.LandGridRow();
  if (!land || row < 0) return false;
  if (!CadAvailable()) return false;
  // An area is answered to the window of the first line: the panel's own too.
  const QStringList lines = CooRequestLines(answerTo, answerTo, FT(FHost.WorkWithPts()));
  FAreaTarget = land;
  FAreaRow = row;
  if (Send(lines, QStringLiteral("+GetAreaPoly "), answerTo)) return true;
  FAreaTarget = nullptr;
  return false;
}

qint64 TFrameImobCooCtl::OnCopyData(const QString& text, qint64 code) {
  if (text == QLatin1String("POLY_SAVED"))
    LoadPolyFromTmpFile();
  else if (text == QLatin1String("POLY_AREA"))
    LoadAreaFromTmpFile();
  return code;
}

void TFrameImobCooCtl::AfterOutline(TParcela* p) {
  FHost.ReloadSelectedNode();
  FHost.RecalcExtentAndZoom(p);
  FHost.SetModificat();
}

bool TFrameImobCooCtl::LoadPolyFromTmpFile() {
  TParcela* target = FOutlineTarget;
  const bool closed = FOutlineClosed;
  FOutlineTarget = nullptr;
  FOutlineClosed = false;
  bool done = false;
  if (!target) {
    std::fprintf(stderr, "an outline came from the CAD with no request waiting for it: dropped\n");
    if (OnDropped) OnDropped(closed ? 2 : 1);
  } else if (!ParcelaIsInWork(FHost.Imobile(), target) || target->GetParcPointChkSum() != FOutlineChk) {
    std::fprintf(stderr, "the parcel that asked for the outline is gone: the outline is dropped\n");
    if (OnDropped) OnDropped(1);
  } else {
    QString handle, why;
    TParcela* read = nullptr;
    const bool ok = LoadParcelaFromPolyFile(CooExchangeFile(), false, handle, read, &why);
    if (ok && read && read->CountPoint() > 0) {
      BeforeChange();
      target->SetLstPoint(read->LstPoint());
      target->FCadHnd = handle;
      target->SetMinMaxForAllPoints();
      target->SetCentroid(false);
      AfterOutline(target);
      done = true;
    } else if (!why.isEmpty()) {
      std::fprintf(stderr, "outline not read: %s\n", qPrintable(why));
    }
    delete read;
  }
  if (OnActivateMainForm) OnActivateMainForm();
  return done;
}

bool TFrameImobCooCtl::LoadAreaFromTmpFile() {
  TParcela* land = FAreaTarget;
  const int row = FAreaRow;
  FAreaTarget = nullptr;
  FAreaRow = -1;
  double area = 0;
  // The file is read (and emptied) in every case, so that a stale answer
  // never comes back on a later request.
  const bool ok = LoadAreaPolyFromFile(CooExchangeFile(), area);
  bool done = false;
  if (!land) {
    std::fprintf(stderr, "an area came from the CAD with no request waiting for it: dropped\n");
    if (OnDropped) OnDropped(2);
  } else if (!ParcelaIsInWork(FHost.Imobile(), land) || row >= land->SubParceleList.Count()) {
    std::fprintf(stderr, "the land row that asked for the area is gone: the area is dropped\n");
    if (OnDropped) OnDropped(3);
  } else if (ok && area > 0) {
    BeforeChange();
    TSubParcela s = land->GetSubParcela(row);
    s.Smas = RoundToDec(area, NrZecSup);
    land->SetSubParcela(row, s);
    FHost.ReloadSelectedNode();
    FHost.SetModificat();
    done = true;
  }
  if (OnActivateMainForm) OnActivateMainForm();
  return done;
}

void TFrameImobCooCtl::Forget() {
  if (FOutlineTarget) FOutlineClosed = true;
  FOutlineTarget = nullptr;
  FAreaTarget = nullptr;
  FAreaRow = -1;
}

void TFrameImobCooCtl::ZoomAndMarkTmpPoint(double x, double y, double dLat, double hecr, int32_t penColor) {
  const double arm = dLat / 2;
  FHost.ZoomPoint(x, y, hecr);
  for (int deg : {0, 45, 90, 135}) {
    const double a = deg * M_PI / 180.0;
    const double dx = arm * std::cos(a), dy = arm * std::sin(a);
    FHost.MarkTmpSegm(x + dx, y + dy, x - dx, y - dy, penColor, true);
  }
}

void TFrameImobCooCtl::ZoomAndMarkTmpLine(double x1, double y1, double x2, double y2, int32_t penColor) {
  FHost.ZoomSegm(x1, y1, x2, y2);
  FHost.MarkTmpSegm(x1, y1, x2, y2, penColor, false);
}

}  // namespace plovit::cadastre
