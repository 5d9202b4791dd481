#include "MasRaw.h"

#include "FctConv.h"
#include "FctStr.h"
#include "UtilAng.h"

#include <cmath>

namespace plovit::survey {

namespace {


double Real(const QString& t, double min, double max, double def) { return StrToRealDefRange(t.trimmed(), min, max, def); }
// A reading already read as a number, kept when in [0, 400 - 1e-12].
double InAngle(double v, double def) { return v >= 0 && v <= 400 - 1e-12 ? v : def; }

// The text of columns from..to (1-based, inclusive), trimmed.
QString Cols(const QString& line, int from, int to) { return line.mid(from - 1, to - from + 1).trimmed(); }
QString ColsFrom(const QString& line, int from) { return line.mid(from - 1).trimmed(); }

bool OneOf(const QString& t, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (t == QLatin1String(w)) return true;
  return false;
}

}  // namespace

bool MasPointFromTexts(const QString& name, const QString& tn, const QString& te, const QString& tz,
                       const QString& code, recnez& p) {
  return ParsePointTexts(name, tn, te, tz, code, false, false, p.dp, p.n, p.e, p.z, p.cod);
}

double MasAngle(const QString& t, double def) { return Real(t, 0, 400 - 1e-12, def); }
double MasDistance(const QString& t) { return Real(t, 0, kOpenBound, 0); }
double MasHeight(const QString& t) { return Real(t, -kOpenBound, kOpenBound, 0); }

QString MasCleanCode(const QString& code) {
  QString c = code.trimmed();
  c.remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
  for (QChar& ch : c)
    if (ch == u';' || ch == u',' || ch == u'*' || ch == u' ') ch = u'-';
  return c;
}

QString MasDashCode(const QString& code) {
  auto edge = [](QChar ch) { return ch == u' ' || ch == u',' || ch == u'-' || ch == u';' || ch == u'_'; };
  QString c = code;
  while (!c.isEmpty() && edge(c.front())) c.remove(0, 1);
  while (!c.isEmpty() && edge(c.back())) c.chop(1);
  for (QChar& ch : c)
    if (ch == u' ' || ch == u',' || ch == u';' || ch == u'_') ch = u'-';
  return c;
}

bool MasCodeHolds(const QString& code, const QString& id) {
  const QString want = MasDashCode(id);
  if (want.isEmpty()) return false;
  const QStringList words = MasDashCode(code).split(QLatin1Char('-'));
  for (int i = 0; i < words.size() && i < 16; ++i)
    if (words[i] == want) return true;
  return false;
}

QString MasDropLeadingZeros(const QString& t) {
  int i = 0;
  while (i < t.size() && (t[i] == u'0' || t[i] == u' ')) ++i;
  return t.mid(i).trimmed();
}

// ---------------------------------------------------------------- common

bool TMasReader::HoldsStation(const QString& code) const {
  const CodIdStnAndVizRec& c = M.FCodIdStVz;
  return MasCodeHolds(code, c.IdSt1) || MasCodeHolds(code, c.IdSt2) || MasCodeHolds(code, c.IdSt3);
}

bool TMasReader::HoldsBacksight(const QString& code) const {
  const CodIdStnAndVizRec& c = M.FCodIdStVz;
  return MasCodeHolds(code, c.IdVz1) || MasCodeHolds(code, c.IdVz2) || MasCodeHolds(code, c.IdVz3);
}

bool TMasReader::IsStationId(const QString& word) const {
  const CodIdStnAndVizRec& c = M.FCodIdStVz;
  for (const QString& id : {c.IdSt1, c.IdSt2, c.IdSt3})
    if (!MasDashCode(id).isEmpty() && MasDashCode(word) == MasDashCode(id)) return true;
  return false;
}

QString TMasReader::StationNameFromCode(const QString& code) const {
  const QStringList words = MasDashCode(code).split(QLatin1Char('-'));
  for (int i = 0; i < words.size() && i < 5; ++i)
    if (!words[i].isEmpty() && !IsStationId(words[i])) return words[i];
  return {};
}

void TMasReader::NewStation(const QString& name, double hs) {
  M.AddStn(name);
  M.StnSetHs(Cur(), hs);
  FHsInUse = hs;
}

void TMasReader::AddMeasurement(const QString& name, double di, bool noDistance, double hz, double vt, double hr,
                                const QString& code) {
  if (Cur() < 0) return;
  if (noDistance && hr != 0) {
    hr = 0;
    M.AddErrMsg(927, -1, Cur(), -1, M.StnGetCountMas(Cur()), M.StnGetST(Cur()) + QStringLiteral("-") + name);
  }
  M.StnAddMas(Cur(), name, noDistance ? 0 : di, hz, vt, hr, MasCleanCode(code));
}

void TMasReader::AddBacksight(const QString& name, double hz, double vt) {
  if (Cur() >= 0 && !name.isEmpty()) M.StnAddViz(Cur(), name, hz, vt);
}

void TMasReader::FromReduced(double hd, double dh, double& vt, double& di) {
  if (hd == 0) return;
  vt = NormGrad(100 - std::atan(dh / hd) * 200 / kMasPi);
  di = std::sqrt(hd * hd + dh * dh);
}

namespace {
// The slope distance of a horizontal distance and a zenith angle.
bool SlopeFromHd(double hd, double vt, double& di) {
  const double s = std::abs(std::sin(vt * kMasPi / 200));
  if (!(s > 0)) return false;
  di = hd / s;
  return true;
}
}  // namespace

void TMasReader::Read(const QStringList& lines, TTipFisMas kind) {
  FHsInUse = M.CountStns() > 0 ? M.StnGetHs(Cur()) : 0;
  switch (kind) {
    case tfmLeicaGsi: ReadLeica(lines); break;
    case tfmZeissDat: ReadZeiss(lines, false); break;
    case tfmZeissRec: ReadZeiss(lines, true); break;
    case tfmGeodimeterGdm: ReadGeodimeter(lines); break;
    case tfmSokkiaSdr: ReadSokkia(lines); break;
    case tfmTopconGts: ReadTopcon(lines); break;
    case tfmNikonRaw: ReadNikon(lines); break;
    case tfmPentaxDC1: ReadPentax(lines); break;
    case tfmPlovit: break;
  }
}

// ---------------------------------------------------------------- Leica GSI

namespace {

struct GsiWord {
  int index = -1;
  QString text;
};

// The value of a word: a unit character and a signed number.
double GsiValue(const QString& word) {
  const QString rest = word.mid(5);
  if (rest.isEmpty()) return 0;
  const QChar unit = rest.at(0);
  const QString num = rest.mid(1).trimmed();
  double x = 0;
  if (!TryStrToReal(num, x)) x = 0;
  switch (unit.unicode()) {
    case '0':
    case '.':
    case '1': return x / 1000;
    case '2':
    case '8': return x / 100000;
    case '3': return x / 100000 * 200 / 180;
    case '6':
    case '7': return x / 10000;
    case '4': {
      // Sexagesimal: sign with three digits of degrees, two of minutes,
      // three of tenths of seconds.
      if (num.size() < 9) return 0;
      int32_t deg = 0, min = 0, tenths = 0;
      if (!TryStrToInt(num.left(4), deg) || !TryStrToInt(num.mid(4, 2), min) || !TryStrToInt(num.mid(6, 3), tenths))
        return 0;
      if (deg < -360 || deg > 360 || min < 0 || min > 60 || tenths < 0 || tenths > 600) return 0;
      return (deg + min / 60.0 + tenths / 10.0 / 3600) * 200 / 180;
    }
    default: return 0;
  }
}

}  // namespace

void TMasReader::ReadLeica(const QStringList& lines) {
  QString code;
  for (int ln = 0; ln < lines.size(); ++ln) {
    QString line = lines[ln].leftJustified(255, QLatin1Char(' '), true);
    const bool longWords = line.startsWith(QLatin1Char('*'));
    const int width = longWords ? 23 : 15, first = longWords ? 1 : 0, step = longWords ? 24 : 16;
    GsiWord w[9];
    for (int i = 0; i < 9; ++i) {
      w[i].text = line.mid(first + i * step, width);
      int32_t idx = 0;
      w[i].index = TryStrToInt(w[i].text.left(2), idx) && idx >= 1 && idx <= 99 ? idx : -1;
    }
    auto data = [&](int i) { return MasDropLeadingZeros(w[i].text.mid(7)); };
    auto find = [&](int index) {
      for (int i = 1; i < 9; ++i)
        if (w[i].index == index) return i;
      return -1;
    };
    auto has = [&](int index) { return find(index) >= 0; };
    auto value = [&](int index) { return has(index) ? GsiValue(w[find(index)].text) : 0.0; };
    const int w1 = w[0].index;
    QString station;
    bool declared = false;
    // 1. A code block.
    if (w1 == 41) {
      QString c = data(0).isEmpty() ? QStringLiteral("0") : data(0);
      for (int i = 1; i < 9; ++i)
        if (w[i].index == 42 && !data(i).isEmpty()) c += QStringLiteral("-") + data(i);
      c = MasDashCode(c);
      if (HoldsStation(c)) {
        station = StationNameFromCode(c);
        if (station.isEmpty()) station = NewStnName();
        declared = true;
        code.clear();
      } else {
        code = c;
      }
    }
    const bool stnCoords = w1 == 11 && ((w[1].index == 84 && w[2].index == 85 && w[3].index == 86) ||
                                        (w[1].index == 85 && w[2].index == 84 && w[3].index == 86));
    // 2. A station line; 3. the first line of a file that starts measuring.
    if (w1 == 16 || stnCoords) {
      station = data(0);
      declared = true;
    }
    if (ln == 0 && w1 == 11 && !declared) {
      station = NewStnName();
      declared = true;
    }
    // 4. The station appended, with its point when it has one.
    if (declared && !station.isEmpty()) {
      NewStation(station, 0);
      if (has(88)) {
        M.StnSetHs(Cur(), value(88));
        FHsInUse = value(88);
      }
      if (has(85) && has(84)) M.AddPnt(station, value(85), value(84), value(86), code);
    }
    if (w1 == 41 || w1 == 16 || stnCoords) continue;  // not a measurement line
    // 5. A known point.
    if (w1 == 11 && ((w[1].index == 81 && w[2].index == 82 && w[3].index == 83) ||
                     (w[1].index == 82 && w[2].index == 81 && w[3].index == 83))) {
      if (has(82) && has(81)) M.AddPnt(data(0), value(82), value(81), value(83), code);
      continue;
    }
    // 6. A measurement.
    if (w1 != 11 || Cur() < 0) {
      // A measurement before any station is not counted as an unknown
      // line, but it is the line that names what the file lacks.
      M.SkipLine(ln, lines[ln], w1 != 11);
      continue;
    }
    if (has(88) || has(86)) {
      const double h = has(88) ? value(88) : value(86);
      if (M.StnGetHs(Cur()) == 0) {
        M.StnSetHs(Cur(), h);
        FHsInUse = h;
      } else if (M.StnGetCountMas(Cur()) > 0 && std::abs(h - FHsInUse) >= 1e-8) {
        NewStation(NewStnName(), h);
      }
    }
    const QString name = data(0);
    if (!has(21) || name.isEmpty()) continue;
    const double hz = InAngle(value(21), 0);
    double vt = has(22) ? InAngle(value(22), 100) : 100;
    double di = has(31) ? value(31) : 0;
    const double hr = value(87);
    if (HoldsBacksight(code)) {
      AddBacksight(name, hz, vt);
      continue;
    }
    // A horizontal distance without a height difference is a level sight:
    // its distance is kept, never dropped to a direction.
    if (!has(31) && !has(22)) FromReduced(value(32), value(33), vt, di);
    else if (!has(31) && has(22) && has(32)) SlopeFromHd(value(32), vt, di);
    AddMeasurement(name, di, !(di > 0), hz, vt, hr, code);
  }
}

// ---------------------------------------------------------------- Zeiss

void TMasReader::ReadZeiss(const QStringList& lines, bool rec) {
  double pendingHr = 0;
  for (int ln = 0; ln < lines.size(); ++ln) {
    QString line = lines[ln];
    if (line.size() < 78 && !line.isEmpty() && line.at(0).isDigit()) {
      const int blank = int(line.indexOf(QLatin1Char(' ')));
      if (blank >= 0 && blank < 7) line = QString(7 - blank, QLatin1Char(' ')) + line;
    }
    const QString A = Cols(line, 4, 7), B = Cols(line, 9, 21), C = Cols(line, 22, 35);
    QString T1 = Cols(line, 37, 38), T2 = Cols(line, 52, 53), T3 = Cols(line, 68, 69);
    const QString V1 = Cols(line, 39, 50), V2 = Cols(line, 54, 66), V3 = Cols(line, 70, 78);
    const QString name = rec ? (C.isEmpty() ? A : C) : B;
    const QString code = rec ? B : C;
    bool used = false;
    if (T1.isEmpty() && T2 == QLatin1String("Hz") && T3 == QLatin1String("V1") && B.isEmpty()) {
      T1.clear(), T2.clear(), T3.clear();
      used = true;
    }
    if (C == QLatin1String("/MAN")) {
      bool hasN = false, hasE = false;
      QString n, e;
      if (OneOf(T1, {"N_", "n", "X", "x"})) n = V1, hasN = true;
      else if (OneOf(T1, {"E_", "e", "Y", "y"})) e = V1, hasE = true;
      if (OneOf(T2, {"E_", "e", "Y", "y"})) e = V2, hasE = true;
      else if (OneOf(T2, {"N_", "n", "X", "x"})) n = V2, hasN = true;
      if (hasN && hasE) {
        recnez p;
        if (MasPointFromTexts(B, n, e, V3, QString(), p)) M.AddPnt(p);
      }
      continue;
    }
    if (!used && T1.isEmpty() && T2.isEmpty() && T3.isEmpty()) {
      const QString text = MasDashCode(B + QStringLiteral("-") + C);
      if (HoldsStation(text)) {
        const QString st = StationNameFromCode(text);
        if (!st.isEmpty()) NewStation(st, 0);
      }
      continue;
    }
    if (T2 == QLatin1String("th") && T3 == QLatin1String("ih")) {
      pendingHr = MasHeight(V2);
      if (Cur() >= 0 && M.StnGetHs(Cur()) == 0 && M.StnGetCountViz(Cur()) == 0 && M.StnGetCountMas(Cur()) == 0) {
        M.StnSetHs(Cur(), Real(V3, 0, kOpenBound, 0));
        FHsInUse = M.StnGetHs(Cur());
      }
      continue;
    }
    if (Cur() < 0) continue;
    if (T2 == QLatin1String("Hz") && T3 == QLatin1String("V1")) {
      QString viz;
      bool isViz = HoldsBacksight(C);
      if (isViz) {
        viz = name;
      } else {
        QString b = B;
        b.replace(QLatin1Char('-'), QLatin1Char(';')).replace(QLatin1Char('_'), QLatin1Char(';'));
        const int sep = int(b.indexOf(QLatin1Char(';')));
        const QString head = sep >= 0 ? b.left(sep) : b;
        if (!head.isEmpty() && (MasDashCode(head) == MasDashCode(M.FCodIdStVz.IdVz1) ||
                                MasDashCode(head) == MasDashCode(M.FCodIdStVz.IdVz2) ||
                                MasDashCode(head) == MasDashCode(M.FCodIdStVz.IdVz3)) &&
            !MasDashCode(head).isEmpty()) {
          isViz = true;
          viz = !C.isEmpty() ? C : (sep >= 0 ? b.mid(sep + 1).trimmed() : QString());
        }
      }
      if (isViz) {
        if (!viz.isEmpty()) AddBacksight(viz, MasAngle(V2, 0), MasAngle(V3, 100));
        continue;
      }
    }
    if (OneOf(T1, {"D", "SD", ""}) && T2 == QLatin1String("Hz") && T3 == QLatin1String("V1")) {
      const QString dist = T1.isEmpty() ? QStringLiteral("0.0") : V1;
      if (!name.isEmpty())
        AddMeasurement(name, MasDistance(dist), V1.isEmpty() || T1.isEmpty(), MasAngle(V2, 0), MasAngle(V3, 100),
                       pendingHr, code);
    } else if (T1 == QLatin1String("E") && T2 == QLatin1String("Hz") && T3 == QLatin1String("h")) {
      const double hd = Real(V1, -kOpenBound, kOpenBound, 0), dh = Real(V3, -kOpenBound, kOpenBound, 0);
      if (hd != 0 && !name.isEmpty()) {
        double vt = 100, di = 0;
        FromReduced(hd, dh, vt, di);
        AddMeasurement(name, di, false, MasAngle(V2, 0), vt, pendingHr, code);
      }
    } else if (T1 == QLatin1String("E") && T2 == QLatin1String("Hz") && T3 == QLatin1String("V1")) {
      const double hd = Real(V1, -kOpenBound, kOpenBound, 0), vt = MasAngle(V3, 100);
      double di = 0;
      if (SlopeFromHd(hd, vt, di) && !name.isEmpty()) AddMeasurement(name, di, false, MasAngle(V2, 0), vt, pendingHr, code);
    } else if (!used) {
      M.SkipLine(ln, lines[ln]);
    }
  }
}

// ---------------------------------------------------------------- Geodimeter

namespace {
struct TPendingObs {
  QString name, code;
  bool viz = false, H = false, V = false, D = false, VD = false, HD = false, DT = false, hasHr = false;
  double hz = 0, vt = 100, di = 0, dh = 0, hd = 0, dt = 0, hr = 0;
};
}  // namespace

void TMasReader::ReadGeodimeter(const QStringList& lines) {
  TPendingObs p;
  auto store = [&] {
    if (Cur() >= 0 && !p.name.isEmpty() && p.H) {
      double vt = p.V ? p.vt : 100, di = p.D ? p.di : 0;
      bool viz = p.viz;
      if (p.HD && p.hd > 0) {
        if (!p.V && (p.VD || p.DT)) {
          const double dh = p.DT ? p.dt - M.StnGetHs(Cur()) + p.hr : p.dh;
          FromReduced(p.hd, dh, vt, di);
          p.V = true, p.D = true;
        } else if (p.V && !p.D) {
          p.D = SlopeFromHd(p.hd, vt, di);
        }
      }
      if (!p.D) di = 0;
      if (!p.V) {
        vt = 100;
        viz = true;
      }
      if (viz) AddBacksight(p.name, p.hz, vt);
      else AddMeasurement(p.name, di, !(di > 0), p.hz, vt, p.hr, p.code);
    }
    p = TPendingObs{};
  };
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    const QStringList parts = line.split(QLatin1Char('='));
    const QString label = parts.value(0).trimmed(), value = parts.value(1).trimmed();
    int32_t lab = -1;
    if (parts.size() < 2 || !TryStrToInt(label, lab)) {
      if (!line.isEmpty()) M.SkipLine(i, line);
    } else if (lab == 2) {
      store();
      NewStation(value, 0);
    } else if (lab == 0 || lab == 50) {
      QString t = value;
      t.replace(QLatin1Char('-'), QLatin1Char(';')).replace(QLatin1Char('_'), QLatin1Char(';'));
      const int sep = int(t.indexOf(QLatin1Char(';')));
      if (sep > 0 && IsStationId(t.left(sep)) && !t.mid(sep + 1).trimmed().isEmpty()) {
        store();
        NewStation(t.mid(sep + 1).trimmed(), 0);
      }
    } else if (lab == 3 || lab == 1) {
      if (Cur() >= 0 && M.StnGetHs(Cur()) == 0 && M.StnGetCountViz(Cur()) == 0 && M.StnGetCountMas(Cur()) == 0) {
        M.StnSetHs(Cur(), Real(value, 0, kOpenBound, 0));
        FHsInUse = M.StnGetHs(Cur());
      }
    } else if (lab == 5 || lab == 62 || lab == 97) {
      store();
      p.name = value;
      p.viz = lab != 5;
    } else if (lab == 4) {
      p.code = MasDashCode(value);
      p.viz = HoldsBacksight(p.code);
    } else if (lab == 6) {
      p.hr = MasHeight(value), p.hasHr = true;
    } else if (lab == 7) {
      p.hz = MasAngle(value, 0), p.H = true;
    } else if (lab == 8) {
      p.vt = MasAngle(value, 100), p.V = true;
    } else if (lab == 9) {
      p.di = MasDistance(value), p.D = true;
    } else if (lab == 10) {
      p.dh = MasHeight(value), p.VD = true;
    } else if (lab == 11) {
      p.hd = Real(value, 0, kOpenBound, 0), p.HD = true;
    } else if (lab == 49) {
      p.dt = MasHeight(value), p.DT = true;
    }
  }
  store();
}

// ---------------------------------------------------------------- Sokkia SDR

void TMasReader::ReadSokkia(const QStringList& lines) {
  double pendingHr = 0;
  for (int ln = 0; ln < lines.size(); ++ln) {
    const QString& line = lines[ln];
    const QString rec = line.left(4);
    const QString cur = Cur() >= 0 ? M.StnGetST(Cur()) : QString();
    const bool atStation = Cur() >= 0 && MasDropLeadingZeros(line.mid(4, 4)) == cur;
    auto blank0 = [](const QString& t) { return t.isEmpty() ? QStringLiteral("0.0") : t; };
    if (rec == QLatin1String("08KI")) {
      recnez p;
      if (MasPointFromTexts(MasDropLeadingZeros(line.mid(4, 4)), blank0(Cols(line, 9, 18)), blank0(Cols(line, 19, 28)),
                            blank0(Cols(line, 29, 38)), Cols(line, 39, 48) + ColsFrom(line, 49), p))
        M.AddPnt(p);
    } else if (rec == QLatin1String("02TP")) {
      NewStation(MasDropLeadingZeros(line.mid(4, 4)), Real(Cols(line, 39, 48), 0, kOpenBound, 0));
    } else if (rec == QLatin1String("03NM")) {
      pendingHr = MasHeight(Cols(line, 5, 14));
    } else if (rec == QLatin1String("07TP")) {
      if (atStation) AddBacksight(MasDropLeadingZeros(line.mid(8, 4)), MasAngle(Cols(line, 23, 32), 0), 100);
    } else if (rec == QLatin1String("09F1") || rec == QLatin1String("09F2") || rec == QLatin1String("09MC")) {
      if (!atStation) continue;
      const QString name = MasDropLeadingZeros(line.mid(8, 4)), code = ColsFrom(line, 43);
      const QString dist = Cols(line, 13, 22);
      const double vt = MasAngle(Cols(line, 23, 32), 100), hz = MasAngle(Cols(line, 33, 42), 0);
      if (HoldsStation(code) || HoldsBacksight(code)) AddBacksight(name, hz, vt);
      else if (!name.isEmpty()) AddMeasurement(name, MasDistance(blank0(dist)), dist.isEmpty(), hz, vt, pendingHr, code);
    } else if (rec == QLatin1String("11TP")) {
      if (!atStation) continue;
      const QString name = MasDropLeadingZeros(line.mid(8, 4)), code = ColsFrom(line, 43);
      const double hz = MasAngle(Cols(line, 13, 22), 0);
      const double hd = Real(Cols(line, 23, 32), -kOpenBound, kOpenBound, 0), dh = MasHeight(Cols(line, 33, 42));
      if (hd == 0) continue;
      double vt = 100, di = 0;
      FromReduced(hd, dh, vt, di);
      if (HoldsStation(code) || HoldsBacksight(code)) AddBacksight(name, hz, vt);
      else if (!name.isEmpty()) AddMeasurement(name, di, false, hz, vt, M.StnGetHs(Cur()), code);
    } else if (!line.trimmed().isEmpty()) {
      M.SkipLine(ln, line);
    }
  }
}

// ---------------------------------------------------------------- Topcon GTS

void TMasReader::ReadTopcon(const QStringList& lines) {
  auto keyword = [](const QString& l) { return l.left(8).trimmed(); };
  auto fields = [](const QString& l) {
    QStringList f = l.mid(8).split(QLatin1Char(','));
    for (QString& x : f) x = x.trimmed();
    while (f.size() < 3) f << QString();
    return f;
  };
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i];
    if (line.size() <= 8) {
      if (!line.trimmed().isEmpty()) M.SkipLine(i, line);
      continue;
    }
    const QString key = keyword(line);
    const QStringList f = fields(line);
    if (!OneOf(key, {"STN", "BKB", "BS", "FS", "SS"})) {
      M.SkipLine(i, line);
      continue;
    }
    const QString next = i + 1 < lines.size() ? lines[i + 1] : QString();
    const QString nextKey = keyword(next);
    const QStringList nf = fields(next);
    ++i;  // the next line belongs to this record, whatever it holds
    if (key == QLatin1String("STN")) {
      NewStation(f[0], Real(f[1], 0, kOpenBound, 0));
      if (nextKey == QLatin1String("XYZ")) {
        recnez p;
        if (MasPointFromTexts(f[0], nf[0], nf[1], nf[2], f[2], p)) M.AddPnt(p);
      }
      continue;
    }
    if (Cur() < 0) continue;
    if (key == QLatin1String("BKB")) {
      if (nextKey == QLatin1String("XYZ")) {
        recnez p;
        if (MasPointFromTexts(f[0], nf[0], nf[1], nf[2], QString(), p)) M.AddPnt(p);
      } else if (nextKey == QLatin1String("BS")) {
        --i;  // that BS line is read now
      }
    } else if (key == QLatin1String("BS") || key == QLatin1String("FS")) {
      if (nextKey == QLatin1String("HV") || nextKey == QLatin1String("SD"))
        AddBacksight(f[0], MasAngle(nf[0], 0), MasAngle(nf[1], 100));
    } else if (key == QLatin1String("SS")) {
      const double hr = MasHeight(f[1]);
      if (nextKey == QLatin1String("SD") || nextKey == QLatin1String("HV")) {
        const QString dist = nextKey == QLatin1String("SD") ? nf[2] : QString();
        AddMeasurement(f[0], MasDistance(dist), dist.isEmpty(), MasAngle(nf[0], 0), MasAngle(nf[1], 100), hr, f[2]);
      } else if (nextKey == QLatin1String("HD")) {
        const double hd = Real(nf[1], -kOpenBound, kOpenBound, 0), dh = MasHeight(nf[2]);
        if (hd != 0) {
          double vt = 100, di = 0;
          FromReduced(hd, dh, vt, di);
          AddMeasurement(f[0], di, false, MasAngle(nf[0], 0), vt, hr, f[2]);
        }
      }
    }
  }
}

// ---------------------------------------------------------------- Nikon RAW

void TMasReader::ReadNikon(const QStringList& lines) {
  for (int ln = 0; ln < lines.size(); ++ln) {
    const QString& line = lines[ln];
    QStringList f = line.trimmed().split(QLatin1Char(','));
    for (QString& x : f) x = x.trimmed();
    while (f.size() < 9) f << QString();
    const QString& k = f[0];
    if (OneOf(k, {"UP", "MP", "CC", "RE"})) {
      recnez p;
      if (MasPointFromTexts(f[1], f[3], f[4], f[5], f[6], p)) M.AddPnt(p);
    } else if (k == QLatin1String("ST")) {
      NewStation(f[1], Real(f[5], 0, kOpenBound, 0));
    } else if ((k == QLatin1String("SS") || k == QLatin1String("CP")) && Cur() >= 0) {
      if (k == QLatin1String("CP")) {
        for (int i = 2; i < 8; ++i) f[i] = f[i + 1];
        f[8].clear();
      }
      if (HoldsBacksight(f[7])) {
        AddBacksight(f[1], MasAngle(f[4], 0), MasAngle(f[5], 100));
      } else {
        AddMeasurement(f[1], MasDistance(f[3].isEmpty() ? QStringLiteral("0.0") : f[3]), f[3].isEmpty(),
                       MasAngle(f[4], 0), MasAngle(f[5], 100), MasHeight(f[2]), f[7]);
      }
    } else if (!line.trimmed().isEmpty()) {
      M.SkipLine(ln, line);
    }
  }
}

// ---------------------------------------------------------------- Pentax DC1

void TMasReader::ReadPentax(const QStringList& lines) {
  QString station;
  bool hasStation = false;
  double inh = 0;
  TPendingObs p;
  bool rtv = false;
  auto close = [&] {
    if (hasStation) {
      NewStation(station, inh);
      hasStation = false;
    }
    if (Cur() >= 0 && p.H && rtv) {
      if (p.viz) AddBacksight(p.name, p.hz, p.vt);
      else if (!p.name.isEmpty()) AddMeasurement(p.name, p.di, !(p.di > 0), p.hz, p.vt, p.hr, p.code);
    }
    p = TPendingObs{};
    rtv = false;
  };
  for (int i = 0; i < lines.size(); ++i) {
    const QStringList parts = lines[i].trimmed().split(QLatin1Char(':'));
    const QString key = parts.value(0).trimmed(), value = parts.value(1).trimmed();
    if (key == QLatin1String("STA") || key == QLatin1String("PPT")) {
      close();
    } else if (key == QLatin1String("STS")) {
      station = value, hasStation = true;
    } else if (key == QLatin1String("INH")) {
      inh = Real(value, 0, kOpenBound, 0);
    } else if (key == QLatin1String("PPD")) {
      p.name = value;
    } else if (key == QLatin1String("PPC")) {
      p.code = value;
      p.viz = HoldsBacksight(MasDashCode(value));
    } else if (key == QLatin1String("PPH")) {
      p.hr = MasHeight(value);
    } else if (key == QLatin1String("RTH")) {
      p.hz = MasAngle(value, 0), p.H = true;
    } else if (key == QLatin1String("RTV")) {
      p.vt = MasAngle(value, 100), rtv = true;
    } else if (key == QLatin1String("RTD")) {
      p.di = MasDistance(value);
    } else if (!lines[i].trimmed().isEmpty()) {
      M.SkipLine(i, lines[i]);
    }
    if (i == lines.size() - 1) close();
  }
}

}  // namespace plovit::survey
