#include "ConstGenNames.h"

namespace plovit {

const QString CadColorNames[7] = {"red", "yellow", "green", "cyan", "blue", "magenta", "white"};
const QString LangNames[8] = {"", "Deutsch", "English", "Espanol", "Français", "Italiano", "Portugues", "Română"};
const QString LangCodes[8] = {"", "de", "en", "es", "fr", "it", "po", "ro"};
const QString PointBlockNames[8] = {"", "PUNKT", "POINT", "PUNTO", "POINT", "PUNTO", "PONTO", "PUNCT"};
const QString PointNumberTags[8] = {"", "PKTNR", "NOPNT", "NOPNT", "NOPNT", "NOPNT", "NOPNT", "DENPCT"};
const QString PointElevTags[8] = {"", "PKTCOTE", "COTE", "COTA", "COTE", "COTA", "COTACAO", "COTA"};
const QString PointCodeTags[8] = {"", "PKTCODE", "COD", "CODIGO", "COD", "CODIGO", "CODIGO", "COD"};
const QString EntityCodes[19] = {"NON", "TEX", "PGM", "SRF", "PFM", "SLD", "TRC", "PLY", "SPL", "LIN",
                                 "XLN", "RAY", "CRC", "ARC", "ELP", "TXT", "IMG", "PNT", "3DF"};

int LanguageIndex(const QString& name) {
  if (name.isEmpty()) return 255;
  for (int i = 1; i < 8; ++i)
    if (LangNames[i] == name) return i - 1;
  return 255;
}

int EntityCodeIndex(const QString& code) {
  for (int i = 1; i < 19; ++i)
    if (EntityCodes[i] == code) return i;
  return 0;
}

}  // namespace plovit
