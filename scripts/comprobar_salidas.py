#!/usr/bin/env python3
"""Checks the outputs of clean presentation runs with tools that did not
make them.

usage: comprobar_salidas.py FOLDER

Every folder below FOLDER (or FOLDER itself) that holds an "ejecucion.json"
is one run; the file names the run's files, relative to it:
  modelo        "180", "115" or "10I"
  modo          "P" print/PDF, "I" Internet, "C" 10-I batch
  definiciones  the definition database the print module read
  datos, errores, parametros, marcas   the exchange files kept after the run
  intercambio   other files the run wrote in the file code page (the
                removable unit's file)
  pdf           the PDF documents the run wrote (list)
  internet      the Internet file, when one was asked for
  clave         the seal key of the installation (default: the built-in one)
  decimal       the regional decimal separator the sheets were printed with
  valores       texts the user entered that the PDFs must show
  ean           the module's plain copy of the payment-slip barcode texts
  simbolos      number of declarations whose PDF417 symbols the PDFs carry
  lector_principal  {"correcta": bool, "motivo": text}: the main program's
                reading of the error file

Checks: every exchange file is Windows-1252 with CR LF line ends; the error
file, read against MI_FORMATO_LOG of the definition database, says what the
main program's reader said (and, the run being clean, that it succeeded);
every PDF passes `qpdf --check` and its text (`pdftotext`) holds the entered
values; every PDF417 symbol (pages rendered by `pdftoppm`, decoded by
`ZXingReader`) expands back to its data, whose records map through
MI_FORMATO_PDF to the data file's fields (the declarant's base and sign of
record "1" to its record "8"); every payment-slip barcode reads as
GS1-128 with the texts the module stored; every Internet file passes the
Internet checker (zip, real XML parsers, seal, fields).

Prints a JSON report; exits 1 when any run has a finding.
"""
import json
import os
import re
import sqlite3
import subprocess
import sys
import tempfile

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COMPROBAR_INTERNET = os.path.join(RAIZ, 'printmodules', 'shared', 'tests', 'data', 'comprobar_internet.py')
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(COMPROBAR_INTERNET))
import dcl  # noqa: E402
from plegado_host import plegar  # noqa: E402
CLAVE_DEFECTO = 'ZKQ SELLO FICHEROS XML'
CIERRE = {'180': '098', '115': '102', '10I': '102'}
PPP = 300  # resolution the pages are rendered at for the barcode readers


def ejecutar(programa, *argumentos, texto=True):
    p = subprocess.run([programa, *argumentos], capture_output=True)
    salida = p.stdout.decode('utf-8', 'replace') if texto else p.stdout
    return p.returncode, salida, p.stderr.decode('utf-8', 'replace')


# --- Exchange files: the single-byte file code page and CR LF.

def comprobar_codificacion(ruta):
    datos = open(ruta, 'rb').read()
    fallos = []
    try:
        datos.decode('cp1252')
    except UnicodeDecodeError as e:
        fallos.append('byte %d is not Windows-1252' % e.start)
    sin_crlf = datos.replace(b'\r\n', b'')
    if b'\r' in sin_crlf or b'\n' in sin_crlf:
        fallos.append('a line end other than CR LF')
    if datos and not datos.endswith(b'\r\n'):
        fallos.append('the last line has no CR LF')
    return fallos


# --- The error file, read against its layout on its own.

def leer_errores(base, ruta, modelo):
    """(correcta, motivo, records): the verdict a reader of the layout
    reaches. motivo is one of ilegible, incompleto, grave, sin_cierre."""
    campos = sqlite3.connect(base).execute(
        "SELECT NOMBRE, LONGITUD FROM MI_FORMATO_LOG WHERE TIPO_REG = 'ERROR' ORDER BY ORDEN").fetchall()
    largo = sum(int(n) for _, n in campos)
    if not os.path.isfile(ruta):
        return False, 'ilegible', []
    try:
        texto = open(ruta, 'rb').read().decode('cp1252')
    except (OSError, UnicodeDecodeError):
        return False, 'ilegible', []
    registros = []
    for linea in texto.replace('\r\n', '\n').replace('\r', '\n').split('\n'):
        if not linea.strip():
            continue
        if len(linea) != largo:
            return False, 'incompleto', registros
        r, desde = {}, 0
        for nombre, n in campos:
            r[nombre] = linea[desde:desde + int(n)]
            desde += int(n)
        registros.append(r)
    if any(r['TIPO_ERROR'].strip() == 'GRV' for r in registros):
        return False, 'grave', registros
    # Continuation lines carry on the record before them.
    propios = [r for r in registros if r['TIPO_ERROR'].strip() != '-----']
    if not propios or propios[-1]['CODIGO'].strip() != CIERRE[modelo]:
        return False, 'sin_cierre', registros
    return True, '', registros


# --- PDF documents.

def texto_pdf(pdf):
    return ejecutar('pdftotext', '-layout', pdf, '-')[1]


def normalizar(t):
    return re.sub(r'\s+', ' ', t).strip()


def paginas_png(pdf, carpeta):
    base = os.path.join(carpeta, os.path.basename(pdf) + '-p')
    ejecutar('pdftoppm', '-r', str(PPP), '-gray', '-png', pdf, base)
    return sorted((os.path.join(carpeta, f) for f in os.listdir(carpeta) if f.startswith(os.path.basename(base))),
                  key=lambda f: int(re.search(r'-(\d+)\.png$', f).group(1)))


def simbolos_imagen(png, formato):
    """Every symbol of the format in the image, as ZXingReader reports it:
    [{'bytes', 'identificador', 'macro': (index, total, id) or None}]."""
    _, informe, _ = ejecutar('ZXingReader', '-format', formato, png)
    simbolos = []
    for trozo in re.split(r'(?m)^Text:', informe)[1:]:
        # The reader adds the join of a macro whose symbols it all saw.
        if 'Structured Append: merged result' in trozo:
            continue
        octetos = re.search(r'(?m)^Bytes:[ \t]*([0-9A-Fa-f ]*)$', trozo)
        if not octetos:
            continue
        ident = re.search(r'(?m)^Identifier:\s*(\S+)', trozo)
        macro = re.search(r"(?m)^Structured Append: symbol (\d+) of (\d+)(?: \(parity/id: '([^']*)'\))?", trozo)
        simbolos.append({'bytes': bytes.fromhex(octetos.group(1)), 'identificador': ident.group(1) if ident else '',
                         'macro': (int(macro.group(1)), int(macro.group(2)), macro.group(3) or '')
                         if macro else None})
    return simbolos


def segmentos_pdf417(pngs):
    """The PDF417 segments of a document's pages, grouped by macro: {id:
    {index: bytes}} and the number of segments each macro announces. A
    symbol outside any macro is a macro of one."""
    macros, totales = {}, {}
    for png in pngs:
        for n, s in enumerate(simbolos_imagen(png, 'PDF417')):
            indice, total, ident = s['macro'] or (1, 1, '%s#%d' % (os.path.basename(png), n))
            macros.setdefault(ident, {})[indice] = s['bytes']
            totales[ident] = total
    return macros, totales


def registros_pdf417(macro, total, hallazgos, donde, pagina_codigos):
    """The lines of a macro's data, after the 100-byte control record, in
    the symbol's code page: form 180 writes its data in the OEM code page,
    form 115 its record as the file code page has it."""
    if sorted(macro) != list(range(1, total + 1)):
        hallazgos.append('%s: segments %s of %d' % (donde, sorted(macro), total))
        return None
    unido = b''.join(macro[i] for i in range(1, total + 1))
    try:
        datos = dcl.expandir(unido)
    except dcl.DatosIncorrectos as e:
        hallazgos.append('%s: does not expand (%s)' % (donde, e))
        return None
    if not datos.startswith(b'ZKQCODIGO'):
        hallazgos.append('%s: no control record' % donde)
        return None
    cuerpo = datos[100:]
    if not cuerpo.endswith(b'\r\n'):
        hallazgos.append('%s: data do not end in CR LF' % donde)
    return [l.decode(pagina_codigos) for l in cuerpo.split(b'\r\n') if l]


def disposicion(db, tabla):
    filas = {}
    for tipo, nombre, dato, largo, objeto, propiedad in db.execute(
            'SELECT TIPO_REG, NOMBRE, TIPO_DATO, LONGITUD, OBJETO, PROPIEDAD FROM %s ORDER BY TIPO_REG, ORDEN' % tabla):
        filas.setdefault(tipo, []).append((nombre, dato, int(largo), objeto, propiedad))
    return filas


def trocear(linea, campos):
    r, desde = {}, 0
    for nombre, dato, largo, objeto, propiedad in campos:
        r[nombre] = (linea[desde:desde + largo], dato, objeto, propiedad)
        desde += largo
    return r


def lineas_datos(ruta):
    """The data file's lines as the print modules read them: folded to the
    host character set (capitals, no accents, signs to blanks)."""
    return [plegar(l) for l in open(ruta, 'rb').read().decode('cp1252').split('\r\n') if l.strip()]


def digitos(t):
    return int(re.sub(r'\D', '', t) or 0)


# The symbol's base and sign are values of its own object (OTROS); they must
# be the data file's: the declarant's from its "8", a recipient's from its "2".
BASES_PDF = {
    'PDF_SIGNO_BASE_RET_1': ('8', 'SIGNO_IMPORTEBASE_DECL', 'TXT'),
    'PDF_BASE_RETENCIONES_1': ('8', 'IMPORTEBASE_DECL', 'NUM'),
    'PDF_SIGNO_BASE_RET_2': ('2', 'SIGNO_BASERET_PERC', 'TXT'),
    'PDF_BASE_RETENCIONES_2': ('2', 'BASERET_PERC', 'NUM'),
}


def comparar_180(base, lineas_pdf, datos, hallazgos, donde):
    """Each PDF417 record of form 180 against the data file's record of the
    same object and property: the declarant's "1" (with the presenter's NIF
    from "0") and each recipient's "2", in data-file order."""
    db = sqlite3.connect(base)
    pdf, entrada = disposicion(db, 'MI_FORMATO_PDF'), disposicion(db, 'MI_FORMATO_ENTRADA')
    por_propiedad = {}
    for tipo, campos in entrada.items():
        for nombre, dato, largo, objeto, propiedad in campos:
            if objeto and propiedad:
                por_propiedad.setdefault((objeto, propiedad), (tipo, nombre, dato))
    lineas = lineas_datos(datos)
    presentador = next((l for l in lineas if l[0] == '0'), None)
    registros_pdf = [trocear(l, pdf.get(l[:1], [])) for l in lineas_pdf]
    if not registros_pdf or lineas_pdf[0][:1] != '1':
        hallazgos.append('%s: no declarant record first' % donde)
        return 0
    nif = registros_pdf[0]['NIF_DECLARANTE'][0].strip()
    # The declaration's block of the data file: its "1" and the "2" after it,
    # and its "8", which carries the declarant's base.
    bloque, ocho, dentro = [], None, False
    for l in lineas:
        if l[0] == '1':
            dentro = trocear(l, entrada['1'])['NIF_DECL_1'][0].strip() == nif
        if dentro and l[0] in '12':
            bloque.append(l)
        if dentro and l[0] == '8' and ocho is None:
            ocho = l
    if ocho is None:
        hallazgos.append('%s: no record "8" of %s in the data file to check its base' % (donde, nif))
    if len(bloque) != len(lineas_pdf):
        hallazgos.append('%s: %d records, the data file has %d for %s' % (donde, len(lineas_pdf), len(bloque), nif))
        return 0
    ejercicio = digitos(trocear(bloque[0], entrada['1'])['EJERCICIO_1'][0])
    comparados = 0
    for linea_pdf, r_pdf, linea in zip(lineas_pdf, registros_pdf, bloque):
        if linea_pdf[:1] != linea[:1]:
            hallazgos.append('%s: record %r where the data file has %r' % (donde, linea_pdf[:1], linea[:1]))
            continue
        for nombre, (valor, dato, objeto, propiedad) in r_pdf.items():
            sitio = por_propiedad.get((objeto, propiedad)) or BASES_PDF.get(propiedad)
            if not sitio:
                continue
            tipo, campo, dato_e = sitio
            fuente = (linea if tipo == linea[:1] else presentador if tipo == '0' else ocho if tipo == '8' else None)
            if fuente is None:
                continue
            en_datos = trocear(fuente, entrada[tipo])[campo][0]
            if dato_e == 'NUM' and dato == 'TXT' and '.' in valor:
                # Monthly amounts keep the file's hundredths, then ".00".
                igual = valor.strip().endswith('.00') and digitos(valor.split('.')[0]) == digitos(en_datos)
            elif campo == 'EJERDEV' and digitos(en_datos) == ejercicio:
                # The exercise's own accrual year is written as zeros.
                igual = digitos(valor) == 0
            elif dato_e == 'NUM' or dato == 'NUM':
                igual = digitos(valor) == digitos(en_datos)
            else:
                igual = valor.strip() == en_datos.strip()
            comparados += 1
            if not igual:
                hallazgos.append('%s: %s %r, data file %s %r' % (donde, nombre, valor, campo, en_datos))
    return comparados


def comparar_115(base, lineas_pdf, datos, hallazgos, donde):
    """The PDF115 record against its return's lines of the data file
    (through the form-115 mapping script of the module's tests)."""
    guion = os.path.join(RAIZ, 'printmodules', 'form115', 'tests', 'scripts', 'registro_pdf115.py')
    if len(lineas_pdf) != 1 or not lineas_pdf[0].startswith('PDF115'):
        hallazgos.append('%s: not one PDF115 record' % donde)
        return 0
    db = sqlite3.connect(base)
    campos = {n: (d, l) for n, d, l, _, _ in disposicion(db, 'MI_FORMATO_PDF')['PDF115']}
    desde = 0
    sitio = {}
    for n, d, l, _, _ in disposicion(db, 'MI_FORMATO_PDF')['PDF115']:
        sitio[n] = (desde, l)
        desde += l
    d, l = sitio['NIF']
    nif = lineas_pdf[0][d:d + l].strip()
    # The return's block: from its R01 to the next.
    bloques, actual = [], None
    for linea in lineas_datos(datos):
        if linea.startswith('R01'):
            actual = []
            bloques.append(actual)
        if actual is not None:
            actual.append(linea)
    propios = [b for b in bloques if any(nif in x for x in b[:3])]
    if len(propios) != 1:
        hallazgos.append('%s: %d returns of %s in the data file' % (donde, len(propios), nif))
        return 0
    with tempfile.TemporaryDirectory() as t:
        fd, fr = os.path.join(t, 'datos.txt'), os.path.join(t, 'registro.txt')
        open(fd, 'wb').write(('\r\n'.join(propios[0]) + '\r\n').encode('cp1252'))
        open(fr, 'wb').write((lineas_pdf[0] + '\r\n').encode('cp1252'))
        estado, salida, error = ejecutar('python3', guion, base, fd, fr)
    if estado != 0:
        hallazgos.append('%s: %s %s' % (donde, ' '.join(l for l in salida.split('\n') if not l.startswith('OK')),
                                        error))
    m = re.search(r'COMPARED (\d+)', salida)
    return int(m.group(1)) if m else 0


def comprobar_simbolos(run, paginas, hallazgos, informe):
    total_macros, comparados = 0, 0
    for pdf, pngs in paginas.items():
        macros, totales = segmentos_pdf417(pngs)
        for clave, macro in macros.items():
            donde = '%s PDF417 %s' % (os.path.basename(pdf), clave)
            lineas = registros_pdf417(macro, totales[clave], hallazgos, donde,
                                      'cp850' if run['modelo'] == '180' else 'cp1252')
            if lineas is None:
                continue
            total_macros += 1
            if run['modelo'] == '180':
                comparados += comparar_180(run['_base'], lineas, run['_datos'], hallazgos, donde)
            else:
                comparados += comparar_115(run['_base'], lineas, run['_datos'], hallazgos, donde)
    informe['simbolos'] = total_macros
    informe['campos_simbolos'] = comparados
    esperados = run.get('simbolos')
    if esperados is not None and total_macros != esperados:
        hallazgos.append('%d PDF417 data sets read, %d expected' % (total_macros, esperados))


def en_conjunto_b(texto):
    """A text as a GS1-128 symbol carries it: a character that Code 128
    set B cannot hold (above "~", a control character, "|"), the Ñ of a
    name code among them, is drawn as "#"."""
    return ''.join(c if 32 <= ord(c) <= 126 and c != '|' else '#' for c in texto)


def comprobar_codigos_barras(run, paginas, hallazgos, informe):
    """Payment-slip barcodes: GS1-128, and each text the module stored read
    back from one of them."""
    leidos = set()
    for pdf, pngs in paginas.items():
        for png in pngs:
            for s in simbolos_imagen(png, 'Code128'):
                if s['identificador'] != ']C1':
                    hallazgos.append('%s: a Code 128 symbol that is not GS1-128 (%s)' % (
                        os.path.basename(png), s['identificador']))
                leidos.add(s['bytes'].decode('latin-1'))
    informe['codigos_barras'] = len(leidos)
    esperados = [l.strip() for l in open(run['_ean'], 'rb').read().decode('cp1252').split('\r\n') if l.strip()]
    informe['textos_guardados'] = len(esperados)
    if not esperados:
        hallazgos.append('no barcode text stored')
    for t in esperados:
        if not any(en_conjunto_b(t) in l for l in leidos):
            hallazgos.append('barcode text %r not read from any slip' % t)


def comprobar_internet(run, hallazgos, informe):
    args = [COMPROBAR_INTERNET, run['_internet'], run.get('clave', CLAVE_DEFECTO), run['_base'], run['_datos'],
            run.get('decimal', ','), 'S']
    estado, salida, error = ejecutar('python3', *args)
    if estado != 0:
        hallazgos.append('Internet checker failed: ' + error.strip()[-500:])
        return
    r = json.loads(salida)
    informe['internet'] = {k: r.get(k) for k in ('members', 'xmllint', 'root', 'numero', 'impresos', 'checked')}
    if len(r['members']) != 1 or r['testzip'] is not None:
        hallazgos.append('Internet file: zip members %s, test %s' % (r['members'], r['testzip']))
    if r['xmllint'] != 0:
        hallazgos.append('Internet file: xmllint ' + r['xmllint_errors'][:300])
    if r['root'] != 'ENVIO':
        hallazgos.append('Internet file: root %s' % r['root'])
    if r['hash'] != r['digest']:
        hallazgos.append('Internet file: seal %s, recomputed %s' % (r['hash'], r['digest']))
    if r['mismatches']:
        hallazgos.append('Internet file: fields differ %s' % json.dumps(r['mismatches'], ensure_ascii=False)[:500])
    if r['checked'] == 0:
        hallazgos.append('Internet file: no field compared')
    entradas = len(r['entries'])
    declaraciones = r['declarations_in_data']
    # A collective form-180 file adds the presenter's entry.
    esperadas = declaraciones + (1 if run['modelo'] == '180' and declaraciones > 1 else 0)
    if entradas != esperadas or str(r['numero']) != str(entradas):
        hallazgos.append('Internet file: %d entries numbered %s, %d declarations' % (entradas, r['numero'],
                                                                                  declaraciones))
    if run['modelo'] == '115' and r['impresos'] != declaraciones:
        hallazgos.append('Internet file: %d printed forms for %d returns' % (r['impresos'], declaraciones))


def ruta(carpeta, nombre):
    return nombre if os.path.isabs(nombre) else os.path.join(carpeta, nombre)


def comprobar_ejecucion(carpeta):
    run = json.load(open(os.path.join(carpeta, 'ejecucion.json'), encoding='utf-8'))
    hallazgos, informe = [], {'modelo': run.get('modelo'), 'modo': run.get('modo')}
    modelo = run['modelo']
    run['_base'] = ruta(carpeta, run['definiciones'])
    run['_datos'] = ruta(carpeta, run['datos'])

    intercambio = [run[c] for c in ('datos', 'errores', 'parametros', 'marcas') if run.get(c)]
    for nombre in intercambio + run.get('intercambio', []):
        f = ruta(carpeta, nombre)
        if not os.path.isfile(f):
            hallazgos.append('%s: missing' % nombre)
            continue
        for fallo in comprobar_codificacion(f):
            hallazgos.append('%s: %s' % (nombre, fallo))

    correcta, motivo, registros = leer_errores(run['_base'], ruta(carpeta, run['errores']), modelo)
    informe['errores'] = {'correcta': correcta, 'motivo': motivo, 'registros': len(registros)}
    principal = run.get('lector_principal')
    if principal is None:
        hallazgos.append('no reading of the error file by the main program')
    elif bool(principal.get('correcta')) != correcta:
        hallazgos.append('error file: the main program read it as %s, this reader as %s (%s)' % (
            principal.get('correcta'), correcta, motivo))
    if not correcta:
        hallazgos.append('error file: not a clean run (%s)' % motivo)

    pdfs = [ruta(carpeta, p) for p in run.get('pdf', [])]
    textos = []
    for pdf in pdfs:
        if not os.path.isfile(pdf):
            hallazgos.append('%s: missing' % os.path.basename(pdf))
            continue
        estado, salida, error = ejecutar('qpdf', '--check', pdf)
        if estado != 0:
            hallazgos.append('%s: qpdf --check %d %s' % (os.path.basename(pdf), estado, (salida + error)[-300:]))
        textos.append(normalizar(texto_pdf(pdf)))
    todo = ' '.join(textos)
    for v in run.get('valores', []):
        if normalizar(v) not in todo:
            hallazgos.append('value %r not in the text of the PDFs' % v)
    informe['pdf'] = [os.path.basename(p) for p in pdfs]

    pdfs = [p for p in pdfs if os.path.isfile(p)]
    if pdfs and modelo in ('180', '115'):
        with tempfile.TemporaryDirectory() as t:
            paginas = {pdf: paginas_png(pdf, t) for pdf in pdfs}
            comprobar_simbolos(run, paginas, hallazgos, informe)
            if run.get('ean'):
                run['_ean'] = ruta(carpeta, run['ean'])
                comprobar_codigos_barras(run, paginas, hallazgos, informe)

    if run.get('internet'):
        run['_internet'] = ruta(carpeta, run['internet'])
        comprobar_internet(run, hallazgos, informe)
        if textos and os.path.isfile(run['_internet']):
            # The summary sheet names the file sent and its size, with the
            # regional thousands separator.
            miles = '.' if run.get('decimal', ',') == ',' else ','
            tam = '{:,}'.format(os.path.getsize(run['_internet'])).replace(',', miles)
            if os.path.basename(run['_internet']) not in todo:
                hallazgos.append('the sheet does not name the Internet file')
            if tam not in todo:
                hallazgos.append('the sheet does not show the file size %s' % tam)

    informe['hallazgos'] = hallazgos
    return informe


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        sys.stderr.write(__doc__)
        return 2
    raiz = sys.argv[1]
    carpetas = sorted(d for d, _, ficheros in os.walk(raiz) if 'ejecucion.json' in ficheros)
    if not carpetas:
        sys.stderr.write('no run (ejecucion.json) in %s\n' % raiz)
        return 2
    informe = {}
    for c in carpetas:
        try:
            informe[os.path.relpath(c, raiz)] = comprobar_ejecucion(c)
        except Exception as e:  # a run that cannot even be read is a finding too
            informe[os.path.relpath(c, raiz)] = {'hallazgos': ['%s: %r' % (type(e).__name__, e)]}
    print(json.dumps(informe, ensure_ascii=False, indent=1))
    malos = {k: v['hallazgos'] for k, v in informe.items() if v['hallazgos']}
    for k, v in malos.items():
        for h in v:
            sys.stderr.write('%s: %s\n' % (k, h))
    return 1 if malos else 0


if __name__ == '__main__':
    sys.exit(main())
