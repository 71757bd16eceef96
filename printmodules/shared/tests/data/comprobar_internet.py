#!/usr/bin/env python3
"""Reads a form-180 or form-115 Internet file on its own and compares it with
the data file it was made from (the form is told by the definition
database: form 115's record layouts have a record "R01").

usage: comprobar_internet.py FICHERO.180|.115 CLAVE DEFINICIONES.MDB DATOS.TXT [DECIMAL [PLEGAR]]
DECIMAL is the regional decimal separator amounts are printed with ("," by
default; form 115 only). PLEGAR "S": the Internet file was made by a print
module that read DATOS.TXT, so its texts are the data file's folded to the
host character set as the modules fold every line they read.
prints one JSON object:
  members     names in the zip archive (zipfile.testzip() must pass)
  xmllint     exit status of `xmllint --noout` on the archived file
  root, hash, digest   root tag, RC/HASH, the seal recomputed here
  numero      RD/@NUMERO; entries: [{name, ri:{..}, rp:{..}, records:[..]}]
  impresos    number of REG elements of IMPRESOS
  impresos_texto  the print records of IMPRESOS, one a line
  mismatches  every element whose value differs from the data file's field
              (mapped through MI_FORMATO_XML, MI_OBJETOS and
              MI_FORMATO_ENTRADA of the definition database; form 115's
              boxes through their box records, its domestic account through
              the IBAN record)
  checked     number of element values compared
"""
import hashlib
import io
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from plegado_host import plegar  # noqa: E402

# --- The seal: MD5 with this system's own padding rules, over a 64-byte key
# block and the content, checked against hashlib where the rules agree.

S = [7, 12, 17, 22] * 4 + [5, 9, 14, 20] * 4 + [4, 11, 16, 23] * 4 + [6, 10, 15, 21] * 4
K = [int(abs(__import__('math').sin(i + 1)) * 2**32) & 0xffffffff for i in range(64)]


def rotl(x, c):
    return ((x << c) | (x >> (32 - c))) & 0xffffffff


def cmod(a, b):  # C++ remainder (truncates toward zero)
    r = abs(a) % b
    return -r if a < 0 else r


class Sello:
    def __init__(self):
        self.st = [0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476]
        self.cnt = 0
        self.buf = bytearray(64)

    def transform(self, block):
        x = [int.from_bytes(block[i * 4:i * 4 + 4], 'little') for i in range(16)]
        a, b, c, d = self.st
        for i in range(64):
            if i < 16:
                f, g = (b & c) | (~b & d), i
            elif i < 32:
                f, g = (b & d) | (c & ~d), (5 * i + 1) % 16
            elif i < 48:
                f, g = b ^ c ^ d, (3 * i + 5) % 16
            else:
                f, g = c ^ (b | (~d & 0xffffffff)), (7 * i) % 16
            f &= 0xffffffff
            a, d, c, b = d, c, b, (b + rotl((a + f + K[i] + x[g]) & 0xffffffff, S[i])) & 0xffffffff
        self.st = [(s + v) & 0xffffffff for s, v in zip(self.st, (a, b, c, d))]

    def update(self, data, n):
        c = cmod(self.cnt, 64)
        self.cnt += n
        if n <= 0:
            return
        if n >= 64 - c:
            first = 64 - c
            self.buf[c:64] = data[:first]
            self.transform(self.buf)
            i = first
            while i + 64 <= n:
                self.transform(data[i:i + 64])
                i += 64
            self.buf[0:n - i] = data[i:n]
        else:
            self.buf[c:c + n] = data[:n]

    def final(self):
        bits = (self.cnt * 8) & 0xffffffff
        length = bits.to_bytes(4, 'little') + bytes(4)
        c = cmod(self.cnt, 64)
        count = 56 - c if c <= 56 else 120 - self.cnt
        self.update(b'\x80' + bytes(63), count)
        self.update(length, 8)

    def hexdigest(self):
        return ''.join(w.to_bytes(4, 'little').hex() for w in self.st).upper()


def sello(clave, contenido):
    s = Sello()
    s.transform(clave)
    s.cnt += 64
    n = len(contenido)
    resto = n % 64
    bloques = n // 64 + (1 if resto else 0)
    for i in range(1, bloques + 1):
        trozo = contenido[(i - 1) * 64:i * 64]
        s.buf[0:len(trozo)] = trozo
        if i == bloques:
            s.cnt += resto if resto else 64
            s.final()
        else:
            s.cnt += 64
            s.transform(s.buf)
    if bloques == 0:
        s.final()
    return s.hexdigest()


def bloque_clave(clave):
    return clave.encode('cp1252')[:64].ljust(64, b' ')


# Where the padding rules are RFC 1321's (content length % 64 in 1..55), the
# emulation must give hashlib's digest.
for largo in (1, 55, 64 + 20, 1000 * 64 + 7):
    prueba = bytes((i * 7) % 256 for i in range(largo))
    assert sello(bloque_clave('k'), prueba) == hashlib.md5(bloque_clave('k') + prueba).hexdigest().upper(), largo

fichero, clave, base, datos = sys.argv[1:5]
decimal = sys.argv[5] if len(sys.argv) > 5 else ','
plegado = sys.argv[6] == 'S' if len(sys.argv) > 6 else False

salida = {}

with zipfile.ZipFile(fichero) as z:
    salida['members'] = z.namelist()
    salida['testzip'] = z.testzip()
    texto = z.read(z.namelist()[0])

# The file carries no XML declaration (its receivers read it as
# Windows-1252), so both parsers are told the code page.
declarado = b"<?xml version='1.0' encoding='windows-1252'?>\r\n" + texto
with tempfile.NamedTemporaryFile(suffix='.xml') as t:
    t.write(declarado)
    t.flush()
    lint = subprocess.run(['xmllint', '--noout', t.name], capture_output=True)
    salida['xmllint'] = lint.returncode
    salida['xmllint_errors'] = lint.stderr.decode('utf-8', 'replace')

raiz = ET.fromstring(declarado)
salida['root'] = raiz.tag
salida['children'] = [c.tag for c in raiz]
inicio = texto.index(b'</RC>\r\n') + len(b'</RC>\r\n')
fin = b'\r\n</ENVIO>\r\n'
assert texto.endswith(fin)
contenido = texto[inicio:len(texto) - len(fin)]
salida['hash'] = raiz.findtext('RC/HASH')
salida['digest'] = sello(bloque_clave(clave), contenido)

rd = raiz.find('RD')
salida['numero'] = rd.get('NUMERO')
regs = raiz.findall('DATOS/REG')
entradas = []
for i, dec in enumerate(rd.findall('DECLAR')):
    ri = {e.tag: (e.text or '') for e in dec.find('RI')}
    rp = {e.get('ID'): (e.text or '') for e in dec.find('RP')}
    registros = [s.text or '' for s in regs[i].findall('SUBREG')] if i < len(regs) else []
    entradas.append({'name': dec.get('NAME'), 'ri': ri, 'rp': rp, 'records': registros,
                     'reg': regs[i].get('NAME') if i < len(regs) else None})
salida['entries'] = entradas
salida['impresos'] = len(raiz.findall('IMPRESOS/REG'))
salida['impresos_texto'] = '\n'.join(s.text or '' for s in raiz.findall('IMPRESOS/REG/SUBREG'))
salida['r0'] = {e.tag: (e.text or '') for e in raiz.find('R0')}

db = sqlite3.connect(base)
lineas = [plegar(l) if plegado else l for l in open(datos, 'rb').read().decode('cp1252').replace('\r\n', '\n').split('\n') if l.strip()]
formato_115 = db.execute("SELECT COUNT(*) FROM MI_FORMATO_ENTRADA WHERE TIPO_REG = 'R01'").fetchone()[0] > 0


def comparar_180():
    # --- Element values against the data file.
    formato = db.execute("SELECT TIPO_REG, NOMBRE, OBJETO, PROPIEDAD FROM MI_FORMATO_XML"
                         " WHERE OBJETO IN ('DECLARANTE', 'PRESENTADOR') AND TIPO_REG IN ('RI', 'RP') ORDER BY ORDEN").fetchall()
    alternativo = {}  # DECLARANTE property -> PRESENTADOR property with its counter as alternative
    for campo_d, campo_p in db.execute(
            "SELECT d.CAMPO, p.CAMPO FROM MI_OBJETOS d JOIN MI_OBJETOS p ON p.OBJETO = 'PRESENTADOR'"
            " AND p.CONTADOR_ALTERNATIVO = d.CONTADOR WHERE d.OBJETO = 'DECLARANTE'"):
        alternativo[campo_d] = campo_p
    tipos = {(o, c): t for o, c, t in db.execute("SELECT OBJETO, CAMPO, TIPO FROM MI_OBJETOS")}
    posiciones = {}  # (object, property) -> (record type, start, length)
    filas = db.execute("SELECT TIPO_REG, ORDEN, LONGITUD, OBJETO, PROPIEDAD FROM MI_FORMATO_ENTRADA"
                       " ORDER BY TIPO_REG, ORDEN").fetchall()
    inicio_campo = {}
    for tipo, _, largo, objeto, propiedad in filas:
        desde = inicio_campo.get(tipo, 0)
        inicio_campo[tipo] = desde + int(largo)
        if objeto and propiedad:
            posiciones.setdefault((objeto, propiedad), (tipo, desde, int(largo)))

    presentador = {l[0]: l for l in lineas if l[0] in '06'}
    declaraciones = []
    for l in lineas:
        if l[0] == '1':
            declaraciones.append({'1': l})
        elif l[0] in '82' and declaraciones:
            declaraciones[-1].setdefault(l[0], l)


    def valor_fichero(registros, objeto, propiedad):
        tipo, desde, largo = posiciones[(objeto, propiedad)]
        if tipo not in registros:
            return None
        return registros[tipo][desde:desde + largo]


    def iguales(objeto, propiedad, en_fichero, en_xml):
        if tipos[(objeto, propiedad)] == 'LNG':
            return int(en_fichero.strip() or 0) == int(en_xml.strip() or 0)
        return en_fichero.strip() == en_xml.strip()


    colectiva = len(declaraciones) > 1
    fuentes = ([('PRESENTADOR', presentador)] if colectiva else []) + [('DECLARANTE', d) for d in declaraciones]
    desajustes, comparados = [], 0
    for entrada, (clase, registros) in zip(entradas, fuentes):
        for grupo, nombre, objeto, propiedad in formato:
            if clase == 'PRESENTADOR':
                objeto, propiedad = 'PRESENTADOR', alternativo.get(propiedad)
                if propiedad is None:
                    desajustes.append([entrada['name'], nombre, 'no presenter property'])
                    continue
            if (objeto, propiedad) not in posiciones:
                continue
            en_fichero = valor_fichero(registros, objeto, propiedad)
            en_xml = (entrada['ri'] if grupo == 'RI' else entrada['rp']).get(nombre)
            if en_fichero is None or en_xml is None:
                desajustes.append([entrada['name'], nombre, 'missing', en_fichero, en_xml])
                continue
            comparados += 1
            if not iguales(objeto, propiedad, en_fichero, en_xml):
                desajustes.append([entrada['name'], nombre, en_fichero, en_xml])
    return desajustes, comparados, len(declaraciones)


def importe(texto):
    """An amount of the print form ("1.234,50" under a "," decimal) in cents."""
    t = texto.strip()
    miles = '.' if decimal == ',' else ','
    t = t.replace(miles, '').replace(decimal, '.')
    return round(float(t or 0) * 100)


def comparar_115():
    formato = db.execute("SELECT TIPO_REG, NOMBRE, OBJETO, PROPIEDAD FROM MI_FORMATO_XML"
                         " WHERE OBJETO IS NOT NULL AND TIPO_REG IN ('RI', 'RP') ORDER BY ORDEN").fetchall()
    objetos = {(o, c): (t, int(p or 0), int(n or 0)) for o, c, t, p, n in
               db.execute("SELECT OBJETO, CAMPO, TIPO, PARTIDA, CONTADOR FROM MI_OBJETOS")}
    posiciones, por_contador, inicio_campo = {}, {}, {}
    for tipo, _, largo, contador, objeto, propiedad in db.execute(
            "SELECT TIPO_REG, ORDEN, LONGITUD, CONTADOR, OBJETO, PROPIEDAD FROM MI_FORMATO_ENTRADA ORDER BY TIPO_REG, ORDEN"):
        desde = inicio_campo.get(tipo, 0)
        inicio_campo[tipo] = desde + int(largo)
        if objeto and propiedad:
            posiciones.setdefault((objeto, propiedad), (tipo, desde, int(largo)))
        if contador and contador != '0':
            por_contador.setdefault(int(contador), (tipo, desde, int(largo)))
    campos = {}  # record type -> {field name: (start, length)}
    desde_tipo = {}
    for tipo, nombre, largo in db.execute("SELECT TIPO_REG, NOMBRE, LONGITUD FROM MI_FORMATO_ENTRADA ORDER BY TIPO_REG, ORDEN"):
        desde = desde_tipo.get(tipo, 0)
        desde_tipo[tipo] = desde + int(largo)
        campos.setdefault(tipo, {})[nombre] = (desde, int(largo))

    def campo(linea, tipo, nombre):
        d, n = campos[tipo][nombre]
        return linea[d:d + n]

    declaraciones = []
    for l in lineas:
        tipo = l[:3] if l[:3] in campos else l[:5]
        if tipo == 'R01':
            declaraciones.append({'registros': {}, 'cajas': {}})
        if not declaraciones:
            continue
        d = declaraciones[-1]
        if tipo in ('P00IM', 'P00N0'):
            valor = campo(l, tipo, 'IMPORTE' if tipo == 'P00IM' else 'NUMERO')
            signo = -1 if campo(l, tipo, 'SIGNO') == '-' else 1
            d['cajas'][int(campo(l, tipo, 'PARTIDA'))] = (tipo, signo * int(valor))
        else:
            d['registros'].setdefault(tipo, l)

    # The values the module derives from the data file: the identity of the
    # Internet declaration and the domestic account held in the IBAN.
    def derivado(d, objeto, propiedad):
        r = d['registros']
        alias = {('XMLIMP', 'XML_MODELO'): ('DEC115', 'MODELO'), ('XMLIMP', 'XML_EJERCICIO'): ('DEC115', 'EJERCICIO'),
                 ('XMLIMP', 'XML_NIF'): ('DECLARANTE', 'NIF'), ('XMLIMP', 'XML_NOMBRE'): ('DECLARANTE', 'NOMBRE')}
        if (objeto, propiedad) in alias:
            return valor_de(d, *alias[(objeto, propiedad)])
        if 'RA3' in r:
            iban = ''.join(campo(r['RA3'], 'RA3', 'IBAN_%d' % i) for i in range(1, 7))
            cuenta = {'CODIBAN': 'ES' + iban, 'ENTIDAD': iban[2:6], 'SUCURSAL': iban[6:10], 'DC': iban[10:12],
                      'CUENTA': iban[12:22]}
            if objeto in ('DECLARANTE', 'DEC115') and propiedad in cuenta:
                return cuenta[propiedad]
        return None

    def valor_de(d, objeto, propiedad):
        tipo, partida, contador = objetos[(objeto, propiedad)]
        # A direct debit's footer is the account the module writes there.
        if (objeto, propiedad) == ('OTROS', 'PIE_PAG') and 'RA3' in d['registros']:
            cuenta = derivado(d, 'DECLARANTE', 'CODIBAN')
            return '-'.join(cuenta[i:i + 4] for i in range(0, 24, 4))
        if partida:
            caja = d['cajas'].get(partida)
            if caja is not None:
                return caja[1]
            # A box without its box record: the summary record's field
            # (cents, or a count).
            sitio = por_contador.get(contador)
            if sitio is None or sitio[0] not in d['registros']:
                return None
            texto = d['registros'][sitio[0]][sitio[1]:sitio[1] + sitio[2]].strip()
            return int(texto or 0)
        sitio = posiciones.get((objeto, propiedad)) or por_contador.get(contador)
        if sitio is None or sitio[0] not in d['registros']:
            return derivado(d, objeto, propiedad)
        return d['registros'][sitio[0]][sitio[1]:sitio[1] + sitio[2]]

    firma = ('LOCALIDAD', 'DIA', 'MES', 'ANYO')

    def firma_borrada(d):
        # The module clears a signature place and date that are not whole
        # (a run without signature writes day "00" and year "0000").
        valores = [str(valor_de(d, 'DEC115', p) or '').strip() for p in firma]
        return any(not v or v.strip('0') == '' for v in valores)

    desajustes, comparados = [], 0
    for entrada, d in zip(entradas, declaraciones):
        borrada = firma_borrada(d)
        for grupo, nombre, objeto, propiedad in formato:
            en_fichero = valor_de(d, objeto, propiedad)
            if en_fichero is None:
                continue
            if borrada and objeto == 'DEC115' and propiedad in firma:
                en_fichero = ''
            en_xml = (entrada['ri'] if grupo == 'RI' else entrada['rp']).get(nombre)
            if en_xml is None:
                desajustes.append([entrada['name'], nombre, 'missing', en_fichero, en_xml])
                continue
            tipo, partida, _ = objetos[(objeto, propiedad)]
            if tipo == 'CUR':
                # Box amounts are cents; other amounts the print form's own.
                igual = importe(en_xml) == (en_fichero if partida else importe(en_fichero))
            elif tipo == 'BOO':
                # A flag ("S"/"N" in the file) is printed as a mark or nothing.
                igual = (str(en_fichero).strip() == 'S') == bool(en_xml.strip())
            elif partida or tipo == 'LNG':
                igual = int(str(en_fichero).strip() or 0) == int(en_xml.strip().replace('.', '').replace(',', '') or 0)
            else:
                igual = str(en_fichero).strip() == en_xml.strip()
            comparados += 1
            if not igual:
                desajustes.append([entrada['name'], nombre, en_fichero, en_xml])
    return desajustes, comparados, len(declaraciones)


desajustes, comparados, n_declaraciones = comparar_115() if formato_115 else comparar_180()
salida['mismatches'] = desajustes
salida['checked'] = comparados
salida['declarations_in_data'] = n_declaraciones
print(json.dumps(salida, ensure_ascii=False))
