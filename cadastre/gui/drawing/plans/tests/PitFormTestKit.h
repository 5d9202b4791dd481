// The works of the batch PIT dialogs' tests: a table of five data rows whose
// rows 2 to 4 hold a property each and row 5 one that cannot be read, the
// range 2-5, the folder and file name formats, and the placement file in a
// temporary folder.
#pragma once

#include "PitBatchForm.h"
#include "PlansTestKit.h"

namespace pitformtest {

struct PitRange {
  QTemporaryDir dir;
  std::unique_ptr<plovit::cadastre::TMemRowStore> t = planstest::Table(5);
  plovit::cadastre::TPitBatchIn in;
  PitRange() {
    for (int r = 2; r <= 4; ++r) {
      t->SetCell(2, r, QString::fromUtf8("L%1 ș").arg(r));
      t->SetCell(10, r, planstest::ImobileCsv(planstest::Prop(500000, 400000 + 100 * r, 20, 20, QString("IE %1").arg(r))));
    }
    t->SetCell(2, 5, "L5");
    t->SetCell(10, 5, "not a property");
    in.Rows = t.get();
    in.CaleLucr = dir.path() + '/';
    in.FromRow = 2;
    in.ToRow = 5;
    in.Opt.OptCadMulti.DirFormatImob = "Lucrarea NR_LUCR";
    in.Opt.OptCadMulti.FisFormatPIT = "PIT NR_LUCR";
    plovit::cadastre::gui::PitDialogsSettingsFile() = dir.filePath("Plovit.ini");
  }
  ~PitRange() { plovit::cadastre::gui::PitDialogsSettingsFile().clear(); }
};

}  // namespace pitformtest
