// The python peer's reading of a sector file, shared by the UAT benches that
// read sector files again: the sector's number, unit and land, the author,
// the count of properties, the first and last land identifiers, and the
// area of the outline the properties make together (shared sides cancel).
#pragma once

// outline_area(polys) and sector(file), as python source.
#define PLOVIT_UAT_SECTOR_PEER \
  "def outline_area(polys):\n" \
  "  edges={}\n" \
  "  for pts in polys:\n" \
  "    n=len(pts)\n" \
  "    for k in range(n):\n" \
  "      a=pts[k];b=pts[(k+1)%n];key=(a,b) if a<b else (b,a)\n" \
  "      if key in edges: del edges[key]\n" \
  "      else: edges[key]=(a,b)\n" \
  "  nxt=dict(edges.values())\n" \
  "  if not nxt: return 0.0\n" \
  "  start=p=next(iter(nxt));s=0.0\n" \
  "  for _ in range(len(nxt)):\n" \
  "    q=nxt[p];s+=p[0]*q[1]-q[0]*p[1];p=q\n" \
  "    if p==start: break\n" \
  "  return abs(s)/2\n" \
  "def sector(f):\n" \
  "  root=ET.parse(f).getroot();polys=[];ids=[]\n" \
  "  for im in root.iter('Imobil'):\n" \
  "    i=(im.findtext('Col2') or '').strip()\n" \
  "    if i: ids.append(int(i))\n" \
  "    pts=[]\n" \
  "    for p in im.iter('pnt'):\n" \
  "      v=p.text.split(',');pts.append((float(v[1]),float(v[2])))\n" \
  "    if len(pts)>2: polys.append(pts)\n" \
  "  a=root.find('InfoAutorizat')\n" \
  "  pers=' '.join(x for x in ((a.findtext('Nume') or ''),(a.findtext('Prenume') or '')) if x) if a is not None else ''\n" \
  "  s=root.find('InfoSector')\n" \
  "  return (s.findtext('Sector') or '',s.findtext('Siruta'),s.findtext('DestTeren'),pers,len(ids),\n" \
  "          min(ids) if ids else 0,max(ids) if ids else 0,outline_area(polys))\n"
