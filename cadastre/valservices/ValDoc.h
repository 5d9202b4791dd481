// The two payment documents of the value-of-services report, written into an
// RTF writer between the frame the caller opens and closes: the document of a
// contract with a price per property (sections (a) to (k) with the amounts G1
// to G9 and the tables of mixed properties) and the document of a contract
// with a price per hectare (the payment rules, the table by category, the
// acceptance). Amounts are kept in full precision and written with the
// money decimals in the program's fixed form; every data text goes through
// EscapeRtfText, only the writer's own bold and tab words pass as RTF.
#pragma once

#include <QString>
#include <QStringList>

#include "ConstGen.h"
#include "ValCount.h"

namespace plovit::documents {
class TRtfWriter;
}

namespace plovit::cadastre {

// The contract's values as the dialog's fields hold them.
struct TValContract {
  double F1 = 84, F2 = 218.4;           // price per land book outside / inside, lei without VAT
  double PN = 10, PD = 50;              // per cent paid for unidentified owners / the commission's reserve
  double PL = 100;                      // per cent of the total paid for this delivery
  double TVA = 19;                      // VAT rate, per cent
  double H = 0;                         // penalties, lei
  double PH = 69, PLH = 100, PSL = 100;  // per-hectare price, delivery and sub-delivery per cent
  int NZ = 2;                           // decimals of money, 0..2
  QString NL = QStringLiteral("1"), NSL;  // delivery, sub-delivery numbers
  QString NPV, DPV;                     // reception report number and its date as shown
};

// The work the report is about.
struct TValWork {
  QString NumeJud, NumeUAT, NrSect, TipCopie;
};

// The amounts of the per-property document, full precision.
struct TValAmountsImob {
  double G1 = 0, G2 = 0, G3 = 0, G4 = 0, G5 = 0, G6 = 0, G7 = 0, G8 = 0, G9 = 0;
  double G = 0, I = 0, J = 0, V = 0, K = 0;
};
TValAmountsImob CalcAmountsImob(const TValCounts& c, const TValContract& k);

// One mixed property's payment: inside, outside and together (lei).
struct TMixtPay {
  TMixtShares Shares;
  double PayI = 0, PayE = 0, Pay = 0;
};
// percent: 100 for category B, PN for C, PD for D.
TMixtPay MixtPay(const TElemImob& e, const TValContract& k, double percent);

// The amounts of the per-hectare document.
struct TValAmountsHa {
  double Rate = 0, M = 0, O = 0, T = 0, U = 0, Total = 0;
};
TValAmountsHa CalcAmountsHa(const TValCounts& c, const TValContract& k);

// The shown text of a real field (two fixed decimals) and a money text.
QString ValFieldText(double v);
QString ValMoneyText(double v, int nz);

// The bodies. Nothing is written when no property was counted. The result
// is the total with VAT (K, or the table's total) that the dialog shows.
// The paper gives the width the tables are spread over (between its frame
// margins).
double MakeRapPretImob(documents::TRtfWriter& w, const TValCounts& c, const TValContract& k, const TValWork& work,
                       const TPrnPaper& paper);
double MakeRapPretHa(documents::TRtfWriter& w, const TValCounts& c, const TValContract& k, const TValWork& work,
                     const TPrnPaper& paper);
// The per-hectare document's table by category, with the counts (A to D)
// and areas (FSupA to FSupD) of c: 9 columns with the sub-delivery's per cent
// (AddTabPretHaSubLivr) or 8 without it (AddTabPretHa, whose amounts leave
// the sub-delivery's per cent out). The result is the total with VAT.
double AddTabPretHaSubLivr(documents::TRtfWriter& w, const TValCounts& c, const TValContract& k,
                           const TPrnPaper& paper);
double AddTabPretHa(documents::TRtfWriter& w, const TValCounts& c, const TValContract& k, const TPrnPaper& paper);

}  // namespace plovit::cadastre
