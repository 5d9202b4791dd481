// A printer for tests in place of the system's: the printers, papers, the
// current choices and the page it reports are fields the test sets (one
// printer "Office" with A4 and A3, A4 portrait by default); a test derives
// from it where the page must follow the choices. It serves the program's
// printer routines while it lives.
#pragma once

#include <QString>
#include <QStringList>

#include "FctPrn.h"

namespace plovit::test {

struct FakePrinter : TPrinterAccess {
  QStringList printers{QStringLiteral("Office")};
  QString current = QStringLiteral("Office");
  QStringList papers{QStringLiteral("A4"), QStringLiteral("A3")};
  QString paper = QStringLiteral("A4");
  int source = 0;
  bool landscape = false;
  Metrics m;
  QStringList PrinterNames() override { return printers; }
  QString CurrentPrinter() override { return current; }
  bool SelectPrinter(const QString& n) override {
    current = n;
    return true;
  }
  QStringList PaperNames() override { return papers; }
  QString CurrentPaper() override { return paper; }
  bool SetPaper(const QString& n) override {
    paper = n;
    return true;
  }
  int PaperSource() override { return source; }
  void SetPaperSource(int s) override { source = s; }
  bool Landscape() override { return landscape; }
  void SetLandscape(bool l) override { landscape = l; }
  bool PageMetrics(Metrics& out) override {
    out = m;
    return true;
  }
  FakePrinter() { SetPrinterAccess(this); }
  ~FakePrinter() override { SetPrinterAccess(nullptr); }
  FakePrinter(const FakePrinter&) = delete;
  FakePrinter& operator=(const FakePrinter&) = delete;
};

}  // namespace plovit::test
