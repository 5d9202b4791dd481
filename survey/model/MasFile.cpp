// The program's measurement file ("Plovit50") and the one entry of every
// measurement file kind.
#include "Mas.h"
#include "MasRaw.h"
#include "MasTexts.h"

#include "FctStr.h"
#include "MsgSink.h"
#include "SafeSave.h"
#include "UtilStream.h"

#include <QFile>

namespace plovit::survey {

namespace {

const QString kHeader = QStringLiteral("Plovit50");

// Reals of the file: the fixed form at width 0 (trailing decimal zeros
// dropped down to one), at most 15 decimals.
QString R(double x, int decimals = 15) { return FormatRealFix(x, 0, decimals); }
QString B(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

bool Bool01(const QString& t, bool def) {
  if (t == QLatin1String("1")) return true;
  if (t == QLatin1String("0")) return false;
  return def;
}

}  // namespace

QString TMas::PntToText(int i) const {
  const recnez p = GetPnt(i);
  return QStringList{p.dp, R(p.n), R(p.e), R(p.z), p.cod}.join(QLatin1Char(','));
}

QString TMas::VizToText(int IdxSt, int IdxViz) const {
  const recviz v = StnGetViz(IdxSt, IdxViz);
  return QStringList{QStringLiteral("NS"), v.pv, QString(), R(v.hz), R(v.vt), QString(), QString()}.join(
      QLatin1Char(','));
}

QString TMas::MasToText(int IdxSt, int IdxMas) const {
  const recmas m = StnGetMas(IdxSt, IdxMas);
  return QStringList{QStringLiteral("SS"), m.pm, R(m.di), R(m.hz), R(m.vt), R(m.hr), m.cod}.join(QLatin1Char(','));
}

bool TMas::SaveToFile(const QString& FileName, QString* why) const {
  if (FileName.trimmed().isEmpty()) return false;
  const OptCalcRadRec& o = FOptCalcRad;
  QStringList l{kHeader,       QString(),     QStringLiteral("PARAMETERS"),
                B(o.AddPtSt),  B(o.CalcZ),    R(o.ColHz),
                R(o.IdxVt),    B(o.RedCK),    QString::number(o.OptRD),
                R(o.FactSc, 12), B(o.DstStad), R(o.TolHz),
                R(o.TolNE),    R(o.TolZ),     QStringLiteral("END"),
                QString(),     QStringLiteral("POINTS")};
  for (int i = 0; i < CountPnts(); ++i) l << PntToText(i);
  l << QStringLiteral("END");
  for (int s = 0; s < CountStns(); ++s) {
    l << QString() << QStringLiteral("STATION") << StnGetST(s) + QLatin1Char(',') + R(StnGetHs(s));
    for (int v = 0; v < StnGetCountViz(s); ++v) l << VizToText(s, v);
    for (int m = 0; m < StnGetCountMas(s); ++m) l << MasToText(s, m);
    l << QStringLiteral("END");
  }
  QString text = l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  const TSaveResult r = SaveFileSafely(FileName, EncodingBom(etUnicode) + EncodeText(text, etUnicode));
  if (!r.Ok() && why) *why = r.Reason;
  return r.Ok();
}

bool TMas::ReadPlovit(const QStringList& raw) {
  QStringList lines;
  for (const QString& l : raw) lines << l.trimmed();
  if (lines.value(0) != kHeader) return lines.size() == 1;
  const double big = kOpenBound;
  for (int i = 1; i < lines.size(); ++i) {
    const QString& head = lines[i];
    if (head == QLatin1String("PARAMETERS")) {
      OptCalcRadRec& o = FOptCalcRad;
      int n = 0;
      for (++i; i < lines.size() && lines[i] != QLatin1String("END"); ++i) {
        const QString& t = lines[i];
        switch (++n) {
          case 1: o.AddPtSt = Bool01(t, true); break;
          case 2: o.CalcZ = Bool01(t, true); break;
          case 3: o.ColHz = StrToRealDefRange(t, -0.05, 0.05, 0); break;
          case 4: o.IdxVt = StrToRealDefRange(t, -0.05, 0.05, 0); break;
          case 5: o.RedCK = Bool01(t, true); break;
          case 6: o.OptRD = uint8_t(StrToIntDefRange(t, 0, 2, 0)); break;
          case 7: o.FactSc = StrToRealDefRange(t, 1e-12, big, 1); break;
          case 8: o.DstStad = Bool01(t, false); break;
          case 9: o.TolHz = StrToRealDefRange(t, 1e-12, 400 - 1e-12, 0.02); break;
          case 10: o.TolNE = StrToRealDefRange(t, 1e-12, big, 0.15); break;
          case 11: o.TolZ = StrToRealDefRange(t, 1e-12, big, 0.2); break;
          default: break;
        }
      }
    } else if (head == QLatin1String("POINTS")) {
      for (++i; i < lines.size() && lines[i] != QLatin1String("END"); ++i) {
        const QStringList f = lines[i].split(QLatin1Char(','));
        recnez p;
        if (MasPointFromTexts(f.value(0), f.value(1), f.value(2), f.value(3), f.value(4), p)) AddPnt(p);
        else ++FSkippedLines;
      }
    } else if (head == QLatin1String("STATION")) {
      ++i;
      if (i >= lines.size()) break;
      const QStringList st = lines[i].split(QLatin1Char(','));
      AddStn(st.value(0).trimmed());
      const int s = CountStns() - 1;
      StnSetHs(s, StrToRealDefRange(st.value(1).trimmed(), 0, big, 0));
      for (++i; i < lines.size() && lines[i] != QLatin1String("END"); ++i) {
        QStringList f = lines[i].split(QLatin1Char(','));
        while (f.size() < 7) f << QString();
        for (QString& x : f) x = x.trimmed();
        if (f[0] == QLatin1String("SS")) {
          if (f[1].isEmpty() && f[2].isEmpty() && f[3].isEmpty() && f[4].isEmpty()) {
            ++FSkippedLines;
            continue;
          }
          StnAddMas(s, f[1], MasDistance(f[2]), MasAngle(f[3], 0), MasAngle(f[4], 100), MasHeight(f[5]),
                    MasCleanCode(f[6]));
        } else if (f[0] == QLatin1String("NS") && !f[1].isEmpty()) {
          StnAddViz(s, f[1], MasAngle(f[3], 0), MasAngle(f[4], 100));
        } else {
          ++FSkippedLines;
        }
      }
    } else if (!head.isEmpty()) {
      ++FSkippedLines;
    }
  }
  return true;
}

bool TMas::LoadFromFile(const QString& FileName, TTipFisMas TipFisMas) {
  ClearErrMsgs();
  FSkippedLines = 0;
  FFirstSkippedNr = 0;
  FFirstSkippedText.clear();
  if (FileName.trimmed().isEmpty()) return false;
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = f.readAll();
  // A byte-order mark names the encoding; without one the ANSI code page.
  int bom = 0;
  TEncodingType enc = DetectEncoding(bytes, bom);
  if (bom == 0) enc = etANSI;
  QString text;
  DecodeText(bytes.mid(bom), enc, text);
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& l : lines)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  if (lines.isEmpty()) return true;
  switch (TipFisMas) {
    case tfmZeissDat:
    case tfmZeissRec:
    case tfmLeicaGsi:
    case tfmNikonRaw:
    case tfmPentaxDC1:
      // Without identification codes no station or backsight is recognised
      // by its code: said at once, and the file is read all the same.
      if (FCodIdStVz.IdSt1.isEmpty() && FCodIdStVz.IdSt2.isEmpty() && FCodIdStVz.IdSt3.isEmpty())
        MsgSink().ShowAtentMsg(MasMsgText(929), true, false);
      if (FCodIdStVz.IdVz1.isEmpty() && FCodIdStVz.IdVz2.isEmpty() && FCodIdStVz.IdVz3.isEmpty())
        MsgSink().ShowAtentMsg(MasMsgText(930), true, false);
      break;
    default:
      break;
  }
  if (TipFisMas == tfmPlovit) return ReadPlovit(lines);
  const int stationsBefore = CountStns();
  TMasReader reader(*this);
  reader.Read(lines, TipFisMas);
  if (CountStns() == stationsBefore) {
    AddErrMsg(918, -1, -1, -1, -1);
    // The first line the reader could not take is named, so that a file
    // refused this way can be mended where it goes wrong.
    if (FFirstSkippedNr > 0) {
      QString text = FFirstSkippedText;
      if (text.size() > 80) text = text.left(80) + QStringLiteral("…");
      AddErrMsg(931, -1, -1, -1, -1, QString::number(FFirstSkippedNr), text);
    }
  }
  return true;
}

}  // namespace plovit::survey
