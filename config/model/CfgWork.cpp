#include "CfgWork.h"

#include "CfgLang.h"

#include "CfgInstr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "CommandTable.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "SafeSave.h"
#include "VarGen.h"

namespace plovit::config {

TFontResolver CfgFontResolver = nullptr;

namespace {

std::optional<QByteArray> ReadBytes(const QString& file) {
  QFile f(file);
  if (file.isEmpty() || !QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll();
}

// Writes back the bytes a file had (or removes a file that did not exist).
void PutBack(const QString& file, const std::optional<QByteArray>& bytes) {
  if (file.isEmpty()) return;
  if (bytes == ReadBytes(file)) return;
  if (bytes) SaveFileSafely(file, *bytes);
  else QFile::remove(file);
}

QString NoLineBreaks(const QString& s) {
  QString t = s;
  t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return TrimBlanks(t);
}

bool SuffixIs(const QString& name, const QStringList& exts) {
  const QString suffix = QLatin1Char('.') + QFileInfo(name).suffix();
  for (const QString& e : exts)
    if (suffix.compare(e, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString WithoutDots(const QString& s) { return QString(s).remove(QLatin1Char('.')); }

}  // namespace

TCfgWork::TCfgWork(const QString& caleProg, const QString& cfgFile)
    : FCaleProg(caleProg.isEmpty() || caleProg.endsWith(QLatin1Char('/')) ? caleProg : caleProg + QLatin1Char('/')),
      FCfgFile(cfgFile),
      FCfg(caleProg) {
  if (InstrumentDefFileName().isEmpty() && !FCaleProg.isEmpty())
    InstrumentDefFileName() = FCaleProg + QStringLiteral("Instrument.def");
}

QString TCfgWork::Full(const QString& name) const { return PrependIfNoDrive(FCaleProg, name); }

QString TCfgWork::LayFileName() const { return FCfg.dfLay.isEmpty() ? QString() : Full(TrimBlanks(FCfg.dfLay)); }
QString TCfgWork::InstrFileName() const { return InstrumentDefFileName(); }

void TCfgWork::Create(bool readFromFile) {
  if (readFromFile) {
    FCfg.SetCfgLoaded(false);
    FCfg.ReadCfgFromFile(FCfgFile, true);
  } else {
    FCfg.InitValCfg();
  }
  // What Cancel gives back.
  FLayTable = LayTable();
  FLayComments = LayComments();
  FLayLoaded = LayTableLoaded();
  FCodeTable = CodeTable();
  LoadInstrumentDefFile();
  FInstrList = InstrList();
  FInstrPorts = ReadInstrPorts(InstrPortsFileName(InstrFileName()), int(InstrList().size()));
  FInstrPortsSaved = FInstrPorts;
  if (readFromFile) LoadPagesFromCfg();
  // The code and layer files as they are now (the editors of the Files page
  // may change them).
  const QString cod = Full(TrimBlanks(FCfg.dfCod)), lay = Full(TrimBlanks(FCfg.dfLay));
  FIniNameFisCod = !FCfg.dfCod.isEmpty() && QFileInfo(cod).isFile() ? cod : QString();
  FIniNameFisLay = !FCfg.dfLay.isEmpty() && QFileInfo(lay).isFile() ? lay : QString();
  FStreamFisCod = ReadBytes(FIniNameFisCod);
  FStreamFisLay = ReadBytes(FIniNameFisLay);
  // The line and shape files too: a configuration model loaded copies its
  // companions onto all four.
  const QString lin = Full(TrimBlanks(FCfg.dfLin)), shp = Full(TrimBlanks(FCfg.dfShp));
  FIniNameFisLin = !FCfg.dfLin.isEmpty() ? lin : QString();
  FIniNameFisShp = !FCfg.dfShp.isEmpty() ? shp : QString();
  FStreamFisLin = ReadBytes(FIniNameFisLin);
  FStreamFisShp = ReadBytes(FIniNameFisShp);
}

void TCfgWork::SetPlovCfgFile(const frame::TPlovCfgFile& cfg) {
  FCfg.CopyFrom(cfg);
  LoadPagesFromCfg();
}

// ---- instruments ---------------------------------------------------------------

void TCfgWork::ShowInstrument(int index) {
  if (index >= 0 && index < InstrList().size()) FInstrShown = InstrList()[index];
  else {
    FInstrShown = InstrRec{};
    FInstrShown.Nume = CfgLangText(kCfgNewInstrument, FInstrShown.Nume);
  }
}

void TCfgWork::StoreInstrument(int index) {
  if (index >= 0 && index < InstrList().size()) InstrList()[index] = FInstrShown;
}

// ---- point-layer grid ------------------------------------------------------------

QString TCfgWork::DefaultLayerName(int row) {
  const QStringList& std = StdLayerLines();
  if (row >= 1 && row <= std.size()) return ParseLayLine(std[row - 1]).Nume;
  return row >= 1 && row <= 6 ? DefaultPointLayers[row - 1] : QString();
}

void TCfgWork::LoadPointLayersGrid() {
  const auto& t = LayTable();
  for (int r = 0; r < 6; ++r) {
    if (r < int(t.size())) FLayGrid[r] = {t[r].Nume, CadColorName(t[r].LCul), BoolToYN(t[r].OnOff)};
    else FLayGrid[r] = {DefaultLayerName(r + 1), CadColorName(7), QStringLiteral("Y")};
  }
}

void TCfgWork::StorePointLayersGrid() {
  auto& t = LayTable();
  if (t.size() < 6) return;
  const QStringList& std = StdLayerLines();
  for (int r = 0; r < 6; ++r) {
    LayRec& e = t[r];
    e.Nume = CleanLayerName(TrimBlanks(FLayGrid[r].Name));
    if (e.Nume.isEmpty()) e = r < std.size() ? ParseLayLine(std[r]) : LayRec{};
    int colour = 0;
    for (int c = 1; c <= 255; ++c)
      if (CadColorName(c) == FLayGrid[r].Color) {
        colour = c;
        break;
      }
    e.LCul = colour;
    e.OnOff = IsYesText(TrimBlanks(FLayGrid[r].OnOff));
    for (size_t k = 6; k < t.size(); ++k)
      if (t[k].Nume.compare(e.Nume, Qt::CaseInsensitive) == 0) {
        t[k].LCul = e.LCul;
        t[k].OnOff = e.OnOff;
      }
  }
}

void TCfgWork::ApplyPointLayerOnFlags(int kind) {
  if (LayTable().size() < 6) return;
  SetStdLayersOnFlags(kind);
  for (int r = 0; r < 6; ++r) FLayGrid[r].OnOff = BoolToYN(LayTable()[r].OnOff);
}

void TCfgWork::SetLayGridText(int row, int col, const QString& text) {
  if (row < 1 || row > 6) return;
  TLayGridRow& g = FLayGrid[row - 1];
  if (col == 0) {
    QString name = CleanLayerName(TrimBlanks(text));
    if (name.isEmpty()) name = DefaultLayerName(row);
    for (int r = 1; r <= 6; ++r)
      if (r != row && TrimBlanks(FLayGrid[r - 1].Name).toUpper() == name.toUpper()) {
        name = DefaultLayerName(row);
        break;
      }
    g.Name = name;
  } else if (col == 1) {
    g.Color = text.isEmpty() ? QStringLiteral("white") : text;
  } else if (col == 2) {
    g.OnOff = text;
  }
}

// ---- load ------------------------------------------------------------------------

void TCfgWork::LoadRow(const TCfgCtl& row) {
  TCtlValue& v = FValues[QLatin1String(row.Ctl)];
  switch (row.Kind) {
    case TCtlKind::Real: v.Num = FCfg.Real(row.Record, row.Field); break;
    case TCtlKind::Int:
    case TCtlKind::Index:
    case TCtlKind::Bool: v.Num = FCfg.Int(row.Record, row.Field); break;
    case TCtlKind::Text: v.Text = TrimBlanks(FCfg.Text(row.Record, row.Field)); break;
    case TCtlKind::ComboText: v.Text = FCfg.Text(row.Record, row.Field); break;
    case TCtlKind::Font: {
      const QString t = FCfg.Text(row.Record, row.Field);
      v.Text = CfgFontResolver ? CfgFontResolver(t) : t;
      break;
    }
    case TCtlKind::RealShow:
    case TCtlKind::Special: break;
  }
}

void TCfgWork::LoadPagesFromCfg() {
  LoadLayFile(LayFileName());
  FPrevItemSysUnits = FCfg.Int("CfgUnits", "TipSysUnits") == 1 ? 1 : 0;
  SetNum("RadioGroupUnitatiTip", FPrevItemSysUnits);
  for (const TCfgCtl& row : CfgCtlTable()) LoadRow(row);
  LoadPointLayersGrid();
  // Points.
  FPdmodeLoaded = FCfg.Int("CfgPuncte", "PDmode");
  SetNum("UpDownPDmode", PdmodeToImageIndex(FPdmodeLoaded));
  {
    const QString b = TrimBlanks(FCfg.Text("CfgPuncte", "DenBloc"));
    SetText("EditDenBlocPct", b.isEmpty() ? frame::CfgLangDefaults().PointBlock : b);
  }
  // Tables.
  SetText("EditCodStTab", TrimBlanks(FCfg.Text("CfgTab", "CodST")));
  for (const char* which : {"FontTabWriteMSO", "FontFooterWriteMSO"}) {
    const QByteArray w(which);
    TCtlValue& v = Value(QLatin1String(w == "FontTabWriteMSO" ? "FontDialogTabWriteMSO" : "FontDialogFooterWriteMSO"));
    v.Text = FCfg.Text("CfgTab", "Name of " + w);
    v.Num = FCfg.Int("CfgTab", "Size of " + w);
    v.Bits = (FCfg.Bool("CfgTab", "IsBold of " + w) ? 1 : 0) | (FCfg.Bool("CfgTab", "IsItalic of " + w) ? 2 : 0);
  }
  FPaperMSO = FCfg.Paper("PrnPaperMSO");
  // Planes: a sheet without printer and title block takes the language's title block.
  FPaperPlan = FCfg.Paper("PrnPaperPlan");
  {
    QString cart = TrimBlanks(FCfg.Text("CfgPlanse", "BlocCartus"));
    if (FPaperPlan.PrinterName == QLatin1String("None") && cart.isEmpty()) {
      cart = frame::CfgLangDefaults().CartoucheBlock;
      const QChar d = frame::CfgLangDefaults().CartouchePlace;
      SetNum("UpDownPlnPozInsCartus", d.isDigit() && d.digitValue() <= 7 ? d.digitValue() : 4);
    }
    SetText("EditPlnBlocCartus", cart);
    // A frame that reaches into what the printer cannot print is pushed in
    // (the edits show it so, and OK stores it so).
    FPaperPlan.VerValPlnMargini(FPrevItemSysUnits == 1 ? puInch : puMM);
    SetNum("EditRealPlnMgChenStg", FPaperPlan.MgChenStg);
    SetNum("EditRealPlnMgChenDre", FPaperPlan.MgChenDre);
    SetNum("EditRealPlnMgChenSus", FPaperPlan.MgChenSus);
    SetNum("EditRealPlnMgChenJos", FPaperPlan.MgChenJos);
    const double f = FPrevItemSysUnits == 1 ? 1 : 25.4;
    SetNum("EditRealPlnMgPrinStg", FPaperPlan.MgPrinStgInch * f);
    SetNum("EditRealPlnMgPrinDre", FPaperPlan.MgPrinDreInch * f);
    SetNum("EditRealPlnMgPrinSus", FPaperPlan.MgPrinSusInch * f);
    SetNum("EditRealPlnMgPrinJos", FPaperPlan.MgPrinJosInch * f);
  }
  // Model 3D: the offered kinds and methods.
  FTipM3DLoaded = FCfg.Int("CfgM3D", "tipM3D");
  FMetInterpLoaded = FCfg.Int("CfgM3D", "tipMetInterp");
  SetNum("RadioGroupM3DTip", FTipM3DLoaded <= 1 ? FTipM3DLoaded : -1);
  SetNum("ComboBoxM3DMetInterp", FMetInterpLoaded == 0 ? 0 : -1);
  FPalNivCul = FCfg.palNivCul;
  // Files.
  SetText("EditDFcod", DelPathPrefix(FCaleProg, FCfg.dfCod));
  SetText("EditDFlay", DelPathPrefix(FCaleProg, FCfg.dfLay));
  SetText("EditDFlin", DelPathPrefix(FCaleProg, FCfg.dfLin));
  SetText("EditDFshp", DelPathPrefix(FCaleProg, FCfg.dfShp));
  SetText("EditCaleBlk", DelPathPrefix(FCaleProg, FCfg.caleBlk));
  SetText("EditFisExtCoo", WithoutDots(FCfg.Text("CfgFile", "ExtCoo")).left(16));
  SetText("EditFisExtRad", WithoutDots(FCfg.Text("CfgFile", "ExtRad")).left(16));
  {
    const int code = FCfg.Int("CfgFile", "BChCsv");
    SetText("EditChCsv", code > 0 ? QString(QChar(code)) : QStringLiteral(";"));
  }
  // Instrument.
  LoadInstrumentDefFile();
  FInstrItemPrev = FCfg.Int("CfgInstrTran", "NrInstrUtilizat");
  SetNum("ComboBoxListaInstr", FInstrItemPrev);
  ShowInstrument(FInstrItemPrev);
  // Transformations.
  {
    const QString url = FCfg.Text("CfgInstrTran", "LnkURL");
    SetText("EditLnkURL_DGE", url.isEmpty() ? QStringLiteral("http://") : TrimBlanks(url));
  }
  // Units.
  {
    const QString s = TrimBlanks(FCfg.Text("CfgUnits", "UMsupr"));
    SetText("EditUMsupr", s.isEmpty() ? AreaUnitNames[FPrevItemSysUnits] : s);
    const QString v = TrimBlanks(FCfg.Text("CfgUnits", "UMvol"));
    SetText("EditUMvol", v.isEmpty() ? VolumeUnitNames[FPrevItemSysUnits] : v);
  }
}

// ---- store and checks ------------------------------------------------------------

bool TCfgWork::StoreRow(const TCfgCtl& row) {
  if (row.ShowOnly) return true;
  const TCtlValue v = FValues.value(QLatin1String(row.Ctl));
  switch (row.Kind) {
    case TCtlKind::Real: {
      const TRealRange r = RangeOf(row);
      double x = v.Num;
      if (!(x >= r.Lo && x <= r.Hi)) x = r.Init;  // the edit's own rule for a value outside
      FCfg.SetReal(row.Record, row.Field, x);
      break;
    }
    case TCtlKind::Int:
    case TCtlKind::Index: {
      int x = int(v.Num);
      if (x < row.Lo || x > row.Hi) x = FCfg.Int(row.Record, row.Field);
      FCfg.SetInt(row.Record, row.Field, x);
      break;
    }
    case TCtlKind::Bool: FCfg.SetBool(row.Record, row.Field, v.Num != 0); break;
    case TCtlKind::Text: {
      QString t = CleanCfgText(v.Text);
      if (row.MaxLen > 0) t = t.left(row.MaxLen);
      FValues[QLatin1String(row.Ctl)].Text = t;
      FCfg.SetText(row.Record, row.Field, t);
      break;
    }
    case TCtlKind::ComboText:
    case TCtlKind::Font: FCfg.SetText(row.Record, row.Field, NoLineBreaks(v.Text)); break;
    case TCtlKind::RealShow:
    case TCtlKind::Special: break;
  }
  return true;
}

bool TCfgWork::CheckBlock(const char* ctl, int page, bool mayBeEmpty, bool alsoSymb, TCfgFault* fault) {
  const auto fail = [&](int msg, const QString& added) {
    if (fault) *fault = {msg, added, page, QLatin1String(ctl)};
    return false;
  };
  QString t = CleanCfgText(Text(ctl));
  if (t.isEmpty()) {
    SetText(ctl, t);
    return mayBeEmpty ? true : fail(103, {});
  }
  if (QFileInfo(t).suffix().isEmpty()) t += t.endsWith(QLatin1Char('.')) ? QStringLiteral("dwg") : QStringLiteral(".dwg");
  SetText(ctl, t);
  if (!SuffixIs(t, {QStringLiteral(".dwg")})) return fail(107, QStringLiteral(".dwg"));
  const QString full = Full(t);
  if (QFileInfo(full).isFile()) return true;
  const QString bare = QFileInfo(t).fileName();
  if (QFileInfo(FCaleProg + bare).isFile()) return true;
  if (alsoSymb && QFileInfo(FCaleProg + QStringLiteral("Symb1000/") + bare).isFile()) return true;
  return fail(106, full);
}

bool TCfgWork::CheckFile(const char* ctl, const QStringList& exts, const QString& extText, int missingMsg,
                         TCfgFault* fault) {
  const QString t = Text(ctl);
  if (t.isEmpty()) return true;
  const auto fail = [&](int msg, const QString& added) {
    if (fault) *fault = {msg, added, cpFisiere, QLatin1String(ctl)};
    return false;
  };
  if (!exts.isEmpty() && !SuffixIs(t, exts)) return fail(107, extText);
  const QString full = Full(t);
  if (qstrcmp(ctl, "EditDFcod") == 0) {
    const int err = LoadCodFile(full);
    return err == kCodOk ? true : fail(err, full);
  }
  if (qstrcmp(ctl, "EditCaleBlk") == 0) return QFileInfo(full).isDir() ? true : fail(missingMsg, full);
  if (QFileInfo(full).isFile()) return true;
  if (qstrcmp(ctl, "EditDFshp") == 0 &&
      t == frame::TPlovCfgFile(FCaleProg).RelativeFileName(frame::TPlovCfgFile::ShapeFileName())) {
    FMissingDefaults << full;
    return true;
  }
  return fail(missingMsg, full);
}

bool TCfgWork::StorePagesToCfg(TCfgFault* fault) {
  FMissingDefaults.clear();
  if (!FCaleProg.isEmpty()) QDir::setCurrent(FCaleProg);
  const auto storePage = [&](int page) {
    for (const TCfgCtl& row : CfgCtlTable())
      if (row.Page == page) StoreRow(row);
  };
  const auto fail = [&](int msg, const QString& added, int page, const char* ctl) {
    if (fault) *fault = {msg, added, page, QLatin1String(ctl)};
    return false;
  };
  // Plan.
  storePage(cpPlan);
  StorePointLayersGrid();
  PaperUnitsPerDrawingUnit = FPrevItemSysUnits == 1 ? 12 : 1000;
  // Points.
  storePage(cpPuncte);
  {
    const int index = int(Num("UpDownPDmode"));
    // A mode outside the twenty pictures stays as it was unless another picture was picked.
    FCfg.SetInt("CfgPuncte", "PDmode", index >= 0 && index <= 19 ? ImageIndexToPdmode(index) : FPdmodeLoaded);
    if (!CheckBlock("EditDenBlocPct", cpPuncte, false, true, fault)) return false;
    FCfg.SetText("CfgPuncte", "DenBloc", Text("EditDenBlocPct"));
  }
  storePage(cpCaroiaj);
  storePage(cpSuprafete);
  // Tables.
  storePage(cpTabele);
  {
    const char* axes[3][2] = {{"EditDenAxaN", "N"}, {"EditDenAxaE", "E"}, {"EditDenAxaZ", "Z"}};
    for (auto& a : axes)
      if (Text(a[0]).isEmpty()) return fail(102, QLatin1String(a[1]), cpTabele, a[0]);
    if (Num("CheckBoxTabSepSt") != 0) {
      const QString st = CleanCfgText(Text("EditCodStTab"));
      SetText("EditCodStTab", st);
      if (st.isEmpty()) return fail(104, {}, cpTabele, "EditCodStTab");
      FCfg.SetText("CfgTab", "CodST", st);
    }
    for (const char* which : {"FontTabWriteMSO", "FontFooterWriteMSO"}) {
      const QByteArray w(which);
      const TCtlValue v =
          ValueOf(QLatin1String(w == "FontTabWriteMSO" ? "FontDialogTabWriteMSO" : "FontDialogFooterWriteMSO"));
      FCfg.SetText("CfgTab", "Name of " + w, CleanCfgText(v.Text));
      FCfg.SetInt("CfgTab", "Size of " + w, int(v.Num));
      FCfg.SetBool("CfgTab", "IsBold of " + w, v.Bits & 1);
      FCfg.SetBool("CfgTab", "IsItalic of " + w, v.Bits & 2);
    }
    const TPrnPaper& p = FPaperMSO;
    FCfg.SetReal("CfgTab", "MgChenStg of PrnPaperMSO", p.MgChenStg);
    FCfg.SetReal("CfgTab", "MgChenDre of PrnPaperMSO", p.MgChenDre);
    FCfg.SetReal("CfgTab", "MgChenSus of PrnPaperMSO", p.MgChenSus);
    FCfg.SetReal("CfgTab", "MgChenJos of PrnPaperMSO", p.MgChenJos);
    FCfg.SetInt("CfgTab", "FPageUM of PrnPaperMSO", p.FPageUM == puInch ? 1 : 0);
  }
  storePage(cpCotari);
  // Planes.
  storePage(cpPlanse);
  FCfg.SetInt("CfgPlanse", "FPageUM of PrnPaperPlan", FPrevItemSysUnits);
  {
    // The printer and paper the page set-up chose (the frame values come from the edits).
    const TPrnPaper& p = FPaperPlan;
    FCfg.SetText("CfgPlanse", "PrinterName of PrnPaperPlan", p.PrinterName);
    FCfg.SetInt("CfgPlanse", "PaperSource of PrnPaperPlan", p.PaperSource);
    FCfg.SetInt("CfgPlanse", "Orientation of PrnPaperPlan", p.Orientation != 0 ? 1 : 0);
    FCfg.SetText("CfgPlanse", "PaperName of PrnPaperPlan", p.PaperName);
    FCfg.SetText("CfgPlanse", "PrintArea of PrnPaperPlan", p.PrintArea);
    FCfg.SetReal("CfgPlanse", "WpagInch of PrnPaperPlan", p.WpagInch);
    FCfg.SetReal("CfgPlanse", "HpagInch of PrnPaperPlan", p.HpagInch);
    FCfg.SetReal("CfgPlanse", "MgPrinStgInch of PrnPaperPlan", p.MgPrinStgInch);
    FCfg.SetReal("CfgPlanse", "MgPrinDreInch of PrnPaperPlan", p.MgPrinDreInch);
    FCfg.SetReal("CfgPlanse", "MgPrinSusInch of PrnPaperPlan", p.MgPrinSusInch);
    FCfg.SetReal("CfgPlanse", "MgPrinJosInch of PrnPaperPlan", p.MgPrinJosInch);
  }
  if (!CheckBlock("EditPlnBlocCartus", cpPlanse, true, false, fault)) return false;
  FCfg.SetText("CfgPlanse", "BlocCartus", Text("EditPlnBlocCartus"));
  storePage(cpImagini);
  // Model 3D.
  storePage(cpModel3D);
  {
    const int tip = int(Num("RadioGroupM3DTip"));
    FCfg.SetInt("CfgM3D", "tipM3D", tip == 0 || tip == 1 ? tip : FTipM3DLoaded);
    FCfg.SetInt("CfgM3D", "tipMetInterp", Num("ComboBoxM3DMetInterp") == 0 ? 0 : FMetInterpLoaded);
    FCfg.palNivCul = FPalNivCul;
  }
  // Files: the extensions, then the files in their order.
  storePage(cpFisiere);
  {
    const char* exts[2][3] = {{"EditFisExtCoo", "ExtCoo", "115"}, {"EditFisExtRad", "ExtRad", "117"}};
    for (auto& e : exts) {
      const QString t = WithoutDots(CleanCfgText(Text(e[0]))).left(16);
      SetText(e[0], t);
      if (t.isEmpty()) return fail(QByteArray(e[2]).toInt(), {}, cpFisiere, e[0]);
    }
    for (const char* ctl : {"EditDFcod", "EditDFlay", "EditDFlin", "EditDFshp", "EditCaleBlk"})
      SetText(ctl, NoLineBreaks(Text(ctl)));
    if (!CheckFile("EditDFcod", {QStringLiteral(".cod")}, QStringLiteral(".cod"), 0, fault)) return false;
    if (!CheckFile("EditDFlay", {QStringLiteral(".lay")}, QStringLiteral(".lay"), 111, fault)) return false;
    if (!CheckFile("EditDFlin", {QStringLiteral(".lin")}, QStringLiteral(".lin"), 112, fault)) return false;
    if (!CheckFile("EditDFshp", {QStringLiteral(".shp"), QStringLiteral(".shx")}, QStringLiteral(".shp ; .shx"), 113,
                   fault))
      return false;
    if (!CheckFile("EditCaleBlk", {}, {}, 114, fault)) return false;
    for (auto& e : exts) FCfg.SetText("CfgFile", e[1], QLatin1Char('.') + Text(e[0]));
    FCfg.dfCod = Text("EditDFcod");
    FCfg.dfLay = Text("EditDFlay");
    FCfg.dfLin = Text("EditDFlin");
    FCfg.dfShp = Text("EditDFshp");
    FCfg.caleBlk = Text("EditCaleBlk");
    FixCsvSeparator();
    const QString sep = Text("EditChCsv");
    int code = sep.isEmpty() ? 0 : sep.at(0).unicode();
    if (code <= 0 || code > 255) {
      const QString loc = frame::LocaleListSeparator();
      code = !loc.isEmpty() && loc.at(0).unicode() <= 255 ? loc.at(0).unicode() : ';';
    }
    FCfg.SetInt("CfgFile", "BChCsv", code);
  }
  // Instrument.
  {
    const int index = int(Num("ComboBoxListaInstr"));
    StoreInstrument(index);
    FCfg.SetInt("CfgInstrTran", "NrInstrUtilizat", index < 0 ? 0 : index);
  }
  // Transformations.
  storePage(cpTransformari);
  {
    QString url = CleanCfgText(Text("EditLnkURL_DGE"));
    if (url.compare(QLatin1String("HTTP://"), Qt::CaseInsensitive) == 0) url.clear();
    FCfg.SetText("CfgInstrTran", "LnkURL", url);
    FCfg.SetInt("CfgInstrTran", "CooTypeIniTC", CoordTypeIniTC);
  }
  // Units.
  storePage(cpUnitati);
  FCfg.SetInt("CfgUnits", "TipSysUnits", FPrevItemSysUnits);
  FCfg.SetText("CfgUnits", "UMsupr", CleanCfgText(Text("EditUMsupr")));
  FCfg.SetText("CfgUnits", "UMvol", CleanCfgText(Text("EditUMvol")));
  return true;
}

void TCfgWork::FixCsvSeparator() {
  const QString t = Text("EditChCsv");
  if (!t.isEmpty() && t != QLatin1String(".")) return;
  QString sep = frame::LocaleListSeparator();
  if (sep.isEmpty() || sep == QLatin1String(".")) sep = QStringLiteral(";");
  SetText("EditChCsv", sep.left(1));
}

// ---- unit switch -----------------------------------------------------------------

void TCfgWork::SwitchUnitSystem(int to) {
  to = to == 1 ? 1 : 0;
  const int from = FPrevItemSysUnits;
  if (to == from) return;
  SetText("EditDimSufix", LengthUnitNames[to]);
  SetText("EditUMcoo", LengthUnitNames[to]);
  SetText("EditUMdist", LengthUnitNames[to]);
  SetText("EditUMsupr", AreaUnitNames[to]);
  SetText("EditUMvol", VolumeUnitNames[to]);
  InitUnitSizes(from, to);
  for (const TCfgCtl& row : CfgCtlTable())
    if (row.Kind == TCtlKind::Real || row.Kind == TCtlKind::RealShow) {
      TCtlValue& v = Value(QLatin1String(row.Ctl));
      v.Num *= UnitSwitchFactor(row, from, to);
    }
  FPaperMSO.ChangePageUM(to == 1 ? puInch : puMM);
  FPaperPlan.ChangePageUM(to == 1 ? puInch : puMM);
  FPrevItemSysUnits = to;
  SetNum("RadioGroupUnitatiTip", to);
}

QString TCfgWork::ShownText(const char* ctl) const {
  const TCfgCtl* row = FindCfgCtl(QLatin1String(ctl));
  if (!row) return {};
  const TRealRange r = RangeOf(*row);
  const QString num = ShownRealText(Num(ctl), r.Decimals);
  return r.Unit.isEmpty() ? num : num + QLatin1Char(' ') + r.Unit;
}

// ---- OK and Cancel ---------------------------------------------------------------

TCfgCommit TCfgWork::Commit(bool writeCfg) {
  StorePointLayersGrid();
  struct Target {
    QString file;
    std::optional<QByteArray> old;
  };
  std::vector<Target> targets;
  if (writeCfg && !FCfgFile.isEmpty()) targets.push_back({FCfgFile, {}});
  const QString ports = InstrPortsFileName(InstrFileName());
  if (!InstrFileName().isEmpty()) targets.push_back({InstrFileName(), {}});
  if (!ports.isEmpty()) targets.push_back({ports, {}});
  if (!LayFileName().isEmpty()) targets.push_back({LayFileName(), {}});
  // Nothing is written unless every file can be.
  for (Target& t : targets) {
    const TSaveResult check = CheckSaveTarget(t.file);
    if (!check.Ok()) return {false, t.file, check.Reason};
    t.old = ReadBytes(t.file);
  }
  size_t done = 0;
  const auto undo = [&](const QString& file, const QString& why) {
    for (size_t i = 0; i < done; ++i) PutBack(targets[i].file, targets[i].old);
    return TCfgCommit{false, file, why};
  };
  for (const Target& t : targets) {
    bool ok = false;
    QString why;
    if (t.file == FCfgFile && writeCfg) {
      TSaveResult r;
      ok = FCfg.WriteCfgToFile(t.file, &r);
      why = r.Reason;
    } else if (t.file == InstrFileName()) {
      ok = SaveInstrumentDefFile();
    } else if (t.file == ports) {
      QStringList names = FInstrPorts;
      while (names.size() < InstrList().size()) names.append(QString());
      ok = WriteInstrPorts(t.file, names.mid(0, InstrList().size()));
    } else {
      ok = SaveLayFile(t.file);
    }
    if (!ok) return undo(t.file, why.isEmpty() ? QStringLiteral("the file could not be written") : why);
    ++done;
  }
  return {true, {}, {}};
}

void TCfgWork::KeepForCancel(const QString& file) {
  if (file.isEmpty()) return;
  for (const auto& k : FKept)
    if (k.first == file) return;
  FKept.emplace_back(file, ReadBytes(file));
}

void TCfgWork::Restore() {
  for (auto it = FKept.rbegin(); it != FKept.rend(); ++it) PutBack(it->first, it->second);
  PutBack(FIniNameFisCod, FStreamFisCod);
  PutBack(FIniNameFisLay, FStreamFisLay);
  PutBack(FIniNameFisLin, FStreamFisLin);
  PutBack(FIniNameFisShp, FStreamFisShp);
  LayTable() = FLayTable;
  LayComments() = FLayComments;
  LayTableLoaded() = FLayLoaded;
  CodeTable() = FCodeTable;
  InstrList() = FInstrList;
  FInstrPorts = FInstrPortsSaved;
}

}  // namespace plovit::config
