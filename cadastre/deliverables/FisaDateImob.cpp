#include "FisaDateImob.h"

#include <QBuffer>
#include <QCollator>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cstdio>

#include "CodesVUD.h"
#include "Contested.h"
#include "ConvVal.h"
#include "Deed.h"
#include "DeedList.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FisDocCad.h"
#include "FisPdf.h"
#include "FisRtf.h"
#include "Imobil.h"
#include "InfoSuplLucr.h"
#include "LstInteger.h"
#include "ModelSettings.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "SavePdf.h"
#include "SignInfoVUD.h"
#include "SignPdfObj.h"
#include "StoredText.h"
#include "TextNormVUD.h"
#include "VarMSO.h"
#include "VudGlobals.h"
#include "WinFct.h"
#include "WorkPathsVUD.h"

namespace plovit::cadastre {

using namespace plovit::cadastre;

namespace {

constexpr QChar kFdiSep = QChar(0x222B);
constexpr double kFdiPt = 0.3527777777777778;  // one typographic point, mm

TOptSectCad& FdiOpt(const TFileDocCad& work) { return const_cast<TFileDocCad&>(work).OptSectCad(); }

QString FdiEsc(const QString& s) { return EscapeRtfText(s, rbBlank); }

// The option texts and the table layouts keep their texts ready for RTF
// (a typed brace as "\{", a line break as "\par "): read back and escaped
// once, as the register does.
QString FdiStored(const QString& stored) { return regcad::OptText(stored); }

QStringList FdiStoredList(const QStringList& cells) {
  QStringList r;
  for (const QString& c : cells) r.append(FdiStored(c));
  return r;
}

// A stored text with its placeholder filled in.
QString FdiStoredFilled(const QString& stored, const QString& placeholder, const QString& value) {
  return EscapeRtfText(ReplaceFirst(regcad::StoredToPlain(stored), placeholder, value), rbPar);
}

// A deed's number and date: the halves escaped, "\par " between them.
QString FdiDeedText(const TDeed& deed) {
  const QString mark = QStringLiteral("\x01");
  QStringList parts = deed.GetTextNrDataExt(mark, false).split(mark);
  for (QString& p : parts) p = FdiEsc(p);
  return parts.join(QStringLiteral("\\par "));
}

documents::TAlignArray FdiAligns(const QList<TAlignment>& a) {
  documents::TAlignArray r;
  for (TAlignment x : a) r.push_back(documents::TTextAlign(int(x)));
  return r;
}

// The number format of the documents for the life of a writer.
struct FdiFormat {
  regxl::TRegFormatGuard keep;
  FdiFormat() { SetFormatSeparators(documents::UseLocaleSep); }
};

// The table frame of the sheet: widths, title row, header, closing rows.
struct FdiTable {
  documents::TRtfWriter& w;
  const TCfgTab& L;
  TExtendedArray widths;
  double total = 0;

  FdiTable(documents::TRtfWriter& writer, const TOptSectCad& opt, const TCfgTab& layout) : w(writer), L(layout) {
    const double f = opt.GetFactScWidth(2, L.ScaleCol, L.TotalWidth());
    for (int i = 0; i < L.NrCol; ++i) widths.append((i < L.DimCol.size() ? L.DimCol[i] : 0) * f);
    total = L.TotalWidth() * f;
    if (!L.Titlu.isEmpty())
      w.AddCapTabel(0, 0, 1, true, false, TExtendedArray{total}, documents::TAlignArray{documents::talLeft}, documents::tvaCenter, documents::tvaTop,
                    QStringList{FdiStored(L.Titlu)}, QStringList{QString()}, QStringList{QString()}, false, {}, -1, -1);
    w.AddCapTabel(0, 0, L.NrCol, false, false, widths, FdiAligns(L.AlignHead), documents::tvaCenter, documents::tvaTop,
                  FdiStoredList(L.HeadLin1), FdiStoredList(L.HeadLin2), FdiStoredList(L.HeadLin3), true, {}, -1, -1);
  }
  // cells already RTF text, fitted to the column count.
  void Row(bool last, QStringList cells) {
    while (cells.size() < L.NrCol) cells.append(QString());
    while (cells.size() > L.NrCol) cells.removeLast();
    w.AddRowTabel(last, 0, 0, FdiAligns(L.Align), cells);
  }
  void Closing(const QString& label, const QString& valueRtf) {
    const double w1 = widths.isEmpty() ? 0 : widths[0];
    const documents::TTextAlign a1 = L.AlignHead.isEmpty() ? documents::talLeft : documents::TTextAlign(int(L.AlignHead[0]));
    w.AddRowTabelTwoCols(0, 0, w1, total - w1, a1, documents::talLeft, documents::tvaTop, FdiStored(label), valueRtf, false);
  }
  void End(double ptAfter) {
    w.AddFinalTabel(false);
    w.AddLineTextJustify(2, 0, ptAfter * kFdiPt, QString(), false);
  }
};

QString FdiJoinNonEmpty(const QString& a, const QString& b) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  return a + SepEnum + b;
}

QString FdiYesNo(bool v) { return v ? QStringLiteral("DA") : QStringLiteral("NU"); }

void FdiLandTable(documents::TRtfWriter& w, const TOptSectCad& opt, const TImobil& imob) {
  TOptSectCad& o = const_cast<TOptSectCad&>(opt);
  FdiTable t(w, opt, o.CfgTab1Anx4());
  QStringList cells;
  if (imob.HasTeren()) {
    const bool intrav = imob.FAddress.DestTerenType() == 1;
    QString c1 = intrav ? imob.FAddress.GetTextStrada() : QString();
    QString c2 = intrav ? imob.FAddress.GetTextNrPostal() : QString();
    const QString tarla = imob.GetAllNrTarla();
    if (!tarla.isEmpty()) c1 = FdiJoinNonEmpty(QStringLiteral("Tarla: ") + tarla, c1);
    const QString parc = imob.GetAllNrParcela(false, QString());
    if (!parc.isEmpty()) c2 = FdiJoinNonEmpty(QStringLiteral("Parcela: ") + parc, c2);
    const bool ie = opt.WriteIEtoCfCad && !imob.FNrIE.isEmpty();
    QString c5 = ie ? imob.FNrIE : imob.FNrCad;
    if (!imob.FNrTopo.isEmpty()) c5 += QStringLiteral(" / ") + imob.FNrTopo;
    cells = QStringList{FdiEsc(c1), FdiEsc(c2), SupToStr(imob.SmasTeren()), FdiEsc(ie ? imob.FNrIE : imob.FNrCF),
                        FdiEsc(c5), FdiEsc(ImobNeimprejCode(imob.FImobNeimprej)),
                        FdiEsc(ZonaCoopCode(imob.FZonaCoop))};
  }
  t.Row(false, cells);
  t.Closing(t.L.DescRandFin1, documents::TextToRtfParagraphs(imob.FObservatii));
  t.End(2);
}

void FdiAddCommonParts(const TParcela& p, QStringList& parts) {
  for (const TPartiComInfo& pc : p.ConstrInfo().LstPartiComInfo) {
    if (pc.TipParteCom.isEmpty()) continue;
    const QString n = NormCommonPartName(pc.TipParteCom, true);
    if (!n.isEmpty() && !parts.contains(n)) parts.append(n);
  }
}

void FdiBuildingsTable(documents::TRtfWriter& w, const TOptSectCad& opt, const TImobil& imob, const TParcela* unitParc,
                       const TIUinfo* unit, const QString& unitName) {
  TOptSectCad& o = const_cast<TOptSectCad&>(opt);
  FdiTable t(w, opt, o.CfgTab2Anx4());
  QStringList parts;
  QString obs;
  bool anyRow = false;
  if (imob.Parcele.CountConstr() >= 1) {
    if (!unit) {
      for (int i = 0; i < imob.Parcele.Count(); ++i) {
        const TParcela* p = imob.Parcele.GetParcela(i);
        if (!p || p->IsTeren()) continue;
        const TConstrInfo& ci = p->ConstrInfo();
        t.Row(false, {FdiEsc(imob.FIdTeren + u'-' + p->Nume()), FdiEsc(ci.CodGrupDest),
                      ci.HasNrNiv && ci.NrNiv > 0 ? QString::number(ci.NrNiv) : QString(), FdiYesNo(ci.AreActe),
                      FdiYesNo(ci.GetCountIU() > 0), FdiEsc(p->Address().Block), QString::number(ci.GetCountIU()),
                      RealToStrDec(p->Area(), NrZecSupConstr)});
        anyRow = true;
        FdiAddCommonParts(*p, parts);
      }
    } else if (unitParc && !unitParc->IsTeren()) {
      const TConstrInfo& ci = unitParc->ConstrInfo();
      t.Row(false, {FdiEsc(unitName), FdiEsc(ci.CodGrupDest), QStringLiteral("-"), FdiYesNo(ci.AreActe),
                    QStringLiteral("-"), FdiEsc(unitParc->Address().Block), QStringLiteral("-"),
                    RealToStrDec(unit->Sconstr, NrZecSupUI)});
      anyRow = true;
      FdiAddCommonParts(*unitParc, parts);
    }
  }
  if (!anyRow) t.Row(false, {});
  if (unit) obs = unit->Mentiuni;
  t.Closing(t.L.DescRandFin1, FdiEsc(parts.join(QStringLiteral(", "))));
  t.Closing(t.L.DescRandFin2, documents::TextToRtfParagraphs(obs));
  t.End(2);
}

// The holders table; unitPersons and unitDeeds get what concerns the unit.
void FdiHoldersTable(TDocCadOut& out, documents::TRtfWriter& w, const TOptSectCad& opt, const TPersonList& persons,
                     const TDeedList& deeds, const TRegistrationList& regs, const QString& unitConstrName,
                     bool isUnit, TPersonList& unitPersons, TDeedList& unitDeeds) {
  TOptSectCad& o = const_cast<TOptSectCad&>(opt);
  FdiTable t(w, opt, o.CfgTab3Anx4());
  // A line's fields kept apart, so that no character a user typed can split
  // or join them.
  const auto line = [&](const TPerson& p, const QString& deedsText) {
    return QStringList{p.GetTextNume(true, false), p.GetCnpCuiAnxSC(opt.WriteCnpCuiNec), p.Email, p.Phone,
                       deedsText, CleanMultilineText(p.GetTextObs(opt.ComplObsTitlDef, false))};
  };
  std::vector<QStringList> lines;
  if (persons.Count() > 0 && regs.Count() == 0) {
    for (int i = 0; i < persons.Count(); ++i) {
      const QStringList l = line(persons.GetPerson(i), QString());
      if (std::find(lines.begin(), lines.end(), l) == lines.end()) lines.push_back(l);
    }
  } else if (persons.Count() > 0) {
    // The deeds text of each person: deed texts (RTF, a "\par " between
    // number and date) each followed by "; ", once.
    std::vector<QString> texts(size_t(persons.Count()));
    for (int r = 0; r < regs.Count(); ++r) {
      const TRegistration R = regs.GetRegistration(r);
      if (R.LstRefPersIndex.empty()) continue;
      const bool takes = isUnit ? R.HasRefToParc(unitConstrName)
                                : (R.IsInPossession() || R.HasRightsPart2({kRegIntab, kRegProvizorie}, {}));
      if (!takes) continue;
      const int di = deeds.FindDeedReg(R.RefDeedIndex, R.RefDeedChkSum);
      if (di < 0) continue;
      const TDeed deed = deeds.GetDeed(di);
      const QString dt = FdiDeedText(deed);
      if (dt.isEmpty()) continue;
      if (isUnit && opt.AddActeAnx4) unitDeeds.Add(deed, true);
      for (int32_t pi : R.LstRefPersIndex) {
        if (pi < 0 || pi >= persons.Count()) continue;
        QString& s = texts[size_t(pi)];
        if (!s.contains(dt + QStringLiteral("; "))) s += dt + QStringLiteral("; ");
      }
    }
    for (int i = 0; i < persons.Count(); ++i) {
      QString s = TrimBlanks(DelSuffix(texts[size_t(i)], QStringLiteral("; "), false));
      const TPerson p = persons.GetPerson(i);
      if (isUnit) {
        if (s.isEmpty()) continue;
        if (opt.AddActeAnx4) {
          bool there = false;
          for (int k = 0; k < unitPersons.Count() && !there; ++k) there = unitPersons.GetPerson(k).IsEqualWith(p);
          if (!there) unitPersons.Add(p);
        }
      }
      // The deeds text is RTF already: kept apart from the escaping below.
      lines.push_back(line(p, QStringLiteral("\x02") + s));
    }
  }
  if (opt.SortPersAnx4) {
    // In the order of the whole lines, fields joined by U+222B as before.
    QCollator col{QLocale(QLocale::Romanian, QLocale::Romania)};
    col.setCaseSensitivity(Qt::CaseSensitive);
    col.setNumericMode(false);
    col.setIgnorePunctuation(false);
    std::stable_sort(lines.begin(), lines.end(), [&col](const QStringList& a, const QStringList& b) {
      return col.compare(a.join(kFdiSep), b.join(kFdiSep)) < 0;
    });
  }
  if (lines.empty()) t.Row(true, {});
  for (int i = 0; i < int(lines.size()); ++i) {
    QStringList cells = QStringList{QString::number(i + 1)} + lines[size_t(i)];
    if (cells.size() != t.L.NrCol)
      out.Warn(QStringLiteral("The holder %1 was written with %2 fields into the %3 columns of CfgTab3Anx4.")
                   .arg(cells.value(1), QString::number(cells.size()), QString::number(t.L.NrCol)));
    for (QString& c : cells) c = c.startsWith(u'\x02') ? c.mid(1) : FdiEsc(c);
    t.Row(i + 1 == int(lines.size()), cells);
  }
  t.End(6);
}

QString FdiNames(const TRegistrationList& regs, bool possession, bool sort) {
  return regs.GetAllPersWith(2, possession ? TRegTypes{} : TRegTypes{kRegIntab, kRegProvizorie}, {}, {}, possession,
                             sort, true, true);
}

}  // namespace

void TDocCadOut::Warn(const QString& text) {
  if (Warnings.contains(text)) return;
  Warnings.append(text);
  std::fprintf(stderr, "%s\n", qPrintable(text));
}

void SortRoLines(QStringList& lines) { cadastre::SortRomanian(lines); }

void SetPngHexLst(TDocCadOut& out, const TFileDocCad& work) {
  out.PngHexLst.clear();
  out.ImageWmm = out.ImageHmm = 0;
  const TPersAut pa = work.GetPersAut();
  if (!FdiOpt(work).AddSemn || pa.FisSemn.isEmpty() || !QFileInfo(pa.FisSemn).isFile()) return;
  QImage img(pa.FisSemn);
  if (img.isNull() || pa.ResFis <= 0) return;
  img = img.convertToFormat(QImage::Format_ARGB32);
  // The transparent colour is kept as 0x00BBGGRR.
  const QRgb key = qRgb(int(pa.CulTransp & 0xFF), int((pa.CulTransp >> 8) & 0xFF), int((pa.CulTransp >> 16) & 0xFF));
  for (int y = 0; y < img.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if ((row[x] & 0x00FFFFFF) == (key & 0x00FFFFFF)) row[x] = 0;
  }
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  if (!img.save(&buf, "PNG")) return;
  const QByteArray hex = bytes.toHex().toUpper();
  for (qsizetype i = 0; i < hex.size(); i += 128) out.PngHexLst.append(QString::fromLatin1(hex.mid(i, 128)));
  out.ImageWmm = img.width() * 25.4 / pa.ResFis;
  out.ImageHmm = img.height() * 25.4 / pa.ResFis;
}

bool SaveFisaDateImob(TDocCadOut& out, const TFileDocCad& work, bool saveRtf, bool savePdf, bool saveToPdfList,
                      const QString& fileNameRtf, const QString& fileNamePdf, const TPersonList& personList,
                      const TDeedList& deedList, const TRegistrationList& registrationList,
                      const TContestedList& contestedList, const TImobil& imob, int indexConstr, int indexUI,
                      int& nrError, QString& msgError1, QString& msgError2) {
  nrError = 0;
  msgError1.clear();
  msgError2.clear();
  if (!saveRtf && !savePdf) return true;
  const TOptSectCad& opt = FdiOpt(work);
  const bool isUnit = indexConstr >= 0 && indexUI >= 0;
  const TParcela* unitParc = nullptr;
  TIUinfo unit;
  QString immName = imob.FIdTeren, unitConstrName;
  if (isUnit) {
    unitParc = imob.Parcele.GetParcela(indexConstr);
    if (!unitParc || unitParc->IsTeren() || indexUI >= unitParc->ConstrInfo().GetCountIU()) {
      out.Warn(QStringLiteral("The data sheet of the immovable %1 was not written: it has no unit %2 in parcel %3.")
                   .arg(imob.FIdTeren)
                   .arg(indexUI)
                   .arg(indexConstr));
      return false;
    }
    unit = unitParc->ConstrInfo().LstIUinfo.at(indexUI);
    unitConstrName = unit.GetConstrName();
    immName = unit.GetImobName(imob.FIdTeren);
  }

  FdiFormat format;
  documents::TRtfWriter w(opt.FontAnx[6], opt.FontAnx[7], opt.FontAnx[8], opt.FontAnx[9], opt.PrnPaperAnx[2]);
  w.SetSpLinToTextMM(opt.SpLinTxtTab);
  w.AddAntet(QStringLiteral("1048"));
  w.AddFormatPage();
  // The PDF's information gets the plain texts, the RTF their escaped form.
  const QString plainAuthor = work.GetPersAut().GetNumePrenume(false);
  const QString plainTitle =
      SentenceCase(regcad::StoredToPlain(opt.TextTitluAnx4)) + QStringLiteral(" - ") + regcad::StoredToPlain(opt.TextNumeAnx4);
  const QString author = FdiEsc(plainAuthor);
  w.AddPropDoc(FdiEsc(plainTitle), author, author, author);
  w.AddFooter(!opt.NotaSubCodDoc.isEmpty(), false, false, false, false, FdiStored(work.GetNotaSubCodDocText()),
              QString(), QString(), true);
  w.AddLineText(2, 0, 0, documents::talRight, FdiStored(opt.TextNumeAnx4), false);
  w.AddLineTitlu(3 * kFdiPt, 3 * kFdiPt, FdiStored(opt.TextTitluAnx4), false);
  w.AddLineText(2, 0, 0, documents::talLeft, FdiEsc(imob.FAddress.GetTextUAT()), false);
  w.AddLineText(2, 0, 0, documents::talLeft,
                FdiStoredFilled(opt.TextNrSectAnx4, QStringLiteral("NR_SECT_CAD"), work.Info().SectNr), false);
  w.AddLineText(2, 0, 2 * kFdiPt, documents::talLeft,
                FdiStoredFilled(opt.TextIdImobAnx4, QStringLiteral("ID_TEREN"), immName), false);

  TPersonList unitPersons;
  TDeedList unitDeeds;
  FdiLandTable(w, opt, imob);
  FdiBuildingsTable(w, opt, imob, unitParc, isUnit ? &unit : nullptr, immName);
  FdiHoldersTable(out, w, opt, personList, deedList, registrationList, unitConstrName, isUnit, unitPersons,
                  unitDeeds);

  // Notes, declaration and signature texts.
  QString headLeft, names;
  const QString headRight = opt.TextReprezPrestAnx4;
  const bool inPossession = registrationList.HasInPossession();
  if (inPossession) {
    headLeft = opt.TextPosesorAnx4;
    names = FdiNames(registrationList, true, opt.SortPersAnx4);
  }
  const bool smaller = imob.SupMasIsSmallerThanSupActe();
  const bool writeDecl = !isUnit && !inPossession && (!opt.ScrDeclPropProcMax || smaller);
  const bool writeNote = !opt.NotaDatePers.isEmpty() &&
                         (!opt.ScrNotaDatePers || inPossession || (writeDecl && smaller));
  if (writeNote) {
    w.AddLineTextJustify(2, 0, 0, documents::TextToRtfParagraphs(opt.NotaDatePers), false);
    w.AddLineTextJustify(2, 0, 6 * kFdiPt, QString(), false);
  }
  if (writeDecl) {
    w.AddLineText(2, 0, 6 * kFdiPt, documents::talLeft, FdiStored(opt.TextTitluDeclAnx4), true);
    QString text = ReplaceFirst(opt.TextDeclTitularAnx4, QStringLiteral("NR_SECT_CAD"), work.Info().SectNr);
    text = ReplaceFirst(text, QStringLiteral("ID_TEREN"), imob.FIdTeren);
    const double d = imob.GetDifSup();
    QString dif;
    if (d > 0.0001)
      dif = imob.FAddress.DestTerenType() == 1 ? SupToStr(d) + QStringLiteral(" mp")
                                               : RealToStrFix(d / 10000, NrZecSup + 4) + QStringLiteral(" ha");
    else
      dif = QStringLiteral(". . . . . . . . . . . . . . . . ha");
    text = ReplaceFirst(text, QStringLiteral("DIF_SUP"), dif);
    const bool fillHolders = opt.ComplDeclProp && (opt.ScrDeclPropProcMax || !opt.ComplDeclProcMax || smaller);
    QString cerere;
    if (fillHolders) {
      cerere = personList.GetTextCerere();
    } else {
      TPerson blank;
      blank.PersType = personList.Count() > 0 && personList.GetPerson(0).PersType == 1 ? 1 : 0;
      cerere = blank.GetTextCerere(true);
    }
    text = ReplaceFirst(text, QStringLiteral("TOT_NDA_CER_PERS"), cerere);
    w.AddLineTextJustify(2, 0, 0, documents::TextToRtfParagraphs(text), false);
    w.AddLineTextJustify(2, 0, 6 * kFdiPt, QString(), false);
    headLeft = opt.TextTitularAnx4;
    if (fillHolders) names = FdiNames(registrationList, false, opt.SortPersAnx4);
  }

  // Signature block in the text font.
  const double U = opt.GetPageUtilWidth(2);
  w.SetFontTabIndex(3);
  w.AddCapTabel(documents::talLeft, 0, 0, 6 * kFdiPt, 2, true, false, false, false, TExtendedArray{U / 2, U / 2},
                documents::TAlignArray{documents::talCenter, documents::talCenter}, documents::tvaCenter, documents::tvaTop, QStringList{FdiStored(headLeft), FdiStored(headRight)},
                QStringList{QString(), QString()}, QStringList{QString(), QString()}, true, {}, -1, -1);
  w.AddRowTabel(true, 0, 6 * kFdiPt, documents::TAlignArray{documents::talCenter, documents::talCenter},
                QStringList{FdiEsc(names), FdiEsc(work.GetPersAut().GetReprezentantPJA())});
  w.AddFinalTabel(false);
  if (opt.AddSemn && !out.PngHexLst.isEmpty())
    w.AddPngImage(out.PngHexLst, U * 3 / 4 - out.ImageWmm / 2, 0, out.ImageWmm, out.ImageHmm, false, false, false);
  w.AddFinalPage();

  bool ok = true;
  if (saveRtf) ok = w.SaveToFile(fileNameRtf) && ok;
  if (savePdf) {
    const TPersonList& ps = isUnit ? unitPersons : personList;
    const TDeedList& ds = isUnit ? unitDeeds : deedList;
    if (!saveToPdfList) {
      const bool made = w.SaveToFilePdf(fileNamePdf, false);
      ok = made && ok;
      if (made && opt.AddActeAnx4 && !opt.EvitPrevAddActe)
        AddActeToFisaDateImobPdf(work, fileNamePdf, ps, ds, nrError, msgError1, msgError2);
    } else if (!out.PdfDataList) {
      out.Warn(QStringLiteral("The data sheet %1 was not queued: the work has no PDF list.").arg(fileNamePdf));
      ok = false;
    } else {
      const QString scan = ExpandModelFileName(imob.FScanFileFisaDate);
      if (!scan.isEmpty() && QFileInfo(scan).isFile()) {
        out.PdfDataList->Add(QByteArray(), QString(), fileNamePdf, plainTitle, QString(), plainAuthor, plainAuthor,
                             false);
        out.PdfDataList->AddFile(scan);
      } else {
        out.PdfDataList->Add(w.Bytes(), QString(), fileNamePdf, plainTitle, QString(), plainAuthor, plainAuthor,
                             false);
      }
      if (opt.AddActeAnx4) AddActeToFisaDateImobToPdfList(out, ps, ds, contestedList);
    }
    if (out.PdfSign) out.PdfSign->AddPdfFile(fileNamePdf, documents::tdsFisaDate);
  }
  return ok;
}

namespace {

// The scans of the immediate merge and of the queued item, resolved, in
// their order; the contestations' only when asked.
QStringList FdiScans(const TPersonList& persons, const TDeedList& deeds, const TContestedList* contested) {
  QStringList r;
  const auto add = [&r](const QString& name) {
    if (!name.isEmpty()) r.append(ExpandModelFileName(name));
  };
  for (int i = 0; i < persons.Count(); ++i) add(persons.GetPerson(i).ScanFile);
  add(deeds.FScanFileExtrCF);
  add(deeds.FScanFileActeTot);
  for (int i = 0; i < deeds.Count(); ++i) add(deeds.GetDeed(i).ScanFile);
  if (contested)
    for (int i = 0; i < contested->Count(); ++i) {
      const TContested c = contested->GetContested(i);
      add(c.ScanFileContest);
      add(c.ScanFileSolution);
    }
  return r;
}

}  // namespace

void AddActeToFisaDateImobPdf(const TFileDocCad& work, const QString& fileNamePdf, const TPersonList& personList,
                              const TDeedList& deedList, int& nrError, QString& msgError1, QString& msgError2) {
  nrError = 0;
  msgError1.clear();
  msgError2.clear();
  if (fileNamePdf.isEmpty() || !QFileInfo(fileNamePdf).isFile()) return;
  QString firstMissing;
  documents::TPdfMerger merger(fileNamePdf, false);
  for (const QString& f : FdiScans(personList, deedList, nullptr)) {
    if (QFileInfo(f).isFile()) merger.AddFile(f);
    else if (firstMissing.isEmpty()) firstMissing = f;
  }
  const TPrnPaper& p = FdiOpt(work).PrnPaperAnx[2];
  merger.AddMultiFiles(float(p.WpagMM()), float(p.HpagMM()), float(p.MgChenSus));
  if (merger.NrError() > 0) {
    nrError = merger.NrError();
    msgError1 = merger.StrError1();
    msgError2 = merger.StrError2();
  } else if (!firstMissing.isEmpty()) {
    nrError = 5;
    msgError1 = fileNamePdf;
    msgError2 = firstMissing;
  } else {
    const QString none = merger.GetFileWithNoAddedPages();
    if (!none.isEmpty()) {
      nrError = 2;
      msgError1 = fileNamePdf;
      msgError2 = none;
    }
  }
}

bool AddActeToFisaDateImobToPdfList(TDocCadOut& out, const TPersonList& personList, const TDeedList& deedList,
                                    const TContestedList& contestedList) {
  if (!out.PdfDataList || out.PdfDataList->Count() == 0) {
    out.Warn(QStringLiteral("The deed scans were not queued: the work's PDF list has no item to complete."));
    return false;
  }
  for (const QString& f : FdiScans(personList, deedList, &contestedList))
    if (QFileInfo(f).isFile()) out.PdfDataList->AddFile(f);
  return true;
}

void SaveActeImob(TDocCadOut& out, const TFileDocCad& work, const QString& fileNamePdf, const QString& idTeren,
                  const TPersonList& personList, const TDeedList& deedList, const TContestedList& contestedList,
                  int& savedDocs) {
  if (!out.PdfDataList) {
    out.Warn(QStringLiteral("The deeds PDF %1 was not queued: the work has no PDF list.").arg(fileNamePdf));
    return;
  }
  const QString title = FillMsg(QString::fromUtf8("Actele ataşate imobilului cu identificator teren ..."), idTeren);
  const QString author = work.GetPersAut().GetNumePrenume(false);
  const int before = out.PdfDataList->Count();
  out.PdfDataList->Add(QByteArray(), QString(), fileNamePdf, title, QString(), author, author, false);
  if (out.PdfDataList->Count() == before) return;
  AddActeToFisaDateImobToPdfList(out, personList, deedList, contestedList);
  if (!out.PdfDataList->GetPdfData(out.PdfDataList->Count() - 1).IdxFiles.isEmpty()) ++savedDocs;
}

void AddActeImobToPdfMergeList(const TFileDocCad& work, const TPersonList& personList, const TDeedList& deedList,
                               const TInfoSuplLucr& info, documents::TPdfMergeList& list) {
  const TOptCadMulti& o = const_cast<TFileDocCad&>(work).OptCadMulti();
  if (!o.GetAddActeDocFin()) return;
  enum { kPay = 0, kFisc, kIdent, kExtr, kDeeds, kOther, kKinds };
  const int32_t opt[kKinds] = {o.IdxFisDovAchit, o.IdxFisCertifFisc, o.IdxFisActIdent,
                               o.IdxFisExtrasCf, o.IdxFisOrgAct,     o.IdxFisAlteActe};
  TDblIntegerList pairs;
  for (int k = 0; k < kKinds; ++k) pairs.Add(opt[k] - 1, k);
  pairs.SortInt1();
  const auto exists = [](const QString& f) { return !f.isEmpty() && QFileInfo(f).isFile(); };
  const QString pay = ExpandModelFileName(info.FileDovAchit), fisc = ExpandModelFileName(info.FileCertifFisc);
  const QString extr = ExpandModelFileName(deedList.FScanFileExtrCF), all = ExpandModelFileName(deedList.FScanFileActeTot);
  const QString other = ExpandModelFileName(info.FileAlteActe);
  QStringList idScans, deedScans;
  for (int i = 0; i < personList.Count(); ++i) {
    const QString f = ExpandModelFileName(personList.GetPerson(i).ScanFile);
    if (exists(f)) idScans << f;
  }
  for (int i = 0; i < deedList.Count(); ++i) {
    const QString f = ExpandModelFileName(deedList.GetDeed(i).ScanFile);
    if (exists(f)) deedScans << f;
  }
  const bool missing[kKinds] = {!exists(pay),   !exists(fisc), idScans.isEmpty(), !exists(extr),
                                deedScans.isEmpty() && !exists(all), !exists(other)};
  // A kind without its paper moves the kinds placed after it one place up
  // (by their places, so that a reordered set of options keeps its order).
  for (int k = 0; k < kKinds; ++k) {
    if (opt[k] <= 0 || !missing[k]) continue;
    int at = 0;
    for (int i = 0; i < pairs.Count(); ++i)
      if (pairs.GetInteger2(i) == k) at = i;
    for (int i = at; i < pairs.Count(); ++i) pairs.SetInteger1(i, pairs.GetInteger1(i) - 1);
  }
  const auto put = [&list](int j, const QString& f) {
    if (j < list.Count()) list.InsertFile(j, f);
    else list.AddFile(f);
  };
  for (int i = 0; i < pairs.Count(); ++i) {
    const int pos = pairs.GetInteger1(i), kind = pairs.GetInteger2(i);
    if (pos <= 0 || missing[kind]) continue;
    int j = pos;
    switch (kind) {
      case kPay: put(j, pay); break;
      case kFisc: put(j, fisc); break;
      case kExtr: put(j, extr); break;
      case kOther: put(j, other); break;
      case kIdent:
        for (const QString& f : idScans) put(j++, f);
        break;
      case kDeeds:
        // The all-deeds scan first; each deed scan takes its place and
        // pushes it down.
        if (exists(all)) put(j, all);
        for (const QString& f : deedScans) put(j++, f);
        break;
      default: break;
    }
    if (j > pos + 1)
      for (int n = i + 1; n < pairs.Count(); ++n) pairs.SetInteger1(n, pairs.GetInteger1(n) + (j - pos - 1));
  }
  list.ClearEmptyItems();
}

}  // namespace plovit::cadastre
