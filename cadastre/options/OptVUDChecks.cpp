#include "OptVUDChecks.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include "CodesVUD.h"
#include "FisUtil.h"
#include "LangLine.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PersIdVUD.h"
#include "SignPdfObj.h"

namespace plovit::cadastre {

namespace {

QMap<int, TPageDefaultsFn>& PageDefaults() {
  static QMap<int, TPageDefaultsFn> m;
  return m;
}

// A group page: the page's own part when registered, else the whole group.
template <class G>
void GroupDefaults(TOptVUDWork& w, int page, G TGenValueOptVUD::*group) {
  const auto it = PageDefaults().constFind(page);
  if (it != PageDefaults().constEnd()) {
    const TOptVUDWork fresh;
    (*it)(w, fresh);
    return;
  }
  w.Rec.*group = G();
}

}  // namespace

void RegisterPageDefaults(int page, TPageDefaultsFn fn) { PageDefaults().insert(page, std::move(fn)); }

void SetDefaultModelFiles(TOptVUDWork& w, int t) {
  if (t < 0 || t >= kOperTypeCount) return;
  w.Models[size_t(t)].LstFileModel = DefaultModelList(t);
}

void SetDefaultModelFilesPP(TOptVUDWork& w) { w.ModelsPP.LstFileModel = DefaultParcelPlanModelList(); }

void LoadPageDefaults(TOptVUDWork& w, int page) {
  TGenValueOptVUD& r = w.Rec;
  switch (page) {
    case 0:
      r.NoDecArea = 0, r.NoDecConstr = 1, r.NoDecUI = 1, r.ImpFixCoo = true;
      r.DminPct = 1, r.ProcMaxRedSup = 5, r.ProcMaxMajSup = 2, r.ProcIntvSup = 50;
      r.FontHbDr = QStringLiteral("ARIAL ITALIC;ARIALI.TTF");
      r.HtxtHbDr = 2, r.WtxtHbDr = 1, r.CulBkgDraw = 0;
      r.MutaMouse = true, r.AccGridTab = false, r.OpenDirSaved = true, r.VerDateExporXml = true;
      r.FiltruAutCGxml = true, r.FiltruNrActCGxml = true, r.SpMemHist = 2048;
      break;
    case 2:
      documents::InitSignatureFieldsOptions(r.DocsSign);
      break;
    case 3:
      r.ChAdr = QStringLiteral(" "), r.ChEnum = QStringLiteral(","), r.ChsFinEnum = QStringLiteral("şi");
      r.ChPrenume.clear(), r.ChMarc = QString(QChar(0x2013));
      r.AddAdrTarPar = true, r.AddCategFolCP = false, r.AddCategFolSC = true, r.AddAdrExtrav = true;
      r.AddAdrIntrav = true, r.AutoCodPost = true, r.PersCodPostNec = false;
      r.NumePersTFT = 2, r.NumeStrTFT = 2;
      break;
    case 4:
      GroupDefaults(w, page, &TGenValueOptVUD::OptNrPost);
      break;
    case 5:
      GroupDefaults(w, page, &TGenValueOptVUD::OptDrawGE);
      break;
    case 6:
      GroupDefaults(w, page, &TGenValueOptVUD::OptRegLucr);
      break;
    case 7:
      r.SaveFileBakCP = true, r.ComplSaveCP = true, r.ConfirmScriePesteCP = false, r.SaveFisGenProgCP = true;
      r.OpenPdfDocFinCP = true, r.SignPADCP = true, r.SignDocFinCP = true;
      GroupDefaults(w, page, &TGenValueOptVUD::OptDocCadCP);
      r.LstLayDrawCP.Init(DefLayCP());
      r.LockLayCarPAD = true;
      w.BlkNord = QStringLiteral("Nord1.dwg");
      w.ScBlkNord = 0.25;
      w.PrintPdf = DefaultPrintPdf(OptVUDCadKind);
      break;
    case 8:
      w.Atrib = DefaultAtribNames();
      w.AtribModified = true;
      break;
    case 9:
      w.FisGenProg = DefaultFisGenProg();
      w.FisGenProgModified = true;
      for (int t = 0; t < kOperTypeCount; ++t) {
        w.Models[size_t(t)].Path = DefaultModelsPath(t);
        SetDefaultModelFiles(w, t);
      }
      r.FootnoteGDPR = DefaultFootnoteGDPR();
      r.FisDocFinCP = QStringLiteral("Documentatie (TOT_NUME_FIS)");
      break;
    case 10: {
      const TOptVUDWork d;
      r.AccScPAD = QStringLiteral("200,500,1000,2000,5000");
      w.VAlignPAD = 3;
      w.FontsPAD = DefaultFontsPAD(), w.FontsPADModified = true;
      w.PropsPAD = kPropPADDefaults, w.PropsPADModified = true;
      w.ProcMinDes = 85, w.FactMinText = 0.85, w.MentWtxt = 0.9, w.AlTxtColMent = 3, w.AlTxtDataV = 1;
      w.TextePAD = d.TextePAD;
      w.ResetTextsPAD = true;
      w.EvitDrawCar = false, w.DrawChenar = true, w.DrawNord = true, w.SplitOrizSemn = true, w.MergeMent = true;
      w.AvoidSacteZero = false, w.AddSerNrAutor = true, w.AddPfa = true, w.CentrLot = true;
      w.SpLib_TabSup = 0, w.PozSp_TabSup = 1, w.UseFiltrExpDxf = true;
      w.FisPdfDxfPAD = DefaultFisPdfDxfPAD(), w.FisPdfDxfPADModified = true;
      break;
    }
    case 11:
      r.AccScPlnsRel = QStringLiteral("50,100,200,500");
      w.FontsPlnsRel = DefaultFontsPlnsRel(), w.FontsPlnsRelModified = true;
      w.PropsPlnsRel = DefaultPropsPlnsRel(), w.PropsPlnsRelModified = true;
      w.FactMinTextPlnsRel = 0.85, w.AutWtxtPlnsRel = 0.95;
      w.NrAnexaPlnsRelev = QStringLiteral("18"), w.TitluLinPlnsRelev = QStringLiteral("RELEVEU LOCUINŢĂ");
      w.ResetTextsPlnsRel = true;
      w.DrawChenPlnsRel = false, w.AddSerNrAutPlnsRelev = true, w.AddPfaPlnsRelev = true;
      break;
    case 12: {
      const auto it = PageDefaults().constFind(page);
      if (it != PageDefaults().constEnd()) {
        const TOptVUDWork fresh;
        (*it)(w, fresh);
      } else {
        w.FoaiaCol = TOptFoaiaCol();
      }
      break;
    }
    case 29:
      w.ModelsPP.Path = DefaultModelsPathPP();
      SetDefaultModelFilesPP(w);
      r.ConfirmScriePestePP = false;
      break;
    default:
      if (page >= 13 && page <= 16) GroupDefaults(w, page, &TGenValueOptVUD::OptCadMulti);
      else if ((page >= 17 && page <= 27) || (page >= 30 && page <= 33))
        GroupDefaults(w, page, &TGenValueOptVUD::OptSectCad);
      else if (page >= 34 && page <= 37)
        GroupDefaults(w, page, &TGenValueOptVUD::OptUAT);
      // -1, 1 and 28: nothing.
      break;
  }
}

void LoadDefaultsAll(TOptVUDWork& w) {
  for (int p = -1; p < kOptVUDPageCount; ++p) LoadPageDefaults(w, p);
}

// ---------------------------------------------------------------- checks

namespace {

// The candidates of a name: itself, or with its first "XX" replaced by 1..99.
QStringList Candidates(const QString& name) {
  const int at = int(name.indexOf(QLatin1String("XX")));
  if (at < 0) return {name};
  QStringList out;
  out.reserve(99);
  for (int n = 1; n <= 99; ++n) {
    QString s = name;
    s.replace(at, 2, QString::number(n));
    out << s;
  }
  return out;
}

// A stored name in the "/" form ("\\" was the old separator).
QString SlashForm(const QString& name) { return QString(name).trimmed().replace(u'\\', u'/'); }

bool SameName(const QString& a, const QString& b) {
  return SlashForm(a).compare(SlashForm(b), Qt::CaseInsensitive) == 0;
}

// Whether a model of a list is one the program ships: the list's folder and
// the model as the defaults name them.
bool IsShippedModel(const QString& path, const QString& defPath, const QString& fileName, const TLstFileModel& defs) {
  if (!SameName(path, defPath)) return false;
  for (const TItemFileModel& d : defs)
    if (SameName(d.FileName, fileName)) return true;
  return false;
}

bool IsDwg(const QString& name) { return name.trimmed().endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive); }

// A block file: a bare name is looked for in dir.
bool BlockExists(const QString& name, const QString& dir) {
  const QString n = name.trimmed();
  if (n.contains(u'/') || n.contains(u'\\')) return QFileInfo::exists(OptAbsPath(n, dir));
  return QFileInfo::exists(ResolveFileInDir(n, dir));
}

}  // namespace

bool FindOverlappingAttrib(const std::array<QString, kAtribCount>& names, int& row1, int& row2) {
  row1 = row2 = -1;
  std::array<QStringList, kAtribCount> cand;
  for (int i = 0; i < kAtribCount; ++i) {
    const QString n = names[size_t(i)].trimmed();
    if (!n.isEmpty()) cand[size_t(i)] = Candidates(n);
  }
  for (int a = 0; a + 1 < kAtribCount; ++a) {
    if (cand[size_t(a)].isEmpty()) continue;
    for (int b = a + 1; b < kAtribCount; ++b) {
      if (cand[size_t(b)].isEmpty()) continue;
      for (const QString& x : cand[size_t(a)])
        for (const QString& y : cand[size_t(b)])
          if (x.contains(y) || y.contains(x)) {
            row1 = a + 1, row2 = b + 1;
            return true;
          }
    }
  }
  return false;
}

std::optional<TOptCheckFail> CheckOptions(const TOptVUDWork& w, const TOptCheckContext& ctx) {
  QStringList missing;
  std::optional<TOptCheckFail> f = CheckOptions(w, ctx, &missing);
  // The files of the defaults that the program folder lacks: one warning
  // naming them all; the options are saved all the same.
  if (!f && !missing.isEmpty()) cadastre::ShowWarningVUD(602, missing.join(QStringLiteral("\r\n")));
  return f;
}

namespace {

// One run of the options' checks: each step gives the first failure of its
// checks, in the order of their numbers.
struct TOptCheckRun {
  TOptCheckRun(const TOptVUDWork& work, const TOptCheckContext& context, QStringList& missingDefaults)
      : w(work), ctx(context), missing(missingDefaults), r(work.Rec), prog(QDir::cleanPath(context.ProgFolder)) {}

  const TOptVUDWork& w;
  const TOptCheckContext& ctx;
  QStringList& missing;
  const TGenValueOptVUD& r;
  const TOptVUDWork fresh;  // the defaults, which name the files the program ships
  const QString prog;

  // A missing file of the defaults, or the highest missing folder above it
  // inside the program folder, named once.
  void missed(const QString& file) {
    QString f = QDir::cleanPath(file);
    for (QString up = QFileInfo(f).path(); up.startsWith(prog + u'/') && !QFileInfo::exists(up);
         up = QFileInfo(up).path())
      f = up;
    for (const QString& m : missing)
      if (m == f || f.startsWith(m + u'/')) return;
    missing.removeIf([&f](const QString& m) { return m.startsWith(f + u'/'); });
    missing << f;
  }
  static std::optional<TOptCheckFail> fail(QString check, int msg, QStringList args, int page, QString control) {
    TOptCheckFail f;
    f.Check = std::move(check), f.Message = msg, f.Args = std::move(args), f.Page = page;
    f.Control = std::move(control);
    return std::optional<TOptCheckFail>(f);
  }
  // A block the user chose must exist; a missing default is only named in
  // the warning about the program folder.
  std::optional<TOptCheckFail> block(const QString& name, const QString& dir, const char* c1, const char* c2, int page,
                                     const QString& control, const QString& def) {
    if (!name.trimmed().isEmpty() && !BlockExists(name, dir)) {
      if (!SameName(name, def)) return fail(QLatin1String(c1), 100, {name}, page, control);
      missed(OptAbsPath(SlashForm(name), dir));
    }
    if (!IsDwg(name)) return fail(QLatin1String(c2), 137, {}, page, control);
    return std::nullopt;
  }
  // A list of models: each file present (a missing shipped one only named),
  // none twice.
  std::optional<TOptCheckFail> modelCheck(const TItemModel& m, const QString& dir, const char* cFile, int msgFile,
                                          QStringList extra, int page, const QString& grid, int operType,
                                          const TItemModel& def) {
    const auto& l = m.LstFileModel;
    for (size_t i = 0; i < l.size(); ++i) {
      const QString full = ModelFilePath(dir, l[i].FileName);
      if (!QFileInfo::exists(full) && IsShippedModel(m.Path, def.Path, l[i].FileName, def.LstFileModel)) {
        missed(full);
        continue;
      }
      if (!QFileInfo::exists(full)) {
        QStringList args{full};
        args += extra;
        auto f = fail(QLatin1String(cFile), msgFile, args, page, grid);
        f->Row = int(i) + 1, f->OperType = operType;
        return f;
      }
    }
    for (size_t i = 0; i < l.size(); ++i)
      for (size_t j = i + 1; j < l.size(); ++j) {
        const bool same = operType < 0
                              ? l[i].FileName.compare(l[j].FileName, Qt::CaseInsensitive) == 0
                              : ModelFilePath(dir, l[i].FileName)
                                        .compare(ModelFilePath(dir, l[j].FileName), Qt::CaseInsensitive) == 0;
        if (same) {
          const QString shown = operType < 0 ? l[i].FileName : ModelFilePath(dir, l[i].FileName);
          auto f = fail(operType < 0 ? QStringLiteral("24") : QStringLiteral("25"), 1362, {shown}, page, grid);
          f->Row = int(i) + 1, f->Row2 = int(j) + 1, f->OperType = operType;
          return f;
        }
      }
    return std::nullopt;
  }
  // The formats of the labels drawn, each holding "...".
  static std::optional<TOptCheckFail> formats(bool on, std::initializer_list<std::pair<bool, const QString*>> pairs,
                                              std::initializer_list<const char*> names, const char* check, int page) {
    if (!on) return std::nullopt;
    auto n = names.begin();
    for (const auto& pr : pairs) {
      if (pr.first && !pr.second->contains(QLatin1String("...")))
        return fail(QLatin1String(check), 147, {}, page, QLatin1String(*n));
      ++n;
    }
    return std::nullopt;
  }

  // 7: the chosen certificate asked the check signing asks (valid now, for
  // signing, the person's name; a token certificate told from a namesake by
  // its saved text), with the signing messages. Where it cannot be checked
  // now (the device not connected, the certificate not read), the surveyor is
  // told and chooses whether to save it unchecked.
  std::optional<TOptCheckFail> SignCertificate() const {
    const TPersAut& p = r.PersAut;
    const documents::TPersSignInfo& s = p.PersSign;
    if (s.TypeOperSign == documents::tosNoSign) return std::nullopt;
    const bool token = s.TypeOperSign == documents::tosTokenUSB;
    const QString person = p.GetNumePrenumePers(false);
    int no = -1;
    QString text;
    if (documents::CheckCertChoice(person, s.CertName, s.FilePFX, s.CertTextTKN.toUtf8(), s.CertTextPFX.toUtf8(),
                                   s.TypeOperSign, no, text))
      return std::nullopt;
    const QString combo = QStringLiteral("ComboBoxCertSE"), pfx = QStringLiteral("ButtonedEditFisPFX");
    if (no >= 0) {
      QString control;
      if (no == 5 || no == 9 || (no == 10 && token)) control = combo;
      if (no == 6 || no == 7 || (no == 10 && !token)) control = pfx;
      if (no == 0) return fail("7", 0, {text}, 2, token ? combo : pfx);
      return fail("7", kSignMsgBase + no, {text, person}, 2, control);
    }
    const QString ask =
        token ? LangLine(9826, "Certificatul „%1” nu poate fi verificat acum: dispozitivul Token nu este conectat "
                               "sau certificatul nu a fost citit de pe el. Salvaţi setările fără această verificare?")
                    .arg(s.CertName)
              : LangLine(9827, "Certificatul din fişierul PFX „%1” nu a fost citit (parola nu a fost dată): nu poate "
                               "fi verificat acum. Salvaţi setările fără această verificare?")
                    .arg(s.FilePFX);
    if (MsgSink().ShowConfirmMsg(ask, true, false, false, true) == mrYes) return std::nullopt;
    return fail("7", -1, {}, 2, token ? combo : pfx);
  }

  // 1-14: the authorised person, its signature image, codes and authorisation.
  std::optional<TOptCheckFail> Person() {
    const TPersAut& p = r.PersAut;
    const bool fizica = p.TipPers == tpaFizica;
    // 1-6: the authorised person (page 1).
    if (p.Nume.trimmed().isEmpty())
      return fail("1", fizica ? 701 : 702, {}, 1, QStringLiteral("EditAutNume"));
    if (fizica && p.Prenume.trimmed().isEmpty()) return fail("2", 703, {}, 1, QStringLiteral("EditAutPrenume"));
    const bool kind = p.IdType <= 2;
    if (!kind && (!p.IdSeries.isEmpty() || !p.IdNumber.isEmpty()))
      return fail("3", 117, {}, 1, QStringLiteral("ComboBoxAutTipActId"));
    if ((p.IdType == 0 || p.IdType == 1) && p.IdSeries.isEmpty())
      return fail("4", 121, {}, 1, QStringLiteral("EditAutActIdSer"));
    if (kind && p.IdNumber.isEmpty()) return fail("5", 122, {}, 1, QStringLiteral("EditAutActIdNr"));
    if (!p.FisSemn.isEmpty() && !QFileInfo(OptAbsPath(p.FisSemn, ctx.ProgFolder)).isFile()) {
      auto f = fail("6", 129, {p.FisSemn}, 1, QStringLiteral("ButtonedEditFisSemnAut"));
      f->MouseControl = QStringLiteral("ButtonSelFisSemnAut");
      return f;
    }
    // 7: the signing certificate, checked as signing checks it.
    if (auto f = SignCertificate()) return f;
    // 8: the signature image of the signature page.
    const documents::TPersSignInfo& sign = p.PersSign;
    if (sign.AddImage && !sign.ImgFile.isEmpty() && !QFileInfo(OptAbsPath(sign.ImgFile, ctx.ProgFolder)).isFile()) {
      auto f = fail("8", 3037, {sign.ImgFile}, 2, QStringLiteral("ButtonedEditFisSemnSE"));
      f->MouseControl = QStringLiteral("ButtonSelFisSemnSE");
      return f;
    }
    // 9-14: codes, authorisation, category.
    const QString code = p.CnpCui.trimmed();
    if (code.isEmpty()) {
      auto f = fail("9", fizica ? 115 : 116, {}, 1, QStringLiteral("EditAutCnpCui"));
      f->MouseToControl = true;
      return f;
    }
    int errKind = 0;
    if (fizica && !cadastre::IsValidCnp(code, true, errKind))
      return fail("10", 0, {cadastre::CnpErrMsg(errKind)}, 1, QStringLiteral("EditAutCnpCui"));
    if (!fizica && !cadastre::IsValidCui(code, true, errKind))
      return fail("11", 0, {FillDots(cadastre::CuiErrMsg(errKind), {QStringLiteral("CUI")})}, 1,
                  QStringLiteral("EditAutCnpCui"));
    if (p.SerAut.trimmed().isEmpty()) return fail("12", 9, {}, 1, QStringLiteral("EditAutSer"));
    if (p.NrAut.trimmed().isEmpty()) return fail("13", 10, {}, 1, QStringLiteral("EditAutNr"));
    if (p.CatClsIdx < 0 || p.CatCls.isEmpty())
      return fail("14", fizica ? 130 : 131, {}, 1, QStringLiteral("ComboBoxAutCatCls"));
    return std::nullopt;
  }
  // 15-18: text separators.
  std::optional<TOptCheckFail> Separators() {
    // 15-18: text separators (page 3); a single blank is a value.
    if (r.ChAdr.isEmpty()) return fail("15", 132, {}, 3, QStringLiteral("EditChAdr"));
    if (r.ChEnum.isEmpty()) return fail("16", 133, {}, 3, QStringLiteral("EditChEnum"));
    if (r.ChsFinEnum.isEmpty()) return fail("17", 134, {}, 3, QStringLiteral("EditChsFinEnum"));
    if (r.ChMarc.isEmpty()) return fail("18", 1341, {}, 3, QStringLiteral("ComboBoxChMarc"));
    return std::nullopt;
  }
  // 19, 20a-k: postal numbers, block files, accepted scales, annex model.
  std::optional<TOptCheckFail> BlocksAndScales() {
    // 19, 20a-k: postal numbers, block files, accepted scales, annex model.
    if (r.OptNrPost.ChCsv.isEmpty()) return fail("19", 132, {}, 4, QStringLiteral("EditChCsvNrPost"));
    if (auto f = block(r.OptNrPost.BlkNrPost, ctx.ProgFolder, "20a", "20b", 4, QStringLiteral("ButtonedEditBlkNrPost"),
                       fresh.Rec.OptNrPost.BlkNrPost))
      return f;
    if (auto f = block(r.OptSectCad.OptNrCrt.BlkNrCrt, ctx.ProgFolder, "20c", "20d", 30,
                       QStringLiteral("ButtonedEditBlkNrCrt"), fresh.Rec.OptSectCad.OptNrCrt.BlkNrCrt))
      return f;
    if (r.AccScPAD.isEmpty()) return fail("20e", 1382, {}, 10, QStringLiteral("ButtonedEditAccScPAD"));
    if (r.AccScPlnsRel.isEmpty()) return fail("20f", 1382, {}, 11, QStringLiteral("ButtonedEditAccScPlnsRel"));
    const QString anx8 = r.OptSectCad.OptContest.FisModelAnx8;
    if (!anx8.isEmpty() && !QFileInfo::exists(ModelFilePath(ctx.ProgFolder, anx8))) {
      if (!SameName(anx8, fresh.Rec.OptSectCad.OptContest.FisModelAnx8))
        return fail("20g", 100, {anx8}, 25, QStringLiteral("ButtonedEditFisModelAnx8"));
      missed(ModelFilePath(ctx.ProgFolder, anx8));
    }
    // Without a blocks folder the North arrow is the program folder's.
    if (auto f = block(w.BlkNord, ctx.CaleBlkSymb.isEmpty() ? ctx.ProgFolder : ctx.CaleBlkSymb, "20h", "20i", 7,
                       QStringLiteral("ButtonedEditBlkNordPAD"), fresh.BlkNord))
      return f;
    if (auto f = block(r.OptSectCad.BlkNrSC, ctx.ProgFolder, "20j", "20k", 19, QStringLiteral("ButtonedEditBlkNrSC"),
                       fresh.Rec.OptSectCad.BlkNrSC))
      return f;
    return std::nullopt;
  }
  // 21: overlapping attribute names.
  std::optional<TOptCheckFail> Attributes() {
    // 21: overlapping attribute names, while the warning is not silenced.
    int a = -1, b = -1;
    if (ShowMsgFlags[3] && w.AtribModified && FindOverlappingAttrib(w.Atrib, a, b)) {
      auto f = fail("21", -1, {}, 8, QStringLiteral("XStringGridAtrib"));
      f->Row = a, f->Row2 = b;
      if (ctx.BeforeWarning) ctx.BeforeWarning(*f);
      bool checked = false;
      const QString text = cadastre::GetAttentionVUD(902);
      if (MsgSink().ShowMsgCont(false, true, text, false, checked) == mrYes) {
        ShowMsgFlags[3] = !checked;
        if (checked && !ctx.OptFile.isEmpty()) WriteShowMsgFlag(ctx.OptFile, QStringLiteral("ShowMsgAtribCom"), false);
      }
      return f;
    }
    return std::nullopt;
  }
  // 22-24: the parcel-plan models.
  std::optional<TOptCheckFail> ParcelPlanModels() {
    // 22-24: the parcel-plan models.
    const QString ppDir = w.ModelsPP.Path.isEmpty() ? QString() : OptAbsPath(w.ModelsPP.Path, ctx.ProgFolder);
    const bool ppShipped = SameName(w.ModelsPP.Path, fresh.ModelsPP.Path);
    if (!ppDir.isEmpty() && !QFileInfo(ppDir).isDir()) {
      if (!ppShipped) return fail("22", 1351, {}, 29, QStringLiteral("ButtonedEditCaleModelePP"));
      missed(ppDir);
    }
    if (auto f = modelCheck(w.ModelsPP, ppDir.isEmpty() ? ctx.ProgFolder : ppDir, "23", 1361, {}, 29,
                            QStringLiteral("XStringGridFisModelPP"), -1, fresh.ModelsPP))
      return f;
    return std::nullopt;
  }
  // 25: the models of each operation type.
  std::optional<TOptCheckFail> OperationModels() {
    // 25: the models of each operation type.
    for (int t = 0; t < kOperTypeCount; ++t) {
      const TItemModel& m = w.Models[size_t(t)];
      const TItemModel& def = fresh.Models[size_t(t)];
      const QString dir = m.Path.isEmpty() ? QString() : OptAbsPath(m.Path, ctx.ProgFolder);
      if (!dir.isEmpty() && !QFileInfo(dir).isDir()) {
        if (!SameName(m.Path, def.Path)) {
          auto f = fail("25", 135, {}, 9, QStringLiteral("ButtonedEditCaleModele"));
          f->OperType = t;
          return f;
        }
        missed(dir);
      }
      if (auto f = modelCheck(m, dir.isEmpty() ? ctx.ProgFolder : dir, "25", 136,
                              {cadastre::GetItemShRec(cadastre::ctOperType, t).Name}, 9,
                              QStringLiteral("XStringGridFisModel"), t, def))
        return f;
    }
    return std::nullopt;
  }
  // 26, 27: footnote and final document name.
  std::optional<TOptCheckFail> DocumentNames() {
    // 26, 27: footnote and final document name.
    const QString own = w.Atrib[size_t(kAtribCount - 1)];
    if (!r.FootnoteGDPR.isEmpty() && !own.isEmpty() && r.FootnoteGDPR.contains(own))
      return fail("26", 138, {}, 9, QStringLiteral("MemoNotaSubsolCP"));
    if (r.FisDocFinCP.trimmed().isEmpty()) return fail("27", 139, {}, 9, QStringLiteral("EditFisDocFinCP"));
    return std::nullopt;
  }
  // 28, 29: formats of the supplementary labels.
  std::optional<TOptCheckFail> LabelFormats() {
    // 28, 29: formats of the supplementary labels.
    const TOptCadMulti& cm = r.OptCadMulti;
    if (auto f = formats(cm.DrawInfoSupl,
                         {{cm.DrawIdElectr, &cm.FormatIdElectr}, {cm.DrawNrCad, &cm.FormatNrCad},
                          {cm.DrawNrCf, &cm.FormatNrCf}, {cm.DrawNrTarla, &cm.FormatNrTarla},
                          {cm.DrawNrParcela, &cm.FormatNrParcela}, {cm.DrawTitluProp, &cm.FormatTitluProp},
                          {cm.DrawSupParc, &cm.FormatSupParc}},
                         {"EditFormatIdElectrCM", "EditFormatNrCadCM", "EditFormatNrCfCM", "EditFormatNrTarlaCM",
                          "EditFormatNrParcelaCM", "EditFormatTitluPropCM", "EditFormatSupParcCM"},
                         "28", 15))
      return f;
    const TOptSectCad& sc = r.OptSectCad;
    if (auto f = formats(sc.DrawInfoSupl,
                         {{sc.DrawSectCad, &sc.FormatSectCad}, {sc.DrawIdElectr, &sc.FormatIdElectr},
                          {sc.DrawNrCad, &sc.FormatNrCad}, {sc.DrawNrCf, &sc.FormatNrCf},
                          {sc.DrawNrTarla, &sc.FormatNrTarla}, {sc.DrawNrParc, &sc.FormatNrParc},
                          {sc.DrawTitluProp, &sc.FormatTitluProp}, {sc.DrawSupParc, &sc.FormatSupParc}},
                         {"EditFormatSectCadSC", "EditFormatIdElectrSC", "EditFormatNrCadSC", "EditFormatNrCfSC",
                          "EditFormatNrTarlaSC", "EditFormatNrParcSC", "EditFormatTitluPropSC", "EditFormatSupParcSC"},
                         "29", 19))
      return f;
    return std::nullopt;
  }
};

}  // namespace

std::optional<TOptCheckFail> CheckOptions(const TOptVUDWork& w, const TOptCheckContext& ctx,
                                          QStringList* missingDefaults) {
  QStringList dummy;
  TOptCheckRun run(w, ctx, missingDefaults ? *missingDefaults : dummy);
  if (auto f = run.Person()) return f;
  if (auto f = run.Separators()) return f;
  if (auto f = run.BlocksAndScales()) return f;
  if (auto f = run.Attributes()) return f;
  if (auto f = run.ParcelPlanModels()) return f;
  if (auto f = run.OperationModels()) return f;
  if (auto f = run.DocumentNames()) return f;
  return run.LabelFormats();
}

QString OptCheckFailText(const TOptCheckFail& f) {
  if (f.Message < 0) return QString();
  if (f.Message == 0) return f.Args.value(0);
  return cadastre::GetMsgVUD(f.Message, f.Args.value(0), f.Args.value(1), f.Args.value(2));
}

}  // namespace plovit::cadastre
