"""The host folding the print modules apply to every data-file line they
read: each character by its Windows-1252 code, accented and other letters
above 127 to plain capitals (Ñ stays), a few signs to their nearest plain
character, quotes, brackets, braces, control characters, "*", "#" and the
rest above 127 to blanks, "<" and ">" to "(" and ")", a to z to capitals.
The length never changes. Written from the folding table, not from the
modules' code, so that the checks compare what the modules should print."""

_ALTOS = {}
for codigos, letra in (((128,), 'E'), ((165, 208, 209, 241), 'Ñ'), (range(192, 199), 'A'), (range(224, 231), 'A'),
                       (range(200, 204), 'E'), (range(232, 236), 'E'), (range(204, 208), 'I'),
                       (range(236, 240), 'I'), (range(210, 215), 'O'), (range(242, 247), 'O'),
                       (range(217, 221), 'U'), (range(249, 253), 'U'), ((162, 169, 199, 231), 'C'), ((163,), 'L'),
                       ((221, 253, 255), 'Y'), ((174,), 'R'), ((215,), 'X'), ((216, 248), '0'), ((222, 254), 'P'),
                       ((223,), 'B'), ((240,), 'O'), ((247,), '/')):
    for c in codigos:
        _ALTOS[c] = letra
_BLANCOS_BAJOS = set(range(32)) | {34, 35, 39, 42, 91, 93, 94, 96} | set(range(123, 128))


def plegar(texto):
    """The text folded with every option on."""
    salida = []
    for caracter in texto:
        codigo = caracter.encode('cp1252', 'replace')[0]
        if codigo >= 128:
            salida.append(_ALTOS.get(codigo, ' '))
        elif codigo in _BLANCOS_BAJOS:
            salida.append(' ')
        elif caracter == '<':
            salida.append('(')
        elif caracter == '>':
            salida.append(')')
        else:
            salida.append(caracter.upper())
    return ''.join(salida)


assert plegar("peña & cía, s.l. çüé º ª € ' ·") == "PEÑA & CIA, S.L. CUE     E    "
assert plegar('straße <ø> *#[x]') == 'STRABE (0)    X '
