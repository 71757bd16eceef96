#!/usr/bin/env python3
"""Maps the fields of a PDF115 record back to the lines of the data file.

Usage: registro_pdf115.py <definition database> <data file> <record file>

Every field of the record whose counter is also a counter of a header record
field or a box of the data file must hold that field's value. Prints one line
per field compared ("OK <name>" or "DIFF <name> <pdf> <data>") and exits 1 on
any difference or when fewer than eight fields could be compared.
"""
import sqlite3
import sys
from decimal import Decimal


def layouts(db, table):
    out = {}
    for tipo, nombre, tipo_dato, longitud, contador in db.execute(
            f"SELECT TIPO_REG, NOMBRE, TIPO_DATO, LONGITUD, CONTADOR FROM {table} ORDER BY TIPO_REG, ORDEN"):
        out.setdefault(tipo, []).append((nombre, tipo_dato, int(longitud), int(contador or 0)))
    return out


def split(line, fields):
    pos, out = 0, {}
    for nombre, tipo_dato, longitud, contador in fields:
        out[nombre] = (line[pos:pos + longitud], tipo_dato, contador)
        pos += longitud
    return out


def main():
    db = sqlite3.connect(sys.argv[1])
    entrada = layouts(db, "MI_FORMATO_ENTRADA")
    pdf = layouts(db, "MI_FORMATO_PDF")["PDF115"]
    partidas = {c: p for c, p in db.execute("SELECT CONTADOR, PARTIDA FROM MI_OBJETOS WHERE PARTIDA > 0")}
    with open(sys.argv[2], encoding="cp1252", newline="") as f:
        lineas = [l.rstrip("\r\n") for l in f if l.strip()]
    with open(sys.argv[3], encoding="cp1252", newline="") as f:
        registro = f.read()
    if not registro.endswith("\r\n") or registro.count("\r\n") != 1:
        print("record is not one line ended by CR LF")
        return 1
    registro = registro[:-2]
    if len(registro) != sum(f[2] for f in pdf):
        print("record length", len(registro))
        return 1

    # Header values by counter, and box values by box number.
    por_contador, por_partida = {}, {}
    for linea in lineas:
        tipo = linea[:5] if linea.startswith("P") else linea[:3]
        campos = split(linea, entrada[tipo])
        if tipo.startswith("P"):
            valor = int(list(campos.values())[3][0])
            if list(campos.values())[2][0] == "-":
                valor = -valor
            por_partida[int(campos["PARTIDA"][0])] = valor
            continue
        for texto, tipo_dato, contador in campos.values():
            if contador:
                por_contador[contador] = (texto, tipo_dato)

    comparados, fallos = 0, 0
    for nombre, (texto, tipo_dato, contador) in split(registro, pdf).items():
        if contador in partidas and partidas[contador] in por_partida:
            dato = por_partida[partidas[contador]]
            ok = Decimal(texto.strip()) * (100 if contador not in (606, 609) else 1) == dato
        elif contador in por_contador:
            dato, tipo_dato_e = por_contador[contador]
            if tipo_dato_e == "NUM":
                ok = int(texto) == int(dato)
            elif tipo_dato_e.startswith("CENT"):
                ok = Decimal(texto.strip()) * 100 == int(dato)
            else:
                ok = texto.strip() == dato.strip().upper() or texto.strip() == dato.strip()
        else:
            continue
        comparados += 1
        print(("OK " if ok else "DIFF ") + nombre + ("" if ok else f" {texto!r} {dato!r}"))
        fallos += 0 if ok else 1
    print("COMPARED", comparados)
    return 1 if fallos or comparados < 8 else 0


if __name__ == "__main__":
    sys.exit(main())
