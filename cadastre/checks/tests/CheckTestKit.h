// Small works for the checker tests: persons, deeds and properties with land
// parcels, and a run that waits for its completion.
#pragma once

#include <QCoreApplication>

#include "CheckGridCP.h"
#include "MsgSink.h"
#include "UtilLstStr.h"

namespace plovit::cadastre::checktest {

inline QString U(const char* s) { return QString::fromUtf8(s); }

using TPts = std::vector<std::pair<double, double>>;

inline TImobil* LandProperty(uint8_t kind, const TPts& pts, const QString& prefix = QStringLiteral("p")) {
  auto* im = new TImobil;
  im->FImobilType = kind;
  auto* t = new TParcela;
  t->SetIsTeren(true);
  int k = 0;
  for (auto [x, y] : pts) {
    TParcPoint p;
    p.FNoPt = prefix + QString::number(++k);
    p.X = x;
    p.Y = y;
    t->AddPoint(p);
  }
  t->SetMinMaxForAllPoints();
  im->Parcele.Add(t);
  return im;
}

inline TPerson NaturalPerson(const QString& last, const QString& first, const QString& cnp) {
  TPerson p;
  p.PersType = pkFizica;
  p.SetLastName(last);
  p.SetFirstName(first);
  p.CnpCui = cnp;
  return p;
}

// Runs the checker and waits for its completion; the number of completions seen.
inline int RunAndWait(TCheckGridCP& c, bool geometry = true) {
  int done = 0;
  c.StartCheckAll(geometry, [&](TCheckEngine*) { ++done; });
  c.WaitForWorkers();
  // A run that queued nothing completes through a queued call.
  for (int i = 0; i < 50 && done == 0; ++i) QCoreApplication::processEvents();
  return done;
}

// The texts of the list: captions and messages in their final order.
inline QStringList ListTexts(const TCheckGridCP& c) {
  QStringList out;
  for (const auto& e : c.ListItems()) out << e.Text;
  return out;
}

inline QList<int> ListNumbers(const TCheckGridCP& c, int group) {
  QList<int> out;
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->PrincNodeType == group) out << e.Item->MsgNumber;
  return out;
}

// Keeps the errors shown in message boxes.
class TShownErrors : public TMsgSink {
 public:
  QStringList Errors;
  TShownErrors() { SetMsgSink(this); }
  ~TShownErrors() override { SetMsgSink(nullptr); }
  void ShowErrMsg(const QString& t, bool, bool, bool) override { Errors << t; }
  void Sleep(int) override {}
};

}  // namespace plovit::cadastre::checktest
