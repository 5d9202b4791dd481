#include "InfoImobData.h"

#include "CadSideExchange.h"
#include "CodesVUD.h"
#include "FctStr.h"
#include "FisHtml.h"
#include "Imobil.h"
#include "Imobile.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "RegistrationRefs.h"
#include "WorkLspData.h"

#include <QRegularExpression>

#include <map>
#include <memory>

namespace plovit::cadastre::gui {

namespace {

// The largest text one compressed field may give.
constexpr qsizetype kInfoFieldMaxBytes = 4 * 1024 * 1024;
constexpr int kInfoMaxFieldCount = 1000;
constexpr uint8_t kOperTypeCG = 14;

QString AreaMp(const QString& field) { return StrSupToStr(field) + QStringLiteral("mp"); }

QString DestName(int8_t dest) {
  switch (dest) {
    case 0: return QStringLiteral("Extravilan");
    case 1: return QStringLiteral("Intravilan");
    case 2: return QStringLiteral("Mixt");
    default: return QString();
  }
}

// The values taken from a loaded property (empty when it is null).
struct TPropertyTexts {
  QString tarla, parcela, address, dest, use, title;
};

TPropertyTexts PropertyTexts(const TImobil* imob, const QString& titleField, const QString& deeds) {
  TPropertyTexts t;
  t.title = titleField;
  if (!imob) return t;
  t.tarla = imob->GetAllNrTarla();
  if (t.tarla.isEmpty()) t.tarla = QStringLiteral("-");
  t.parcela = imob->GetAllNrParcela(false, QStringLiteral(" "));
  if (t.parcela.isEmpty()) t.parcela = QStringLiteral("-");
  t.address = imob->FAddress.GetTextForPerson();
  t.dest = DestName(imob->DestTeren());
  if (const TParcela* land = imob->GetParcelaTeren()) {
    const uint8_t categ = land->GetFirstCategFol();
    if (categ != 255) t.use = CodeText(ctCategFol, categ, 0);
    t.title = GetTextTitluFromCsvDeeds(titleField, deeds, land, false);
  }
  return t;
}

void Add(TInfoImobText& out, const QString& label, const QString& value) {
  out.labels.append(label);
  out.values.append(value);
}

}  // namespace

bool ReadInfoImobLines(const QStringList& lines, TInfoImobText& out, QString* why) {
  out = TInfoImobText();
  const QChar chCsv(',');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (lines.at(i) != QStringLiteral("IMOB_DATA")) continue;
    auto fail = [&](const QString& reason) {
      out.title.clear();
      if (why) *why = reason;
      return false;
    };
    if (i + 2 >= lines.size()) return fail(QStringLiteral("înregistrarea IMOB_DATA este trunchiată"));
    if (lines.at(i + 1) != QStringLiteral("T")) return fail(QStringLiteral("înregistrarea IMOB_DATA nu are linia „T”"));
    bool ok = false;
    const int n = lines.at(i + 2).trimmed().toInt(&ok);
    if (!ok || n < 2 || n > kInfoMaxFieldCount)
      return fail(QStringLiteral("numărul de câmpuri al înregistrării IMOB_DATA nu este valid: %1").arg(lines.at(i + 2)));
    const qsizetype first = i + 3;
    // Sector properties carry two more lines after the fields; a multiple-
    // cadastre row may turn out to be one too (its field 10 a CG code).
    if (first + (n - 1) > lines.size()) return fail(QStringLiteral("înregistrarea IMOB_DATA este trunchiată"));
    std::map<int, QString> f;
    for (int k = 1; k <= n - 1; ++k) {
      if (k >= 18) continue;
      QString s = lines.at(first + k - 1);
      if (n != 13 && k >= 10 && k <= 14 && s.endsWith(QChar('\t'))) {
        QString inflated;
        if (!InflateDrawingText(s, inflated, kInfoFieldMaxBytes)) inflated.clear();
        s = inflated;
      }
      f[k] = UnescapeStr(s);
    }
    TInfoImobKind kind = TInfoImobKind::SectorProperty;
    if (n == 13) {
      kind = TInfoImobKind::UatSector;
    } else if (n == 17 && !f[10].isEmpty() && GetOperTypeFromCode(f[10].section(QChar(','), 0, 0)) != kOperTypeCG) {
      kind = TInfoImobKind::CadMultiWork;
    }
    qsizetype next = first + (n - 1);
    QString sector;
    if (kind == TInfoImobKind::SectorProperty) {
      if (next + 2 > lines.size()) return fail(QStringLiteral("înregistrarea IMOB_DATA este trunchiată (lipseşte sectorul)"));
      sector = lines.at(next);
      next += 2;
    }
    const QString holders = GetTextNumeFromCsvPers(f[11], QStringLiteral(", "));
    switch (kind) {
      case TInfoImobKind::UatSector:
        Add(out, QStringLiteral("Sector cadastral"), f[2]);
        Add(out, QStringLiteral("Suprafaţa"),
            StrSupToStr(f[3]) + QStringLiteral(" mp (") + StrSupToStrUnit(f[3]) + QStringLiteral(")"));
        Add(out, QStringLiteral("Destinaţie"), f[6]);
        out.title = f[2];
        out.designHeight = 270;
        break;
      case TInfoImobKind::CadMultiWork: {
        TImobile all;
        const bool loaded = all.LoadFromCsvString(f[10], chCsv) && all.Count() > 0;
        const TPropertyTexts t = PropertyTexts(loaded ? all.GetImobil(0) : nullptr, f[9], f[12]);
        Add(out, QStringLiteral("Parcela"), t.parcela);
        Add(out, QStringLiteral("Titulari"), holders);
        Add(out, QStringLiteral("Titlu"), t.title);
        Add(out, QStringLiteral("Tarla"), t.tarla);
        Add(out, QStringLiteral("Suprafaţa din acte"), AreaMp(f[4]));
        Add(out, QStringLiteral("Suprafaţa"), AreaMp(f[3]));
        Add(out, QStringLiteral("Adresa"), t.address);
        Add(out, QStringLiteral("Destinaţie"), t.dest);
        Add(out, QStringLiteral("Folosinţă"), t.use);
        out.title = t.parcela;
        out.designHeight = 460;
        break;
      }
      default: {
        auto imob = std::make_unique<TImobil>();
        const bool loaded = !f[10].isEmpty() && imob->LoadFromCsvString(f[10], chCsv);
        const TPropertyTexts t = PropertyTexts(loaded ? imob.get() : nullptr, f[9], f[12]);
        Add(out, QStringLiteral("Identificator teren"), f[2]);
        Add(out, QStringLiteral("Sector cadastral"), sector);
        Add(out, QStringLiteral("Titulari"), holders);
        Add(out, QStringLiteral("Titlu"), t.title);
        Add(out, QStringLiteral("Tarla"), t.tarla);
        Add(out, QStringLiteral("Parcela"), t.parcela);
        Add(out, QStringLiteral("Suprafaţa din acte"), AreaMp(f[4]));
        Add(out, QStringLiteral("Suprafaţa"), AreaMp(f[3]));
        Add(out, QStringLiteral("Adresa"), t.address);
        Add(out, QStringLiteral("Destinaţie"), t.dest);
        Add(out, QStringLiteral("Folosinţă"), t.use);
        out.title = f[2];
        out.designHeight = 550;
        break;
      }
    }
    out.kind = kind;
    i = next - 1;
  }
  return true;
}

namespace {

QString HtmlWithBreaks(const QString& text) {
  QString s = documents::HtmlEscapeText(text, QStringLiteral("<br/>"));
  static const QRegularExpression br(QStringLiteral("&lt;br&gt;"), QRegularExpression::CaseInsensitiveOption);
  return s.replace(br, QStringLiteral("<br/>"));
}

}  // namespace

QString InfoImobHtml(const QString& title, const QString& heading, const QStringList& labels,
                     const QStringList& values) {
  QString h;
  if (!title.isEmpty())
    h += QStringLiteral("<p style=\"font-size:11pt; font-weight:bold;\">") + HtmlWithBreaks(title) + QStringLiteral("</p>");
  if (!heading.isEmpty())
    h += QStringLiteral("<p align=\"center\" style=\"font-size:9pt; font-weight:bold; text-decoration:underline;\">") +
         HtmlWithBreaks(heading) + QStringLiteral("</p>");
  if (!labels.isEmpty() && labels.size() == values.size())
    for (qsizetype i = 0; i < labels.size(); ++i)
      h += QStringLiteral("<p style=\"font-size:9pt;\"><b>") + HtmlWithBreaks(labels.at(i)) + QStringLiteral("</b> = ") +
           (values.at(i).isEmpty() ? QStringLiteral("-") : HtmlWithBreaks(values.at(i))) + QStringLiteral("</p>");
  return h;
}

bool ReadInfoImobFile(const QString& path, TInfoImobText& out, QString* why) {
  out = TInfoImobText();
  QStringList lines;
  if (!ReadExchangeFile(path, lines, why)) return false;
  if (!ReadInfoImobLines(lines, out, why)) return false;
  EmptyExchangeFile(path);  // taken: the CAD finds it empty
  return true;
}

}  // namespace plovit::cadastre::gui
