#include "CalcRap.h"

#include "ConvVal.h"
#include "FctStr.h"
#include "FisCod.h"
#include "FisPdf.h"
#include "FisRtf.h"
#include "InstrTexts.h"
#include "PlovCfgFile.h"
#include "RtfToPdf.h"
#include "SafeSave.h"
#include "VarMSO.h"
#include "WinFctSys.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace plovit::survey {

CfgRapRec CfgRapFromCfg(const frame::TPlovCfgFile& cfg) {
  CfgRapRec r;
  r.tipnez = cfg.Int("CfgFile", "tipnez");
  r.tipplan = cfg.Int("CfgPlan", "tipplan");
  r.TipFont = CadFontKind(cfg.Text("CfgPuncte", "Font"));
  r.tiptab = cfg.Int("CfgTab", "tiptab");
  r.nrlinant = cfg.Int("CfgTab", "nrlinant");
  r.nrlinpag = cfg.Int("CfgTab", "nrlinpag");
  r.nrzeccoo = cfg.Int("CfgUnits", "nrzeccoo");
  r.nrzeccota = cfg.Int("CfgUnits", "nrzeccota");
  r.nrzeccoo_cota = std::max(r.nrzeccoo, r.nrzeccota);
  r.scpl = cfg.Real("CfgPlan", "scpl");
  r.Htxt = cfg.Real("CfgPuncte", "Htxt");
  r.Wtxt = cfg.Real("CfgPuncte", "Wtxt");
  r.Utxt = cfg.Real("CfgPuncte", "Utxt");
  r.Dpct = cfg.Real("CfgPuncte", "Dpct");
  r.Dmin = cfg.Real("CfgPuncte", "Dmin");
  r.FactRedLaScPl = cfg.Int("CfgUnits", "TipSysUnits") == 1 ? 12 : 1000;
  r.codElimPcte = cfg.Bool("CfgPuncte", "codElimPcte");
  r.codOrdPcte = cfg.Bool("CfgPuncte", "codOrdPcte");
  r.codVerDen = cfg.Bool("CfgPuncte", "codVerDen");
  r.codOptPcte = cfg.Bool("CfgPuncte", "codOptPcte") && cfg.Bool("CfgPuncte", "DrawText");
  r.codPagTab = cfg.Bool("CfgTab", "codPagTab");
  r.codTabSep = cfg.Bool("CfgTab", "codTabSep");
  r.codDrawSymb = cfg.Bool("CfgPuncte", "codDrawSymb");
  r.DenAxaN = cfg.Text("CfgTab", "DenAxaN");
  r.DenAxaE = cfg.Text("CfgTab", "DenAxaE");
  r.DenAxaZ = cfg.Text("CfgTab", "DenAxaZ");
  r.CodST = cfg.Text("CfgTab", "CodST");
  r.UMcoo = cfg.Text("CfgUnits", "UMcoo");
  return r;
}

TRapTexts RapTextsFromLang() {
  TRapTexts t;
  static const char* const kActions[10] = {
      "Citire fişier",           "Completare tabel",           "Citire puncte din tabel",
      "Eliminare puncte comune", "Ordonare puncte",            "Verificare denumiri",
      "Raportare cu optimizare", "Raportare fără optimizare", "Scriere puncte procesate",
      "Scriere tabel"};
  t.CaptActiuni << QString();
  for (int i = 0; i < 10; ++i) t.CaptActiuni << InstrCapt(576 + i, kActions[i]);
  t.StrInfo = InstrCapt(575, "Nr. puncte eliminate: ...");
  t.TitluRaport = InstrCapt(588, "Tabel coordonate");
  t.CaptColDen = InstrCapt(589, "Nr.");
  t.HintColDen = InstrHint(589, "pct.");
  t.TitluTabPcte = InstrCapt(590, "Tabel puncte");
  t.TitluTabStatii = InstrHint(590, "Tabel staţii");
  t.CaptColCod = InstrCapt(591, "Cod");
  t.HintColCod = InstrHint(591, "punct");
  return t;
}

namespace {

struct TLayout {
  bool EFirst, Height, Code;
};

TLayout LayoutOf(int tiptab) {
  const int k = ((tiptab % 8) + 8) % 8;
  return {k >= 4, k % 4 == 1 || k % 4 == 3, k % 4 >= 2};
}

QStringList RapRowCells(const TRecCoo& p, const CfgRapRec& c) {
  const TLayout l = LayoutOf(c.tiptab);
  const QString n = QString::number(p.x, 'f', c.nrzeccoo), e = QString::number(p.y, 'f', c.nrzeccoo);
  QStringList cells{p.dp};
  cells << (l.EFirst ? e : n) << (l.EFirst ? n : e);
  if (l.Height) cells << QString::number(p.z, 'f', c.nrzeccota);
  if (l.Code) cells << p.cod2;
  return cells;
}

// Adds a table's rows with the paging rule; pageBreak makes a break.
template <class Add, class Break>
void PagedRows(const QList<int>& rows, const CfgRapRec& c, int& lc, const Add& add, const Break& pageBreak) {
  for (int k = 0; k < rows.size(); ++k) {
    if (!c.codPagTab) {
      add(rows[k]);
      continue;
    }
    ++lc;
    if (lc < c.nrlinpag) {
      add(rows[k]);
    } else {
      if (k + 1 < rows.size() && c.nrlinpag > 0) pageBreak();
      if (k + 1 < rows.size()) ++lc;
      add(rows[k]);
    }
  }
}

}  // namespace

QStringList CsvTableLines(const QList<TRecCoo>& points, const CfgRapRec& c, const TRapTexts& t, QChar sep) {
  const TLayout l = LayoutOf(c.tiptab);
  const QString s(sep), um = QStringLiteral(" [") + c.UMcoo + QLatin1Char(']');
  QString h1 = t.CaptColDen + QLatin1Char(' ') + t.HintColDen + s + (l.EFirst ? c.DenAxaE : c.DenAxaN) + um + s +
               (l.EFirst ? c.DenAxaN : c.DenAxaE) + um;
  QString h2 = QStringLiteral("0") + s + QStringLiteral("1") + s + QStringLiteral("2");
  if (l.Height) h1 += s + c.DenAxaZ + um, h2 += s + QStringLiteral("3");
  if (l.Code) h1 += s + t.CaptColCod + QLatin1Char(' ') + t.HintColCod, h2 += s + (l.Height ? "4" : "3");
  QStringList lines;
  for (int i = 0; i < c.nrlinant; ++i) lines << QString();
  int lc = c.nrlinant;
  QList<int> st, other;
  for (int i = 0; i < points.size(); ++i) (points[i].codOn ? other : st) << i;
  auto add = [&](int i) { lines << RapRowCells(points[i], c).join(s); };
  auto pageBreak = [&] {
    lines << QString() << h2;
    lc = 1;
  };
  if (!st.isEmpty()) {
    lines << t.TitluTabStatii << h1 << h2;
    lc += 3;
    PagedRows(st, c, lc, add, pageBreak);
    lines << QString();
    if (lc > c.nrlinpag) lc = 0;
  }
  if (!other.isEmpty()) {
    if (c.codPagTab && lc + 4 >= c.nrlinpag) {
      for (int i = lc; i < c.nrlinpag; ++i) lines << QString();
      lc = 0;
    }
    lines << t.TitluTabPcte << h1 << h2;
    lc += 3;
    PagedRows(other, c, lc, add, pageBreak);
  }
  return lines;
}

bool RemoveTmpInput(const QString& file) {
  if (file.isEmpty() || QFileInfo(file).suffix().compare(QLatin1String("tmp"), Qt::CaseInsensitive) != 0) return false;
  return QFile::exists(file) && QFile::remove(file);
}

TExecutaCalculeRapAndTab::TExecutaCalculeRapAndTab(terrain::TJobView* view, TRapJobSetup setup, QObject* parent)
    : TCalculSeparat(view, parent), FSetup(std::move(setup)) {
  if (FSetup.ChCsv.isNull()) FSetup.ChCsv = QLatin1Char(';');
  FSetup.Cfg.nrzeccoo_cota = std::max(FSetup.Cfg.nrzeccoo, FSetup.Cfg.nrzeccota);
}

TExecutaCalculeRapAndTab::~TExecutaCalculeRapAndTab() { StopAndWait(); }

void TExecutaCalculeRapAndTab::CloseThread() { FCoo.reset(); }

void TExecutaCalculeRapAndTab::SetLabelActiune(int index) {
  FLabelVisible = index != 0;
  if (index >= 1 && index <= 10) FLabelCaption = FSetup.Texts.CaptActiuni.value(index);
  LabelUpdateSync();
}

void TExecutaCalculeRapAndTab::ExecutaCalcul() {
  if (FSetup.codRapTab) ExecutaTabel();
  else ExecutaRaport();
}

void TExecutaCalculeRapAndTab::ExecutaRaport() {
  RowDblDen1 = RowDblDen2 = 0;
  NrPcteRaportate = 0;
  const CfgRapRec& c = FSetup.Cfg;
  FCoo = std::make_unique<TCoo>(FSetup.DFout, FSetup.ChCsv, FSetup.TipFis, c.tipnez, c.nrzeccoo, c.nrzeccoo,
                                c.nrzeccoo_cota, c.nrzeccoo_cota, FSetup.PlainUnits, false, false);
  // A stop of the job reaches the list's own loops at their next progress step.
  FCoo->SetOnProgress([this](TCoo* coo, TProgressStage, uint8_t pct) {
    if (Terminated()) coo->SetTerminated(true);
    ProgressPercent(pct);
  });
  if (FSetup.codRapFile) {
    SetLabelActiune(1);
    FCoo->SetFileName(FSetup.DFin);
    ProgressInit(100);
    if (FCoo->LoadFromFile() != kCooOk || FCoo->Size() == 0) {
      FCoo.reset();
      SetLabelActiune(0);
      return;
    }
    FCoo->SetFileName(FSetup.DFout);
  } else {
    SetLabelActiune(3);
    FCoo->SetSize(int(FSetup.GridPoints.size()));
    for (int i = 0; i < FSetup.GridPoints.size(); ++i) {
      TRecCoo r = FSetup.GridPoints[i];
      // The symbol of each point's code, when the symbols are drawn.
      if (c.codDrawSymb) {
        GetCodeSymbols(r.cod1, r.NmBlk, r.NmShp, r.ValAttr, r.SymbScale);
        if (!(r.SymbScale > 0)) r.SymbScale = 1.0;
      } else {
        r.NmBlk.clear(), r.NmShp.clear(), r.ValAttr.clear();
        r.SymbScale = 1.0;
      }
      FCoo->SetE(i, r);
    }
    if (FCoo->Size() == 0) {
      // No valid row: the processed points hold no point.
      const TSaveResult saved = SaveFileSafely(FSetup.DFout, QByteArray("\xFF\xFE", 2));
      if (!saved) SaveError = saved.Reason;
      FCoo.reset();
      SetLabelActiune(0);
      return;
    }
  }
  auto stopped = [this] {
    if (!Terminated()) return false;
    FCoo.reset();
    SetLabelActiune(0);
    return true;
  };
  if (stopped()) return;
  if (c.codElimPcte) {
    SetLabelActiune(4);
    FCoo->ElimPcteComune(c.Dmin, false, FSetup.Texts.StrInfo,
                          [this](TCoo*, const QString& caption) { LabelInfoSync(caption); });
  }
  if (stopped()) return;
  if (c.codOrdPcte) {
    SetLabelActiune(5);
    FCoo->ReordoneazaPcte();
  }
  if (stopped()) return;
  if (c.codVerDen) {
    SetLabelActiune(6);
    if (VerDenPcte()) {
      FCoo.reset();
      SetLabelActiune(0);
      return;
    }
  }
  if (stopped()) return;
  FCoo->TradCodAndSetMinMaxChar();
  SetLabelActiune(c.codOptPcte ? 7 : 8);
  FCoo->RaportarePuncte(c.codOptPcte, c.TipFont, c.tipplan, c.nrzeccota, c.scpl, c.Htxt, c.Wtxt, c.Utxt, c.Dpct,
                        c.FactRedLaScPl);
  if (stopped()) return;
  SetLabelActiune(9);
  ProgressInit(100);
  // The exchange file: UTF-16 with a byte-order mark, whatever the input was.
  QString text;
  for (int i = 0; i < FCoo->Size(); ++i) text += FCoo->GetLinCooPozProcesata(i) + QStringLiteral("\r\n");
  QByteArray bytes("\xFF\xFE", 2);
  for (const QChar ch : text) bytes.append(char(ch.unicode() & 0xFF)).append(char(ch.unicode() >> 8));
  const TSaveResult saved = SaveFileSafely(FSetup.DFout, bytes);
  if (!saved) {
    SaveError = saved.Reason;
  } else {
    Written = true;
    NrPcteRaportate = FCoo->Size();
  }
  FCoo.reset();
  SetLabelActiune(0);
}

bool TExecutaCalculeRapAndTab::VerDenPcte() {
  const int n = FCoo->Size();
  ProgressInit(quint32(std::max(1, 2 * n - 1)));
  for (int i = 0; i + 1 < n && !Terminated(); ++i) {
    ProgressStep();
    const TRecCoo a = FCoo->GetE(i);
    for (int j = i + 1; j < n; ++j)
      if (FCoo->GetE(j).dp == a.dp) {
        RowDblDen1 = i + 1;
        RowDblDen2 = j + 1;
        DblName = a.dp;
        PointsAfter.clear();
        for (int k = 0; k < n; ++k) PointsAfter << FCoo->GetE(k);
        ProgressFinal();
        return true;
      }
  }
  ProgressFinal();
  return false;
}

void TExecutaCalculeRapAndTab::MarkStationPoints(int& normal, int& stations) {
  stations = 0;
  normal = FCoo->Size();
  const CfgRapRec& c = FSetup.Cfg;
  if (!c.codTabSep || c.CodST.trimmed().isEmpty() || normal == 0) {
    for (int i = 0; i < FCoo->Size(); ++i) {
      TRecCoo r = FCoo->GetE(i);
      r.codOn = true;
      FCoo->SetE(i, r);
    }
    return;
  }
  QString codSt2;
  uint8_t level = 0;
  InterpretPointCode(c.CodST, codSt2, level);
  for (int i = 0; i < FCoo->Size(); ++i) {
    TRecCoo r = FCoo->GetE(i);
    const bool st = CodeInCodeList(c.CodST, r.cod1) || CodeInCodeList(codSt2, r.cod2);
    r.codOn = !st;
    if (st) ++stations, --normal;
    FCoo->SetE(i, r);
  }
}

void TExecutaCalculeRapAndTab::ExecutaTabel() {
  const CfgRapRec& c = FSetup.Cfg;
  FCoo = std::make_unique<TCoo>(FSetup.DFin, FSetup.ChCsv, FSetup.TipFis, c.tipnez, c.nrzeccoo, c.nrzeccoo,
                                c.nrzeccota, c.nrzeccota, FSetup.PlainUnits, false, false);
  // A stop of the job reaches the list's own loops at their next progress step.
  FCoo->SetOnProgress([this](TCoo* coo, TProgressStage, uint8_t pct) {
    if (Terminated()) coo->SetTerminated(true);
    ProgressPercent(pct);
  });
  SetLabelActiune(1);
  ProgressInit(100);
  FCoo->LoadFromFile();
  if (FCoo->Size() > 0 && !Terminated()) {
    FCoo->TradCodAndSetMinMaxChar();
    if (c.codElimPcte) {
      SetLabelActiune(4);
      FCoo->ElimPcteComune(c.Dmin, false, FSetup.Texts.StrInfo,
                          [this](TCoo*, const QString& caption) { LabelInfoSync(caption); });
    }
    if (c.codOrdPcte) {
      SetLabelActiune(5);
      FCoo->ReordoneazaPcte();
    }
    SetLabelActiune(10);
    const QString ext = QFileInfo(FSetup.DFout).suffix().toLower();
    if (ext == QLatin1String("rtf") || ext == QLatin1String("pdf")) WriteRtfTable();
    else if (ext == QLatin1String("csv")) WriteCsvTable();
  }
  FCoo.reset();
  SetLabelActiune(0);
}

bool TExecutaCalculeRapAndTab::WriteCsvTable() {
  if (FCoo->Size() == 0) return false;
  int normal = 0, st = 0;
  MarkStationPoints(normal, st);
  QList<TRecCoo> pts;
  for (int i = 0; i < FCoo->Size(); ++i) pts << FCoo->GetE(i);
  const QStringList lines = CsvTableLines(pts, FSetup.Cfg, FSetup.Texts, FSetup.ChCsv);
  if (Terminated()) return false;
  QByteArray bytes;
  for (const QString& l : lines) bytes += EncodeCodePage(l, 1250) + "\r\n";
  const TSaveResult r = SaveFileSafely(FSetup.DFout, bytes);
  if (!r) {
    SaveError = r.Reason;
    return false;
  }
  Written = true;
  return true;
}

bool TExecutaCalculeRapAndTab::WriteRtfTable() {
  using namespace documents;
  if (FCoo->Size() == 0) return false;
  const CfgRapRec& c = FSetup.Cfg;
  const TRapTexts& t = FSetup.Texts;
  const TLayout l = LayoutOf(c.tiptab);
  int normal = 0, st = 0;
  MarkStationPoints(normal, st);
  // The report settings the command prepared from the configuration: the
  // widths' scale and its paragraph spacing, the table's alignment, the
  // author and the footer.
  const TReportSettings& rs = ReportSettings();
  TExtendedArray widths{18, 25, 25};
  TAlignArray al{talCenter, talRight, talRight};
  QStringList up{EscapeRtfText(t.CaptColDen), EscapeRtfText(l.EFirst ? c.DenAxaE : c.DenAxaN),
                 EscapeRtfText(l.EFirst ? c.DenAxaN : c.DenAxaE)};
  const QString um = EscapeRtfText(QStringLiteral("[") + c.UMcoo + QLatin1Char(']'));
  QStringList mid{EscapeRtfText(t.HintColDen), um, um};
  if (l.Height) widths.push_back(20), al.push_back(talRight), up << EscapeRtfText(c.DenAxaZ), mid << um;
  if (l.Code) widths.push_back(52), al.push_back(talLeft), up << EscapeRtfText(t.CaptColCod), mid << EscapeRtfText(t.HintColCod);
  for (double& mm : widths) mm *= rs.ScWtabMSO / 100;
  const double sp = GetRapZoomCoef();
  const int nrCol = int(widths.size());
  QStringList numbers, empty;
  for (int i = 0; i < nrCol; ++i) numbers << QString::number(i), empty << QString();
  double total = 0;
  for (double w : widths) total += w;
  TRtfWriter w;
  w.AddAntet(QStringLiteral("1033"));
  w.AddFormatPage();
  const QString author = EscapeRtfText(rs.RapAuthor);
  w.AddPropDoc(EscapeRtfText(t.TitluRaport), author, author, QString());
  // The footer's note and page text are plain texts typed by the user (the
  // page fields go in the page text's "...").
  w.AddFooter(EscapeRtfText(rs.RapWordFootNote, rbLine), EscapeRtfText(rs.RapPageText, rbLine));
  const double offset = w.GetRemainsLeftMg_mm(total, TTextAlign(rs.AlignTabMSO)) + 1.5;
  TAlignArray centre(nrCol, talCenter);
  for (int pass = 0; pass < 2; ++pass) {
    QList<int> rows;
    for (int i = 0; i < FCoo->Size(); ++i)
      if (FCoo->GetE(i).codOn == (pass == 1)) rows << i;
    if (rows.isEmpty()) continue;
    int lc = std::max(3, c.nrlinant);
    w.AddLineTitlu(0, 0, EscapeRtfText(pass == 0 ? t.TitluTabStatii : t.TitluTabPcte), false);
    for (int k = 0; k < lc - 3; ++k) w.AddLineText(offset, 0.7055556, 0.7055556, talLeft, QString(), false);
    w.AddCapTabel(sp, sp, nrCol, true, false, widths, centre, tvaCenter, tvaCenter, up, mid, empty, true, {}, -1, -1);
    lc += 2;
    auto add = [&](int i) {
      if (Terminated()) return;
      QStringList cells;
      for (const QString& s : RapRowCells(FCoo->GetE(i), c)) cells << EscapeRtfText(s);
      w.AddRowTabel(i == rows.last(), sp, sp, al, cells);
    };
    auto pageBreak = [&] {
      w.AddFinalTabel(false);
      w.AddPageBreak(offset, talLeft);
      w.AddCapTabelRow0(sp, sp, nrCol, widths, centre, tvaCenter, numbers);
      lc = 1;
    };
    PagedRows(rows, c, lc, add, pageBreak);
    if (Terminated()) return false;
    w.AddFinalTabel(false);
    w.AddLineText(offset, 0, 0, talLeft, QString(), false);
    const bool othersFollow = pass == 0 && normal > 0;
    if (othersFollow) w.AddPageBreak(offset, talLeft);
  }
  w.AddFinalPage();
  if (QFileInfo(FSetup.DFout).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
    bool createError = false;
    QString why;
    if (!RtfBufferToPdf(w.Bytes(), FSetup.DFout, true, [this] { return !Terminated(); }, createError, &why)) {
      // The converter's reason follows, so that the user (and the run's
      // error output) learns what to mend.
      SaveError = InstrCapt(ibErrPdfNotMade, "documentul PDF nu a putut fi creat");
      if (!why.isEmpty()) SaveError += QStringLiteral(": ") + why;
      return false;
    }
    // The report's own information: its title and author, the program as
    // its producer (the converter names itself otherwise).
    if (!SetPdfFileInfo(FSetup.DFout, t.TitluRaport, QString(), rs.RapAuthor,
                        QCoreApplication::applicationName() + QStringLiteral(" V") + GetAppVersion(), true)) {
      SaveError = InstrCapt(ibErrPdfNotMade, "documentul PDF nu a putut fi creat");
      return false;
    }
  } else {
    const TSaveResult r = SaveFileSafely(FSetup.DFout, w.Bytes());
    if (!r) {
      SaveError = r.Reason;
      return false;
    }
  }
  Written = true;
  return true;
}

}  // namespace plovit::survey
