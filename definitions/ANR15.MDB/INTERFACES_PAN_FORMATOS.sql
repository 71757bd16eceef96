-- Edit formats of the letter windows' text boxes: texts as typed (any
-- character, an apostrophe included), in capitals except the e-mail; the
-- bank account's parts take digits only.
INSERT INTO INTERFACES_PAN_FORMATOS (FORMATO, FORMATO_GENERICO, SEPARADORES_MILES, SIGNO, LONGITUD, DECIMALES, CEROS_IZQUIERDA, CEROS_DERECHA, MAYUSCULAS, MOSTRAR_CERO, PUNTO_COMA, CUALQUIER_CARACTER, ALFABETICOS, DIGITOS, ESPACIOS, OTROS_CARACTERES, PROHIBIDOS) VALUES
('AN_DIGITOS', 'TEXTO', 'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'S', 'N', NULL, NULL),
('AN_LIBRE', 'TEXTO', 'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', NULL, NULL),
('AN_IMPORTE', 'IMPORTE', 'S', 'N', 0, 2, 'N', 'N', 'N', 'S', 'N', 'S', 'N', 'N', 'N', NULL, NULL),
('AN_TEXTO', 'TEXTO', 'N', 'N', 0, 0, 'N', 'N', 'S', 'N', 'N', 'S', 'N', 'N', 'N', NULL, NULL);
