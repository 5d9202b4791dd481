#include "ModelFis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>
#include <pugixml.hpp>

#include "CxUtil.h"
#include "FctStr.h"
#include "MyIniFis.h"

namespace coordix {

namespace {

// ---- ini values -----------------------------------------------------------

QString IniText(const plovit::TIniFis* ini, const QString& sec, const QString& key,
                const QString& def = QString()) {
  return ini->ReadString(sec, key, def);
}

int IniInt(const plovit::TIniFis* ini, const QString& sec, const QString& key, int def) {
  return ini->ReadInteger(sec, key, def);
}

double IniReal(const plovit::TIniFis* ini, const QString& sec, const QString& key, double def) {
  const QString t = ini->ReadString(sec, key, QString()).trimmed();
  double v;
  if (t.isEmpty() || !plovit::TryStrToReal(t, v) || !std::isfinite(v)) return def;
  return v;
}

bool IniBool(const plovit::TIniFis* ini, const QString& sec, const QString& key, bool def) {
  return IniInt(ini, sec, key, def ? 1 : 0) != 0;
}

// An enumeration stored as its ordinal; a value outside the members keeps the
// default so it can never index a table.
template <class E>
E IniEnum(const plovit::TIniFis* ini, const QString& sec, const QString& key, E def, int count) {
  const int v = IniInt(ini, sec, key, int(def));
  return v >= 0 && v < count ? E(v) : def;
}

// ---- XML values -----------------------------------------------------------
// A missing element, or one without text, leaves the field at the value the
// freshly created record holds, which is the ini form's default: a model does
// not change meaning between the two forms (a missing scale factor stays 1).

bool XText(const pugi::xml_node& n, const char* name, QString& out) {
  const pugi::xml_node c = n.child(name);
  if (!c) return false;
  const char* t = c.child_value();
  if (!t || !*t) return false;
  out = QString::fromUtf8(t);
  return true;
}

void XStr(const pugi::xml_node& n, const char* name, QString& field) {
  QString t;
  if (XText(n, name, t)) field = t;
}

void XReal(const pugi::xml_node& n, const char* name, double& field) {
  QString t;
  double v;
  if (XText(n, name, t) && plovit::TryStrToReal(t.trimmed(), v) && std::isfinite(v) &&
      std::fabs(v) <= 1.6e306)
    field = v;
}

void XInt(const pugi::xml_node& n, const char* name, std::int32_t& field) {
  QString t;
  std::int32_t v;
  if (XText(n, name, t) && plovit::TryStrToInt(t.trimmed(), v)) field = v;
}

void XBool(const pugi::xml_node& n, const char* name, bool& field) {
  QString t;
  if (!XText(n, name, t)) return;
  const QChar c = t.isEmpty() ? QChar() : t[0];
  field = c == u'Y' || c == u'y';
}

template <class E, class F>
void XEnum(const pugi::xml_node& n, const char* name, E& field, F reader) {
  QString t;
  if (XText(n, name, t)) field = reader(t);
}

QString StepKey(int k, const char* name) {
  return QStringLiteral("Step%1_").arg(k) + QString::fromLatin1(name);
}

bool ProjKeyKnown(const QString& key) {
  if (key.isEmpty()) return false;
  const QByteArray k = key.toUtf8();
  for (int i = 0; i < kProjCount; ++i)
    if (k == ProjList[i].Key) return true;
  return false;
}

// A coefficient text of a step: its values in row order, those it lacks and
// the fields that are no number 0; an empty text keeps the default set.
void MatrFromText(const QString& text, TMatrCoef& m) { MatrCoefFromText(text, m, m); }

void VectFromText(const QString& text, TVectKrovakCoef& v) { VectKrovakCoefFromText(text, v, v); }

// After the projection keys: the unit, the older layout, the coefficient sets.
void FinishProjection(TElemCooOp* op) {
  TElemProj& p = op->ElemProj;
  p.plainUM = op->PlainUnits;
  p.SetParamsOldProj();
}

}  // namespace

bool HasXmlExt(const QString& FileName) {
  return QFileInfo(FileName).suffix().compare(QStringLiteral("XML"), Qt::CaseInsensitive) == 0;
}

QString FixPhiLamText(const QString& text) {
  QString s = text;
  s.replace(QStringLiteral("phi,lam"), QStringLiteral("\u03C6,\u03BB"));
  s.replace(QStringLiteral("lam,phi"), QStringLiteral("\u03BB,\u03C6"));
  s.replace(QChar(0x00AC), QChar(0x03C6));
  s.replace(QChar(0x00A4), QChar(0x03BB));
  return s;
}

int ReadModelFileVersion(const plovit::TIniFis* ini) {
  if (!ini) return 0;
  const double v = IniReal(ini, QStringLiteral("FileVersion"), QStringLiteral("MtrVerNum"), 0);
  const double r = std::round(v * 1000.0);
  return std::fabs(r) < 2e9 ? int(r) : 0;
}

QString VersionToText(int version) {
  return plovit::RealToStrFix(version / 1000.0, 1);
}

bool LoadModelXml(pugi::xml_document& doc, const QString& FileName) {
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = f.readAll();
  // Whitespace-only text is dropped; comments and processing instructions are
  // kept as nodes. No DOCTYPE node, and pugixml expands no entities beyond the
  // five predefined ones.
  const unsigned opts = (pugi::parse_default | pugi::parse_comments | pugi::parse_pi) &
                        ~pugi::parse_doctype;
  return bool(doc.load_buffer(bytes.constData(), std::size_t(bytes.size()), opts));
}

namespace {

int XmlDocVersion(const pugi::xml_document& doc) {
  const pugi::xml_node root = doc.document_element();
  if (!root || std::string(root.name()) != "transformation_models") return 0;
  const pugi::xml_attribute a = root.attribute("version");
  if (!a) return 0;
  double v;
  if (!plovit::TryStrToReal(QString::fromUtf8(a.value()).trimmed(), v) || !std::isfinite(v))
    return 0;
  const double r = std::round(v * 1000.0);
  return std::fabs(r) < 2e9 ? int(r) : 0;
}

bool XmlVersionAccepted(int v) { return v > 0 && v <= kModelFileVersionMax; }
bool IniVersionAccepted(int v) { return v == 3000 || v == 3100; }

int CountChildren(const pugi::xml_node& n) {
  int c = 0;
  for (pugi::xml_node ch = n.first_child(); ch; ch = ch.next_sibling()) ++c;
  return c;
}

}  // namespace

int FindXmlModelNode(const pugi::xml_document* doc, int n, int& count, pugi::xml_node& model) {
  model = pugi::xml_node();
  count = 0;
  if (!doc) return 0;
  const int v = XmlDocVersion(*doc);
  const pugi::xml_node root = doc->document_element();
  if (!XmlVersionAccepted(v) || !root.first_child()) return v;
  count = CountChildren(root);
  if (n >= 1 && n <= count) {
    int i = 1;
    for (pugi::xml_node ch = root.first_child(); ch; ch = ch.next_sibling(), ++i)
      if (i == n) {
        if (ch.type() == pugi::node_element && std::string(ch.name()) == "model") model = ch;
        break;
      }
  }
  return v;
}

int CountModelsInFile(const QString& FileName) {
  try {
    if (!QFileInfo(FileName).isFile()) return 0;
    if (HasXmlExt(FileName)) {
      pugi::xml_document doc;
      if (!LoadModelXml(doc, FileName)) return 0;
      if (!XmlVersionAccepted(XmlDocVersion(doc))) return 0;
      return CountChildren(doc.document_element());
    }
    plovit::TIniFis ini(FileName, true);
    if (!IniVersionAccepted(ReadModelFileVersion(&ini))) return 0;
    int n = 0;
    while (ini.SectionExists(QStringLiteral("Model%1").arg(n + 1))) ++n;
    return n;
  } catch (...) {
    return 0;
  }
}

bool ModelFileVersionIsCompatible(const QString& FileName) {
  try {
    if (!QFileInfo(FileName).isFile()) return false;
    if (HasXmlExt(FileName)) {
      pugi::xml_document doc;
      if (!LoadModelXml(doc, FileName)) return false;
      if (!XmlVersionAccepted(XmlDocVersion(doc))) return false;
      for (pugi::xml_node ch = doc.document_element().first_child(); ch; ch = ch.next_sibling())
        if (ch.type() == pugi::node_element && std::string(ch.name()) == "model" &&
            ch.first_child())
          return true;
      return false;
    }
    plovit::TIniFis ini(FileName, true);
    if (!IniVersionAccepted(ReadModelFileVersion(&ini))) return false;
    for (int n = 1; ini.SectionExists(QStringLiteral("Model%1").arg(n)); ++n)
      if (ini.ReadInteger(QStringLiteral("Model%1").arg(n), QStringLiteral("Step1"), 0) != 0)
        return true;
    return false;
  } catch (...) {
    return false;
  }
}

void ReadElemModelFromIni(const plovit::TIniFis* ini, TElemModel* m, const QString& s) {
  if (!ini || !m) return;
  auto txt = [&](const char* k, QString& f) {
    if (ini->ValueExists(s, QString::fromLatin1(k)))
      f = FixPhiLamText(IniText(ini, s, QString::fromLatin1(k)));
  };
  txt("Name", m->DenModel);
  txt("DTinfo", m->DescTrans);
  txt("SysIni", m->DenSysIni);
  txt("SysFin", m->DenSysFin);
  m->CoordTypeIni = IniEnum(ini, s, QStringLiteral("CooIni"), ctXYZ, 3);
  m->CoordTypeFin = IniEnum(ini, s, QStringLiteral("CooFin"), ctXYZ, 3);
  m->CoordDimIni = IniEnum(ini, s, QStringLiteral("DimIni"), cd3D, 2);
  m->CoordDimFin = IniEnum(ini, s, QStringLiteral("DimFin"), cd3D, 2);
  m->CRSini = IniInt(ini, s, QStringLiteral("CRSini"), 0);
  m->CRSfin = IniInt(ini, s, QStringLiteral("CRSfin"), 0);
  m->AltNameNini = IniText(ini, s, QStringLiteral("AltNameNini"));
  m->AltNameEini = IniText(ini, s, QStringLiteral("AltNameEini"));
  m->AltNameNfin = IniText(ini, s, QStringLiteral("AltNameNfin"));
  m->AltNameEfin = IniText(ini, s, QStringLiteral("AltNameEfin"));
  m->AcurTot = IniReal(ini, s, QStringLiteral("AcurTot"), 0);
  m->Locked = IniBool(ini, s, QStringLiteral("Locked"), false);
  m->ReversCalc = IniBool(ini, s, QStringLiteral("ReversCalc"), false);
  m->Invertible = IniBool(ini, s, QStringLiteral("Invertible"), true);
  m->TimeDependent = IniBool(ini, s, QStringLiteral("TimeDependent"), false);
  m->UseTimeEpochT0 = IniBool(ini, s, QStringLiteral("UseTimeEpochT0"), false);
}

void ReadElemModelFromXml(const pugi::xml_node& n, TElemModel* m) {
  if (!n || !m) return;
  // The defaults of a missing element are those of the ini form.
  auto str = [&](const char* k, QString& f) {
    f.clear();
    XStr(n, k, f);
  };
  str("Name", m->DenModel);
  str("DTinfo", m->DescTrans);
  str("SysIni", m->DenSysIni);
  str("SysFin", m->DenSysFin);
  m->CoordTypeIni = ctXYZ;
  m->CoordTypeFin = ctXYZ;
  XEnum(n, "CooIni", m->CoordTypeIni, StrToCoordKind);
  XEnum(n, "CooFin", m->CoordTypeFin, StrToCoordKind);
  m->CoordDimIni = m->CoordDimFin = cd3D;
  XEnum(n, "DimIni", m->CoordDimIni, IsNot2DText);
  XEnum(n, "DimFin", m->CoordDimFin, IsNot2DText);
  m->CRSini = m->CRSfin = 0;
  XInt(n, "CRSini", m->CRSini);
  XInt(n, "CRSfin", m->CRSfin);
  str("AltNameNini", m->AltNameNini);
  str("AltNameEini", m->AltNameEini);
  str("AltNameNfin", m->AltNameNfin);
  str("AltNameEfin", m->AltNameEfin);
  m->AcurTot = 0;
  XReal(n, "AcurTot", m->AcurTot);
  m->Locked = false, m->ReversCalc = false, m->Invertible = true;
  m->TimeDependent = false, m->UseTimeEpochT0 = false;
  XBool(n, "Locked", m->Locked);
  XBool(n, "ReversCalc", m->ReversCalc);
  XBool(n, "Invertible", m->Invertible);
  XBool(n, "TimeDependent", m->TimeDependent);
  XBool(n, "UseTimeEpochT0", m->UseTimeEpochT0);
}

void ReadElemCooOpFromIni(const plovit::TIniFis* ini, TElemCooOp* op, const QString& s, int k,
                          bool* ProjKeyError) {
  if (!ini || !op) return;
  auto key = [k](const char* name) { return StepKey(k, name); };
  auto rtxt = [&](const char* name, const QString& def = QString()) {
    return FixPhiLamText(IniText(ini, s, key(name), def));
  };
  auto real = [&](const char* name, double def) { return IniReal(ini, s, key(name), def); };
  auto boolean = [&](const char* name, bool def) { return IniBool(ini, s, key(name), def); };
  auto integer = [&](const char* name, int def) { return IniInt(ini, s, key(name), def); };

  op->PlainUnits = IniEnum(ini, s, key("TipPlainUM"), puMeter, 26);
  op->CooOpName = rtxt("Name");
  op->CooOpMethName = IniText(ini, s, key("MetCooOp"));
  op->CooOpCode = IniText(ini, s, key("CodeCooOp"));
  op->UseHiniHcalc = boolean("UseHiniHcalc", false);
  op->IsFinalHcalc = boolean("IsFinalHcalc", false);
  op->TransMode = IniEnum(ini, s, key("ModTransf"), tmConversion, 6);
  switch (op->TransMode) {
    case tmConversion: {
      op->ConvType = IniEnum(ini, s, key("TipConv"), cvtGeoToXYZ, 4);
      op->NmElp = IniText(ini, s, key("NmElp"));
      op->Aelp = real("Aelp", 0);
      op->Felp = real("Felp", 0);
      op->UseCoteElp = boolean("UseCoteElp", true);
      op->PMelp = IniEnum(ini, s, key("PMelp"), pmGreenwich, kPrimMeridCount);
      if (op->ConvType != cvtGeoToNE && op->ConvType != cvtNEtoGeo) break;
      op->PMelp = pmGreenwich;
      TElemProj& p = op->ElemProj;
      const QString tk = IniText(ini, s, key("TipProi"), QStringLiteral("aea"));
      if (!ProjKeyKnown(tk) && ProjKeyError) *ProjKeyError = true;
      p.Tproj = ProjectionFromKey(tk);
      p.Nproj = rtxt("Nproi");
      p.Porigin = real("Borigin", 0);
      p.Lorigin = real("Lorigin", 0);
      p.P1spOrAzim = real("B1spOrAzim", 0);
      p.P2spOrAngSkw = real("B2spOrAngSkw", 0);
      p.KoFact = real("KoFact", 1);
      p.EFals = real("EFals", 0);
      p.NFals = real("NFals", 0);
      p.ElipHo = real("ElipHo", 0);
      p.ElipHv = real("ElipHv", 0);
      p.Nweight = real("Nweight", 0);
      p.UTMzone = IniText(ini, s, key("UTMzone"), QStringLiteral("31N"));
      p.UseCoefConst = boolean("UseCoefConst", false);
      FinishProjection(op);
      p.MatrCoefConst = DefaultMatrCoefConst();
      if (p.UseCoefConst) {
        auto& mc = p.MatrCoefConst;
        mc.NameCoefPLtoNE = rtxt("CoefBLtoNE", mc.NameCoefPLtoNE);
        mc.NameCoefNEtoPL = rtxt("CoefNEtoBL", mc.NameCoefNEtoPL);
        MatrFromText(IniText(ini, s, key("MaCoefBLtoNE")), mc.Ma_CoefPLtoNE);
        MatrFromText(IniText(ini, s, key("MbCoefBLtoNE")), mc.Mb_CoefPLtoNE);
        MatrFromText(IniText(ini, s, key("MACoefNEtoBL")), mc.MA_CoefNEtoPL);
        MatrFromText(IniText(ini, s, key("MBCoefNEtoBL")), mc.MB_CoefNEtoPL);
      }
      p.VectCoefKrovak = DefaultVectCoefKrovakMod();
      p.Xo = p.Yo = 0;
      if (p.Tproj == PJkrovakM || p.Tproj == PJkrovakMi) {
        auto& vk = p.VectCoefKrovak;
        vk.NameCoefKrovakMod = rtxt("CoefKrovakMod", vk.NameCoefKrovakMod);
        VectFromText(IniText(ini, s, key("VeCoefKrovakMod")), vk.Ve_CoefKrovakMod);
        p.Xo = real("Xo", 0);
        p.Yo = real("Yo", 0);
      }
      p.Ho = p.Tproj == PJcolurb ? real("Ho", 0) : 0;
      break;
    }
    case tmParameters: {
      op->ParamCoordDim = IniEnum(ini, s, key("TipParam"), pcd1D, 3);
      op->ParamMethIdx = integer("MetTran", 0);
      for (int i = 0; i < TParamTransfRec::kCount; ++i)
        op->ParamDir.At(i) = IniReal(
            ini, s, StepKey(k, ParamTransfNames[i]) + QStringLiteral("Dir"), 0);
      op->CooOpRevs = boolean("CooOpRevs", false);
      op->UseInvParam = boolean("UseInvParam", false);
      if (op->UseInvParam) {
        op->ParamInv = TParamTransfRec();
        for (int i = 0; i < 13; ++i)
          op->ParamInv.At(i) = IniReal(
              ini, s, StepKey(k, ParamTransfNames[i]) + QStringLiteral("Inv"), 0);
      }
      break;
    }
    case tmPolynomial: {
      auto& p = op->ParamPoly;
      p.PolyMeth = IniEnum(ini, s, key("MetPoly"), pmGeneral, 4);
      p.PolySens = IniEnum(ini, s, key("SensPoly"), tsForward, 2);
      p.Xso = real("Xso", 0), p.Yso = real("Yso", 0);
      p.Xto = real("Xto", 0), p.Yto = real("Yto", 0);
      p.Ss = real("Ss", 1), p.St = real("St", 1);
      p.StrTabPoly = IniText(ini, s, key("StrTabPoly"));
      break;
    }
    case tmGridOffset: {
      auto& p = op->ParamGrid;
      p.GridType = IniEnum(ini, s, key("TipCooGrd"), gsH, 6);
      p.InterpolMeth = IniEnum(ini, s, key("MetInterp"), imBilinear, 4);
      p.CorrSign = IniEnum(ini, s, key("SemnCor"), csPlus, 2);
      p.GridFile = IniText(ini, s, key("FisGrid"));
      break;
    }
    case tmOffset: {
      auto& p = op->ParamOffset;
      p.OffsMeth = IniEnum(ini, s, key("MetOffs"), omLongRot, kOffsMethCount);
      p.OffsSens = IniEnum(ini, s, key("SensOffs"), tsForward, 2);
      if (p.OffsMeth == omVertSlope || p.OffsMeth == omPntMotion) {
        p.ONmElp = IniText(ini, s, key("ONmElp"), QStringLiteral("GRS80"));
        p.OelpA = real("OelpA", 6378137.0);
        p.OelpF = real("OelpF", 298.257222101);
      }
      p.mDir = real("mDir", 1);
      p.phi0 = real("phi0", 0), p.lam0 = real("lam0", 0);
      p.Iphi = real("Iphi", 0), p.Ilam = real("Ilam", 0), p.dTrn = real("dTrn", 0);
      p.Us = real("Us", 1), p.Ut = real("Ut", 1);
      p.Vn = real("Vn", 0), p.Ve = real("Ve", 0), p.Vup = real("Vup", 0);
      break;
    }
    case tmOwnFormulas: {
      auto& p = op->ParamFormula;
      p.DomainFormula = IniEnum(ini, s, key("DomAplic"), df3D, 2);
      p.CalcXdir = IniText(ini, s, key("CalcXdir"));
      p.CalcYdir = IniText(ini, s, key("CalcYdir"));
      p.CalcZdir = IniText(ini, s, key("CalcZdir"));
      p.UseRevFm = boolean("UseRevFm", false);
      if (p.UseRevFm) {
        p.CalcXinv = IniText(ini, s, key("CalcXinv"));
        p.CalcYinv = IniText(ini, s, key("CalcYinv"));
        p.CalcZinv = IniText(ini, s, key("CalcZinv"));
      }
      break;
    }
  }
}

void ReadElemCooOpFromXml(const pugi::xml_node& n, TElemCooOp* op, bool* ProjKeyError) {
  if (!n || !op) return;
  XEnum(n, "TipPlainUM", op->PlainUnits, PlainUnitFromAbbrev);
  XStr(n, "Name", op->CooOpName);
  XStr(n, "MetCooOp", op->CooOpMethName);
  XStr(n, "CodeCooOp", op->CooOpCode);
  XBool(n, "UseHiniHcalc", op->UseHiniHcalc);
  XBool(n, "IsFinalHcalc", op->IsFinalHcalc);
  XEnum(n, "ModTransf", op->TransMode, StrToTransMode);
  switch (op->TransMode) {
    case tmConversion: {
      XEnum(n, "TipConv", op->ConvType, StrToConvType);
      XStr(n, "NmElp", op->NmElp);
      XReal(n, "Aelp", op->Aelp);
      XReal(n, "Felp", op->Felp);
      XBool(n, "UseCoteElp", op->UseCoteElp);
      XEnum(n, "PMelp", op->PMelp, PrimeMeridianFromName);
      if (op->ConvType != cvtGeoToNE && op->ConvType != cvtNEtoGeo) break;
      op->PMelp = pmGreenwich;
      TElemProj& p = op->ElemProj;
      QString tk = QStringLiteral("aea");
      XText(n, "TipProi", tk);
      if (!ProjKeyKnown(tk) && ProjKeyError) *ProjKeyError = true;
      p.Tproj = ProjectionFromKey(tk);
      XStr(n, "Nproi", p.Nproj);
      XReal(n, "Borigin", p.Porigin);
      XReal(n, "Lorigin", p.Lorigin);
      XReal(n, "B1spOrAzim", p.P1spOrAzim);
      XReal(n, "B2spOrAngSkw", p.P2spOrAngSkw);
      XReal(n, "KoFact", p.KoFact);
      XReal(n, "EFals", p.EFals);
      XReal(n, "NFals", p.NFals);
      XReal(n, "ElipHo", p.ElipHo);
      XReal(n, "ElipHv", p.ElipHv);
      XReal(n, "Nweight", p.Nweight);
      XStr(n, "UTMzone", p.UTMzone);
      XBool(n, "UseCoefConst", p.UseCoefConst);
      FinishProjection(op);
      p.MatrCoefConst = DefaultMatrCoefConst();
      if (p.UseCoefConst) {
        auto& mc = p.MatrCoefConst;
        XStr(n, "CoefBLtoNE", mc.NameCoefPLtoNE);
        XStr(n, "CoefNEtoBL", mc.NameCoefNEtoPL);
        QString t;
        if (XText(n, "MaCoefBLtoNE", t)) MatrFromText(t, mc.Ma_CoefPLtoNE);
        if (XText(n, "MbCoefBLtoNE", t)) MatrFromText(t, mc.Mb_CoefPLtoNE);
        if (XText(n, "MACoefNEtoBL", t)) MatrFromText(t, mc.MA_CoefNEtoPL);
        if (XText(n, "MBCoefNEtoBL", t)) MatrFromText(t, mc.MB_CoefNEtoPL);
      }
      p.VectCoefKrovak = DefaultVectCoefKrovakMod();
      p.Xo = p.Yo = 0;
      if (p.Tproj == PJkrovakM || p.Tproj == PJkrovakMi) {
        XStr(n, "CoefKrovakMod", p.VectCoefKrovak.NameCoefKrovakMod);
        QString t;
        if (XText(n, "VeCoefKrovakMod", t)) VectFromText(t, p.VectCoefKrovak.Ve_CoefKrovakMod);
        XReal(n, "Xo", p.Xo);
        XReal(n, "Yo", p.Yo);
      }
      p.Ho = 0;
      if (p.Tproj == PJcolurb) XReal(n, "Ho", p.Ho);
      break;
    }
    case tmParameters: {
      XEnum(n, "TipParam", op->ParamCoordDim, StrToParamCoordDim);
      QString t;
      if (XText(n, "MetTran", t)) op->ParamMethIdx = ParamMethIdxFromStr(t);
      for (int i = 0; i < TParamTransfRec::kCount; ++i)
        XReal(n, (std::string(ParamTransfNames[i]) + "Dir").c_str(), op->ParamDir.At(i));
      XBool(n, "CooOpRevs", op->CooOpRevs);
      XBool(n, "UseInvParam", op->UseInvParam);
      if (op->UseInvParam) {
        op->ParamInv = TParamTransfRec();
        for (int i = 0; i < 13; ++i)
          XReal(n, (std::string(ParamTransfNames[i]) + "Inv").c_str(), op->ParamInv.At(i));
      }
      break;
    }
    case tmPolynomial: {
      auto& p = op->ParamPoly;
      XEnum(n, "MetPoly", p.PolyMeth, PolynomMethFromStr);
      XEnum(n, "SensPoly", p.PolySens, StrToTransSense);
      XReal(n, "Xso", p.Xso);
      XReal(n, "Yso", p.Yso);
      XReal(n, "Xto", p.Xto);
      XReal(n, "Yto", p.Yto);
      XReal(n, "Ss", p.Ss);
      XReal(n, "St", p.St);
      XStr(n, "StrTabPoly", p.StrTabPoly);
      break;
    }
    case tmGridOffset: {
      auto& p = op->ParamGrid;
      XEnum(n, "TipCooGrd", p.GridType, GridStructureFromStr);
      XEnum(n, "MetInterp", p.InterpolMeth, InterpolMethFromStr);
      XEnum(n, "SemnCor", p.CorrSign, StrToCorrSign);
      XStr(n, "FisGrid", p.GridFile);
      break;
    }
    case tmOffset: {
      auto& p = op->ParamOffset;
      XEnum(n, "MetOffs", p.OffsMeth, OffsMethFromStr);
      XEnum(n, "SensOffs", p.OffsSens, StrToTransSense);
      if (p.OffsMeth == omVertSlope || p.OffsMeth == omPntMotion) {
        XStr(n, "ONmElp", p.ONmElp);
        XReal(n, "OelpA", p.OelpA);
        XReal(n, "OelpF", p.OelpF);
      }
      XReal(n, "mDir", p.mDir);
      XReal(n, "phi0", p.phi0);
      XReal(n, "lam0", p.lam0);
      XReal(n, "Iphi", p.Iphi);
      XReal(n, "Ilam", p.Ilam);
      XReal(n, "dTrn", p.dTrn);
      XReal(n, "Us", p.Us);
      XReal(n, "Ut", p.Ut);
      XReal(n, "Vn", p.Vn);
      XReal(n, "Ve", p.Ve);
      XReal(n, "Vup", p.Vup);
      break;
    }
    case tmOwnFormulas: {
      auto& p = op->ParamFormula;
      XEnum(n, "DomAplic", p.DomainFormula, DomainFormulaFromStr);
      XStr(n, "CalcXdir", p.CalcXdir);
      XStr(n, "CalcYdir", p.CalcYdir);
      XStr(n, "CalcZdir", p.CalcZdir);
      XBool(n, "UseRevFm", p.UseRevFm);
      if (p.UseRevFm) {
        XStr(n, "CalcXinv", p.CalcXinv);
        XStr(n, "CalcYinv", p.CalcYinv);
        XStr(n, "CalcZinv", p.CalcZinv);
      }
      break;
    }
  }
}

bool FindGridFile(QString Folder1, QString Folder2, const QString& GridName, QString& Path) {
  auto chop = [](QString& f) {
    while (f.size() > 1 && (f.endsWith(u'/') || f.endsWith(u'\\'))) f.chop(1);
  };
  chop(Folder1);
  chop(Folder2);
  QString name = GridName;
  if (IsWebAddress(name)) name = UrlFileName(name);
  name.replace(u'\\', u'/');
  Path = name;
  if (name.isEmpty()) return false;
  const QString cand = QDir::isAbsolutePath(name)
                           ? QFileInfo(name).absoluteFilePath()
                           : (Folder1.isEmpty() ? name : Folder1 + u'/' + name);
  if (QFileInfo(cand).isFile()) {
    Path = cand;
    return true;
  }
  auto search = [&](const QString& n) {
    if (QFileInfo(n).isFile()) {
      Path = QFileInfo(n).absoluteFilePath();
      return true;
    }
    for (const QString& f : {Folder1, Folder2}) {
      if (f.isEmpty()) continue;
      const QString c = f + u'/' + n;
      if (QFileInfo(c).isFile()) {
        Path = c;
        return true;
      }
    }
    return false;
  };
  if (search(name)) return true;
  const QString bare = QFileInfo(name).fileName();
  if (bare != name && search(bare)) return true;
  Path = GridName;
  return false;
}

}  // namespace coordix
