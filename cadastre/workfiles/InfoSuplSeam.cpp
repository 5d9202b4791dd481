#include "InfoSuplSeam.h"

namespace plovit::cadastre {

bool TInfoSuplSeam::IsEmpty() const {
  if (!FDoc) return true;
  const TXmlNode e = FDoc->document_element();
  return !e || (!e.first_child() && !e.first_attribute());
}

void TInfoSuplSeam::LoadFromXmlNode(const TXmlNode& node) {
  FDoc.reset();
  if (!node) return;
  auto doc = std::make_shared<TXmlDoc>();
  doc->append_copy(node);
  FDoc = std::move(doc);
}

void TInfoSuplSeam::SaveToXmlNode(TXmlNode parent) const {
  if (IsEmpty() || !parent) return;
  parent.append_copy(FDoc->document_element());
}

QByteArray TInfoSuplSeam::Text() const { return FDoc ? XmlSaveBytes(*FDoc) : QByteArray(); }

}  // namespace plovit::cadastre
