#include "FileNames.h"

#include <QFileInfo>

#include "AttribInterpret.h"
#include "AttribPlain.h"
#include "DocReplace.h"
#include "FisUtil.h"

namespace plovit::cadastre {

namespace {

// An attribute's text as it goes into a file name: plain, on one line.
QString FileNamesPlain(const TAttribInterpret& ai, TAtribType at, const QString& modelFile, int index) {
  return AtribRtfToPlain(ai.GetStrAtrib(at, modelFile, index), QStringLiteral(" "), QStringLiteral(" "));
}

QString FileNamesAtName(const TAttribInterpret& ai, TAtribType at) { return ai.LstTipAtrib()[at].id; }

}  // namespace

const std::array<QString, kFileGenTypeCount>& FileGenTypes() {
  static const std::array<QString, kFileGenTypeCount> types = {
      QString::fromUtf8("Fişier CPxml"),
      QString::fromUtf8("Fişier desen ZIP(DXF)"),
      QString::fromUtf8("Calcul analitic suprafeţe (rtf)"),
      QString::fromUtf8("Calcul analitic suprafeţe (csv)"),
      QString::fromUtf8("Inventar de coordonate (rtf)"),
      QString::fromUtf8("Foaia colectivă (rtf)"),
      QString::fromUtf8("Unităţi individuale pt. eTerra (csv)")};
  return types;
}

const std::array<TItemFileGenProg, kFileGenProgCount>& DefaultFilesGenProg() {
  static const std::array<TItemFileGenProg, kFileGenProgCount> rows = [] {
    const auto& t = FileGenTypes();
    const QString cpxml = QStringLiteral("SER_TOT_AUT (NR_LUCR - AN_LUCR) - (TOT_PARC_FIS)");
    const QString calc = QStringLiteral("Calcul analitic suprafete (TOT_NUME_FIS)");
    const QString cd = QStringLiteral("CD");
    const QString da = QStringLiteral("Da"), nu = QStringLiteral("Nu");
    return std::array<TItemFileGenProg, kFileGenProgCount>{{
        {t[fgtCPxml], {}, cpxml, da},
        {t[fgtCPxml], cd, cpxml, da},
        {t[fgtZipDxf], cd, QStringLiteral("eTerra3 (TOT_NUME_FIS)"), da},
        {t[fgtCalcSupRtf], {}, calc, nu},
        {t[fgtCalcSupRtf], cd, calc, nu},
        {t[fgtCalcSupCsv], {}, calc, nu},
        {t[fgtCalcSupCsv], cd, calc, nu},
        {t[fgtInvCooRtf], {}, QStringLiteral("Inventar de coordonate (TOT_NUME_FIS)"), nu},
        {t[fgtFoaiaColRtf], {}, QStringLiteral("Foaia colectiva ... (TOT_NUME_FIS)"), da},
        {t[fgtUiCsv], cd, QStringLiteral("UI-... eTerra3 (TOT_NUME_FIS)"), da},
    }};
  }();
  return rows;
}

QString CleanGeneratedFileName(const QString& name) {
  QString r = name;
  const QString dash = QStringLiteral(" - ");
  if (r.startsWith(dash)) r.remove(0, 3);
  if (r.endsWith(dash)) r.chop(3);
  r.replace(u'/', u'-');
  r.replace(u'\\', u'-');
  for (const char* empty : {"(-)", "( - )", "()", "[-]", "[ - ]", "[]", "{-}", "{ - }", "{}"})
    r.replace(QLatin1String(empty), QString());
  for (int i = 0; i < 3; ++i) r.replace(QLatin1String("  "), QLatin1String(" "));
  r = r.trimmed();
  if (r.startsWith(QLatin1String("- "))) r.remove(0, 2);
  if (r.endsWith(QLatin1String(" -"))) r.chop(2);
  // The callers add an extension, a lot's number or a proposal's mark: the
  // name leaves them room within what a file name may take.
  return FitFileName(MakeValidFileName(r, false, false), kFileNameMaxBytes - kGeneratedFileNameRoom, false);
}

QString GetFilteredFileName(const TAttribInterpret& ai, const QString& modelFile, const QString& strFormat) {
  if (strFormat.isEmpty()) return modelFile;
  TOnceReplacedText text(strFormat);
  for (int i = 0; i < kAtribCount; ++i) {
    const QString name = FileNamesAtName(ai, TAtribType(i));
    if (name.isEmpty() || !text.Contains(name)) continue;
    text.Replace(name, FileNamesPlain(ai, TAtribType(i), modelFile, 0));
  }
  const QString holder = GetIndexedAtribName(FileNamesAtName(ai, atNUME_PREN_PERS_XX), 1);
  if (!holder.isEmpty() && text.Contains(holder))
    text.Replace(holder, FileNamesPlain(ai, atNUME_PREN_PERS_XX, modelFile, 1));
  const QString deed = GetIndexedAtribName(FileNamesAtName(ai, atACT_XX), 1);
  if (!deed.isEmpty() && text.Contains(deed)) text.Replace(deed, FileNamesPlain(ai, atACT_XX, modelFile, 1));
  return CleanGeneratedFileName(text.Text());
}

QString GetNumeFisIniCPxml(const TAttribInterpret& ai, const QString& initialFN) {
  if (!ai.FormatCPxml().isEmpty())
    return GetFilteredFileName(ai, QString(), ai.FormatCPxml()) + QStringLiteral(".cpxml");
  return ExtractFileName(initialFN);
}

QString GetNameFisGenProg(const TAttribInterpret& ai, const QString& initialFN, const QString& fileType,
                          const QString& fileNameIn) {
  const auto& t = FileGenTypes();
  if (fileType == t[fgtCPxml])
    return fileNameIn.isEmpty() ? GetNumeFisIniCPxml(ai, initialFN) : fileNameIn + QStringLiteral(".cpxml");
  struct TDef {
    TFileGenType type;
    const char* name;
    const char* ext;
  };
  static const TDef kDefs[] = {
      {fgtZipDxf, "Desen", ".zip"},
      {fgtCalcSupRtf, "Calcul analitic suprafete", ".rtf"},
      {fgtCalcSupCsv, "Calcul analitic suprafete", ".csv"},
      {fgtInvCooRtf, "Inventar de coordonate", ".rtf"},
      {fgtFoaiaColRtf, "Foaia colectivă ...", ".rtf"},
      {fgtUiCsv, "UI-... eTerra3", ".csv"},
  };
  for (const TDef& d : kDefs)
    if (fileType == t[d.type])
      return (fileNameIn.isEmpty() ? QString::fromUtf8(d.name) : fileNameIn) + QLatin1String(d.ext);
  return fileNameIn;
}

QString GetNrLucrFromFileName(const TAttribInterpret& ai, const QString& fileName,
                              TFileNameFormatType& formatType) {
  formatType = fnftNone;
  if (fileName.isEmpty()) return QString();
  QString n = QFileInfo(fileName).completeBaseName();
  if (n.isEmpty()) n = QFileInfo(fileName).fileName();
  const QString s = FileNamesPlain(ai, atSER_TOT_AUT, QString(), 0).trimmed();
  QString p = FileNamesPlain(ai, atTOT_PARC_FIS, QString(), 0);
  p.replace(u'/', u'-');
  p.replace(u'\\', u'-');
  const QString f = ai.FormatCPxml();
  const QString nameNr = FileNamesAtName(ai, atNR_LUCR);
  const QString nameSer = FileNamesAtName(ai, atSER_TOT_AUT);
  const QString nameParc = FileNamesAtName(ai, atTOT_PARC_FIS);
  const QString nameAn = FileNamesAtName(ai, atAN_LUCR);
  const bool cp2Prefix = !s.isEmpty() && n.startsWith(s + u'_');
  const bool tryOwn = !f.isEmpty() && !nameNr.isEmpty() && !nameSer.isEmpty() && !nameParc.isEmpty() &&
                      f.contains(nameNr) && f.contains(nameSer) && f.contains(nameParc) && !s.isEmpty() &&
                      n.contains(s) && (p.isEmpty() ? !cp2Prefix : n.contains(p));
  if (tryOwn) {
    // The format as the name was made from it: the surveyor and the parcels
    // placed, the work number and year kept, then cleaned the same way.
    TOnceReplacedText made(f);
    made.Replace(nameSer, s);
    made.Replace(nameParc, p);
    // Two private characters no name holds and no cleaning touches.
    const QString marker = QString(QChar(0xE001));
    const QString yearMarker = QString(QChar(0xE002));
    made.Replace(nameNr, marker);
    if (!nameAn.isEmpty()) made.Replace(nameAn, yearMarker);
    QString form = made.Text();
    // Cleaning keeps the markers; only the Windows name rules could touch
    // the text around them, as they touched the name.
    form = CleanGeneratedFileName(form);
    QString work = n;
    const int ya = int(form.indexOf(yearMarker));
    if (ya >= 0) {
      const QString b = ya > 0 ? QString(form[ya - 1]) : QString();
      const QString a = ya + 1 < form.size() ? QString(form[ya + 1]) : QString();
      for (int y = 2010; y <= 2040; ++y) {
        const QString seq = b + QString::number(y) + a;
        const qsizetype at = work.indexOf(seq);
        if (at < 0) continue;
        work.replace(at + b.size(), 4, yearMarker);
        break;
      }
    }
    const qsizetype m = form.indexOf(marker);
    if (m >= 0) {
      const QString before = form.left(m).trimmed();
      const QString after = form.mid(m + 1).trimmed();
      if (!before.isEmpty()) {
        const qsizetype at = work.indexOf(before);
        if (at >= 0) work.remove(at, before.size());
      }
      if (!after.isEmpty()) {
        const qsizetype at = work.indexOf(after);
        if (at >= 0) work.remove(at, after.size());
      }
    }
    work.replace(yearMarker, QString());
    work = work.trimmed();
    if (!work.isEmpty()) {
      formatType = fnftPlovit;
      return work;
    }
    return QString();
  }
  if (cp2Prefix) {
    QString work = n.mid(s.size() + 1);
    for (int y = 2010; y <= 2040; ++y) {
      const QString pre = QString::number(y) + u'_';
      if (work.startsWith(pre)) {
        work.remove(0, pre.size());
        break;
      }
    }
    work = work.trimmed();
    if (!work.isEmpty()) {
      formatType = fnftGenerareCP2;
      return work;
    }
  }
  return QString();
}

QString GetNrLucrFromFileName(const TAttribInterpret& ai, const QString& fileName) {
  TFileNameFormatType t = fnftNone;
  return GetNrLucrFromFileName(ai, fileName, t);
}

}  // namespace plovit::cadastre
