// Shared fixtures of the plan tests: a multiple-cadastre table built through
// the model's own CSV writers (properties, persons, supplementary
// information), the batch of PIT plans over a range, the point block, and
// the base drawing of a PIT plan with its six placeholder texts.
#pragma once

#include "CadsimTest.h"
#include "DrawTestKit.h"
#include "Imobil.h"
#include "Imobile.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "Person.h"
#include "PersonList.h"
#include "PitBatch.h"
#include "WorkRowStore.h"

#include <QTemporaryDir>

namespace planstest {

using plovit::cadastre::TImobil;
using plovit::cadastre::TImobile;
using plovit::cadastre::TMemRowStore;
using plovit::cadastre::TParcela;

// A property of one land parcel w x h at (x, y) (with a building C1 when
// asked), its IE number and street.
inline TImobil* Prop(double x, double y, double w, double h, const QString& ie, bool building = false) {
  auto* im = new TImobil();
  im->FNrIE = ie;
  im->Parcele.Add(drawtestkit::Rect(x, y, w, h, true, 0));
  if (building) im->Parcele.Add(drawtestkit::Rect(x + 10, y + 10, 12, 8, false, 1));
  return im;
}

inline QString ImobileCsv(TImobil* im) {
  TImobile work;
  work.Add(im);
  work.SetMinMaxForAll();
  return work.SaveToCsvString(plovit::cadastre::ChCsvGrid);
}

inline QString PersonsCsv(std::initializer_list<std::pair<const char*, const char*>> names) {
  plovit::cadastre::TPersonList list;
  for (const auto& [last, first] : names) {
    plovit::cadastre::TPerson p;
    p.PersType = plovit::cadastre::pkFizica;
    p.SetLastName(QString::fromUtf8(last));
    p.SetFirstName(QString::fromUtf8(first));
    list.Add(p);
  }
  return list.SaveToCsvString(plovit::cadastre::ChCsvGrid);
}

// A table of 16 columns and the given data rows.
inline std::unique_ptr<TMemRowStore> Table(int dataRows) { return std::make_unique<TMemRowStore>(16, dataRows + 1); }

// The batch of PIT plans over the data rows from..to of a table, the works in
// the folder dir: each work's folder "Lucrarea NR_LUCR", its drawing
// "PIT NR_LUCR".
inline plovit::cadastre::TPitBatchIn PitBatch(const TMemRowStore* rows, const QTemporaryDir& dir, int from, int to) {
  plovit::cadastre::TPitBatchIn in;
  in.Rows = rows;
  in.CaleLucr = dir.path() + '/';
  in.FromRow = from;
  in.ToRow = to;
  in.Opt.OptCadMulti.DirFormatImob = "Lucrarea NR_LUCR";
  in.Opt.OptCadMulti.FisFormatPIT = "PIT NR_LUCR";
  return in;
}

// The point block: a point and its number attribute, saved as PUNCT.dwg.
inline QString PointBlock(const QTemporaryDir& dir) {
  cadsimtest::Sim blk;
  blk.Run("(entmake '((0 . \"POINT\") (8 . \"0\") (10 0.0 0.0 0.0)))"
          "(entmake '((0 . \"ATTDEF\") (8 . \"0\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"\") (3 . \"Nr\") (2 . \"DENPCT\") "
          "(70 . 0)))");
  QString why;
  const QString f = dir.filePath("PUNCT.dwg");
  blk.s.SaveDxf(f, &why);
  return f;
}

}  // namespace planstest
