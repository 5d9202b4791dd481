// The texts of the documentation library's dialogs: the table layout
// dialog, the table-text dialogs and the accepted-scales edit. Each holds the
// Romanian text, the program's own; ApplyDocPagesLang (DocPagesLang.h) puts
// the language file's lines in their place.
#pragma once

#include <QString>
#include <QStringList>

namespace plovit::cadastre::gui {

// The table layout dialog's texts (Romanian, the program's own; the options dialogs'
// language object replaces them).
struct TFormCfgTabTexts {
  QString Caption = QStringLiteral("Configurare tabel: ...");
  QString RowHead = QStringLiteral("Coloana");
  QString RowTitlu = QStringLiteral("Titlu tabel");
  QString RowDescIni = QStringLiteral("Descriere coloane");
  QStringList RowsCfgTab = {QStringLiteral("Text cap tabel linia 1"), QStringLiteral("Text cap tabel linia 2"),
                            QStringLiteral("Text cap tabel linia 3"), QStringLiteral("Lăţime coloană (mm)"),
                            QStringLiteral("Aliniere text cap tabel"), QStringLiteral("Aliniere text tabel")};
  QString RowDescFin = QStringLiteral("Descriere rând final");
  QStringList AlignNames = {QStringLiteral("Stânga"), QStringLiteral("Dreapta"), QStringLiteral("Centrat")};
  QString ScaleCol = QStringLiteral("Scalează coloanele tabelelor pentru potrivire în pagină");
  QString TotalWidth = QStringLiteral("Lăţime totală:");
  QString MgStg = QStringLiteral("Margine pagină stânga:");
  QString MgDre = QStringLiteral("Margine pagină dreapta:");
  QString Occupied = QStringLiteral("Total spaţiu ocupat:");
  QString Factor = QStringLiteral("Factor scalare tabel:");
  QString PagWidth = QStringLiteral("Lăţime pagină:");
  QString Note = QStringLiteral(
      "Notă: Inversarea textelor capului de tabel nu va produce ca efect inversarea scrierii datelor pe coloane.");
  QString Ok = QStringLiteral("Ok");
  QString Cancel = QStringLiteral("Anulaţi");
  QString Defaults = QStringLiteral("Încărcaţi valorile implicite");
  QString FitAuto = QStringLiteral("Potrivire automată");
  QString FitContents = QStringLiteral("Potrivire automată după conţinut");
  QString FitWindow = QStringLiteral("Potrivire automată în fereastră");
  QString Cut = QStringLiteral("Decupaţi"), Copy = QStringLiteral("Copiaţi"), Paste = QStringLiteral("Inseraţi"),
          Delete = QStringLiteral("Ştergeţi"), SelectAll = QStringLiteral("Selectaţi tot");
};
TFormCfgTabTexts& FormCfgTabTexts();

// The table-text dialogs' texts.
struct TFormTexteTexts {
  QString ColLabels = QStringLiteral("Textele tabelelor"), ColText = QStringLiteral("Text");
  QString Ok = QStringLiteral("OK"), Cancel = QStringLiteral("Anulaţi"),
          Defaults = QStringLiteral("Încărcaţi valorile implicite");
  QString Find = QStringLiteral("Căutaţi ..."), FindNext = QStringLiteral("Căutaţi următorul ..."),
          Replace = QStringLiteral("Înlocuiţi ..."), Cut = QStringLiteral("Decupaţi"),
          Copy = QStringLiteral("Copiaţi"), Paste = QStringLiteral("Inseraţi"), Delete = QStringLiteral("Ştergeţi"),
          SelectAll = QStringLiteral("Selectaţi tot");
};
TFormTexteTexts& FormTexteTexts();

// The accepted-scales edit's texts.
struct TAccScalesTexts {
  QString Refused = QStringLiteral("Caracter neacceptat!");
  QString ListTitle = QStringLiteral("factorii de scară acceptaţi");
};
TAccScalesTexts& AccScalesTexts();

}  // namespace plovit::cadastre::gui
