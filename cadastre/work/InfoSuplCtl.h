// The supplementary-information dialog of a work without its widgets (module
// InfoSuplCtl): a working copy of what the controls show, filled from a record
// with the display rules, read back with the reading rules of each operation
// type, the enabling of the operation-bound groups, the checks before "Ok"
// (1381, CNP/CUI, 126, 3025) and the warnings of "Verificare" (552, 547, 553,
// 558), and what "Ok" would drop. The tabs are thin widgets over it.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "InfoSuplLucr.h"
#include "InfoSuplPVEdit.h"

namespace plovit::cadastre {

class TParcela;

// The tabs of the dialog.
enum TInfoSuplTab : int {
  istLucrare = 0, istCerInfo, istDecl, istDescOp, istPV, istAct, istUI, istRT, istRectif, istCU, istCount
};

// The groups bound to operation types.
struct TInfoSuplEnable {
  bool verif = false, pv = false, ui = false, rt = false, inscr = false, obs = false, act = false, rectif = false,
       cu = false;
};
TInfoSuplEnable InfoSuplEnabling(uint8_t operType);
// Which supplements are read for a type (the others go back cleared).
bool ReadsObiectInscr(uint8_t t);
bool ReadsPV(uint8_t t);
bool ReadsUI1(uint8_t t);
bool ReadsRT(uint8_t t);
bool ReadsAct(uint8_t t);
bool ReadsRectif(uint8_t t);

// The memo rule: empty lines at the end dropped, runs of blanks collapsed,
// trimmed, no final line break.
QString MemoRead(const QString& text);
// The points grid's cell rule: "/", "\", "_", "," and ";" blanks, runs of
// blanks collapsed, trimmed.
QString PctUtlCell(const QString& text);

// A finding of the checks: the message, the tab and control to show.
struct TInfoSuplFault {
  int family = 0;  // 0 none, 1 error, 2 warning
  int msg = 0;     // the numbered message; for CNP/CUI 0 with text
  QString text;    // the message text with its "..." filled
  int tab = -1;
  QString control;  // the control's object name
  int row = -1, col = -1;
  explicit operator bool() const { return family != 0; }
};

// The values the controls show.
struct TInfoSuplShown {
  // Lucrare
  std::array<bool, kObiectInscrCount> inscrOn{};
  std::array<QString, kObiectInscrCount> inscrText;
  bool obsOn = false;
  QString obs, obsMotiv;
  QString vecNord, vecSud, vecVest, vecEst;
  QString nrTotPagDoc, nrContrServ, termenZile, codServRGI, sumaServRGI;
  QDate dataContrServ;
  QString fileDovAchit, fileCertifFisc, fileAlteActe;
  // Cerere informaţii
  bool complCerInfo = false;
  QString nrCerSolInfo, codServRGICerInfo, sumaServRGICerInfo, obiectCerInfo;
  QDate dataCerSolInfo;
  // Declaraţie, Actualizare
  std::array<bool, kObiectDeclCount> decl{};
  std::array<bool, kObiectActCount> act{};
  int tipActConstr = -1;
  bool actFolosinta = false, actDestinatii = false;
  QString alteObiectAct;
  // Descrieri
  QString descGen, descConstr, descCFveche, descOper;
  QStringList pctUtl;  // the points grid, one row per entry
  // UI
  TInfoSuplUI1 ui1;
  // Recepţie tehnică (outline kept apart, see TInfoSuplCtl::zonaStud)
  TInfoSuplRT rt;
  // Rectificare, CU
  QString motivRepozImob;
  bool complCerCU = false, complCerEA = false;
  QString scPlan, scopSol, descrIdImob;
};

class TInfoSuplCtl {
 public:
  // The identifiers of the document attributes the descriptions must not
  // name in themselves, and the one of the note of the update objects.
  QString atribDescGen = QStringLiteral("DESC_GEN_PREL"), atribDescConstr = QStringLiteral("DESC_CONSTR"),
          atribDescCFveche = QStringLiteral("DESC_CF_VECHE"), atribDescOper = QStringLiteral("DESC_OPER_MAS"),
          atribNota = QStringLiteral("NOTA_OB_ACT_IMOB");

  uint8_t operType = 255;
  QString nrLucr;
  int nrZecDist = 2;
  bool perRow = false;
  TInfoSuplShown v;
  TPVEdit pv;
  TPVPointList points;
  TLstParcPoint zonaStud;

  // Fills the shown values from the record (the incoming record is kept for
  // the change test and its number and date).
  void Fill(const TInfoSuplLucr& rec, uint8_t operType, const QString& nrLucr, const TParcela* parc,
            const QString& chPrenume, QDate today = QDate::currentDate());
  const TInfoSuplLucr& Initial() const { return FIni; }

  // The record as the controls give it (first form: number and date empty).
  TInfoSuplLucr Read() const;
  // The second form: number and date of the incoming record.
  TInfoSuplLucr ReadWithLucr() const;
  // Whether the controls give another record than right after filling (the
  // defaults shown for an empty registration object are no change).
  bool Changed() const;

  // The checks before "Ok", in their order. fileExists resolves and tests a
  // scanned file (per-row window); rowNrLucr gives the work number of the
  // bound row now, or a null text when the row is gone.
  TInfoSuplFault Check(const std::function<QString(const QString&)>& resolveFile,
                       const std::function<QString()>& rowNrLucr) const;
  // "Verificare" after the checks: the first of 552, 547, 553, 558.
  TInfoSuplFault Verify() const;

  // What "Ok" drops that the controls hold: the supplements filled for
  // another operation type and the side neighbours no row holds, one line each.
  QStringList LostOnOk() const;

  // The group clipboard of the four sub-records (private format and CSV
  // text): copy reads the tab's controls, cut also clears them, paste fills
  // them when the clipboard holds the sub-record.
  enum TSubRec : int { srDM = 0, srPV, srUI1, srRT };
  bool SubHasValue(TSubRec kind) const;
  void CopySub(TSubRec kind) const;
  void CutSub(TSubRec kind);
  bool PasteSub(TSubRec kind);
  void FillDM(const TInfoSuplDM& dm);
  void FillUI1(const TInfoSuplUI1& ui1) { v.ui1 = ui1; }
  void FillRT(const TInfoSuplRT& rt);

  // Side lengths of the shown side rows.
  QString SideLength(int side) const;

 private:
  TInfoSuplLucr FIni;
  TInfoSuplLucr FShown;  // what the controls gave when filled: the change test's base
  TInfoSuplLucr ReadAll() const;  // every supplement, whatever the type
};

}  // namespace plovit::cadastre
