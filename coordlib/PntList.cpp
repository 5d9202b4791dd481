#include "PntList.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringConverter>
#include <QStringList>

#include <new>

#include "AnsiCodec.h"
#include "FctStr.h"
#include "UtilStream.h"
#include "UtilXml.h"

namespace coordix {

namespace {
const QString kInfoCode = QStringLiteral("INFO_LINE");

int LayoutOf(TCoordType t) { return t == ctGeo ? 2 : t == ctNEH ? 5 : 7; }

QString ExtUpper(const QString& f) { return QFileInfo(f).suffix().toUpper(); }
}  // namespace

void TPntList::Clear() {
  FItems.clear();
  FCountInfoLines = 0;
}

void TPntList::AddPoint(std::int32_t AGridPos, const QString& ADP, double AX, double AY,
                        double AZ, const QString& ACod, bool AIsInfoLine,
                        const QString& AInfoLine) {
  auto p = std::make_unique<PtCoorec>();
  p->GridPos = AGridPos, p->DP = ADP, p->X = AX, p->Y = AY, p->Z = AZ, p->Cod = ACod;
  p->codIsInfoLine = AIsInfoLine;
  if (AIsInfoLine) {
    p->InfoLine = AInfoLine;
    ++FCountInfoLines;
  }
  FItems.push_back(std::move(p));
}

void TPntList::InsertPoint(int Index, std::int32_t AGridPos, const QString& ADP, double AX,
                           double AY, double AZ, const QString& ACod) {
  if (Index < 1 || Index > Count()) return;
  auto p = std::make_unique<PtCoorec>();
  p->GridPos = AGridPos, p->DP = ADP, p->X = AX, p->Y = AY, p->Z = AZ, p->Cod = ACod;
  FItems.insert(FItems.begin() + Index, std::move(p));
}

void TPntList::DeletePoint(int Index) {
  if (Index < 0 || Index >= Count()) return;
  if (FItems[std::size_t(Index)] && FItems[std::size_t(Index)]->codIsInfoLine) --FCountInfoLines;
  FItems.erase(FItems.begin() + Index);
}

PtCoorec TPntList::GetPoint(int Index) const {
  if (Index < 0 || Index >= Count() || !FItems[std::size_t(Index)]) return PtCoorec();
  return *FItems[std::size_t(Index)];
}

void TPntList::SetPoint(std::int32_t AGridPos, const QString& ADP, double AX, double AY,
                        double AZ, const QString& ACod, int Index) {
  if (Index < 0 || Index >= Count()) return;
  auto& slot = FItems[std::size_t(Index)];
  if (!slot) slot = std::make_unique<PtCoorec>();
  slot->GridPos = AGridPos, slot->DP = ADP, slot->X = AX, slot->Y = AY, slot->Z = AZ;
  slot->Cod = ACod;
}

void TPntList::SetXYZ(int Index, double AX, double AY, double AZ) {
  if (Index < 0 || Index >= Count() || !FItems[std::size_t(Index)]) return;
  auto& p = *FItems[std::size_t(Index)];
  p.X = AX, p.Y = AY, p.Z = AZ;
}

void TPntList::SetPointDP(const QString& ADP, int Index) {
  if (Index < 0 || Index >= Count() || !FItems[std::size_t(Index)]) return;
  FItems[std::size_t(Index)]->DP = ADP;
}

bool TPntList::LoadFromCooFile(const QString& FileName, TCoordType CoordType,
                               TPlainUnits PlainUnits, QChar ChCsv, bool ClearLst, bool InvCoo,
                               bool& ErrMemOut) {
  ErrMemOut = false;
  if (FileName.isEmpty() || !QFileInfo(FileName).isFile()) return false;
  if (ClearLst) Clear();
  const QString ext = ExtUpper(FileName);
  try {
    if (ext == QStringLiteral("XML")) {
      plovit::TXmlDoc doc;
      if (!plovit::XmlLoadFile(doc, FileName)) return false;
      if (!plovit::XmlCheckRoot(doc, QStringLiteral("points"), QStringLiteral("0"), QStringLiteral("1.0")))
        return false;
      const plovit::TXmlNode root = doc.document_element();
      const int fileLayout =
          plovit::PointsLayoutFromStr(QString::fromUtf8(root.attribute("points_contain").value()));
      int count = 0;
      bool incompatible = false;
      const auto unit = plovit::TPlainUnits(PlainUnits);
      if (!plovit::XmlPointsOpen(root, LayoutOf(CoordType), unit, count, incompatible))
        return false;
      const bool nFirst = fileLayout == 3 || fileLayout == 5;
      bool any = false;
      for (int i = 0; i < count; ++i) {
        QString name, code;
        double c1 = 0, c2 = 0, c3 = 0;
        if (!plovit::XmlPointsGetOrZero(unit, i, name, c1, c2, c3, code)) {
          // An element that holds only a text is an information line.
          QString text;
          if (plovit::XmlPointsGetText(i, text) && !text.isEmpty()) {
            any = true;
            AddPoint(i + 1, QString(), 0, 0, 0, kInfoCode, true, text);
          }
          continue;
        }
        any = true;
        if (code == kInfoCode) {
          QString text;
          plovit::XmlPointsGetText(i, text);
          AddPoint(i + 1, name, 0, 0, 0, code, true, text);
        } else if (nFirst) {
          AddPoint(i + 1, name, c2, c1, c3, code, false, QString());
        } else {
          AddPoint(i + 1, name, c1, c2, c3, code, false, QString());
        }
      }
      return any;
    }
    // Text forms: one point a line, "name c1 c2 [c3] [code]"; a line that is
    // not a point is kept as an information line.
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    // By the byte-order mark; without one UTF-8 when the bytes are valid
    // UTF-8, else the ANSI code page the instruments and older programs write.
    plovit::TEncodingType enc = plovit::etANSI;
    const QString text = plovit::DecodeFileBytes(bytes, enc);
    const QStringList lines = text.split(u'\n');
    int rec = 0;
    for (QString line : lines) {
      if (line.endsWith(u'\r')) line.chop(1);
      if (line.trimmed().isEmpty()) continue;
      QStringList fl;
      if (ext == QStringLiteral("CSV"))
        fl = line.split(ChCsv);
      else
        fl = line.split(QRegularExpression(QStringLiteral("[\\t ]+")), Qt::SkipEmptyParts);
      double c[3] = {0, 0, 0};
      int n = 0;
      bool ok = fl.size() >= 3;
      for (int k = 1; ok && k < fl.size() && n < 3; ++k) {
        double v;
        if (!plovit::TryStrToReal(fl[k].trimmed(), v)) break;
        c[n++] = v;
      }
      ok = ok && n >= 2;
      ++rec;
      if (!ok) {
        AddPoint(rec, QString(), 0, 0, 0, kInfoCode, true, line);
        continue;
      }
      if (InvCoo) std::swap(c[0], c[1]);
      const QString code = fl.size() > n + 1 ? fl[n + 1].trimmed() : QString();
      AddPoint(rec, fl[0].trimmed(), c[0], c[1], c[2], code, false, QString());
    }
    return true;
  } catch (const std::bad_alloc&) {
    Clear();
    ErrMemOut = true;
    return false;
  } catch (...) {
    return false;
  }
}

bool TPntList::SaveToCooFile(const QString& FileName, const QString& StrCoordSysName,
                             TCoordType CoordType, TPlainUnits PlainUnits, QChar ChCsv,
                             bool UseGrdDec, bool InvCoo, bool WriteCota, bool FixCoo,
                             int TipEncIdx) {
  (void)UseGrdDec;
  const QString ext = ExtUpper(FileName);
  try {
    if (ext == QStringLiteral("XML")) {
      auto doc = plovit::XmlNewDocRoot(QStringLiteral("points"), QStringLiteral("1.0"));
      plovit::TXmlNode root = doc->document_element();
      const int layout = LayoutOf(CoordType);
      plovit::XmlPointsBegin(root, layout, StrCoordSysName, plovit::TPlainUnits(PlainUnits));
      for (const auto& p : FItems) {
        if (!p) continue;
        if (p->codIsInfoLine)
          plovit::XmlPointsAddText(layout, p->InfoLine);
        else if (CoordType == ctNEH)
          plovit::XmlPointsAdd(layout, p->DP, p->Y, p->X, p->Z, p->Cod, -1, -1);
        else
          plovit::XmlPointsAdd(layout, p->DP, p->X, p->Y, p->Z, p->Cod, -1, -1);
      }
      return plovit::XmlSaveFile(*doc, FileName);
    }
    if (FItems.empty()) return false;
    const bool csv = ext == QStringLiteral("CSV");
    const QString sep = csv ? QString(ChCsv) : ext == QStringLiteral("TXT") ? QStringLiteral("\t")
                                                               : QStringLiteral(" ");
    const int dec = CoordType == ctGeo ? 10 : CoordType == ctXYZ ? 9 : 8;
    auto num = [&](double v) {
      const QString s = plovit::RealToStrFix(v, dec);
      return FixCoo ? s : plovit::TrimDecZeros(s);
    };
    QString out;
    for (const auto& p : FItems) {
      if (!p) continue;
      if (p->codIsInfoLine) {
        out += p->InfoLine + QStringLiteral("\r\n");
        continue;
      }
      double a = p->X, b = p->Y;
      if (InvCoo) std::swap(a, b);
      out += p->DP + sep + num(a) + sep + num(b);
      if (WriteCota) out += sep + num(p->Z);
      if (!p->Cod.isEmpty()) out += sep + p->Cod;
      out += QStringLiteral("\r\n");
    }
    int enc = TipEncIdx;
    if (csv && enc > 1) enc = 1;
    QByteArray bytes;
    if (enc == 0) {
      bytes = plovit::AnsiEncode(out, nullptr);
    } else if (enc == 1) {
      bytes = "\xEF\xBB\xBF" + out.toUtf8();
    } else {
      QStringEncoder e(enc == 3 ? QStringEncoder::Utf16BE : QStringEncoder::Utf16LE,
                       QStringEncoder::Flag::WriteBom);
      bytes = e(out);
    }
    QFile f(FileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(bytes) == bytes.size();
  } catch (...) {
    return false;
  }
}

}  // namespace coordix
