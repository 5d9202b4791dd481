// TBatchRange: what the batch PAD and PIT plans of a multiple-cadastre work
// take of their range besides the table itself: the documentation options,
// the work's date, folder and territory, and the first and last row.
#pragma once

#include "GenValueOptVUD.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace plovit::cadastre {

struct TBatchRange {
  cadastre::TGenValueOptVUD Opt;
  QDate DataLucr = QDate::currentDate();
  QString CaleLucr;  // the work folder, with a trailing "/"
  QString NumeUAT;
  int32_t SirSup = 0, Siruta = 0;
  int FromRow = -1, ToRow = -1;
};

}  // namespace plovit::cadastre
