-- The recipient query screen: its captions in both languages, the binding
-- of its condition boxes to object CONSULTA_PER, and their formats. Amount
-- and rate boxes show nothing for zero, so an untouched box adds no
-- condition to the query.
INSERT INTO INTERFACES_PAN_FORMATOS (FORMATO, FORMATO_GENERICO, SEPARADORES_MILES, SIGNO, LONGITUD, DECIMALES, CEROS_IZQUIERDA, CEROS_DERECHA, MAYUSCULAS, MOSTRAR_CERO, PUNTO_COMA, CUALQUIER_CARACTER, ALFABETICOS, DIGITOS, ESPACIOS, OTROS_CARACTERES, PROHIBIDOS) VALUES
('CONS_ENTERO', 'NUMERO', 'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', NULL, NULL),
('CONS_IMPORTE', 'IMPORTE', 'S', 'S', 0, 2, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', NULL, NULL),
('CONS_MAYUSCULAS', 'TEXTO', 'N', 'N', 0, 0, 'N', 'N', 'S', 'N', 'N', 'S', 'N', 'N', 'N', NULL, NULL),
('CONS_PORCENTAJE', 'IMPORTE', 'N', 'N', 6, 2, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', NULL, NULL);
INSERT INTO INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION) VALUES
('F_CONSULTA_PER', 'CONSULTA_PER', 'NIF_DECLARANTE', 'txt', 0, 'CUSTOM_TEXTBOX', 'CONS_MAYUSCULAS', NULL),
('F_CONSULTA_PER', 'CONSULTA_PER', 'NOMBRE', 'txt', 1, 'CUSTOM_TEXTBOX', 'CONS_MAYUSCULAS', NULL),
('F_CONSULTA_PER', 'CONSULTA_PER', 'PRO_COD', 'txt', 2, 'CUSTOM_TEXTBOX', 'CONS_ENTERO', NULL),
('F_CONSULTA_PER', 'CONSULTA_PER', 'EJERDEV', 'txt', 3, 'CUSTOM_TEXTBOX', 'CONS_ENTERO', NULL),
('F_CONSULTA_PER', 'CONSULTA_PER', 'BASERET_DESDE', 'txt', 4, 'CUSTOM_TEXTBOX', 'CONS_IMPORTE', 'DER'),
('F_CONSULTA_PER', 'CONSULTA_PER', 'RETINGR_DESDE', 'txt', 5, 'CUSTOM_TEXTBOX', 'CONS_IMPORTE', 'DER'),
('F_CONSULTA_PER', 'CONSULTA_PER', 'PORCRET_DESDE', 'txt', 6, 'CUSTOM_TEXTBOX', 'CONS_PORCENTAJE', 'DER'),
('F_CONSULTA_PER', 'CONSULTA_PER', 'BASERET_HASTA', 'txt', 7, 'CUSTOM_TEXTBOX', 'CONS_IMPORTE', 'DER'),
('F_CONSULTA_PER', 'CONSULTA_PER', 'RETINGR_HASTA', 'txt', 8, 'CUSTOM_TEXTBOX', 'CONS_IMPORTE', 'DER'),
('F_CONSULTA_PER', 'CONSULTA_PER', 'PORCRET_HASTA', 'txt', 9, 'CUSTOM_TEXTBOX', 'CONS_PORCENTAJE', 'DER'),
('F_CONSULTA_PER', 'CONSULTA_PER', 'MODALIDAD', 'txt', 10, 'CUSTOM_TEXTBOX', 'CONS_ENTERO', NULL),
('F_CONSULTA_PER', 'CONSULTA_PER', 'REPRESENTANTE', 'txt', 11, 'CUSTOM_TEXTBOX', 'CONS_MAYUSCULAS', NULL);
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
('F_CONSULTA_PER', 'F_CONSULTA_PER', -1, 'Consulta-Listado de Declarados', 'Aitortuen kontsulta-zerrenda', 'FORM'),
('F_CONSULTA_PER', 'chk', 0, 'Dinerario', 'Dirutan', 'CHECK'),
('F_CONSULTA_PER', 'chk', 1, 'En Especie', 'Gauzatan', 'CHECK'),
('F_CONSULTA_PER', 'chk', 2, 'Sí', 'Bai', 'CHECK'),
('F_CONSULTA_PER', 'chk', 3, 'No', 'Ez', 'CHECK'),
('F_CONSULTA_PER', 'cmd', 0, '&Buscar Ahora', '&Bilatu orain', 'BOTON'),
('F_CONSULTA_PER', 'cmd', 1, '&Imprimir', 'I&nprimatu', 'BOTON'),
('F_CONSULTA_PER', 'cmd', 2, '&Salir', '&Irten', 'BOTON'),
('F_CONSULTA_PER', 'cmd', 3, '&Vaciar Campos', 'Eremuak &hustu', 'BOTON'),
('F_CONSULTA_PER', 'cmd', 4, '&Ordenar por ...', '&Ordenatu honela ...', 'BOTON'),
('F_CONSULTA_PER', 'lbl', 0, 'Retenedor', 'Atxikitzailea', 'LABEL'),
('F_CONSULTA_PER', 'lbl', 1, 'Datos de la consulta', 'Kontsultaren datuak', 'LABEL'),
('F_CONSULTA_PER', 'lbl', 2, 'Apellidos y Nombre o Razón Social', 'Abizenak eta izena edo sozietatearen izena', 'LABEL'),
('F_CONSULTA_PER', 'lbl', 3, 'Provincia', 'Probintzia', 'LABEL'),
('F_CONSULTA_PER', 'lbl', 4, 'Ejercicio Devengo', 'Sortzapen-ekitaldia', 'LABEL'),
('F_CONSULTA_PER', 'lbl', 5, 'Base Retenciones o ingresos a cuenta', 'Atxikipenen edo konturako sarreren oinarria', 'LABEL'),
('F_CONSULTA_PER', 'lbl', 6, 'Retenciones o ingresos a cuenta', 'Atxikipenak edo konturako sarrerak', 'LABEL'),
('F_CONSULTA_PER', 'lbl', 7, '%Retenciones', 'Atxikipenen %', 'LABEL'),
('F_CONSULTA_PER', 'lbl', 8, 'Modalidad', 'Modalitatea', 'LABEL'),
('F_CONSULTA_PER', 'lbl', 9, 'Desde', 'Hemendik', 'LABEL'),
('F_CONSULTA_PER', 'lbl', 10, 'Hasta', 'Hona arte', 'LABEL'),
('F_CONSULTA_PER', 'lbl', 11, 'Representante', 'Ordezkaria', 'LABEL');
