// Helpers of the LISP library's tests in the simulated CAD: a fresh drawing
// with the state the script prologue sets (the application registered,
// CurrTabSpace, the angle constants, ProdCad and VerCad), the library
// functions emitted after what they call, and evaluation helpers.
#pragma once

#include "CadsimTest.h"

#include "EntMake.h"
#include "LspLib.h"

namespace lisplibtest {

using cadsimtest::Sim;

inline plovit::cadsim::SessionOptions Options(bool activeX, const QString& product = QStringLiteral("cadsim"),
                                              const QString& version = QStringLiteral("24.0")) {
  plovit::cadsim::SessionOptions o;
  o.activeX = activeX;
  o.product = product;
  o.version = version;
  return o;
}

inline plovit::TLspLibArgs Args() {
  plovit::TLspLibArgs a;
  a.mmpl = 2.0;
  a.dpct = 5.0;
  a.epsPtDbl = 0.05;
  a.senderHandle = 4242;
  a.fileTmp = QStringLiteral("/tmp/answer.txt");
  a.nmLay = QStringLiteral("PUNCTE");
  return a;
}

// The prologue's state and the functions (with what they call and need).
inline QString Library(const QStringList& functions, const plovit::TLspLibArgs& a = Args()) {
  const QMap<QString, QString> args = plovit::LspLibArgMap(a);
  return QStringLiteral("(regapp \"%1\")\n(setq CurrTabSpace (getvar \"CTAB\"))\n").arg(a.regAppName.toUpper()) +
         plovit::LspSetAngleConstants() + u'\n' + plovit::LspLibText(QStringLiteral("LspSetProdCad")) + u'\n' +
         plovit::LspLibLines({QStringLiteral("LspSetVerCad")}).join(u'\n') + u'\n' +
         plovit::LspLibLines(functions, args).join(u'\n') + u'\n';
}

// A session prepared with the library; its view shows -1000..1000.
inline void Prepare(Sim& sim, const QStringList& functions, const plovit::TLspLibArgs& a = Args()) {
  ASSERT_TRUE(sim.Run(Library(functions, a) + plovit::LspZoomWindowPts(-1000, -1000, 1000, 1000), QStringLiteral("library")))
      << sim.Log().toStdString();
}

}  // namespace lisplibtest
