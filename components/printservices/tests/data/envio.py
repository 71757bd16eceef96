#!/usr/bin/env python3
"""Reads an Internet declaration file on its own: parses it as XML and
recomputes its seal over the content bytes with the given key.

usage: envio.py FILE KEY  -> one JSON object on stdout
"""
import hashlib
import json
import sys
import xml.etree.ElementTree as ET

path, key = sys.argv[1], sys.argv[2]
data = open(path, 'rb').read()
root = ET.fromstring(data.decode('cp1252'))

head_end = b'</RC>\r\n'
tail = b'\r\n</ENVIO>\r\n'
start = data.index(head_end) + len(head_end)
if not data.endswith(tail):
    raise SystemExit('no closing ENVIO line')
content = data[start:len(data) - len(tail)]
block = key.encode('cp1252')[:64].ljust(64, b' ')
print(json.dumps({
    'root': root.tag,
    'children': [c.tag for c in root],
    'hash': root.findtext('RC/HASH'),
    'digest': hashlib.md5(block + content).hexdigest().upper(),
    'content_length': len(content),
    'elements': [[e.tag, e.attrib, e.text or ''] for e in root.iter()],
}))
