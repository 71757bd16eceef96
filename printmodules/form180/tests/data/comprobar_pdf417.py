#!/usr/bin/env python3
"""Reads a PDF417 data file of a declaration against the MI_FORMATO_PDF
layout of a definition database, on its own: every line ends in CR LF, is
as long as its record type's layout, decodes as CP850, holds no small
letter, and every NUM field holds digits only. Prints the fields of each
line as JSON (a list of {field: text}); exits 1 with a message on a fault.

usage: comprobar_pdf417.py <database> <pdf417 data file>
"""
import json
import sqlite3
import sys


def main():
    base, fichero = sys.argv[1], sys.argv[2]
    con = sqlite3.connect(base)
    formatos = {}
    for tipo, nombre, dato, longitud in con.execute(
            "SELECT TIPO_REG, NOMBRE, TIPO_DATO, LONGITUD FROM MI_FORMATO_PDF ORDER BY TIPO_REG, ORDEN"):
        formatos.setdefault(tipo, []).append((nombre, dato, int(longitud)))
    datos = open(fichero, "rb").read()
    if not datos.endswith(b"\r\n"):
        sys.exit("the file does not end in CR LF")
    lineas = []
    for n, bruta in enumerate(datos[:-2].split(b"\r\n"), 1):
        if b"\r" in bruta or b"\n" in bruta:
            sys.exit("line %d: a line end other than CR LF" % n)
        texto = bruta.decode("cp850")
        if texto != texto.upper():
            sys.exit("line %d: small letters" % n)
        formato = formatos.get(texto[:1])
        if formato is None:
            sys.exit("line %d: no layout for record type %r" % (n, texto[:1]))
        total = sum(l for _, _, l in formato)
        if len(texto) != total:
            sys.exit("line %d: %d characters, the layout has %d" % (n, len(texto), total))
        campos, pos = {}, 0
        for nombre, dato, longitud in formato:
            valor = texto[pos:pos + longitud]
            pos += longitud
            if dato == "NUM" and not valor.isdigit():
                sys.exit("line %d: field %s is not numeric: %r" % (n, nombre, valor))
            campos[nombre] = valor
        lineas.append(campos)
    print(json.dumps(lineas))


if __name__ == "__main__":
    main()
