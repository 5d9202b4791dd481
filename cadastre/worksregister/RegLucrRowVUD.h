// The texts of one row of the works register (module RegLucrRowVUD): for a
// sporadic or multiple-cadastre work from its properties, holders, deeds and
// file data, and for a sector or UAT work from its unit and sector. Only the
// used columns get a text; the text depends on the column's kind alone.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "OptWorkVUD.h"

namespace plovit::cadastre {
class TImobile;
class TPersonList;
class TDeedList;
class TInfoSuplLucr;
class TInfoDosar;
}  // namespace plovit::cadastre

namespace plovit::cadastre {

struct TPersAut;

using TRegLucrCols = std::array<TItemColRegLucr, TOptRegLucr::kColCount>;

// What the register row needs of the document attributes of the current work
// (the attribute interpreter answers it): an attribute's text by its name
// ("atTOT_NR_TARLA", "atTOT_NR_PARC", "atOCPI_NUME", "atBCPI_NUME",
// "atSUMA_SERV_RGI", "atSUMA_RGI_CER_INFO") and the authorised surveyor.
class TRegLucrAttributes {
 public:
  virtual ~TRegLucrAttributes();
  virtual QString GetStrAtrib(const QString& attribute) const = 0;
  virtual const TPersAut& PersAut() const = 0;
};

// The executing surveyor of a register row: a firm's authorised person, or
// the surveyor's name.
QString RegLucrExecutant(const TPersAut& persAut);

// The 27 texts of a sporadic or multiple-cadastre work.
QStringList GetTextDescImob(int8_t operType, const QString& fisLucr, bool addCategFol, bool addTarPar,
                            bool addExtrav, bool addIntrav, const QString& nrLucr, const QString& dataLucr,
                            const TRegLucrCols& cols, const cadastre::TImobile& imobile,
                            const cadastre::TPersonList& persons, const cadastre::TDeedList& deeds,
                            const cadastre::TInfoSuplLucr& infoSuplLucr, const cadastre::TInfoDosar& infoDosar,
                            const TRegLucrAttributes& attributes);

// The 27 texts of a sector or UAT work (operation type 14; the UAT editor
// passes no sector number).
QStringList GetTextDestinatar(int8_t operType, const QString& fisLucr, const QString& nrLucr,
                              const QString& dataLucr, const QString& nrSect, const QString& uat, int32_t siruta,
                              const TRegLucrCols& cols, const cadastre::TInfoSuplLucr& infoSuplLucr,
                              const TPersAut& persAut);

}  // namespace plovit::cadastre
