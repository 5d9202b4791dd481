#!/usr/bin/env python3
"""Checks a customization package or single file the plug-in's qqcm wrote.

usage: menus_check.py OUTPUT TEMPLATE_NAMES(comma list, "" for single) EXPECT.json
Prints "ok" or the first fault. Checks: entry set and order (the template's
entries, then the seven parts at the root), byte-order mark, CR LF, the XML
declaration, the exact "[Content_Types].xml", well-formed XML (xmllint
--noout), cross references (macros, pop menus, toolbars, panels, images and
their PartData), the date pattern and the indentation table.
"""
import json
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

DECL = '<?xml version="1.0" encoding="UTF-8" standalone="no" ?>'
TYPES = ('<?xml version="1.0" encoding="utf-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/'
         'content-types"><Default Extension="cui" ContentType="text/xml" /><Default Extension="rels" '
         'ContentType="application/vnd.openxmlformats-package.relationships+xml" /><Default Extension="xml" '
         'ContentType="text/xml" /><Default Extension="png" ContentType="image/png" /></Types>')
PARTS = ['WorkspaceRoot.cui', 'PopMenuRoot.cui', 'ToolbarRoot.cui', 'RibbonRoot.cui', 'MenuGroup.cui',
         'Menu_Package_Info.xml', '[Content_Types].xml']


def fail(msg):
    print(msg)
    sys.exit(1)


def text_of(name, data):
    if not data.startswith(b'\xef\xbb\xbf'):
        fail('%s: no byte-order mark' % name)
    body = data[3:].decode('utf-8')
    if not body.endswith('\r\n') or '\n' in body.replace('\r\n', ''):
        fail('%s: lines not ended by CR LF' % name)
    return body


def xmllint(name, data):
    with tempfile.NamedTemporaryFile(suffix='.xml') as f:
        f.write(data)
        f.flush()
        r = subprocess.run(['xmllint', '--noout', f.name], capture_output=True, text=True)
        if r.returncode != 0:
            fail('%s: xmllint: %s' % (name, r.stderr))


def elements(text):
    # parse without the namespaces of the older ribbon getting in the way
    return ET.fromstring(text.split('\r\n', 1)[1] if text.startswith('<?xml') else text)


def main():
    out, template, expect_file = sys.argv[1:4]
    exp = json.load(open(expect_file))
    texts = {}
    if template:
        z = zipfile.ZipFile(out)
        names = z.namelist()
        want = [n for n in template.split(',') if n not in PARTS] + PARTS
        if names != want:
            fail('entries %r, want %r' % (names, want))
        for n in PARTS:
            data = z.read(n)
            body = text_of(n, data)
            if body.strip() != DECL:
                xmllint(n, data[3:])
            if n == '[Content_Types].xml':
                if body != TYPES + '\r\n':
                    fail('content types: %r' % body)
                continue
            if not body.startswith(DECL + '\r\n'):
                fail('%s: declaration %r' % (n, body[:80]))
            texts[n] = body
        info = texts['Menu_Package_Info.xml']
        dates = re.findall(r'PartData_Modified="([^"]*)"', info)
        if not dates or any(not re.fullmatch(r'\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}', d) for d in dates):
            fail('part dates %r' % dates)
        partdata = set(re.findall(r'PartData_Name="/([^"]*)"', info))
        for n in PARTS[:6]:
            if n not in partdata:
                fail('no PartData for %s' % n)
        whole = ''.join(texts[n] for n in PARTS[:5])
    else:
        data = open(out, 'rb').read()
        body = text_of(out, data)
        xmllint(out, data[3:])
        if not body.startswith(DECL + '\r\n'):
            fail('declaration %r' % body[:80])
        whole = body
        partdata = None
        lang = re.search(r'<CustSection xml:lang="([^"]*)">', body)
        if not lang or lang.group(1) != exp['lang']:
            fail('language %r' % (lang and lang.group(1)))
    lines = whole.split('\r\n')
    # the indentation table
    for line in exp.get('lines', []):
        if line not in lines:
            fail('no line %r' % line)
    for frag in exp.get('contains', []):
        if frag not in whole:
            fail('no %r' % frag)
    for frag in exp.get('absent', []):
        if frag in whole:
            fail('unexpected %r' % frag)
    # cross references
    macros = set(re.findall(r'<MenuMacro UID="([^"]*)"', whole))
    for ref in re.findall(r'MenuMacroID="([^"]*)"', whole):
        if ref not in macros:
            fail('macro reference %s' % ref)
    pops = set(re.findall(r'<PopMenu UID="([^"]*)"', whole))
    for ref in re.findall(r'<PopMenuRef pUID="([^"]*)"', whole) + re.findall(r'<WSPop [^>]*pUID="([^"]*)"', whole):
        if ref not in pops:
            fail('pop menu reference %s' % ref)
    bars = set(re.findall(r'<Toolbar [^>]*UID="([^"]*)"', whole))
    for ref in re.findall(r'<WSToolbar [^>]*pUID="([^"]*)"', whole):
        if ref not in bars:
            fail('toolbar reference %s' % ref)
    panels = set(re.findall(r'<RibbonPanelSource UID="([^"]*)"', whole)) | set(
        re.findall(r'<aw:RibbonPanelSource Id="([^"]*)"', whole))
    for ref in re.findall(r'PanelId="([^"]*)"', whole) + re.findall(r'PanelSourceId="([^"]*)"', whole):
        if ref not in panels:
            fail('panel reference %s' % ref)
    images = re.findall(r'<(?:Small|Large)Image Name="([^"]*)"', whole)
    if exp.get('images') is not None and sorted(set(images)) != sorted(exp['images']):
        fail('images %r' % sorted(set(images)))
    if partdata is not None:
        for i in images:
            if i not in partdata:
                fail('no PartData for image %s' % i)
    uids = re.findall(r'UID="(ID_RBN_[^"]*)"', whole)
    if len(uids) != len(set(uids)):
        fail('UIDs repeat')
    if exp.get('zwUids') and (not uids or any(not re.fullmatch(r'ID_RBN_1\d{3}_5\d{3}', u) for u in uids)):
        fail('ZWCAD UIDs %r' % uids)
    print('ok')


main()
