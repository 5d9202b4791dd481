#include "GenCPDraw.h"

#include "AttribInterpret.h"
#include "AttribTable.h"
#include "CodesVUD.h"
#include "GenCPLang.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PlovCfgFile.h"
#include "VudGlobals.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

namespace plovit::cadastre::editing {

// ---------------------------------------------------------------- PAD

QString CPPadPickItemName() { return CPText(cplPadPickItem, QStringLiteral("tipul PAD-ului")); }

bool CPPadAsksPick(int operType) {
  return operType == kCPOperMerge || operType == kCPOperSplit || operType == kCPOperRectify;
}

TCPPadChoice CPPadStandard(int operType) {
  TCPPadChoice c;
  c.Kind = TCPPadKind::Standard;
  c.PadKind = operType;
  return c;
}

namespace {

TCPPadChoice Urbanism(int operType) {
  TCPPadChoice c;
  c.Text = CPText(cplPadUrbanism, QStringLiteral("Desenează PAD-ul pentru eliberare certificat de urbanism"));
  c.Kind = TCPPadKind::Urbanism;
  c.PadKind = operType;
  return c;
}

QList<int> NewProperties(const cadastre::TImobile* imobile) {
  QList<int> out;
  if (!imobile) return out;
  for (int i = 0; i < imobile->Count(); ++i) {
    const cadastre::TImobil* im = imobile->GetImobil(i);
    if (im && im->FImobilType == cadastre::kImobNou) out << i;
  }
  return out;
}

}  // namespace

QList<TCPPadChoice> CPPadChoices(int operType, const cadastre::TImobile* imobile) {
  QList<TCPPadChoice> list;
  const QList<int> news = NewProperties(imobile);
  if (operType == kCPOperMerge) {
    TCPPadChoice proposal = CPPadStandard(operType);
    proposal.Text = CPText(cplPadMergeProposal, QStringLiteral("Desenează PAD-ul cu propunerea de alipire"));
    list << proposal;
    TCPPadChoice result;
    result.Text = CPText(cplPadMergeResult, QStringLiteral("Desenează PAD-ul cu alipirea rezultată"));
    result.Kind = TCPPadKind::Property;
    result.ImobIndex = news.isEmpty() ? -1 : news.last();
    result.PlotIndex = 0;
    result.PadKind = kCPOperMerge;
    list << result;
    list << Urbanism(operType);
  } else if (operType == kCPOperSplit) {
    TCPPadChoice proposal = CPPadStandard(operType);
    proposal.Text = CPText(cplPadSplitProposal, QStringLiteral("Desenează PAD-ul cu propunerea de dezlipire"));
    list << proposal;
    for (int idx : news) {
      TCPPadChoice plot;
      plot.Text = FillDots(CPText(cplPadSplitPlot, QStringLiteral("Desenează PAD-ul pentru lotul ... (...)")),
                           {imobile->GetImobil(idx)->FNrLot, imobile->GetImobilListName(idx)});
      plot.Kind = TCPPadKind::Property;
      plot.ImobIndex = idx;
      plot.PlotIndex = int(list.size());  // the entry's position in the list
      plot.PadKind = kCPOperSplit;
      list << plot;
    }
    list << Urbanism(operType);
  } else if (operType == kCPOperRectify) {
    for (int idx : news) {
      TCPPadChoice prop;
      prop.Text = FillDots(CPText(cplPadRectify, QStringLiteral("Desenează PAD-ul cu (...) cu limitele modificate")),
                           {imobile->GetImobilListName(idx)});
      prop.Kind = TCPPadKind::Property;
      prop.ImobIndex = idx;
      prop.PlotIndex = int(list.size());
      prop.PadKind = kCPOperRectify;
      list << prop;
    }
  }
  // A merge without a new property has no result to draw.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const TCPPadChoice& c) { return c.Kind == TCPPadKind::Property && c.ImobIndex < 0; }),
             list.end());
  return list;
}

QString CPScaleText(double scale) { return QString::number(scale, 'g', 15); }

TCPRefusal CPPadOperRefusal(int operType) {
  if (operType >= 0 && operType < 255 && IsOperTypeImob(uint8_t(operType))) return {};
  return {2681, GetMsgVUD(2681)};
}

TCPRefusal CPPadScaleRefusal(double scale) {
  if (IsAcceptedScale(scale)) return {};
  return {3052, GetMsgVUD(3052, CPScaleText(scale))};
}

TCPRefusal CPReleveuScaleRefusal(double scale) {
  if (IsAcceptedReleveuScale(scale)) return {};
  return {3053, GetMsgVUD(3053, CPScaleText(scale))};
}

// ---------------------------------------------------------------- configuration

TCPCfgCadValues CPCfgCadValues(const frame::TPlovCfgFile& cfg) {
  TCPCfgCadValues v;
  v.Scpl = cfg.Real("CfgPlan", "scpl");
  v.TipPlan = cfg.Int("CfgPlan", "tipplan");
  v.IsPlan3D = cfg.Bool("CfgPlan", "IsPlan3D");
  v.NrZecCota = cfg.Int("CfgUnits", "nrzeccota");
  v.Font = cfg.Text("CfgPuncte", "Font");
  v.Htxt = cfg.Real("CfgPuncte", "Htxt");
  v.Wtxt = cfg.Real("CfgPuncte", "Wtxt");
  v.Utxt = cfg.Real("CfgPuncte", "Utxt");
  v.Dpct = cfg.Real("CfgPuncte", "Dpct");
  v.DrawText = cfg.Bool("CfgPuncte", "DrawText");
  v.DenBloc = cfg.Text("CfgPuncte", "DenBloc");
  return v;
}

bool CPCfgCadChanged(const TCPCfgCadValues& a, const TCPCfgCadValues& b) {
  const auto differ = [](double x, double y) { return std::fabs(x - y) > 1e-8; };
  return differ(a.Scpl, b.Scpl) || a.TipPlan != b.TipPlan || a.IsPlan3D != b.IsPlan3D ||
         a.NrZecCota != b.NrZecCota || a.Font != b.Font || differ(a.Htxt, b.Htxt) || differ(a.Wtxt, b.Wtxt) ||
         differ(a.Utxt, b.Utxt) || differ(a.Dpct, b.Dpct) || a.DrawText != b.DrawText || a.DenBloc != b.DenBloc;
}

bool CPCfgMarksModified(double workScale, const QString& workFormat, double cfgScale, const TPrnPaper& paper) {
  return std::fabs(workScale - cfgScale) > 1e-8 || workFormat != paper.GetPaperA4OrA3();
}

bool CPSendNewCfgToCad(bool hasCad, const TCPCfgCadValues& before, const TCPCfgCadValues& after,
                       const std::function<void(const QString&)>& queueCmd,
                       const std::function<void(const QString&, quint64)>& sendCode,
                       const std::function<void()>& bringCadToFront) {
  if (!hasCad || !CPCfgCadChanged(before, after)) return false;
  if (bringCadToFront) bringCadToFront();
  if (queueCmd) queueCmd(QStringLiteral("+SetNewCfg "));
  if (sendCode) sendCode(QStringLiteral("RedrawWin"), kCPCodeRedraw);
  return true;
}

// ---------------------------------------------------------------- wait

TCPWaitEnd CPWaitForCad(int limitMs, const std::function<bool()>& answered, const std::function<bool()>& stopped,
                        const std::function<void(int)>& pump) {
  if (limitMs <= 0) limitMs = kCPCadWaitDefaultSec * 1000;
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    if (answered && answered()) return TCPWaitEnd::Answered;
    if (stopped && stopped()) return TCPWaitEnd::Stopped;
    const qint64 left = limitMs - timer.elapsed();
    if (left <= 0) return TCPWaitEnd::TimedOut;
    if (pump) pump(int(std::min<qint64>(left, 100)));
  }
}

QString CPWaitTimedOutText(const QString& step, const QString& drawing, int limitSec) {
  return FillDots(CPText(cplMsgWaitTimedOut,
                         QStringLiteral("Programul CAD nu a răspuns în ... secunde la pasul „...” al desenului "
                                        "„...”; aşteptarea a fost oprită.")),
                  {QString::number(limitSec), step, drawing});
}

// ---------------------------------------------------------------- attribute report

namespace {

bool IsRtfTableAtrib(int at) {
  static const int kRtf[] = {49, 18, 55, 56, 57, 118, 119, 231, 30, 61};
  if (at >= 267 && at <= 275) return true;
  return std::find(std::begin(kRtf), std::end(kRtf), at) != std::end(kRtf);
}

bool IsPropertyIndexed(int at) {
  static const int kProp[] = {155, 203, 214, 217, 224, 232, 235, 238, 245, 252, 259, 268};
  if ((at >= 131 && at <= 133) || (at >= 135 && at <= 137) || (at >= 190 && at <= 200)) return true;
  return std::find(std::begin(kProp), std::end(kProp), at) != std::end(kProp);
}

QString ReplaceFirstXX(QString s, int index) {
  const int p = s.indexOf(QLatin1String("XX"));
  if (p >= 0) s.replace(p, 2, QString::number(index));
  return s;
}

struct TRowAdder {
  const cadastre::TAttribInterpret& ai;
  TCPRapAtribRows& rows;
  int lastGroup = -1;

  void Row(int at, const QString& desc, const QString& name, const QString& value) {
    const cadastre::TItemColorGrupRec& rec = ai.LstTipAtrib()[size_t(at)];
    const int color = int(rec.Color);
    if (rec.idxGrp >= 0 && rec.idxGrp < cadastre::kAtribGrupCount && rec.idxGrp != lastGroup) {
      lastGroup = rec.idxGrp;
      rows.Indexes << QStringLiteral("-");
      rows.Descriptions << QString();
      rows.Names << QStringLiteral("-");
      rows.Values << cadastre::AtribGrupNames()[size_t(rec.idxGrp)];
      rows.Colors << color;
    }
    rows.Indexes << QString::number(at + 1);
    rows.Descriptions << desc;
    rows.Names << name;
    rows.Colors << color;
    if (IsRtfTableAtrib(at) && !value.isEmpty())
      rows.Values << value.left(60) + QStringLiteral("...");
    else
      rows.Values << value;
  }

  void Indexed(int at, int index) {
    const cadastre::TItemColorGrupRec& rec = ai.LstTipAtrib()[size_t(at)];
    Row(at, ReplaceFirstXX(rec.Name, index), ReplaceFirstXX(rec.id, index),
        ai.GetStrAtrib(cadastre::TAtribType(at), QString(), index));
  }
};

}  // namespace

TCPRapAtribRows CPRapAtribRows(const cadastre::TAttribInterpret& ai, int personCount, int deedCount,
                               const cadastre::TImobile* imobile) {
  TCPRapAtribRows rows;
  TRowAdder add{ai, rows};
  const int propCount = imobile ? imobile->Count() : 0;
  int constrCount = 0;
  for (int i = 0; i < propCount; ++i) {
    const cadastre::TImobil* im = imobile->GetImobil(i);
    if (!im) continue;
    for (int j = 0; j < im->Parcele.Count(); ++j) {
      const cadastre::TParcela* p = im->Parcele.GetParcela(j);
      if (p && !p->IsTeren()) ++constrCount;
    }
  }
  for (int at = 0; at < cadastre::kAtribCount; ++at) {
    if (at == cadastre::atNUME_MODEL || ai.LstTipAtrib()[size_t(at)].id.isEmpty()) continue;
    int count = -1;  // -1: a plain row
    if (at == cadastre::atBIFA_XX) count = 5;
    else if (at >= cadastre::atNUME_PERS_XX && at <= cadastre::atNDA_CER_PERS_XX) count = personCount;
    else if (at == cadastre::atACT_XX) count = deedCount;
    else if (IsPropertyIndexed(at)) count = propCount;
    else if (at == cadastre::atADR_CONSTR_XX) count = constrCount;
    if (count < 0) {
      const cadastre::TItemColorGrupRec& rec = ai.LstTipAtrib()[size_t(at)];
      add.Row(at, rec.Name, rec.id, ai.GetStrAtrib(cadastre::TAtribType(at), QString(), 0));
    } else {
      for (int k = 1; k <= count; ++k) add.Indexed(at, k);
    }
  }
  return rows;
}

}  // namespace plovit::cadastre::editing
