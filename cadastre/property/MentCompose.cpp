#include "MentCompose.h"

#include <algorithm>

#include "FctStr.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

QString U8(const char* s) { return QString::fromUtf8(s); }

QString JoinNonEmpty(const QStringList& parts, const QString& sep) {
  QStringList kept;
  for (const QString& p : parts)
    if (!p.isEmpty()) kept << p;
  return kept.join(sep);
}

QString EnumSeparator() {
  return cadastre::SepEnum.isEmpty() ? QStringLiteral(", ") : cadastre::SepEnum;
}

QString OrDots(const QString& s) { return TrimBlanks(s).isEmpty() ? QStringLiteral("...") : s; }

}  // namespace

QString MentionToOneLine(const QString& memoText) {
  QString t = memoText;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QStringList lines = t.split(u'\n');
  t = TrimBlanks(CollapseSpaces(lines.join(QStringLiteral("\r\n"))));
  if (t.endsWith(QStringLiteral("\r\n"))) t.chop(2);
  // An escaped CR directly before an escaped LF becomes the LF alone, and
  // escaped LFs at the end go: done on the text before it is escaped.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  while (t.endsWith(u'\n')) t.chop(1);
  return ReplaceCtrlChars(t);
}

// ---- land ------------------------------------------------------------------

QString FenceTypeCaption(int fenceType) {
  switch (fenceType) {
    case ftNeimprejmuit: return U8("Neîmprejmuit");
    case ftComplet: return U8("Complet împrejmuit");
    case ftPartial: return U8("Parţial împrejmuit");
    default: return {};
  }
}

QString FaraLocalizareCaption() {
  return U8("Imobil înregistrat în planul cadastral fără localizare certă datorită lipsei planului parcelar.");
}

QStringList OfferedPointLabels(const QStringList& parcelLabels) {
  return parcelLabels.size() > 2 ? parcelLabels : QStringList();
}

QString ComposeMentTeren(const TMentTerenOptions& o) {
  QStringList parts;
  if (o.faraLocalizare) parts << FaraLocalizareCaption();
  const bool withSides = o.fenceType == ftComplet || o.fenceType == ftPartial;
  QList<const TMentSide*> described;
  if (withSides)
    for (const TMentSide& s : o.sides)
      if (!s.from.isEmpty() && !s.to.isEmpty() && !s.material.isEmpty()) described << &s;
  if (o.fenceType == ftNeimprejmuit)
    parts << U8("Teren neîmprejmuit.");
  else if (o.fenceType == ftComplet)
    parts << (described.isEmpty() ? U8("Teren împrejmuit pe toate laturile.")
                                  : U8("Teren împrejmuit pe toate laturile astfel:"));
  else if (o.fenceType == ftPartial)
    parts << (described.isEmpty() ? U8("Teren împrejmuit parţial.") : U8("Teren împrejmuit parţial astfel:"));
  const QStringList& labels = o.pointLabels;
  const bool intermediate = o.addIntermediate && labels.size() > 2;
  auto find = [&](const QString& label) {
    for (int i = 0; i < labels.size(); ++i)
      if (labels[i].compare(label, Qt::CaseInsensitive) == 0) return i;
    return -1;
  };
  for (int k = 0; k < described.size(); ++k) {
    const TMentSide& s = *described[k];
    const QString g = s.material.toUpper().contains(QStringLiteral("GARD")) ? QStringLiteral("cu ") : QString();
    const QString obs = TrimBlanks(s.observation).isEmpty() ? QString() : QStringLiteral(" ") + s.observation;
    const QString end = k == described.size() - 1 ? QStringLiteral(".") : QStringLiteral(",");
    const int a = intermediate ? find(s.from) : -1;
    const int b = intermediate ? find(s.to) : -1;
    if (a >= 0 && b >= 0) {
      QStringList path;
      for (int i = a;; i = (i + 1) % int(labels.size())) {
        path << labels[i];
        if (i == b) break;
      }
      parts << QStringLiteral("prin punctele ") + path.join(u'-') + QStringLiteral(" ") + g + s.material + obs + end;
    } else {
      parts << QStringLiteral("de la punctul ") + s.from + QStringLiteral(" la ") + s.to + QStringLiteral(" ") + g +
                   s.material + obs + end;
    }
  }
  if (o.fenceType == ftNeimprejmuit && o.limitaMarcata)
    parts << U8("Limita este marcată prin") + QStringLiteral(" ") + OrDots(o.marks) + QStringLiteral(".");
  if (o.gardul)
    parts << JoinNonEmpty({QStringLiteral("Gardul"), OrDots(o.fenceKind), QStringLiteral("ce trece prin punctele"),
                           OrDots(o.fencePoints), U8("nu reprezintă limita de proprietate.")},
                          QStringLiteral(" "));
  return JoinNonEmpty(parts, QStringLiteral(" "));
}

// ---- building ----------------------------------------------------------------

QString MentAreaText(double value) { return RealToStrFix(value, cadastre::NrZecSupConstr); }

TMentConstrOptions MentConstrPreset(int levels, int units, const QString& sc, const QString& scd) {
  TMentConstrOptions o;
  if (levels >= 1) o.parter = true;
  if (levels >= 2) {
    o.etaje = true;
    o.etajeNr = std::min(levels - 1, 1000);
  }
  o.nrUI = std::clamp(units, 0, 100000);
  o.hasUI = o.nrUI > 0;
  o.sc = StrToRealOr0(sc);
  o.hasSc = o.sc > 0;
  o.scd = StrToRealOr0(scd);
  o.hasScd = o.scd > 0;
  return o;
}

QString HeightRegimeText(const TMentConstrOptions& o) {
  QStringList p;
  if (o.subsol) p << (o.subsolNiv < 2 ? QStringLiteral("S") : QString::number(o.subsolNiv) + QStringLiteral("S"));
  if (o.demisol) p << QStringLiteral("D");
  if (o.parter) p << QStringLiteral("P");
  if (o.mezanin) p << QStringLiteral("Mezanin");
  if (o.etaje) p << QString::number(o.etajeNr) + QStringLiteral("E");
  if (o.retrase) p << QString::number(o.retraseNr) + QStringLiteral("E retras");
  if (o.mansarda) p << QStringLiteral("M");
  if (o.pod) p << QStringLiteral("Pod");
  if (o.terasa) p << U8("Terasă");
  if (o.gradina) p << U8("Gradină");
  return p.join(u'+');
}

QString ComposeMentConstr(const TMentConstrOptions& o) {
  QStringList parts;
  const QString regim = HeightRegimeText(o);
  if (!o.tip.isEmpty()) parts << (regim.isEmpty() ? o.tip : o.tip + QStringLiteral(" ") + regim);
  if (o.scari == 1)
    parts << U8("compus dintr-o scară");
  else if (o.scari > 1)
    parts << QStringLiteral("compus din ") + QString::number(o.scari) + U8(" scări");
  if (o.scari > 0 && o.apPeScara > 0)
    parts << U8("cu câte ") + QString::number(o.apPeScara) + U8(" apartamente pe scară");
  if (o.hasUI && o.nrUI > 0) parts << U8("Nr. unităţi individuale: ") + QString::number(o.nrUI);
  if (o.parkIn) parts << U8("Nr. locuri de parcare în interior: ") + QString::number(o.parkInNr);
  if (o.parkOut) parts << U8("Nr. locuri de parcare în exterior: ") + QString::number(o.parkOutNr);
  if (!o.fundatie.isEmpty()) parts << U8("Fundaţie: ") + o.fundatie;
  if (!o.zidarie.isEmpty()) parts << U8("Zidărie: ") + o.zidarie;
  if (!o.structura.isEmpty() || !o.invelitoare.isEmpty()) {
    QString r;
    if (o.structura.isEmpty()) {
      r = QStringLiteral("din ") + o.invelitoare;
    } else {
      r = o.structura;
      if (!o.invelitoare.isEmpty())
        r += (o.structura.toUpper() == QStringLiteral("PLAT") ? QStringLiteral(" acoperit cu ")
                                                               : U8(" acoperită cu ")) +
             o.invelitoare;
    }
    parts << U8("Acoperiş: ") + r;
  }
  if (o.hasAn) parts << QStringLiteral("Anul construirii: ") + QString::number(o.an);
  const QString mp = QStringLiteral("mp");
  if (o.hasSc && o.sc > 0) parts << QStringLiteral("Sc=") + MentAreaText(o.sc) + mp;
  if (o.hasScd && o.scd > 0) parts << QStringLiteral("Scd=") + MentAreaText(o.scd) + mp;
  if (o.subsol && o.subsolA > 0) parts << QStringLiteral("Subsol=") + MentAreaText(o.subsolA) + mp;
  if (o.demisol && o.demisolA > 0) parts << QStringLiteral("Demisol=") + MentAreaText(o.demisolA) + mp;
  if (o.mansarda && o.mansardaA > 0) parts << U8("Mansardă=") + MentAreaText(o.mansardaA) + mp;
  const int terraces = int(std::count_if(o.terase.begin(), o.terase.end(), [](double a) { return a > 0; }));
  for (int i = 0; i < 5; ++i) {
    if (o.terase[size_t(i)] <= 0) continue;
    const QString label = terraces == 1 ? U8("Terasă") : QStringLiteral("Terasa %1").arg(i + 1);
    parts << label + QStringLiteral("=") + MentAreaText(o.terase[size_t(i)]) + mp;
  }
  return JoinNonEmpty(parts, EnumSeparator());
}

}  // namespace plovit::cadastre
