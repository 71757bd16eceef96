-- Edit formats of the screens' formatted text boxes, by name.
INSERT INTO INTERFACES_PAN_FORMATOS (FORMATO, FORMATO_GENERICO, SEPARADORES_MILES, SIGNO, LONGITUD, DECIMALES, CEROS_IZQUIERDA, CEROS_DERECHA, MAYUSCULAS, MOSTRAR_CERO, PUNTO_COMA, CUALQUIER_CARACTER, ALFABETICOS, DIGITOS, ESPACIOS, OTROS_CARACTERES, PROHIBIDOS) VALUES
('DIGITOS', 'TEXTO', 'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'S', 'N', NULL, NULL),
('EJERCICIO', 'NUMERO', 'N', 'N', 0, 0, 'N', 'N', 'N', 'S', 'N', 'S', 'N', 'N', 'N', NULL, NULL),
('ENTERO', 'NUMERO', 'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', NULL, NULL),
('IMPORTE', 'IMPORTE', 'S', 'N', 0, 2, 'N', 'N', 'N', 'S', 'N', 'S', 'N', 'N', 'N', NULL, NULL),
('IMPORTE_SIGNO', 'IMPORTE', 'S', 'S', 0, 2, 'N', 'N', 'N', 'S', 'N', 'S', 'N', 'N', 'N', NULL, NULL),
('NIF', 'TEXTO', 'N', 'N', 0, 0, 'N', 'N', 'S', 'N', 'N', 'N', 'S', 'S', 'N', NULL, NULL),
('TEXTO', 'TEXTO', 'N', 'N', 0, 0, 'N', 'N', 'S', 'N', 'N', 'S', 'N', 'N', 'N', NULL, NULL);
