"""Expands a stream of the PKWARE Data Compression Library ("implode"),
written here from the format alone so that the program's own expander is
not what checks its output.

The stream: one byte 0 (literals stored as bytes) or 1 (literals Huffman
coded), one byte 4..6 (distance bits, log2 of the dictionary less 6), then
bits taken from the least significant end of each byte. A 0 bit precedes a
literal, a 1 bit a length/distance pair; length 519 ends the stream.
"""

# Code lengths of the three fixed Huffman codes, in the format's compact
# form: each byte is a length (low four bits) repeated (high four bits) + 1
# times.
_LITERALES = bytes([
    11, 124, 8, 7, 28, 7, 188, 13, 76, 4, 10, 8, 12, 10, 12, 10, 8, 23, 8,
    9, 7, 6, 7, 8, 7, 6, 55, 8, 23, 24, 12, 11, 7, 9, 11, 12, 6, 7, 22, 5,
    7, 24, 6, 11, 9, 6, 7, 22, 7, 11, 38, 7, 9, 8, 25, 11, 8, 11, 9, 12,
    8, 12, 5, 38, 5, 38, 5, 11, 7, 5, 6, 21, 6, 10, 53, 8, 7, 24, 10, 27,
    44, 253, 253, 253, 252, 252, 252, 13, 12, 45, 12, 45, 12, 61, 12, 45,
    44, 173])
_LONGITUDES = bytes([2, 35, 36, 53, 38, 23])
_DISTANCIAS = bytes([2, 20, 53, 230, 247, 151, 248])
# Length symbols 0..15: base length and extra bits read after the symbol.
_BASE = (3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264)
_EXTRA = (0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8)
_FIN = 519
_MAX_BITS = 13


class DatosIncorrectos(ValueError):
    pass


class _Codigo:
    """A canonical Huffman code as the format orders it: shorter codes
    first, symbols in order within a length; the stream holds each code's
    bits inverted."""

    def __init__(self, compacto):
        largos = []
        for b in compacto:
            largos += [b & 15] * ((b >> 4) + 1)
        self.cuenta = [0] * (_MAX_BITS + 1)
        for n in largos:
            self.cuenta[n] += 1
        self.simbolos = [s for n in range(1, _MAX_BITS + 1) for s, m in enumerate(largos) if m == n]


class _Lector:
    def __init__(self, datos):
        self.datos = datos
        self.bit = 0

    def bits(self, n):
        valor = 0
        for i in range(n):
            octeto = self.bit >> 3
            if octeto >= len(self.datos):
                raise DatosIncorrectos('the stream ends before its end code')
            valor |= ((self.datos[octeto] >> (self.bit & 7)) & 1) << i
            self.bit += 1
        return valor

    def simbolo(self, codigo):
        valor = primero = indice = 0
        for largo in range(1, _MAX_BITS + 1):
            valor |= self.bits(1) ^ 1
            n = codigo.cuenta[largo]
            if valor < primero + n:
                return codigo.simbolos[indice + valor - primero]
            indice += n
            primero = (primero + n) << 1
            valor <<= 1
        raise DatosIncorrectos('no code matches')


_LIT = _Codigo(_LITERALES)
_LON = _Codigo(_LONGITUDES)
_DIS = _Codigo(_DISTANCIAS)


def expandir(datos):
    """The bytes a compressed stream stands for; DatosIncorrectos when the
    stream is not one."""
    lector = _Lector(bytes(datos))
    codificados = lector.bits(8)
    bits_distancia = lector.bits(8)
    if codificados > 1 or not 4 <= bits_distancia <= 6:
        raise DatosIncorrectos('bad header %d %d' % (codificados, bits_distancia))
    salida = bytearray()
    while True:
        if lector.bits(1):
            s = lector.simbolo(_LON)
            largo = _BASE[s] + lector.bits(_EXTRA[s])
            if largo == _FIN:
                return bytes(salida)
            n = 2 if largo == 2 else bits_distancia
            distancia = (lector.simbolo(_DIS) << n) + lector.bits(n) + 1
            if distancia > len(salida):
                raise DatosIncorrectos('distance before the start')
            for _ in range(largo):
                salida.append(salida[-distancia])
        else:
            salida.append(lector.simbolo(_LIT) if codificados else lector.bits(8))


# The format's published example: stored literals, one long copy.
assert expandir(bytes([0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f])) == b'AIAIAIAIAIAIA'
