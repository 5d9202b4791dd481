#include "CfgTabVUD.h"

#include <initializer_list>

#include "MyIniFis.h"
#include "OptIniKeys.h"

namespace plovit::cadastre {

namespace {

struct TCfgTabVudCol {
  const char* h1;
  const char* h2;
  const char* h3;
  double width;
  TAlignment align;
};

void CfgTabVudCols(TCfgTab& t, std::initializer_list<TCfgTabVudCol> cols) {
  int i = 0;
  for (const TCfgTabVudCol& c : cols) {
    t.HeadLin1[i] = QString::fromUtf8(c.h1);
    t.HeadLin2[i] = QString::fromUtf8(c.h2);
    t.HeadLin3[i] = QString::fromUtf8(c.h3);
    t.DimCol[i] = c.width;
    t.Align[i] = c.align;
    ++i;
  }
}

struct TCfgTabVudDefaults {
  TCfgTab CfgTab1Anx2, CfgTab1UIAnx2, CfgTabFC1Anx2, CfgTabFC2Anx2, CfgTab2Anx2, CfgTab3Anx2,
      CfgTab45Anx2, CfgTabOpisAnx3, CfgTab1Anx4, CfgTab2Anx4, CfgTab3Anx4, CfgTabAnxTP, CfgTabAnxTI,
      CfgTabAnxEC, CfgTabAnxFC, CfgTabValImob, CfgTabValLivr, CfgTabValSubLivr;
  TCfgTabNCA CfgTabNCA;
  TCfgTabVudDefaults();
};

const TCfgTabVudDefaults& CfgTabVudDefaults() {
  static const TCfgTabVudDefaults d;
  return d;
}

// clang-format off
TCfgTabVudDefaults::TCfgTabVudDefaults() {
  TCfgTabVudDefaults& d = *this;
  {  // DefCfgTab1Anx2
    TCfgTab& t = d.CfgTab1Anx2;
    t.Clear(17);
    t.HasTitle = true;
    t.HasDescColPartAB = true;
    t.HasRandFin1 = false;
    t.HasRandFin2 = false;
    t.ScaleCol = true;
    t.Titlu = QString::fromUtf8("1. DESCRIEREA IMOBILULUI");
    t.DescColPartA = QString::fromUtf8("DATE TEREN"), t.IndexColDescA1 = 0, t.IndexColDescA2 = 10;
    t.DescColPartB = QString::fromUtf8("DATE CONSTRUCŢII"), t.IndexColDescB1 = 11, t.IndexColDescB2 = 16;
    CfgTabVudCols(t, {
        {"Identi-", "ficator", "teren", 11, taCenter},
        {"Adresă imobil", "", "", 42, taCenter},
        {"Nr.", "cadastral", "", 15, taCenter},
        {"Nr.", "CF", "", 18, taCenter},
        {"Suprafaţa", "măsurată", "(mp)", 15, taCenter},
        {"Intravilan/", "Extravilan", "(I/E)", 16, taCenter},
        {"Nr.", "top.", "", 11, taCenter},
        {"Nr.", "tarla", "", 11, taCenter},
        {"Nr.", "parcelă", "", 18, taCenter},
        {"Categorie", "folosinţă", "", 15, taCenter},
        {"Suprafaţă", "parcelă", "(mp)", 15, taCenter},
        {"Identi-", "ficator", "construcţie", 17, taCenter},
        {"Cod grupă", "destinaţie", "", 17, taCenter},
        {"Suprafaţa", "construită", "(mp)", 17, taCenter},
        {"Nr.", "niveluri", "", 15, taCenter},
        {"Nr.", "CF", "", 15, taCenter},
        {"Constr.", "cu acte", "(DA/NU)", 15, taCenter},
    });
  }
  {  // DefCfgTab1UIAnx2
    TCfgTab& t = d.CfgTab1UIAnx2;
    t.Clear(13);
    t.HasTitle = true;
    t.HasDescColPartAB = false;
    t.HasRandFin1 = false;
    t.HasRandFin2 = false;
    t.ScaleCol = true;
    t.Titlu = QString::fromUtf8("1. DESCRIEREA UNITĂŢII INDIVIDUALE");
    CfgTabVudCols(t, {
        {"Identificator", "UI", "", 20, taCenter},
        {"Adresa construcţiei", "", "", 49, taCenter},
        {"Nr. cadastral/", "Nr. topografic", "", 22, taCenter},
        {"Nr. CF", "individuală", "", 22, taCenter},
        {"Număr", "tronson", "", 18, taCenter},
        {"Scara", "", "", 18, taCenter},
        {"Nivel", "", "", 18, taCenter},
        {"Număr", "apartament", "", 18, taCenter},
        {"Număr", "camere", "", 18, taCenter},
        {"Cod unitate", "individuală", "(UI)", 24, taCenter},
        {"Suprafaţă", "utilă apartament", "(mp)", 24, taCenter},
        {"Cote", "părţi", "comune", 16, taCenter},
        {"Cotă", "parte", "teren", 16, taCenter},
    });
  }
  {  // DefCfgTabFC1Anx2
    TCfgTab& t = d.CfgTabFC1Anx2;
    t.Clear(5);
    t.HasTitle = true;
    t.HasDescColPartAB = false;
    t.HasRandFin1 = false;
    t.HasRandFin2 = false;
    t.ScaleCol = true;
    t.Titlu = QString::fromUtf8("A. Partea I - Foaia de avere");
    CfgTabVudCols(t, {
        {"Identificator", "construcţie", "", 36, taCenter},
        {"Nr. cadastral/", "Nr. topografic", "", 36, taCenter},
        {"Număr CF", "", "", 36, taCenter},
        {"Adresa construcţiei", "", "", 137, taCenter},
        {"Suprafaţa", "ocupată la sol", "(mp)", 38, taCenter},
    });
  }
  {  // DefCfgTabFC2Anx2
    TCfgTab& t = d.CfgTabFC2Anx2;
    t.Clear(10);
    t.HasTitle = false;
    t.HasDescColPartAB = false;
    t.HasRandFin1 = true;
    t.HasRandFin2 = true;
    t.ScaleCol = true;
    t.IndexColDescA1 = 0, t.IndexColDescA2 = 1;
    t.DescRandFin1 = QString::fromUtf8("TOTAL");
    t.DescRandFin2 = QString::fromUtf8("Descrierea părţilor comune indivize:");
    CfgTabVudCols(t, {
        {"Număr", "tronson", "", 24, taCenter},
        {"Scara", "", "", 24, taCenter},
        {"Nivel", "", "", 24, taCenter},
        {"Număr", "apartament", "", 24, taCenter},
        {"Cod unitate", "individuală", "(UI)", 31, taCenter},
        {"Număr CF", "individuală", "", 31, taCenter},
        {"Suprafaţa", "utilă apartament", "(mp)", 31, taRightJustify},
        {"Cote părţi", "comune", "", 28, taCenter},
        {"Cotă parte", "teren", "", 28, taCenter},
        {"Observaţii", "", "", 38, taCenter},
    });
  }
  {  // DefCfgTab2Anx2
    TCfgTab& t = d.CfgTab2Anx2;
    t.Clear(13);
    t.HasTitle = true;
    t.HasDescColPartAB = true;
    t.HasRandFin1 = false;
    t.HasRandFin2 = false;
    t.ScaleCol = true;
    t.Titlu = QString::fromUtf8("2. PROPRIETATEA / POSESIA");
    t.DescColPartA = QString::fromUtf8("Titularul dreptului / posesiei"), t.IndexColDescA1 = 0, t.IndexColDescA2 = 2;
    t.DescColPartB = QString::fromUtf8("Act juridic"), t.IndexColDescB1 = 9, t.IndexColDescB2 = 11;
    CfgTabVudCols(t, {
        {"", "Nume /", "Denumire", 34, taLeftJustify},
        {"", "Iniţ.", "tată", 8, taCenter},
        {"", "Prenume", "", 26, taLeftJustify},
        {"Data", "naşterii/", "CUI", 18, taCenter},
        {"Domiciliu/", "Sediu", "", 42, taCenter},
        {"Cota", "parte", "", 11, taCenter},
        {"Identif.", "entitate", "asociată", 14, taCenter},
        {"Cotă", "parte", "teren UI", 13, taCenter},
        {"Mod de", "dobândire", "", 21, taCenter},
        {"", "Tip", "act", 21, taCenter},
        {"", "Nr. act /", "data", 24, taCenter},
        {"", "Emitent", "", 26, taCenter},
        {"Obs. privitoare", "la proprietar", "", 25, taCenter},
    });
  }
  {  // DefCfgTab3Anx2
    TCfgTab& t = d.CfgTab3Anx2;
    t.Clear(13);
    t.HasTitle = true;
    t.HasDescColPartAB = true;
    t.HasRandFin1 = false;
    t.HasRandFin2 = false;
    t.ScaleCol = true;
    t.Titlu = QString::fromUtf8("3. SARCINI / DEZMEMBRĂMINTE");
    t.DescColPartA = QString::fromUtf8("Titular"), t.IndexColDescA1 = 0, t.IndexColDescA2 = 2;
    t.DescColPartB = QString::fromUtf8("Act juridic"), t.IndexColDescB1 = 8, t.IndexColDescB2 = 10;
    CfgTabVudCols(t, {
        {"", "Nume /", "Denumire", 34, taLeftJustify},
        {"", "Iniţ.", "tată", 8, taCenter},
        {"", "Prenume", "", 26, taLeftJustify},
        {"Data", "naşterii/", "CUI", 18, taCenter},
        {"Domiciliu/", "Sediu", "", 42, taCenter},
        {"Tipul sarcinii sau al", "dezmembrămintelor", "dreptului de proprietate", 34, taCenter},
        {"Cota", "parte", "", 11, taCenter},
        {"Identif.", "entitate", "asociată", 14, taCenter},
        {"", "Tip", "act", 21, taCenter},
        {"", "Nr. act /", "data", 24, taCenter},
        {"", "Emitent", "", 26, taCenter},
        {"Valoare", "ipotecă", "", 14, taCenter},
        {"Tip", "mo-", "nedă", 11, taCenter},
    });
  }
  {  // DefCfgTab45Anx2
    TCfgTab& t = d.CfgTab45Anx2;
    t.Clear(8);
    t.HasTitle = false;
    t.HasDescColPartAB = true;
    t.HasRandFin1 = false;
    t.HasRandFin2 = false;
    t.ScaleCol = true;
    t.DescColPartA = QString::fromUtf8("4. NOTĂRI, PROCESE, INTERDICŢII"), t.IndexColDescA1 = 0, t.IndexColDescA2 = 4;
    t.DescColPartB = QString::fromUtf8("5. OBSERVAŢII"), t.IndexColDescB1 = 5, t.IndexColDescB2 = 7;
    CfgTabVudCols(t, {
        {"Tipul notării", "", "", 68, taLeftJustify},
        {"Tip", "act", "", 27, taCenter},
        {"Nr. act /", "data", "", 22, taCenter},
        {"Emitent", "", "", 30, taCenter},
        {"Identificator", "entitate", "asociată", 19, taCenter},
        {"Imobil", "împrejmuit /", "neîmprejmuit", 21, taCenter},
        {"Imobil", "contestat /", "necontestat", 21, taCenter},
        {"Alte observaţii", "", "", 75, taCenter},
    });
  }
  {  // DefCfgTabOpisAnx3
    TCfgTab& t = d.CfgTabOpisAnx3;
    t.Clear(10);
    t.HasTitle = false;
    t.HasDescColPartAB = false;
    t.HasRandFin1 = false;
    t.HasRandFin2 = false;
    t.ScaleCol = true;
    t.Titlu = QString::fromUtf8("OPISUL ALFABETIC AL TITULARILOR");
    CfgTabVudCols(t, {
        {"Nr.", "crt.", "", 10, taCenter},
        {"Nume / denumire", "deţinător", "", 28, taLeftJustify},
        {"Data", "naşterii /", "CUI", 19, taCenter},
        {"Identi-", "ficator", "", 13, taCenter},
        {"Plan-", "şa", "", 10, taCenter},
        {"Sector", "cadas-", "tral", 12, taCenter},
        {"Adresa", "imobilului", "", 35, taCenter},
        {"Suprafaţa ", "în", "proprietate", 18, taCenter},
        {"Suprafaţa", "în", "posesie", 18, taCenter},
        {"Observaţii", "deţinător", "", 20, taCenter},
    });
  }
  {  // DefCfgTab1Anx4
    TCfgTab& t = d.CfgTab1Anx4;
    t.Clear(7);
    t.HasTitle = true;
    t.HasDescColPartAB = false;
    t.HasRandFin1 = true;
    t.HasRandFin2 = false;
    t.ScaleCol = true;
    t.Titlu = QString::fromUtf8("1. DATE TEREN");
    t.DescRandFin1 = QString::fromUtf8("Observaţii:");
    CfgTabVudCols(t, {
        {"Nr. Tarla/", "Strada", "", 38, taCenter},
        {"Nr. parcelă/", "Nr. poştal", "", 35, taCenter},
        {"Suprafaţa", "măsurată", "(mp)", 19, taCenter},
        {"Nr. CF", "", "", 18, taCenter},
        {"Nr. cad/", "nr. top", "", 18, taCenter},
        {"Împrejmuit/", "Neîmprejmuit", "(Î/N)", 25, taCenter},
        {"Zona cooperativizată/", "necooperativizată", "(Co/Nco)", 30, taCenter},
    });
  }
  {  // DefCfgTab2Anx4
    TCfgTab& t = d.CfgTab2Anx4;
    t.Clear(8);
    t.HasTitle = true;
    t.HasDescColPartAB = false;
    t.HasRandFin1 = true;
    t.HasRandFin2 = true;
    t.ScaleCol = true;
    t.Titlu = QString::fromUtf8("2. DATE CONSTRUCŢII PERMANENTE");
    t.DescRandFin1 = QString::fromUtf8("Părţile comune:");
    t.DescRandFin2 = QString::fromUtf8("Observaţii:");
    CfgTabVudCols(t, {
        {"Identificator", "construcţie", "", 30, taCenter},
        {"Cod grupă", "destinaţie", "", 22, taCenter},
        {"Număr", "niveluri", "", 21, taCenter},
        {"Construcţie", "cu acte", "(DA/NU)", 25, taCenter},
        {"Construcţie", "condominiu", "(DA/NU)", 25, taCenter},
        {"Nr.", "bloc", "", 19, taCenter},
        {"Nr.", "total", "UI", 19, taCenter},
        {"Suprafaţa", "construită", "măsurată", 22, taCenter},
    });
  }
  {  // DefCfgTab3Anx4
    TCfgTab& t = d.CfgTab3Anx4;
    t.Clear(7);
    t.HasTitle = true;
    t.HasDescColPartAB = false;
    t.HasRandFin1 = false;
    t.HasRandFin2 = false;
    t.ScaleCol = true;
    t.Titlu = QString::fromUtf8("3. PROPRIETATEA / POSESIA");
    CfgTabVudCols(t, {
        {"Nr.", "crt.", "", 7, taCenter},
        {"Nume şi prenume deţinător /", "Denumire persoană juridică", "", 50, taLeftJustify},
        {"CNP / CUI", "", "", 23, taCenter},
        {"Adresă poştală", "electronică", "", 22, taCenter},
        {"Nr. de", "telefon", "", 18, taCenter},
        {"Nr. act de", "proprietate / posesie", "", 33, taCenter},
        {"Observaţii", "", "", 30, taCenter},
    });
  }
  {  // DefCfgTabNCA
    TCfgTab& t = d.CfgTabNCA.CfgTab;
    t.Clear(2);
    t.HasTitle = false;
    t.HasDescColPartAB = false;
    t.HasRandFin1 = false;
    t.HasRandFin2 = false;
    t.ScaleCol = false;
    CfgTabVudCols(t, {
        {"Nr. crt.", "(ordinea în tarla)", "", 16, taCenter},
        {"Nr. cadastral", "atribuit", "", 16, taCenter},
    });
    // NCA fields
    d.CfgTabNCA.ColData1 = cdtNrCrt, d.CfgTabNCA.ColData2 = cdtNrCadIe;
    d.CfgTabNCA.Font = QStringLiteral("Arial;Arial.ttf");
    d.CfgTabNCA.Htxt = 1.8, d.CfgTabNCA.Wcap = 0.85, d.CfgTabNCA.Wtxt = 1, d.CfgTabNCA.MgTxtV = 0.7;
    d.CfgTabNCA.Glin = 0.18, d.CfgTabNCA.UseHmax = true, d.CfgTabNCA.Hmax = -10;
  }
  {  // DefCfgTabAnxTP
    TCfgTab& t = d.CfgTabAnxTP;
    t.Clear(13);
    t.HasTitle = false;
    t.HasDescColPartAB = false;
    t.HasRandFin1 = false;
    t.HasRandFin2 = false;
    t.ScaleCol = true;
    CfgTabVudCols(t, {
        {"Nr. Tarla", "", "", 12, taCenter},
        {"Nr. crt.", "(ordinea în tarla)", "", 16, taCenter},
        {"Nr. cadastral iniţial", "", "", 16, taCenter},
        {"Nr. carte funciară iniţială", "", "", 16, taCenter},
        {"Nr. parcelă/", "(nr. topografic)", "", 23, taCenter},
        {"Nr. Cad./", "Nr. CF", "", 16, taCenter},
        {"Suprafaţă parcelă din act", "(mp)", "", 18, taRightJustify},
        {"Categoria de folosinţă din act", "", "", 18, taCenter},
        {"Suprafaţa totală imobil din act", "(mp)", "", 18, taRightJustify},
        {"Suprafaţa totală imobil determinată", "(mp)", "", 20, taRightJustify},
        {"Numele şi prenumele proprietarului", "", "", 42, taCenter},
        {"Act de proprietate", "(nr./data)", "", 42, taCenter},
        {"Observaţii", "", "", 26, taLeftJustify},
    });
  }
  {  // DefCfgTabAnxTI
    TCfgTab& t = d.CfgTabAnxTI;
    t.Clear(5);
    t.HasTitle = false;
    t.HasDescColPartAB = false;
    t.HasRandFin1 = false;
    t.HasRandFin2 = false;
    t.ScaleCol = true;
    CfgTabVudCols(t, {
        {"Nr. crt.", "(ordinea în tarla)", "", 16, taCenter},
        {"Nr. parcelă/", "(nr. topografic)", "", 24, taCenter},
        {"Act de", "proprietate", "", 42, taLeftJustify},
        {"Numele şi prenumele", "titularului", "", 42, taLeftJustify},
        {"Date de", "identificare", "", 59, taLeftJustify},
    });
  }
  {  // DefCfgTabAnxEC
    TCfgTab& t = d.CfgTabAnxEC;
    t.Clear(9);
    t.HasTitle = false;
    t.HasDescColPartAB = false;
    t.HasRandFin1 = false;
    t.HasRandFin2 = false;
    t.ScaleCol = true;
    CfgTabVudCols(t, {
        {"Nr.", " crt.", "", 12, taCenter},
        {"Data", "", "", 16, taCenter},
        {"Nume şi prenume /", "Denumire solicitant", "", 40, taLeftJustify},
        {"CNP /", "CUI", "", 22, taCenter},
        {"Adresa solicitantului /", "Sediu", "", 60, taLeftJustify},
        {"ID imobil", "contestat", "", 16, taCenter},
        {"Obiectul cererii de rectificare", "", "", 60, taLeftJustify},
        {"Soluţie (admis /", "respins)", "", 22, taCenter},
        {"Menţiuni", "", "", 35, taLeftJustify},
    });
  }
  {  // DefCfgTabAnxFC
    TCfgTab& t = d.CfgTabAnxFC;
    t.Clear(10);
    t.HasTitle = false;
    t.HasDescColPartAB = false;
    t.HasRandFin1 = true;
    t.HasRandFin2 = true;
    t.ScaleCol = true;
    t.IndexColDescA1 = 0, t.IndexColDescA2 = 2;
    t.DescRandFin1 = QString::fromUtf8("TOTAL");
    t.DescRandFin2 = QString::fromUtf8("Descrierea părţilor comune indivize:");
    CfgTabVudCols(t, {
        {"Număr", "tronson", "", 12, taCenter},
        {"Scara", "", "", 10, taCenter},
        {"Nivel", "", "", 17, taCenter},
        {"Număr apartament/ spaţiu cu altă destinaţie", "", "", 17, taCenter},
        {"Cod unitate individuală", "(UI)", "", 22, taCenter},
        {"Număr CF", "individuală", "", 22, taCenter},
        {"Suprafaţa utilă UI", "(mp)", "", 15, taRightJustify},
        {"Cotă parte indiviză din părţile comune aferente UI", "", "", 17, taCenter},
        {"Cotă parte teren aferent UI", "", "", 17, taCenter},
        {"Observaţii", "", "", 34, taCenter},
    });
  }
  {  // DefCfgTabValImob
    TCfgTab& t = d.CfgTabValImob;
    t.Clear(10);
    t.HasTitle = false;
    t.HasDescColPartAB = true;
    t.HasRandFin1 = true;
    t.HasRandFin2 = false;
    t.ScaleCol = true;
    t.DescColPartA = QString::fromUtf8("Suprafaţa (mp)"), t.IndexColDescA1 = 3, t.IndexColDescA2 = 4;
    t.DescColPartB = QString::fromUtf8("Procent din suprafaţa totală"), t.IndexColDescB1 = 5, t.IndexColDescB2 = 6;
    t.DescColPartC = QString::fromUtf8("Plată imobil (lei)"), t.IndexColDescC1 = 7, t.IndexColDescC2 = 8;
    t.DescRandFin1 = QString::fromUtf8("TOTAL");
    CfgTabVudCols(t, {
        {"Nr.", "crt.", "", 11, taCenter},
        {"ID", "teren", "", 16, taCenter},
        {"Total", "suprafaţă", "(mp)", 19, taRightJustify},
        {"Intra-", "", "vilan", 19, taRightJustify},
        {"Extra-", "", "vilan", 19, taRightJustify},
        {"Intra-", "", "vilan", 17, taRightJustify},
        {"Extra-", "", "vilan", 17, taRightJustify},
        {"Intra-", "", "vilan", 19, taRightJustify},
        {"Extra-", "", "vilan", 19, taRightJustify},
        {"TOTAL", "PLATĂ", "(lei)", 19, taRightJustify},
    });
  }
  {  // DefCfgTabValLivr
    TCfgTab& t = d.CfgTabValLivr;
    t.Clear(8);
    t.HasTitle = false;
    t.HasDescColPartAB = false;
    t.HasRandFin1 = true;
    t.HasRandFin2 = false;
    t.ScaleCol = true;
    t.DescRandFin1 = QString::fromUtf8("TOTAL Livrare");
    CfgTabVudCols(t, {
        {"Tip imobile", "", "", 33, taLeftJustify},
        {"Nr. imobile recep-", "ţionate", "", 17, taCenter},
        {"Suprafaţă", "", "(ha)", 24, taRightJustify},
        {"Preţ unitar", "", "(lei/ha)", 16, taCenter},
        {"Procent plată conf. art. 6.4 din Contract", "", "", 20, taCenter},
        {"Procent Livrarea nr. ... conf. art. 6.3 din Contract", "", "", 20, taCenter},
        {"Valoare aferentă imobile recepţionate", "", "(lei fără TVA)", 24, taRightJustify},
        {"TVA", "", "(...%)", 21, taRightJustify},
    });
  }
  {  // DefCfgTabValSubLivr
    TCfgTab& t = d.CfgTabValSubLivr;
    t.Clear(9);
    t.HasTitle = false;
    t.HasDescColPartAB = false;
    t.HasRandFin1 = true;
    t.HasRandFin2 = false;
    t.ScaleCol = true;
    t.DescRandFin1 = QString::fromUtf8("TOTAL Livrare");
    CfgTabVudCols(t, {
        {"Tip imobile", "", "", 31, taLeftJustify},
        {"Nr. imobile recep-", "ţionate", "", 17, taCenter},
        {"Suprafaţă", "", "(ha)", 21, taRightJustify},
        {"Preţ unitar", "", "(lei/ha)", 14, taCenter},
        {"Procent plată conf. art. 6.4 din Contract", "", "", 18, taCenter},
        {"Procent Livrarea nr. ... conf. art. 6.3 din Contract", "", "", 18, taCenter},
        {"Procent Sublivrare nr. ... conf. art. 6.3 din Contract", "", "", 18, taCenter},
        {"Valoare aferentă imobile recepţionate", "", "(lei fără TVA)", 21, taRightJustify},
        {"TVA", "", "(...%)", 18, taRightJustify},
    });
  }
}
// clang-format on

}  // namespace

// ---------------------------------------------------------------- TCfgTab

void TCfgTab::Clear(int nCols) {
  *this = TCfgTab();
  SetSize(nCols);
}

void TCfgTab::SetSize(int n) {
  NrCol = n < 0 ? 0 : n;
  HeadLin1 = HeadLin2 = HeadLin3 = QStringList(NrCol, QString());
  DimCol = TExtendedArray(NrCol, 0.0);
  AlignHead = Align = QList<TAlignment>(NrCol, taCenter);
}

void TCfgTab::CopyFrom(const TCfgTab& o) {
  const int32_t c1 = IndexColDescC1, c2 = IndexColDescC2;
  const QString c = DescColPartC;
  *this = o;
  IndexColDescC1 = c1, IndexColDescC2 = c2, DescColPartC = c;
}

void TCfgTab::DeleteCol(int index) {
  if (index < 0 || index >= NrCol) return;
  HeadLin1.removeAt(index), HeadLin2.removeAt(index), HeadLin3.removeAt(index);
  DimCol.removeAt(index), AlignHead.removeAt(index), Align.removeAt(index);
  --NrCol;
  if (!HasDescColPartAB) return;
  if (index >= IndexColDescA1 && index <= IndexColDescA2) {
    --IndexColDescA2, --IndexColDescB1, --IndexColDescB2;
  } else if (index > IndexColDescA2 && index < IndexColDescB1) {
    --IndexColDescB1, --IndexColDescB2;
  } else if (index >= IndexColDescB1 && index <= IndexColDescB2) {
    --IndexColDescB2;
  }
}

double TCfgTab::TotalWidth() const {
  double s = 0;
  for (double w : DimCol) s += w;
  return s;
}

namespace {

// The texts and the scaling flag of a layout, then (CfgTabVudColKeys) its
// columns; the count, flags, group bounds and group C are not stored.
template <class V, class T>
void CfgTabVudKeys(V& v, T& t) {
  v.q(QStringLiteral("Titlu"), t.Titlu);
  v.q(QStringLiteral("DescColPartA"), t.DescColPartA);
  v.q(QStringLiteral("DescColPartB"), t.DescColPartB);
  v.q(QStringLiteral("DescRandFin1"), t.DescRandFin1);
  v.q(QStringLiteral("DescRandFin2"), t.DescRandFin2);
  v.b(QStringLiteral("ScaleCol"), t.ScaleCol);
}

template <class V, class T>
void CfgTabVudColKeys(V& v, T& t) {
  for (int i = 0; i < t.NrCol; ++i) {
    v.q(OptKey("HeadLin1", i), t.HeadLin1[i]);
    v.q(OptKey("HeadLin2", i), t.HeadLin2[i]);
    v.q(OptKey("HeadLin3", i), t.HeadLin3[i]);
    v.r(OptKey("DimCol", i), t.DimCol[i]);
    v.e(OptKey("AlignHead", i), t.AlignHead[i]);
    v.e(OptKey("Align", i), t.Align[i]);
  }
}

template <class V, class T>
void CfgTabNcaVudKeys(V& v, T& t) {
  v.e(QStringLiteral("ColData1"), t.ColData1);
  v.e(QStringLiteral("ColData2"), t.ColData2);
  v.t(QStringLiteral("FontName"), t.Font);
  v.r(QStringLiteral("Htxt"), t.Htxt);
  v.r(QStringLiteral("Wcap"), t.Wcap);
  v.r(QStringLiteral("Wtxt"), t.Wtxt);
  v.r(QStringLiteral("MgTxtV"), t.MgTxtV);
  v.r(QStringLiteral("Glin"), t.Glin);
  v.b(QStringLiteral("UseHmax"), t.UseHmax);
  v.r(QStringLiteral("Hmax"), t.Hmax);
}

}  // namespace

void TCfgTab::ReadFromIniFile(const TIniFis* ini, const QString& s) {
  if (!ini || !ini->SectionExists(s)) return;
  OptIniReader r{*ini, s};
  CfgTabVudKeys(r, *this);
  // A count beyond any real table (a damaged or hostile file) would make
  // the layout allocate and write that many columns: it is ignored.
  int n = ini->ReadInteger(s, QStringLiteral("NrCol"), NrCol);
  if (n > kMaxCol) n = NrCol;
  SetSize(n);  // the reset columns are the defaults of their keys
  CfgTabVudColKeys(r, *this);
}

void TCfgTab::WriteToIniFile(TIniFis* ini, const QString& s) const {
  if (!ini) return;
  ini->EraseSection(s);
  OptIniWriter w{*ini, s};
  CfgTabVudKeys(w, *this);
  CfgTabVudColKeys(w, *this);
}

// ---------------------------------------------------------------- TCfgTabNCA

void TCfgTabNCA::Init() { *this = DefCfgTabNCA(); }

double TCfgTabNCA::GetTabHmax(double height) const { return Hmax > 0 ? Hmax : height + Hmax; }

void TCfgTabNCA::CopyFrom(const TCfgTabNCA& o) {
  CfgTab.CopyFrom(o.CfgTab);
  ColData1 = o.ColData1, ColData2 = o.ColData2, Font = o.Font;
  Htxt = o.Htxt, Wcap = o.Wcap, Wtxt = o.Wtxt, MgTxtV = o.MgTxtV, Glin = o.Glin;
  UseHmax = o.UseHmax, Hmax = o.Hmax;
}

void TCfgTabNCA::ReadFromIniFile(const TIniFis* ini, const QString& s) {
  if (!ini) return;
  Init();
  if (!ini->SectionExists(s)) return;
  CfgTab.ReadFromIniFile(ini, s);
  OptIniReader r{*ini, s};
  CfgTabNcaVudKeys(r, *this);
}

void TCfgTabNCA::WriteToIniFile(TIniFis* ini, const QString& s) const {
  if (!ini) return;
  CfgTab.WriteToIniFile(ini, s);  // erases the section first
  OptIniWriter w{*ini, s};
  CfgTabNcaVudKeys(w, *this);
}

// ---------------------------------------------------------------- defaults

const TCfgTab& DefCfgTab1Anx2() { return CfgTabVudDefaults().CfgTab1Anx2; }
const TCfgTab& DefCfgTab1UIAnx2() { return CfgTabVudDefaults().CfgTab1UIAnx2; }
const TCfgTab& DefCfgTabFC1Anx2() { return CfgTabVudDefaults().CfgTabFC1Anx2; }
const TCfgTab& DefCfgTabFC2Anx2() { return CfgTabVudDefaults().CfgTabFC2Anx2; }
const TCfgTab& DefCfgTab2Anx2() { return CfgTabVudDefaults().CfgTab2Anx2; }
const TCfgTab& DefCfgTab3Anx2() { return CfgTabVudDefaults().CfgTab3Anx2; }
const TCfgTab& DefCfgTab45Anx2() { return CfgTabVudDefaults().CfgTab45Anx2; }
const TCfgTab& DefCfgTabOpisAnx3() { return CfgTabVudDefaults().CfgTabOpisAnx3; }
const TCfgTab& DefCfgTab1Anx4() { return CfgTabVudDefaults().CfgTab1Anx4; }
const TCfgTab& DefCfgTab2Anx4() { return CfgTabVudDefaults().CfgTab2Anx4; }
const TCfgTab& DefCfgTab3Anx4() { return CfgTabVudDefaults().CfgTab3Anx4; }
const TCfgTabNCA& DefCfgTabNCA() { return CfgTabVudDefaults().CfgTabNCA; }
const TCfgTab& DefCfgTabAnxTP() { return CfgTabVudDefaults().CfgTabAnxTP; }
const TCfgTab& DefCfgTabAnxTI() { return CfgTabVudDefaults().CfgTabAnxTI; }
const TCfgTab& DefCfgTabAnxEC() { return CfgTabVudDefaults().CfgTabAnxEC; }
const TCfgTab& DefCfgTabAnxFC() { return CfgTabVudDefaults().CfgTabAnxFC; }
const TCfgTab& DefCfgTabValImob() { return CfgTabVudDefaults().CfgTabValImob; }
const TCfgTab& DefCfgTabValLivr() { return CfgTabVudDefaults().CfgTabValLivr; }
const TCfgTab& DefCfgTabValSubLivr() { return CfgTabVudDefaults().CfgTabValSubLivr; }

}  // namespace plovit::cadastre
