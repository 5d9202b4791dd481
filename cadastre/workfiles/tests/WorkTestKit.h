// Shared fixtures of the work-file tests: works filled with every column,
// empty rows, labels with "," and a zero coordinate; the whole state of a
// work as bytes (to tell that a failed operation changed nothing); file
// helpers.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <memory>

#include "FileDocCad.h"
#include "FileUAT.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "VudGlobals.h"

namespace plovit::cadastre::wftest {

inline std::unique_ptr<TParcela> Outline(std::initializer_list<std::tuple<const char*, double, double>> pts) {
  auto p = std::make_unique<TParcela>();
  for (const auto& [n, x, y] : pts) {
    TParcPoint pt;
    pt.SetNoPt(QString::fromUtf8(n));
    pt.X = x;
    pt.Y = y;
    p->AddPoint(pt);
  }
  return p;
}

inline std::unique_ptr<TParcela> Square(double x, double y, double d, const QString& prefix, int first = 1) {
  auto p = std::make_unique<TParcela>();
  const double xs[] = {x, x + d, x + d, x}, ys[] = {y, y, y + d, y + d};
  for (int i = 0; i < 4; ++i) {
    TParcPoint pt;
    pt.SetNoPt(prefix + QString::number(first + i));
    pt.X = xs[i];
    pt.Y = ys[i];
    p->AddPoint(pt);
  }
  return p;
}

// Every column of rows 1..rows, row 3 left empty; row 1 has a label with ","
// and a zero coordinate; texts with diacritics, "<&>" and quotes.
inline void FillWork(TFileDocCad& w, int rows) {
  TWorkRowStore& s = w.Rows();
  TMemRowStore fresh(s.ColCount(), rows + 1);
  for (int r = 1; r <= rows; ++r) {
    if (r == 3) continue;
    for (int c = 1; c < s.ColCount(); ++c)
      fresh.SetCell(c, r, QStringLiteral("r%1c%2 ăîşţ <&> \"q\", x").arg(r).arg(c));
    fresh.SetCell(wcIdTeren, r, QString::number(1000 + r));
    if (r == 1)
      fresh.SetOutline(r, Outline({{"A,1", 0.0, 600000.5}, {"B2", 500010.125, 600000.5}, {"C3", 500010.125, 600010.0}}));
    else if (r % 2 == 0)
      fresh.SetOutline(r, Square(500000 + r * 10, 600000, 10, QStringLiteral("P"), r * 4));
  }
  fresh.SetCellTag(0, 2, 1);
  fresh.SetCellTag(0, 4, 1);
  s.TakeRows(fresh);
  TInfo& i = w.Info();
  i.LucrNr = "12/2026";
  i.LucrData = "03.04.2026";
  i.SectNr = "7";
  i.Siruta = 54975;
  i.DestTerenType = 2;
  i.OperType = w.IsSectCad() ? 255 : 3;
  i.ImobImprej = "da";
  i.CategFol = "A";
  i.MentTeren = "mențiune <x>";
  i.OmitDblNrIE = "1,2";
  i.AcceptGoluri = true;
  i.FixNrZecCoo = 2;
  i.CaleActe = "/nonexistent/acte";
  i.MdbFile = "a.mdb";
  i.CsvFile = "b.csv";
  i.DwgFile = "c.dwg";
  if (!w.IsSectCad()) i.BazaDwgPIT = "pit";
  w.InfoSuplLucrPP().VecNord = "DE 12 <drum>";
  w.InfoSuplLucrPP().ScaraPAD = 500;
  w.InfoSuplLucrPP().NrContrServ = "77";
  i.PersAut.Nume = "Popescu";
  i.PersAut.Prenume = "Ion";
}

// Everything a load may change, as bytes.
inline QByteArray RowsState(const TWorkRowStore& s) {
  QByteArray b;
  b += QByteArray::number(s.RowCount()) + '|' + QByteArray::number(s.ColCount()) + '\n';
  for (int r = 0; r < s.RowCount(); ++r) {
    for (int c = 0; c < s.ColCount(); ++c) b += s.Cell(c, r).toUtf8() + '\x1f' + QByteArray::number(s.CellTag(c, r)) + '\x1e';
    if (const TParcela* p = s.Outline(r))
      for (const TParcPoint& pt : p->LstPoint())
        b += pt.FNoPt.toUtf8() + ':' + QByteArray::number(pt.X, 'g', 17) + ':' + QByteArray::number(pt.Y, 'g', 17) + ';';
    b += '\n';
  }
  return b;
}

inline QByteArray InfoState(const TInfo& i) {
  QStringList f = i.GetLstStr(QStringLiteral("v"));
  f << i.CaleActe << i.CaleDocs << i.BazaDwgPIT << i.CsvFile << QString::number(i.OperType)
    << QString::number(i.DestTerenType) << QString::number(i.FixNrZecCoo) << QString::number(i.AcceptGoluri);
  return f.join(u'\x1f').toUtf8();
}

inline QByteArray WorkState(const TFileDocCad& w) {
  return QCryptographicHash::hash(RowsState(w.Rows()) + InfoState(w.Info()) + w.InfoSuplLucrPP().SaveToCsvString(u',', true).toUtf8(),
                                  QCryptographicHash::Sha256);
}

inline QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& path, const QByteArray& b) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size();
}

// The settings of the model and the documentation back to their start values.
struct TGlobalsGuard {
  bool round = cadastre::RoundCoo;
  int dec = NrZecCoo;
  int ver = CsvDataVersion;
  bool pts = cadastre::GWorkWithPts;
  TGlobalsGuard() { cadastre::GWorkWithPts = true; }
  ~TGlobalsGuard() {
    cadastre::GWorkWithPts = pts;
    cadastre::RoundCoo = round;
    NrZecCoo = dec;
    CsvDataVersion = ver;
  }
};

// A path made unwritable for as long as the object lives: immutable (which
// binds root too) where the file system and the rights allow, else without
// its write permissions.
struct TUnwritable {
  QString path;
  bool immutable = false;
  explicit TUnwritable(const QString& p) : path(p) {
    const auto r = ::plovit::test::Run(QStringLiteral("chattr"), {QStringLiteral("+i"), p});
    immutable = r.finished && r.exitCode == 0;
    if (!immutable)
      QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther |
                                   (QFileInfo(p).isDir() ? QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther
                                                         : QFile::Permissions()));
  }
  ~TUnwritable() {
    if (immutable) ::plovit::test::Run(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  TUnwritable(const TUnwritable&) = delete;
  TUnwritable& operator=(const TUnwritable&) = delete;
};

// A progress bar that keeps what it was told: "S<count>" for a start
// (S0 the display without an end), "S<count>@<done>" for a start with steps
// already made, "." for a step, "F" for the finish.
struct TProgressLog : TWorkProgress {
  QString log;
  void Start(int count) override { log += QStringLiteral("S%1").arg(count); }
  void StartFrom(int count, int done) override { log += QStringLiteral("S%1@%2").arg(count).arg(done); }
  void Step() override { log += u'.'; }
  void Finish() override { log += u'F'; }
};

}  // namespace plovit::cadastre::wftest
