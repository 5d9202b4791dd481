// Helpers of the drawers' tests: the drawing saved by the simulated CAD and
// read back by ezdxf.
#pragma once

#include "CadsimTest.h"
#include "Parcela.h"

#include <QTemporaryDir>

namespace drawtestkit {

// Saves the session's drawing as name in dir and runs the ezdxf body on it
// (d is the document; u(text) turns the \U+XXXX escapes back into
// characters): its output trimmed, or "-" without ezdxf outside CI.
inline QString SaveAndRead(cadsimtest::Sim& sim, const QTemporaryDir& dir, const QString& name, const char* body) {
  const QString dxf = dir.filePath(name);
  QString err;
  if (!sim.s.SaveDxf(dxf, &err)) return "not saved: " + err;
  if (!cadsimtest::HaveEzdxf()) return plovit::test::UnderCi() ? "python3-ezdxf missing under CI" : "-";
  const auto r = plovit::test::Run(
      cadsimtest::Python(),
      {"-c",
       QString("import sys, re, ezdxf\n"
               "u = lambda t: re.sub(r'\\\\U\\+([0-9A-Fa-f]{4})', lambda m: chr(int(m.group(1), 16)), t)\n"
               "d = ezdxf.readfile(sys.argv[1])\n") +
           body,
       dxf});
  return QString::fromUtf8(r.out).trimmed() + QString::fromUtf8(r.err);
}

// A rectangular parcel w x h from (x, y), counter-clockwise; nr names a
// building ("C" and the number).
inline plovit::cadastre::TParcela* Rect(double x, double y, double w, double h, bool land, int nr) {
  auto* p = new plovit::cadastre::TParcela();
  p->SetIsTeren(land);
  p->FNumar = nr;
  p->AddPoint(x, y);
  p->AddPoint(x + w, y);
  p->AddPoint(x + w, y + h);
  p->AddPoint(x, y + h);
  return p;
}

}  // namespace drawtestkit
