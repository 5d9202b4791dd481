// The reading side of the exchange XML: loading with its checks and repair
// hints, the value arrays of the elements, the record lists with their
// references and the whole work.
#include "AncpiXml.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

#include "CodesVUD.h"
#include "Contested.h"
#include "Deed.h"
#include "DeedList.h"
#include "FctMat.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PersAutVUD.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "VudGlobals.h"
#include "WinFct.h"

namespace plovit::cadastre {

namespace {

// ---- the checks made on the bytes before the parser sees them

struct TAncpiScan {
  bool Ok = true;
  QString Message;  // the parser-style message, with "Line:" and the line
  qsizetype Offset = 0;
};

int AncpiLineAt(const QByteArray& b, qsizetype offset) {
  offset = std::clamp<qsizetype>(offset, 0, b.size());
  return int(std::count(b.constData(), b.constData() + offset, '\n')) + 1;
}

bool AncpiIsRefName(const QByteArray& b, qsizetype from, qsizetype end) {
  // amp, lt, gt, quot, apos, #digits, #xhex
  const QByteArray ref = b.mid(from, end - from);
  static const QList<QByteArray> named = {"amp", "lt", "gt", "quot", "apos"};
  if (named.contains(ref)) return true;
  if (ref.size() >= 2 && ref[0] == '#') {
    if (ref[1] == 'x') {
      if (ref.size() < 3) return false;
      for (qsizetype i = 2; i < ref.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(ref[i]))) return false;
      return true;
    }
    for (qsizetype i = 1; i < ref.size(); ++i)
      if (!std::isdigit(static_cast<unsigned char>(ref[i]))) return false;
    return true;
  }
  return false;
}

// The character a reference names ("#65", "#x41"; the named ones stand for
// "&", "<", ">", '"' and "'"); 0 when it names none.
uint32_t AncpiRefChar(const QByteArray& b, qsizetype from, qsizetype end) {
  if (end - from < 2 || b[from] != '#') return '&';
  const bool hex = b[from + 1] == 'x';
  uint64_t v = 0;
  for (qsizetype i = from + (hex ? 2 : 1); i < end; ++i) {
    const int d = std::isdigit(static_cast<unsigned char>(b[i])) ? b[i] - '0' : std::tolower(b[i]) - 'a' + 10;
    v = v * (hex ? 16 : 10) + uint64_t(d);
    if (v > 0x10FFFF) return 0;
  }
  return uint32_t(v);
}

// Walks the markup once: refuses a document type declaration, nesting
// deeper than the bound and a "&" that begins no reference (the parser
// would keep it as text, other readers refuse the file).
TAncpiScan AncpiScanBytes(const QByteArray& b) {
  TAncpiScan s;
  auto fail = [&](qsizetype at, const QString& what) {
    s.Ok = false;
    s.Offset = at;
    s.Message = what + QStringLiteral("\r\nLine: ") + QString::number(AncpiLineAt(b, at));
    return s;
  };
  const qsizetype n = b.size();
  int depth = 0;
  qsizetype i = 0;
  auto startsWith = [&](qsizetype at, const char* lit) {
    const qsizetype len = qsizetype(std::strlen(lit));
    return at + len <= n && std::memcmp(b.constData() + at, lit, size_t(len)) == 0;
  };
  // The text is UTF-8 and holds only characters XML allows (a UTF-8
  // byte-order mark may open it).
  if (const TXmlTextFault bad = XmlFindTextFault(b.constData(), size_t(n)); bad.Found())
    return fail(qsizetype(bad.Offset), bad.What);
  while (i < n) {
    const char c = b[i];
    if (c == '&') {
      // A reference is short: look no further than its longest form (and
      // copy nothing: the scan stays linear in the file's size).
      const char* from = b.constData() + i + 1;
      const char* end = b.constData() + std::min(n, i + 14);
      const char* hit = from < end ? static_cast<const char*>(std::memchr(from, ';', size_t(end - from))) : nullptr;
      const qsizetype semi = hit ? qsizetype(hit - b.constData()) : -1;
      if (semi < 0 || !AncpiIsRefName(b, i + 1, semi))
        return fail(i, QStringLiteral("A \"&\" that begins no character or entity reference"));
      if (!IsXmlChar(AncpiRefChar(b, i + 1, semi)))
        return fail(i, QStringLiteral("A reference to a character XML does not allow"));
      i = semi + 1;
      continue;
    }
    if (c != '<') {
      ++i;
      continue;
    }
    if (startsWith(i, "<!--")) {
      const qsizetype e = b.indexOf("-->", i + 4);
      i = e < 0 ? n : e + 3;
    } else if (startsWith(i, "<![CDATA[")) {
      const qsizetype e = b.indexOf("]]>", i + 9);
      i = e < 0 ? n : e + 3;
    } else if (startsWith(i, "<?")) {
      const qsizetype e = b.indexOf("?>", i + 2);
      i = e < 0 ? n : e + 2;
    } else if (startsWith(i, "<!")) {
      return fail(i, QStringLiteral("A document type declaration is not accepted"));
    } else if (startsWith(i, "</")) {
      --depth;
      const qsizetype e = b.indexOf('>', i + 2);
      i = e < 0 ? n : e + 1;
    } else {
      // A start tag: to its ">" outside quoted attribute values.
      qsizetype j = i + 1;
      char quote = 0;
      for (; j < n; ++j) {
        const char d = b[j];
        if (quote) {
          if (d == quote) quote = 0;
        } else if (d == '"' || d == '\'') {
          quote = d;
        } else if (d == '>' || d == '<') {
          break;
        }
      }
      if (j >= n || b[j] == '<') {  // malformed: the parser says where
        i = j;
        if (j >= n) break;
        continue;
      }
      if (b[j - 1] != '/' && ++depth > kAncpiXmlMaxDepth)
        return fail(i, QStringLiteral("Elements nested deeper than %1 levels").arg(kAncpiXmlMaxDepth));
      i = j + 1;
    }
  }
  return s;
}

// The line number of a parser message: the digits after "Line:" up to the
// next line break.
int AncpiMessageLine(const QString& msg) {
  const qsizetype at = msg.indexOf(QLatin1String("Line:"));
  if (at < 0) return 0;
  QString rest = msg.mid(at + 5);
  const qsizetype br = rest.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
  if (br >= 0) return KeepDigits(rest.left(br)).toInt();
  bool ok = false;
  const int n = rest.trimmed().toInt(&ok);
  return ok ? n : 0;
}

// The text of a reported line that the hint looks at: between the opening
// tag and its closing tag on that line, or the trimmed line itself.
QString AncpiInspectedText(const QString& line) {
  const QString t = line.trimmed();
  if (!t.startsWith(u'<')) return t;
  const qsizetype gt = t.indexOf(u'>');
  if (gt < 0) return t;
  QString tag = t.mid(1, gt - 1);
  const qsizetype sp = tag.indexOf(u' ');
  if (sp >= 0) tag = tag.left(sp);
  const qsizetype close = t.indexOf(QStringLiteral("</") + tag + u'>', gt + 1);
  return close < 0 ? QString() : t.mid(gt + 1, close - gt - 1);
}

// ---- element values

template <size_t N, typename NameFn>
std::array<QString, N> AncpiReadValues(const TXmlNode& e, NameFn name) {
  std::array<QString, N> v;
  if (!e) return v;
  for (size_t i = 0; i < N; ++i) {
    const TXmlNode c = e.child(name(int(i)));
    if (c) v[i] = XmlUtf8Text(c.text().get());
  }
  return v;
}

TAddrValues AncpiAddrValues(const TXmlNode& e) {
  TAddrValues v;
  if (!e) return v;
  for (int i = 0; i < kCPAddrCount; ++i) {
    const TXmlNode c = e.child(CPAddrTagName(TCPAddrType(i)).toLatin1().constData());
    if (c) v[size_t(i)] = XmlUtf8Text(c.text().get());
  }
  return v;
}
TPersonValues AncpiPersonValues(const TXmlNode& e) {
  return AncpiReadValues<cppCount>(e, [](int i) { return PersonElementName(TCPPersonType(i)); });
}
TDeedValues AncpiDeedValues(const TXmlNode& e) {
  return AncpiReadValues<dtCount>(e, [](int i) { return DeedElementName(TCPDeedType(i)); });
}
TRegistrationValues AncpiRegValues(const TXmlNode& e) {
  return AncpiReadValues<rgCount>(e, [](int i) { return RegistrationElementName(TCGRegistrationType(i)); });
}
TRegistrationXEntityValues AncpiRegXValues(const TXmlNode& e) {
  return AncpiReadValues<rxCount>(e, [](int i) { return RegistrationXEntityElementName(TCGRegistrationXEntity(i)); });
}
TContestedValues AncpiContestedValues(const TXmlNode& e) {
  return AncpiReadValues<ctvCount>(e, [](int i) { return ContestedElementName(TCGContestedType(i)); });
}
TContestedXEntityValues AncpiContestedXValues(const TXmlNode& e) {
  return AncpiReadValues<cxeCount>(e, [](int i) { return ContestedXEntityElementName(TCGContestedXEntity(i)); });
}

std::vector<TXmlNode> AncpiNodes(const TXmlNode& root, const char* name) {
  std::vector<TXmlNode> out;
  if (!root) return out;
  for (TXmlNode c = root.child(name); c; c = c.next_sibling(name)) out.push_back(c);
  return out;
}

// Every element of a kind, in document order, as its value array.
template <size_t N, typename NameFn>
std::vector<std::array<QString, N>> AncpiValuesList(const TXmlNode& root, const char* element, NameFn name) {
  std::vector<std::array<QString, N>> out;
  for (const TXmlNode& e : AncpiNodes(root, element)) out.push_back(AncpiReadValues<N>(e, name));
  return out;
}

// An identifier that links elements: -1 when it is not a number.
int32_t AncpiLinkId(const QString& text) { return StrToIntDefRange(text.trimmed(), 0, INT32_MAX, -1); }
bool AncpiLinks(int32_t a, int32_t b) { return a >= 1 && a == b; }

// The parcel name of an x-entity's target: "TEREN", "C<n>" or "C<n>-U<k>".
// A registration's unit link names every unit with that IUID, a
// contestation's the first one (firstUnit).
QStringList AncpiTargetNames(int32_t land, int32_t building, int32_t unit, const TLstBuildingValues& buildings,
                             const TLstIUValues& units, bool firstUnit) {
  QStringList names;
  auto buildNo = [&](int32_t id, QString& no) {
    for (const TBuildingValues& b : buildings)
      if (AncpiLinks(AncpiLinkId(b[btBUILDINGID]), id)) {
        no = b[btBUILDNO];
        return true;
      }
    return false;
  };
  QString no;
  if (land >= 1) {
    names << QStringLiteral("TEREN");
  } else if (building >= 1) {
    if (buildNo(building, no)) names << u'C' + no;
  } else if (unit >= 1 && !buildings.empty()) {
    for (const TIUValues& u : units)
      if (AncpiLinks(AncpiLinkId(u[iutIUID]), unit)) {
        if (buildNo(AncpiLinkId(u[iutBUILDINGID]), no)) names << u'C' + no + QStringLiteral("-U") + u[iutIDENTIFIER];
        if (firstUnit) break;
      }
  }
  return names;
}

}  // namespace

// ------------------------------------------------------------------ loading

TReadResult TAncpiXmlFile::FailLoad(int msgNo, const QString& message) {
  FXMLDoc->reset();
  FXmlNode = TXmlNode();
  return TReadResult::Failed(msgNo, message);
}

TReadResult TAncpiXmlFile::LoadFromFile(const QString& fileName) {
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return TReadResult::Failed(kAncpiReadNoFile);
  FIsCPxml = AncpiIsCPxmlName(fileName);
  FXMLDoc->reset();
  FXmlNode = TXmlNode();
  const QString shortName = QFileInfo(fileName).fileName();
  auto msg4 = [&](const QString& parserMsg, const QString& hint) {
    return GetMsgVUD(4, shortName, parserMsg, hint);
  };

  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    return FailLoad(kAncpiReadAccessError, FillMsgArgs(TxtAccessError, {fileName}, true));
  if (f.size() > AncpiXmlMaxFileSize) {
    return FailLoad(4, msg4(QStringLiteral("The file holds %1 bytes, more than the %2 bytes an exchange file may hold")
                                .arg(f.size())
                                .arg(AncpiXmlMaxFileSize),
                            QStringLiteral(" ")));
  }
  // The size was bounded above; the buffer grows with what is read (a
  // buffer of the bound itself would cost the bound's memory at every load).
  QByteArray bytes;
  try {
    bytes = f.readAll();
  } catch (const std::bad_alloc&) {
    return FailLoad(4, msg4(QStringLiteral("Not enough memory to read the %1 bytes of the file").arg(f.size()),
                            QStringLiteral(" ")));
  }
  f.close();
  if (bytes.size() > AncpiXmlMaxFileSize) {  // it grew while it was read
    return FailLoad(4, msg4(QStringLiteral("The file holds more than the %1 bytes an exchange file may hold")
                                .arg(AncpiXmlMaxFileSize),
                            QStringLiteral(" ")));
  }
  // Empty: no byte, or only a byte-order mark (UTF-8 or UTF-16).
  if (bytes.isEmpty() || bytes == QByteArray("\xEF\xBB\xBF") || bytes == QByteArray("\xFF\xFE") ||
      bytes == QByteArray("\xFE\xFF"))
    return FailLoad(1, GetMsgVUD(1, shortName));

  QString parserMsg;
  qsizetype offset = -1;
  const TAncpiScan scan = AncpiScanBytes(bytes);
  if (!scan.Ok) {
    parserMsg = scan.Message;
    offset = scan.Offset;
  } else {
    const pugi::xml_parse_result r = FXMLDoc->load_buffer(bytes.constData(), size_t(bytes.size()),
                                                          pugi::parse_default & ~pugi::parse_doctype,
                                                          pugi::encoding_utf8);
    if (r) {
      FXmlNode = FXMLDoc->document_element();
      // A document without an element holds nothing to read (nothing to say).
      return FXmlNode ? TReadResult() : FailLoad(kAncpiReadNoFile, QString());
    }
    offset = qsizetype(r.offset);
    parserMsg = QString::fromUtf8(r.description()) + QStringLiteral("\r\nLine: ") +
                QString::number(AncpiLineAt(bytes, offset));
  }
  // The line the message names, and the hint for it.
  QString hint = QStringLiteral(" ");
  const int lineNo = AncpiMessageLine(parserMsg);
  if (lineNo > 0) {
    const QList<QByteArray> lines = bytes.split('\n');
    const QString line = lineNo <= lines.size() ? QString::fromUtf8(lines[lineNo - 1]) : QString();
    const QString inspected = AncpiInspectedText(line);
    if (inspected.contains(u'<') || inspected.contains(u'>'))
      hint = QString::fromUtf8(
          "Recomandare: Schimbaţi caracterele \"<\" sau \">\" identificate între etichete (tag-uri) cu textele "
          "\"&lt;\" sau \"&gt;\".");
    else if (line.contains(u'&'))
      hint = QString::fromUtf8("Recomandare: Schimbaţi caracterul \"&\" cu textul \"&amp;\".");
  }
  return FailLoad(4, msg4(parserMsg, hint));
}

// ------------------------------------------------------------------ value lists

TAddrValues TAncpiXmlFile::GetAddressWithId(int32_t id) const {
  if (id < 0) return TAddrValues();
  return AncpiAddrValues(XmlFindByChildText(FXmlNode, QStringLiteral("Address"), QStringLiteral("ADDRESSID"),
                                            QString::number(id)));
}

TLstLandValues TAncpiXmlFile::GetLandValuesList() const {
  return AncpiValuesList<ltCount>(FXmlNode, "Land", [](int i) { return LandElementName(TCPLandType(i)); });
}
TLstBuildingValues TAncpiXmlFile::GetBuildingValuesList() const {
  return AncpiValuesList<btCount>(FXmlNode, "Building", [](int i) { return BuildingElementName(TCPBuildingType(i)); });
}
TLstBuildingCommonPartsValues TAncpiXmlFile::GetBuildingCommonPartsValuesList() const {
  return AncpiValuesList<bcptCount>(FXmlNode, "BuildingCommonParts", [](int i) {
    return CommonPartElementName(TCPBuildingCommonPartsType(i));
  });
}
TLstParcelValues TAncpiXmlFile::GetParcelValuesList() const {
  return AncpiValuesList<ptCount>(FXmlNode, "Parcel", [](int i) { return ParcelElementName(TCPParcelType(i)); });
}
TLstPointsValues TAncpiXmlFile::GetPointsValuesList() const {
  return AncpiValuesList<pntCount>(FXmlNode, "Points", [](int i) { return PointElementName(TCPPointsType(i)); });
}
TLstIUValues TAncpiXmlFile::GetIUValuesList() const {
  // Every unit element is kept (units are numbered per building), ordered
  // by its number; nothing is sized by a number read from the file.
  TLstIUValues out =
      AncpiValuesList<iutCount>(FXmlNode, "IU", [](int i) { return IUElementName(TCPIUType(i)); });
  std::stable_sort(out.begin(), out.end(), [](const TIUValues& a, const TIUValues& b) {
    return StrToIntOr0(a[iutIDENTIFIER]) < StrToIntOr0(b[iutIDENTIFIER]);
  });
  return out;
}
TFileDescValues TAncpiXmlFile::GetFileDescValues() const {
  return AncpiReadValues<fdCount>(FXmlNode.child("FileDescription"),
                                  [](int i) { return FileDescElementName(TCPFileDescType(i)); });
}

// ------------------------------------------------------------------ records

bool TAncpiXmlFile::GetAddressList(TAddressType kind, TAddressArray& addresses) const {
  const std::vector<TXmlNode> all = AncpiNodes(FXmlNode, "Address");
  if (all.empty()) return false;
  TAddressArray out;
  auto addFor = [&](const char* owner) {
    for (const TXmlNode& e : AncpiNodes(FXmlNode, owner)) {
      const QString id = QString::fromUtf8(e.child("ADDRESSID").text().get());
      if (id.isEmpty()) continue;
      const TXmlNode a = XmlFindByChildText(FXmlNode, QStringLiteral("Address"), QStringLiteral("ADDRESSID"), id);
      if (!a) continue;
      TAddress addr;
      addr.LoadFromAddrValues(AncpiAddrValues(a));
      out.push_back(addr);
    }
  };
  switch (kind) {
    case atPerson:
      if (AncpiNodes(FXmlNode, "Person").empty()) return false;
      addFor("Person");
      break;
    case atBuilding:
    case atLand:
    case atApartment:
      if (AncpiNodes(FXmlNode, "Land").empty() && AncpiNodes(FXmlNode, "Building").empty()) return false;
      addFor("Land");
      addFor("Building");
      break;
    case atAll:
      for (const TXmlNode& e : all) {
        TAddress addr;
        addr.LoadFromAddrValues(AncpiAddrValues(e));
        out.push_back(addr);
      }
      break;
  }
  addresses = std::move(out);
  return !addresses.empty();
}

bool TAncpiXmlFile::GetPersonList(TLstPerson& persons) const {
  const std::vector<TXmlNode> nodes = AncpiNodes(FXmlNode, "Person");
  if (nodes.empty()) return false;
  persons.clear();
  for (const TXmlNode& e : nodes) {
    TPerson p;
    p.LoadFromPersonValues(FIsCPxml, AncpiPersonValues(e));
    persons.push_back(p);
  }
  return true;
}

bool TAncpiXmlFile::GetPersonList(TPersonList* persons) const {
  if (!persons) return false;
  TLstPerson read;
  if (!GetPersonList(read)) return false;
  persons->Clear();
  for (const TPerson& p : read) persons->Add(p);
  return true;
}

bool TAncpiXmlFile::GetDeedList(const QString& numeUAT, const QString& numeJud, TLstDeed& deeds) const {
  const std::vector<TXmlNode> nodes = AncpiNodes(FXmlNode, "Deed");
  if (nodes.empty()) return false;
  // The normalisers of the caller's import, or those of the tables the
  // user keeps in the documentation settings file.
  TDeedImportScope scope;
  deeds.clear();
  for (const TXmlNode& e : nodes) {
    TDeed d;
    d.LoadFromDeedValues(FIsCPxml, numeUAT, numeJud, AncpiDeedValues(e));
    deeds.push_back(d);
  }
  return true;
}

bool TAncpiXmlFile::GetDeedList(const QString& numeUAT, const QString& numeJud, TDeedList* deeds) const {
  if (!deeds) return false;
  TLstDeed read;
  if (!GetDeedList(numeUAT, numeJud, read)) return false;
  deeds->Clear();
  bool noDate = false;
  for (const TDeed& d : read) {
    deeds->Add(d, false);
    noDate = noDate || !d.HasDate();
  }
  if (FIsCPxml) deeds->FAccNoData = noDate;
  return true;
}

bool TAncpiXmlFile::GetRegistrationList(const TLstBuildingValues& buildings, const TLstIUValues& units,
                                        TPersonList* persons, TDeedList* deeds,
                                        TRegistrationList* registrations) const {
  const std::vector<TXmlNode> nodes = AncpiNodes(FXmlNode, "Registration");
  if (!registrations || nodes.empty()) return false;
  registrations->Clear();
  for (const TXmlNode& e : nodes) {
    TRegistration r;
    r.LoadFromRegistrationValues(AncpiRegValues(e));
    registrations->Add(r);
  }
  // 2. parcel references
  for (const TXmlNode& e : AncpiNodes(FXmlNode, "RegistrationXEntity")) {
    TRegistrationXEntity x;
    x.LoadFromRegistrationXEntityValues(AncpiRegXValues(e));
    if (x.RegistrationId <= 0) continue;
    const int idx = registrations->FindRegistration(x.RegistrationId);
    if (idx < 0) continue;
    // A parcel named by two links is referred to once.
    for (const QString& name : AncpiTargetNames(x.LandId, x.BuildingId, x.IuId, buildings, units, false))
      if (!registrations->GetRegistration(idx).LstRefParc.contains(name)) registrations->AddRefParc(idx, name);
  }
  // 3. persons
  if (persons && persons->Count() > 0) {
    if (cadastre::GMutaObsPersCGxml && registrations->Count() > 0)
      for (int i = 0; i < persons->Count(); ++i) {
        TPerson p = persons->GetPerson(i);
        const int idx = p.Obs().isEmpty() ? -1 : registrations->FindRegistration(p.RegistId);
        if (idx < 0) continue;
        QString note;
        if (p.ObsClearJuridic(note)) {
          TRegistration r = registrations->GetRegistration(idx);
          r.AddObsJuridic(note, persons->GetCountRegistId(p.RegistId));
          registrations->SetRegistration(idx, r);
        }
        persons->SetPerson(i, p);
      }
    TStringsArray texts;
    TIntegerArray chks, regIds;
    persons->GetLstPersForReg(texts);
    persons->GetLstPersChkSum(chks);
    persons->GetLstRegistId(regIds);
    persons->ClearDuplicate();
    // Each person is found again with the letter case ignored, as the merge
    // compared them, and is referred to by the checksum of the person that
    // stayed: a double whose name differed in its letters (names kept as
    // typed) would otherwise point at the first person under a stale checksum.
    for (int k = 0; k < int(texts.size()) && k < int(chks.size()) && k < int(regIds.size()); ++k) {
      int newPos = 0;
      int32_t chk = chks[k];
      const QString key = UpperStr(texts[k]);
      for (int j = 0; j < persons->Count(); ++j) {
        const TPerson p = persons->GetPerson(j);
        if (UpperStr(p.GetTextNumeWithCnpCuiTip(true, true, QStringLiteral(";"), false)) == key) {
          newPos = j;
          chk = p.GetIdChkSum();
          break;
        }
      }
      if (regIds[k] <= 0) continue;
      const int idx = registrations->FindRegistration(regIds[k]);
      if (idx >= 0) registrations->AddRefPers(idx, newPos, chk);
    }
  }
  // 4. deeds
  if (deeds && deeds->Count() > 0 && registrations->Count() > 0) {
    TDeedList copy;
    copy.Add(deeds, false);
    TStringsArray texts;
    TIntegerArray ids;
    copy.GetLstDeedForReg(texts);
    copy.GetLstDeedId(ids);
    deeds->ClearDuplicate();
    // Each deed is found again by the test that merged the doubles (case and
    // diacritics ignored), and a registration takes the text of the deed that
    // stayed: a double that differed in its letters would otherwise leave its
    // registrations on the first deed of the list, under a checksum no deed has.
    std::vector<int> newPos(size_t(copy.Count()), 0);
    for (int k = 0; k < copy.Count() && k < int(texts.size()); ++k) {
      const TDeed c = copy.GetDeed(k);
      for (int j = 0; j < deeds->Count(); ++j) {
        const TDeed d = deeds->GetDeed(j);
        if (d.IsEqualWith(true, true, c.GetBaseDeedType(), c.GetUsedDeedType(), c.Number, c.Data, c.Authority,
                          c.Notes, true, true)) {
          newPos[size_t(k)] = j;
          texts[k] = d.GetText(true, false, false, false);
          break;
        }
      }
    }
    for (int r = 0; r < registrations->Count(); ++r) {
      const int32_t deedId = registrations->GetRegistration(r).DeedId;
      if (deedId <= 0) continue;
      for (int k = 0; k < copy.Count() && k < int(texts.size()) && k < int(ids.size()); ++k)
        if (ids[k] == deedId) registrations->SetRefDeed(r, newPos[size_t(k)], texts[k]);
    }
  }
  // 5. order
  if (cadastre::GSortRegCGxml) registrations->SortByPosition();
  return registrations->Count() > 0;
}

bool TAncpiXmlFile::GetContestedList(const TLstBuildingValues& buildings, const TLstIUValues& units,
                                     TContestedList* contested) const {
  const std::vector<TXmlNode> nodes = AncpiNodes(FXmlNode, "Contested");
  if (!contested || nodes.empty()) return false;
  contested->Clear();
  for (const TXmlNode& e : nodes) {
    TContested c;
    c.LoadFromContestedValues(AncpiContestedValues(e));
    contested->Add(c, false);
  }
  for (const TXmlNode& e : AncpiNodes(FXmlNode, "ContestedxEntity")) {
    TContestedXEntity x;
    x.LoadFromContestedXEntityValues(AncpiContestedXValues(e));
    if (x.ContestId <= 0) continue;
    const int idx = contested->FindContested(x.ContestId);
    if (idx < 0) continue;
    if (!x.Notes.isEmpty()) contested->SetNotes(idx, x.Notes);
    const QStringList names = AncpiTargetNames(x.LandId, x.BuildingId, x.IuId, buildings, units, true);
    for (const QString& name : names)
      if (!contested->GetContested(idx).LstRefParc.contains(name)) contested->AddRefParc(idx, name);
  }
  return contested->Count() > 0;
}

void TAncpiXmlFile::SetPersonsAddresses(TPersonList* persons, const TAddressArray& addresses) const {
  if (!persons || persons->Count() == 0 || addresses.empty()) return;
  for (int i = 0; i < persons->Count(); ++i)
    persons->SetAddress(i, GetAddressById(persons->GetPerson(i).AddrId, addresses));
  for (const TAddress& a : addresses) {
    if (!a.IsDataLegalPerson()) continue;
    TLegalPerson lp;
    lp.LoadFromAddress(a);
    const int pos = StrToIntOr0(a.Entry) - 1;
    if (pos >= 0 && pos < persons->Count()) persons->SetLegalPerson(pos, lp);
  }
}

bool TAncpiXmlFile::GetPersonListData(TPersonList* persons) const {
  if (!GetPersonList(persons)) return false;
  TAddressArray addresses;
  GetAddressList(atAll, addresses);
  SetPersonsAddresses(persons, addresses);
  return true;
}

namespace {

void AncpiUatJud(const TAncpiXmlFile& f, const TAddressArray& addresses, QString& uat, QString& jud) {
  uat.clear();
  jud.clear();
  const TLstLandValues lands = f.GetLandValuesList();
  if (lands.empty() || addresses.empty()) return;
  GetUatJudOfAddrId(AncpiLinkId(lands.front()[ltADDRESSID]), addresses, uat, jud);
}

}  // namespace

bool TAncpiXmlFile::GetDeedListData(TDeedList* deeds) const {
  TAddressArray addresses;
  GetAddressList(atAll, addresses);
  QString uat, jud;
  AncpiUatJud(*this, addresses, uat, jud);
  return GetDeedList(uat, jud, deeds);
}

bool TAncpiXmlFile::GetRegistrationListData(TRegistrationList* registrations) const {
  TPersonList persons;
  TDeedList deeds;
  GetPersonList(&persons);
  GetDeedListData(&deeds);
  return GetRegistrationList(GetBuildingValuesList(), GetIUValuesList(), &persons, &deeds, registrations);
}

bool TAncpiXmlFile::GetContestedListData(TContestedList* contested) const {
  return GetContestedList(GetBuildingValuesList(), GetIUValuesList(), contested);
}

// ------------------------------------------------------------------ the whole work

bool TAncpiXmlFile::GetAllData(cadastre::TPersAut& persAut, TPersonList* persons, TDeedList* deeds,
                               TRegistrationList* registrations, TContestedList* contested, TImobile* imobile,
                               TInfoSuplLucr* info, double planScale) {
  const bool cp = FIsCPxml;
  // 1.
  if (imobile) {
    imobile->FOperType = int8_t(otFIRST_REGISTRATION);
    imobile->FLotIniAlip = true;
  }
  persAut.Clear();
  ClearWorkInfo(info);
  // 2. the file description
  const TXmlNode fd = FXmlNode.child("FileDescription");
  if (fd && fd.first_child()) {
    const TFileDescValues fv = GetFileDescValues();
    persAut.SetNumePrenume(fv[fdLICENSEDNAME]);
    persAut.SetSerAndNr(fv[fdLICENSENUMBER]);
    if (imobile) {
      imobile->FLotIniAlip = LotIniAlipFromOperCode(fv[fdOPERATIONTYPE]);
      imobile->FOperType = int8_t(GetOperTypeFromXmlCode(fv[fdOPERATIONTYPE]));
    }
  }
  // 3. lands and addresses
  const TLstLandValues lands = GetLandValuesList();
  TAddressArray addresses;
  GetAddressList(atAll, addresses);
  QString uat, jud;
  AncpiUatJud(*this, addresses, uat, jud);
  // 4. persons and deeds
  bool any = false;
  if (persons) any = GetPersonList(persons) || any;
  if (deeds) any = GetDeedList(uat, jud, deeds) || any;
  // 5. the property elements
  TLstBuildingCommonPartsValues commonParts;
  TLstIUValues units;
  TLstParcelValues parcels;
  TLstBuildingValues buildings;
  TLstPointsValues points;
  if (imobile) {
    commonParts = GetBuildingCommonPartsValuesList();
    units = GetIUValuesList();
    parcels = GetParcelValuesList();
    buildings = GetBuildingValuesList();
    points = GetPointsValuesList();
  }
  auto needBuildings = [&] {
    if (buildings.empty()) buildings = GetBuildingValuesList();
    if (units.empty()) units = GetIUValuesList();
  };
  // 6. registrations
  if (!cp && registrations && persons && deeds) {
    needBuildings();
    any = GetRegistrationList(buildings, units, persons, deeds, registrations) || any;
  }
  // 7. equal persons and deeds merged
  if (!cp && persons && deeds) {
    persons->ClearDuplicate();
    deeds->ClearDuplicate();
  }
  // 8. contestations
  if (!cp && contested) {
    needBuildings();
    GetContestedList(buildings, units, contested);
  }
  // 9. the persons' addresses and representatives
  SetPersonsAddresses(persons, addresses);
  // 10. the marked addresses of a CP documentation
  if (cp)
    for (const TAddress& a : addresses) {
      if (ReadWorkInfoAddress(a, info, planScale)) continue;
      if (a.IsInfoPersAut()) {
        int32_t ownId = 0;
        if (persAut.LoadFromAddress(a, ownId) && ownId > 0) persAut.Adresa = GetAddressById(ownId, addresses);
      }
    }
  // 11. the properties
  if (imobile) {
    auto roundCoo = [](double v) { return cadastre::RoundCoo ? RoundToDec(v, NrZecCoo) : v; };
    auto addPoints = [&](TParcela* p, const std::function<bool(const TPointsValues&)>& mine) {
      int idx = 0;
      for (const TPointsValues& pv : points) {
        if (!mine(pv)) continue;
        TParcPoint pt;
        pt.LoadFromPointsValues(pv, idx++);
        pt.X = roundCoo(pt.X);
        pt.Y = roundCoo(pt.Y);
        p->AddPoint(pt);
      }
      p->ClearStartEndComune();
      p->SetCentroid(false);
    };
    for (const TLandValues& lv : lands) {
      auto* im = new TImobil;
      im->Clear();
      im->LoadFromLandValues(cp, lv);
      const int32_t landId = AncpiLinkId(lv[ltLANDID]);
      im->FAddress = GetAddressById(AncpiLinkId(lv[ltADDRESSID]), addresses);
      imobile->Add(im);
      const bool isNew = im->FImobilType != kImobVechi;

      auto* t = new TParcela;
      t->SetIsTeren(true);
      t->SetDefaultColor(isNew);
      t->LoadMinMaxFromLandValues(cp, lv);
      addPoints(t, [&](const TPointsValues& pv) { return AncpiLinks(AncpiLinkId(pv[pntIMMOVABLEID]), landId); });
      for (const TParcelValues& pv : parcels) {
        if (!AncpiLinks(AncpiLinkId(pv[ptLANDID]), landId)) continue;
        TSubParcela s;
        s.LoadFromParcelValues(cp, pv);
        t->SubParceleList.Add(s);
      }
      im->Parcele.Add(t);

      for (const TBuildingValues& bv : buildings) {
        if (!AncpiLinks(AncpiLinkId(bv[btLANDID]), landId)) continue;
        const int32_t buildId = AncpiLinkId(bv[btBUILDINGID]);
        auto* p = new TParcela;
        p->SetIsTeren(false);
        p->FNumar = ParcelNumberFromName(bv[btBUILDNO]);
        p->SetDefaultColor(isNew);
        addPoints(p, [&](const TPointsValues& pv) { return AncpiLinks(AncpiLinkId(pv[pntBUILDINGID]), buildId); });
        p->EditAddress() = GetAddressById(AncpiLinkId(bv[btADDRESSID]), addresses);
        TLstIUinfo mine;
        for (const TIUValues& uv : units) {
          if (!AncpiLinks(AncpiLinkId(uv[iutBUILDINGID]), buildId)) continue;
          TIUinfo u;
          u.IUid = StrToIntOr0(uv[iutIUID]);
          u.BuidingID = buildId;
          u.LoadFromIUValues(cp, uv);
          mine.append(u);
        }
        // The units are the elements that name the building, whatever
        // IUNO says.
        TBuildingValues counted = bv;
        counted[btIUNO] = QString::number(mine.size());
        p->EditConstrInfo().BuildId = buildId;
        p->EditConstrInfo().LandId = landId;
        p->EditConstrInfo().LoadFromBuildingValues(counted, int32_t(mine.size()));
        p->EditConstrInfo().LstIUinfo = mine;
        for (const TBuildingCommonPartsValues& cv : commonParts) {
          if (!AncpiLinks(AncpiLinkId(cv[bcptBUILDINGID]), buildId)) continue;
          TPartiComInfo pc;
          pc.LoadFromBuildingCommonPartsValues(cv);
          p->EditConstrInfo().LstPartiComInfo.append(pc);
        }
        im->Parcele.Add(p);
      }
      if (im->Parcele.CountConstr() > 0 && std::abs(im->FSlegConstr) < 1e-8)
        im->FSlegConstr = im->Parcele.GetTotalAreaLegConstr();
    }
    any = any || !lands.empty();
    // 12. the coordinate inventory
    int idx = 0;
    for (const TPointsValues& pv : points) {
      if (AncpiLinkId(pv[pntBUILDINGID]) != kInvPointBuildingId) continue;
      TParcPoint pt;
      pt.LoadFromPointsValues(pv, idx++);
      imobile->AddInvPoint(pt);
    }
  }
  return any;
}

bool TAncpiXmlFile::GetAllData(cadastre::TPersAut& persAut, TPersonList* persons, TImobile* imobile) {
  return GetAllData(persAut, persons, nullptr, nullptr, nullptr, imobile, nullptr, 1000);
}

bool TAncpiXmlFile::GetAllData(TPersonList* persons, TDeedList* deeds, TRegistrationList* registrations,
                               TContestedList* contested) {
  cadastre::TPersAut scratch;
  return GetAllData(scratch, persons, deeds, registrations, contested, nullptr, nullptr, 1000);
}

}  // namespace plovit::cadastre
