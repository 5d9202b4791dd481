// The registry (RGI) service fee of a cadastral file (module CalcTarif): the
// fixed service table, one service frame (chosen service, tariff per unit,
// quantity, per cent of a base value, its total rounded up) and the whole
// calculation (a main service, up to six secondary services offered by the
// main one, the urgency surcharge with the main service's cap). Headless: the
// fee dialog's widgets only show and edit these values.
//
// The codes text lists the chosen services' short codes separated by ";" (","
// is read too). Two services share the short code "253": "2.5.3." is written
// "253" and "2.5.3.P" is written by its full code "2.5.3.P", so that each
// reopens as the service chosen.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace plovit::cadastre {

struct TItemCodServRGI {
  QString Cod, CodSh, Nume;
  double Tarif = 0;
  QString TipCant;
  double Procent = 0;
  QString TipProc;
  QStringList ServSec;
};

// The 30 services in their fixed order.
const std::vector<TItemCodServRGI>& TabServRGI();
// The code the codes text keeps for a service: its short code, or its full
// code where an earlier service of the table has the same short code.
QString ServRgiTextCode(int index);

// One service.
class TCalcTarifFrame {
 public:
  // Offers all services or those of the short-code list (each at the first
  // service of the table that has it, in the list's order); clears the frame.
  void SetLstCodServ(bool addAll, const QStringList& servSec);
  // No service offered, every value 0.
  void ClearLstCodServ();
  const std::vector<int>& Offered() const { return FOffered; }
  const QStringList& Units() const { return FUnits; }
  const QStringList& Bases() const { return FBases; }

  // The service at that table index (-1: none); the tariff, unit, per cent
  // and base come from the table.
  void SelectService(int tableIndex);
  // Selects the service of one code: the table walked in order, a service
  // matching when the code equals its code or short code or begins its code;
  // the last matching offered service wins.
  void SetValues(const QString& codServ);
  // The delete button: no service and every value 0.
  void Delete();
  int Selected() const { return FSel; }
  QString GetCodShSel() const;

  double Tarif = 0;
  int Unit = -1;  // index into Units(), -1 none
  int Cant = 0;   // 0 .. 65535
  double Procent = 0;
  int Base = -1;  // index into Bases(), -1 none
  double CantProc = 0;

  bool HasTarif() const { return Tarif > 0 && Unit >= 0; }
  bool HasProcent() const { return Procent > 0 && Base >= 0; }
  // Tariff (times the quantity when a unit is chosen) plus the per cent of
  // the base value; a fractional part above 0.001 is rounded up.
  double GetTotal() const;

 private:
  std::vector<int> FOffered;
  QStringList FUnits, FBases;
  int FSel = -1;
};

// The finding that keeps the fee dialog open on "Ok".
struct TCalcTarifFault {
  int msg = 0;     // 0 none, 244 or 2441
  int frame = -1;  // 0 the main service, 1 .. 6 the secondary ones
  bool onCant = false;  // 244: the quantity (else the base value) is to be filled
  QString code;
};

class TCalcTarif {
 public:
  TCalcTarif();
  TCalcTarifFrame Main;
  std::array<TCalcTarifFrame, 6> Sec;
  bool Urgent = false;
  double ProcUrg = 400;
  double PlafonSP = 5000;

  bool SecEnabled() const { return FSecEnabled; }
  // The main service chosen: the secondary frames offer its list (their
  // selections reset) or are cleared and disabled.
  void MainChanged();
  void SelectMain(int tableIndex) {
    Main.SelectService(tableIndex);
    MainChanged();
  }
  // The codes text: the first code for the main service, the next six for
  // the secondary ones.
  void SetValues(const QString& lstCodServRGI);
  QString GetAllCodSh() const;
  double GetTotalGen() const;
  bool OkEnabled() const;
  TCalcTarifFault CheckOk() const;

 private:
  bool FSecEnabled = false;
};

}  // namespace plovit::cadastre
