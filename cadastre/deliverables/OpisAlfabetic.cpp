#include "OpisAlfabetic.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>
#include <memory>

#include "ConvVal.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FisDocCad.h"
#include "FisRtf.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "PersonList.h"
#include "ProcessFlag.h"
#include "RegistrationList.h"
#include "SavePdf.h"
#include "SignInfoVUD.h"
#include "SignPdfObj.h"
#include "StoredText.h"
#include "TextNormVUD.h"
#include "VarMSO.h"
#include "VudGlobals.h"
#include "WinFct.h"
#include "XlsxBook.h"

namespace plovit::cadastre {

using namespace plovit::cadastre;

namespace {

constexpr QChar kOpisSep = QChar(0x222B);
constexpr double kOpisPt = 0.3527777777777778;

TOptSectCad& OpisOpt(const TFileDocCad& work) { return const_cast<TFileDocCad&>(work).OptSectCad(); }

// A field of a line: the separator inside it written as a backslash and "s",
// a backslash as two backslashes, so that a line splits into the fields it was
// made of whatever they hold; OpisUnfield gives the field back as typed.
QString OpisField(const QString& s) {
  QString r;
  r.reserve(s.size());
  for (const QChar c : s) {
    if (c == u'\\') r += QStringLiteral("\\\\");
    else if (c == kOpisSep) r += QStringLiteral("\\s");
    else r += c;
  }
  return r;
}

QString OpisUnfield(const QString& s) {
  if (!s.contains(u'\\')) return s;
  QString r;
  r.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s.at(i) == u'\\' && i + 1 < s.size()) {
      ++i;
      r += s.at(i) == u's' ? kOpisSep : s.at(i);
    } else {
      r += s.at(i);
    }
  }
  return r;
}

QString OpisLine(const TOptSectCad& opt, const TPerson& p, const QString& key, const QString& id,
                 const QString& plansa, const QString& sector, const QString& descr) {
  const QString notes = CleanMultilineText(p.GetTextObs(opt.FilterObsPers(p.Obs()), opt.ComplObsTitlDef, true));
  const QStringList f{p.GetTextNume(true, false), p.GetDataNastFromCnp(opt.WriteCnpCuiNec), key, id, plansa, sector,
                      descr, SupToStrNotZero(p.SupProp, true), SupToStrNotZero(p.SupPos, true), notes};
  QStringList r;
  for (const QString& s : f) r.append(OpisField(s));
  return r.join(kOpisSep);
}

// Line i (from 1) of the index as its ten cells: the number first, the sort
// key left out. A line of another count is fitted and said, by holder name.
QStringList OpisCells(TDocCadOut& out, int i, const QString& line, int nrCol) {
  QStringList c = (QString::number(i) + kOpisSep + line).split(kOpisSep);
  for (QString& f : c) f = OpisUnfield(f);
  if (c.size() == nrCol + 1) {
    c.removeAt(3);
    return c;
  }
  out.Warn(QStringLiteral("The index line of %1 has %2 fields instead of %3; it was fitted to the table.")
               .arg(c.value(1), QString::number(c.size() - 1), QString::number(nrCol)));
  if (c.size() > 3) c.removeAt(3);
  while (c.size() < nrCol) c.append(QString());
  while (c.size() > nrCol) c.removeLast();
  return c;
}

// Who holds the entry and how: the entry's area in ownership or in
// possession, once, however many registrations name the holder.
void OpisShares(const TRegistrationList& regs, const QString& entry, double area, TPersonList& persons) {
  regs.SetSupPropPosToPersons(entry, area, persons, {3}, false, false);
  for (int i = 0; i < persons.Count(); ++i) {
    TPerson p = persons.GetPerson(i);
    if (!p.SupUtl) continue;
    p.SupProp = p.SupProp > 0 ? area : 0;
    p.SupPos = p.SupPos > 0 ? area : 0;
    persons.SetPerson(i, p);
  }
}

documents::TAlignArray OpisAligns(const QList<TAlignment>& a) {
  documents::TAlignArray r;
  for (TAlignment x : a) r.push_back(documents::TTextAlign(int(x)));
  return r;
}

QStringList OpisEscList(const QStringList& l) {
  QStringList r;
  for (const QString& s : l) r.append(EscapeRtfText(s, rbBlank));
  return r;
}

// The option texts and the layout keep their texts ready for RTF (a typed
// brace as "\{", a line break as "\par "): read back into what was typed,
// then escaped once for the RTF or put as they are into the workbook.
QString OpisPlain(const QString& stored) { return regcad::StoredToPlain(stored); }
QStringList OpisStoredList(const QStringList& l) {
  QStringList r;
  for (const QString& s : l) r.append(regcad::OptText(s));
  return r;
}

}  // namespace

void AddPersToOpisAlfabetic(const TFileDocCad& work, QStringList& lstOpisPers, bool addCategFol, bool addTarPar,
                            bool addExtrav, bool addIntrav, const QString& plansa, const TImobil& imob,
                            TPersonList& personList, const TRegistrationList& registrationList) {
  const TOptSectCad& opt = OpisOpt(work);
  OpisShares(registrationList, QStringLiteral("TEREN"), imob.SmasTeren(), personList);
  const QString descr = imob.GetTextDescr(SepEnum, QString(),
                                          {.AddCategFol = addCategFol,
                                           .AddTarPar = addTarPar,
                                           .AddExtrav = addExtrav,
                                           .AddIntrav = addIntrav,
                                           .UseShortLoc = true,
                                           .AddLoc = true,
                                           .AddUat = true,
                                           .AddJud = true});
  for (int i = 0; i < personList.Count(); ++i) {
    const TPerson p = personList.GetPerson(i);
    if (p.SupUtl)
      lstOpisPers.append(
          OpisLine(opt, p, QStringLiteral("0000000000"), imob.FIdTeren, plansa, imob.FSectCad, descr));
  }
  if (imob.Parcele.CountConstr() < 1) return;
  for (int k = 0; k < imob.Parcele.Count(); ++k) {
    const TParcela* c = imob.Parcele.GetParcela(k);
    if (!c || c->IsTeren() || c->ConstrInfo().GetCountIU() <= 0) continue;
    const TAddress parcAddr = c->Address();
    for (const TIUinfo& u : c->ConstrInfo().LstIUinfo) {
      OpisShares(registrationList, u.GetConstrName(), u.Sconstr, personList);
      TAddress a = parcAddr;
      a.Section = u.Tronson;
      a.Entry = u.Sc;
      a.Floor = u.Et;
      a.ApNo = u.NrAp;
      const QString key = PadLeftCh(QString::number(c->FNumar), u'0', 5) + PadLeftCh(QString::number(u.Identifier), u'0', 5);
      for (int i = 0; i < personList.Count(); ++i) {
        const TPerson p = personList.GetPerson(i);
        if (p.SupUtl)
          lstOpisPers.append(OpisLine(opt, p, key, u.GetImobName(imob.FIdTeren), plansa, imob.FSectCad, a.GetText()));
      }
    }
  }
}

namespace {

// The workbook of the index (the lines already sorted).
void OpisWorkbook(TDocCadOut& out, const TFileDocCad& work, const QString& title, const QString& rightText,
                  const QString& fileNameXls, const QString& jud, const QString& uat, const QStringList& lines,
                  const TExtendedArray& widthsMm, bool& hasError) {
  const TOptSectCad& opt = OpisOpt(work);
  const TCfgTab& L = OpisOpt(work).CfgTabOpisAnx3();
  const int nc = L.NrCol, h = 5, n = int(lines.size());
  regxl::TRegFormatGuard keep;
  SetProgramFormat();
  const TPrnPaper& pp = opt.PrnPaperAnx[1];
  documents::SetRapMargins(pp.PaperName, pp.Orientation, pp.FPageUM == puMM, pp.WpagInch, pp.HpagInch, pp.MgChenStg,
                        pp.MgChenDre, pp.MgChenSus, pp.MgChenJos);
  if (n + h > kRegMaxSheetRows) {
    regxl::RegDefaultCursor();
    MsgSink().ShowErrMsg(FillDots(documents::ReportSettings().RapTooManyRowsMsg,
                                  {QStringLiteral("Excel"), QStringLiteral("Excel"), QString::number(kRegMaxSheetRows),
                                   QString::number(kRegMaxSheetRows - h)}),
                         true, false, true);
    hasError = true;
    return;
  }
  if (qApp) QCoreApplication::processEvents();
  const documents::TReportSettings& rs = documents::ReportSettings();
  std::unique_ptr<documents::TXlApp> app;
  documents::TXlWorkbook* book = nullptr;
  try {
    app = documents::CreateExcelApp();
    book = &app->AddWorkbook(documents::xlWBATWorksheet);
    book->Title = title;
    book->Subject.clear();
    book->Comments.clear();
    book->Author = work.GetPersAut().GetNumePrenume(false);
    QString thouSep, decSep;
    if (app->UseSystemSeparators) GetLocaleSeparators(thouSep, decSep);
    else thouSep = app->ThousandsSeparator, decSep = app->DecimalSeparator;
    if (rs.UseThousSepMSO) {
      FormatSettings().ThousandSeparator = thouSep.isEmpty() ? QChar(0) : thouSep.at(0);
      FormatSettings().DecimalSeparator = decSep.isEmpty() ? QChar(u'.') : decSep.at(0);
    }
    const TFontProp& tf = opt.FontAnx[5];
    book->NormalFontName = tf.Name;
    book->NormalFontSize = tf.Size;
    book->NormalFontBold = tf.IsBold;
    book->NormalFontItalic = tf.IsItalic;
    documents::TXlWorksheet& ws = book->Worksheet(1);
    ws.SetName(documents::GetValidSheetName(QStringLiteral("Opis_Anexa_3")));
    ws.DisplayPageBreaks = false;
    regxl::SheetPageSetup(*app, ws, 2.0 / 3.0);
    documents::TXlPageSetup& ps = ws.PageSetup;
    ps.LeftFooter = documents::GetExcelHeaderText(OpisPlain(opt.NotaSubTipDoc), opt.FontAnx[9]);
    ps.RightFooter = documents::GetExcelHeaderText(FillMsg(OpisPlain(rightText), QStringLiteral("&P")), opt.FontAnx[9]);
    const QString fisSemn = work.GetPersAut().FisSemn;
    if (opt.AddSemn && !fisSemn.isEmpty() && QFileInfo(fisSemn).isFile()) {
      ps.RightFooter = QStringLiteral("&G\n") + ps.RightFooter;
      ps.RightFooterPicture = fisSemn;
      ps.RightFooterPictureWidth = std::round(out.ImageWmm / kOpisPt);
      ps.RightFooterPictureHeight = std::round(out.ImageHmm / kOpisPt);
    }
    const QString area = documents::SetExcelNumberFormat(nullptr, NrZecSup, thouSep, decSep, rs.UseThousSepMSO);
    for (int j = 1; j <= nc; ++j) {
      documents::TXlRange col = ws.Columns(j);
      col.SetNumberFormat(j == 1 || j == 4 || j == 5 || j == 6 ? QStringLiteral("0")
                          : j == 8 || j == 9                   ? area
                                                               : QStringLiteral("@"));
      const int xl = regxl::RegAlignToXl(j - 1 < L.Align.size() ? int(L.Align[j - 1]) : -1);
      if (xl != 0) col.SetHorizontalAlignment(xl);
      col.SetColumnWidth(std::nearbyint(documents::ExcelColumnWidthFromMm(widthsMm.value(j - 1), tf)));
    }
    const auto block = [&](int row, const TFontProp& font, int hA, int vA) {
      documents::TXlRange r = ws.CellsRange(row, 1, row, std::max(1, nc));
      documents::SetExcelRangeFormat(r, font, QStringLiteral("@"), hA, vA, true, true);
    };
    const auto text = [&](int row, int col, const QString& t) {
      if (!t.isEmpty()) ws.Cells(row, col).SetValue(t);
    };
    text(1, nc, OpisPlain(opt.TextNumeAnx3));
    block(1, opt.FontAnx[4], documents::xlRight, 0);
    text(2, 1, OpisPlain(opt.TextTitluAnx3));
    block(2, opt.FontAnx[3], documents::xlCenter, documents::xlCenter);
    ws.Rows(2).SetRowHeight(ws.Rows(2).RowHeight() * 2.2);
    text(3, 1, TFileDocCad::PrefixJudet(jud));
    block(3, opt.FontAnx[4], documents::xlLeft, 0);
    text(4, 1, TFileDocCad::PrefixUAT(uat));
    block(4, opt.FontAnx[4], documents::xlLeft, 0);
    for (int j = 0; j < nc; ++j) {
      QString cap = OpisPlain(L.HeadLin1.value(j));
      const QString l2 = OpisPlain(L.HeadLin2.value(j)), l3 = OpisPlain(L.HeadLin3.value(j));
      if (!l2.isEmpty()) cap += u'\n' + l2;
      if (!l3.isEmpty()) cap += u'\n' + l3;
      text(h, j + 1, cap);
    }
    std::vector<QStringList> data;
    data.reserve(size_t(n));
    for (int j = 0; j < n; ++j) {
      QStringList c = OpisCells(out, j + 1, lines[j], nc);
      if (rs.FixDecCooMSO && nc >= 9) {
        if (!c[7].isEmpty()) c[7] = StrSupToStr(c[7]);
        if (!c[8].isEmpty()) c[8] = StrSupToStr(c[8]);
      }
      data.push_back(c);
      if ((j + 1) % 100 == 0 && qApp) QCoreApplication::processEvents();
    }
    if (!data.empty()) ws.CellsRange(h + 1, 1, h + n, nc).SetValues(data);
    if (ProcessRunning) {
      documents::TXlRange all = ws.CellsRange(h, 1, h + n, nc);
      all.SetBordersWeight(documents::xlThin);
      all.SetVerticalAlignment(documents::xlTop);
      all.SetWrapText(true);
      documents::TXlRange head = ws.CellsRange(h, 1, h, nc);
      head.SetFontBold(true);
      head.SetNumberFormat(QStringLiteral("@"));
      head.SetHorizontalAlignment(documents::xlCenter);
      head.SetVerticalAlignment(documents::xlCenter);
      head.SetWrapText(true);
      for (int j = 0; j < nc; ++j) {
        const int xl = regxl::RegAlignToXl(j < L.AlignHead.size() ? int(L.AlignHead[j]) : -1);
        if (xl != 0) ws.Cells(h, j + 1).SetHorizontalAlignment(xl);
      }
      if (qApp) QCoreApplication::processEvents();
    }
    // A stop asked for while the rows were filled is honoured here too.
    if (ProcessRunning) {
      book->SaveCopyAs(fileNameXls);
      book->Saved = true;
    } else {
      out.Warn(QStringLiteral("The index workbook %1 was not saved: the run was stopped.").arg(fileNameXls));
    }
    ws.DisplayPageBreaks = true;
    documents::ShowExcelApp(app, false, true);
  } catch (const std::exception& e) {
    hasError = true;
    regxl::RegDefaultCursor();
    if (app) {
      if (book) book->Saved = true;
      app->DisplayAlerts = false;
      try {
        documents::ShowExcelApp(app, false, true);
      } catch (...) {
      }
      app.reset();
    }
    const auto* xe = dynamic_cast<const documents::TXlError*>(&e);
    MsgSink().ShowErrMsg(QStringLiteral("Microsoft Excel: ") + (xe ? xe->text : QString::fromLocal8Bit(e.what())),
                         true, true, true);
  }
}

}  // namespace

void SaveOpisAlfabetic(TDocCadOut& out, const TFileDocCad& work, bool isUAT, bool saveRtf, bool savePdf,
                       bool saveToPdfList, bool saveXls, const QString& fileNameRtf, const QString& fileNamePdf,
                       const QString& fileNameXls, const QString& jud, const QString& uat, const QString& nrSect,
                       QStringList* lstOpisPers, bool& hasError) {
  hasError = false;
  if (!lstOpisPers || lstOpisPers->isEmpty() || (!saveRtf && !savePdf && !saveXls)) return;
  const TOptSectCad& opt = OpisOpt(work);
  const TCfgTab& L = OpisOpt(work).CfgTabOpisAnx3();
  regxl::TRegFormatGuard keep;
  SetFormatSeparators(documents::UseLocaleSep);
  SortRoLines(*lstOpisPers);
  const QString left = opt.NotaSubTipDoc;
  const QString uatText = TFileDocCad::PrefixUAT(uat);
  const QString right =
      isUAT ? work.GetNotaSubInregOpisUATText(uatText, nrSect) : work.GetNotaSubInregText(uatText, nrSect);
  const double f = opt.GetFactScWidth(1, L.ScaleCol, L.TotalWidth());
  TExtendedArray widths;
  for (int i = 0; i < L.NrCol; ++i) widths.append(L.DimCol.value(i) * f);
  const QString author = work.GetPersAut().GetNumePrenume(false);
  const QString title = SentenceCase(OpisPlain(opt.TextTitluAnx3)) + QStringLiteral(" - ") + OpisPlain(opt.TextNumeAnx3);

  if (saveRtf || savePdf) {
    documents::TRtfWriter w(opt.FontAnx[3], opt.FontAnx[4], opt.FontAnx[5], opt.FontAnx[9], opt.PrnPaperAnx[1]);
    w.SetSpLinToTextMM(opt.SpLinTxtTab);
    w.AddAntet(QStringLiteral("1048"));
    w.AddFormatPage();
    const QString authorRtf = EscapeRtfText(author, rbBlank);
    w.AddPropDoc(EscapeRtfText(title, rbBlank), authorRtf, authorRtf, authorRtf);
    w.AddFooter(!left.isEmpty() || !right.isEmpty() || opt.AddSemn, false, true, true, false,
                regcad::OptText(left), regcad::OptText(right), QString(), false);
    if (opt.AddSemn && !out.PngHexLst.isEmpty()) {
      const TPrnPaper& pp = w.PrnPaper();
      w.AddPngImage(out.PngHexLst, pp.WpagInch * 25.4 - pp.MgChenDre - out.ImageWmm,
                    pp.HpagInch * 25.4 - w.FooterTotMM() - out.ImageHmm, out.ImageWmm, out.ImageHmm, true, false,
                    false);
    }
    w.CloseFooter();
    w.AddLineText(2, 0, 0, documents::talRight, regcad::OptText(opt.TextNumeAnx3), false);
    w.AddLineTitlu(3 * kOpisPt, 3 * kOpisPt, regcad::OptText(opt.TextTitluAnx3), false);
    w.AddLineText(2, 0, 0, documents::talLeft, EscapeRtfText(TFileDocCad::PrefixJudet(jud), rbBlank), false);
    w.AddLineText(2, 0, 2 * kOpisPt, documents::talLeft, EscapeRtfText(uatText, rbBlank), false);
    w.AddCapTabel(0, 0, L.NrCol, true, false, widths, OpisAligns(L.AlignHead), documents::tvaCenter, documents::tvaTop,
                  OpisStoredList(L.HeadLin1), OpisStoredList(L.HeadLin2), OpisStoredList(L.HeadLin3), true, {}, -1, -1);
    const documents::TAlignArray al = OpisAligns(L.Align);
    for (int i = 0; i < lstOpisPers->size(); ++i)
      w.AddRowTabel(i + 1 == lstOpisPers->size(), 0, 0, al,
                    OpisEscList(OpisCells(out, i + 1, lstOpisPers->at(i), L.NrCol)));
    w.AddFinalTabel(false);
    w.AddLineTextJustify(2, 0, 2 * kOpisPt, QString(), false);
    w.AddFinalPage();
    if (saveRtf && !w.SaveToFile(fileNameRtf)) hasError = true;
    if (savePdf) {
      if (saveToPdfList) {
        if (out.PdfDataList)
          // The PDF's information gets the plain texts, not their RTF form.
          out.PdfDataList->Add(w.Bytes(), QString(), fileNamePdf, title, QString(), author, author, true);
        else {
          out.Warn(QStringLiteral("The index %1 was not queued: the work has no PDF list.").arg(fileNamePdf));
          hasError = true;
        }
      } else if (!w.SaveToFilePdf(fileNamePdf, false)) {
        hasError = true;
      }
      if (out.PdfSign) out.PdfSign->AddPdfFile(fileNamePdf, documents::tdsOpisAlfa);
    }
  }
  if (saveXls && documents::ReportSettings().ExcelInstalled) {
    bool xlsError = false;
    OpisWorkbook(out, work, title, right, fileNameXls, jud, uat, *lstOpisPers, widths, xlsError);
    hasError = hasError || xlsError;
  }
}

}  // namespace plovit::cadastre
