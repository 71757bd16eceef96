-- Objects of the 10-I print module. Counters are those of the fields of
-- the 10-I record layouts (MI_FORMATO_ENTRADA) where a field carries the
-- property; the module's own values take free numbers (9xx OTROS). Box
-- numbers 101-126 are those of the box records the main program writes;
-- TIPO_EXT is the box record type. The data file carries no language of the
-- certificate: IDIOMA starts as "C" (it prints nowhere; the run's language
-- chooses the page and the texts).
INSERT INTO MI_OBJETOS (OBJETO, ORDEN, CAMPO, NUM, LON_EXT, LON_SAL, DECIMALES, CONTADOR, CONTADOR_ALTERNATIVO, TIPO, TIPO_DATO, TIPO_EXT, TIPO_SAL, MODALIDAD, TAG, OBLIGATORIO, ADMITE_NEG, DES_CAS, DES_EUS, VAL_DEF, PARTIDA, SUBPARTIDA, VAR_XML) VALUES
('DEC10I', 1, 'EJERCICIO', 4, 4, 4, 0, 801, 0, 'LNG', 'ENTERO', NULL, NULL, NULL, NULL, 'S', 'N', 'Ejercicio', 'Ekitaldia', '2015', 0, NULL, NULL),
('DEC10I', 2, 'PERIODO', 2, 2, 2, 0, 802, 0, 'STR', 'TEXTO', NULL, NULL, NULL, NULL, 'N', 'N', 'Periodo', 'Aldia', '0A', 0, NULL, NULL),
('DEC10I', 3, 'MODELO', 3, 3, 3, 0, 201, 0, 'STR', 'TEXTO', NULL, NULL, NULL, NULL, 'S', 'N', 'Modelo', 'Eredua', '10I', 0, NULL, NULL),
('DEC10I', 4, 'REFERENCIA', 13, 13, 13, 0, 217, 0, 'STR', 'TEXTO', NULL, NULL, NULL, NULL, 'N', 'N', 'Referencia de impresión', 'Inprimaketaren erreferentzia', NULL, 0, NULL, NULL),
('DEC10I', 5, 'IDIOMA', 1, 1, 1, 0, 0, 0, 'STR', 'TEXTO', NULL, NULL, NULL, NULL, 'N', 'N', 'Idioma del certificado', 'Ziurtagiriaren hizkuntza', 'C', 0, NULL, NULL),
('DEC10I', 6, 'IMPORTE', 15, 15, 15, 2, 803, 0, 'CUR', 'IMPORTE', 'P00IM', NULL, NULL, NULL, 'N', 'N', 'Rendimientos íntegros dinerarios', 'Diruzko etekin osoak', NULL, 121, NULL, NULL),
('DEC10I', 7, 'RETENCION', 15, 15, 15, 2, 804, 0, 'CUR', 'IMPORTE', 'P00IM', NULL, NULL, NULL, 'N', 'N', 'Retenciones', 'Atxikipenak', NULL, 122, NULL, NULL),
('DEC10I', 8, 'VALORACION', 15, 15, 15, 2, 805, 0, 'CUR', 'IMPORTE', 'P00IM', NULL, NULL, NULL, 'N', 'N', 'Valor de las retribuciones en especie', 'Gauzazko ordainsarien balioa', NULL, 123, NULL, NULL),
('DEC10I', 9, 'INGRESOS', 15, 15, 15, 2, 806, 0, 'CUR', 'IMPORTE', 'P00IM', NULL, NULL, NULL, 'N', 'N', 'Ingresos a cuenta', 'Konturako sarrerak', NULL, 124, NULL, NULL),
('DEC10I', 10, 'FEC_INI', 10, 10, 10, 0, 807, 0, 'STR', 'TEXTO', 'P00FE', NULL, NULL, NULL, 'N', 'N', 'Inicio del periodo impositivo', 'Zergaldiaren hasiera', NULL, 125, NULL, NULL),
('DEC10I', 11, 'FEC_FIN', 10, 10, 10, 0, 808, 0, 'STR', 'TEXTO', 'P00FE', NULL, NULL, NULL, 'N', 'N', 'Fin del periodo impositivo', 'Zergaldiaren amaiera', NULL, 126, NULL, NULL),
('DEC10I', 12, 'LOCALIDAD', 20, 20, 20, 0, 212, 0, 'STR', 'TEXTO', NULL, NULL, NULL, NULL, 'N', 'N', 'Localidad de la firma', 'Sinaduraren herria', NULL, 0, NULL, NULL),
('DEC10I', 13, 'DIA', 2, 2, 2, 0, 213, 0, 'STR', 'TEXTO', NULL, NULL, NULL, NULL, 'N', 'N', 'Día de la firma', 'Sinaduraren eguna', NULL, 0, NULL, NULL),
('DEC10I', 14, 'MES', 10, 10, 10, 0, 214, 0, 'STR', 'TEXTO', NULL, NULL, NULL, NULL, 'N', 'N', 'Mes de la firma', 'Sinaduraren hilabetea', NULL, 0, NULL, NULL),
('DEC10I', 15, 'ANYO', 4, 4, 4, 0, 215, 0, 'STR', 'TEXTO', NULL, NULL, NULL, NULL, 'N', 'N', 'Año de la firma', 'Sinaduraren urtea', NULL, 0, NULL, NULL),
('PERCEPTOR', 1, 'NIF', 9, 9, 9, 0, 501, 0, 'STR', 'TEXTO', 'P00TX', NULL, NULL, NULL, 'S', 'N', 'NIF del perceptor', 'Hartzailearen IFZ', NULL, 111, NULL, NULL),
('PERCEPTOR', 2, 'NOMBRE', 40, 40, 40, 0, 502, 0, 'STR', 'TEXTO', 'P00TX', NULL, NULL, NULL, 'S', 'N', 'Apellidos y nombre o razón social del perceptor', 'Hartzailearen abizenak eta izena edo sozietatearen izena', NULL, 112, NULL, NULL),
('PERCEPTOR', 3, 'NIF_REPRESENTANTE', 9, 9, 9, 0, 503, 0, 'STR', 'TEXTO', NULL, NULL, NULL, NULL, 'N', 'N', 'NIF del representante legal', 'Legezko ordezkariaren IFZ', NULL, 0, NULL, NULL),
('PERCEPTOR', 4, 'REF_CAT', 20, 20, 20, 0, 512, 0, 'STR', 'TEXTO', NULL, NULL, NULL, NULL, 'N', 'N', 'Referencia catastral', 'Katastro-erreferentzia', NULL, 0, NULL, NULL),
('PAGADOR', 1, 'NIF', 9, 9, 9, 0, 301, 0, 'STR', 'TEXTO', 'P00TX', NULL, NULL, NULL, 'S', 'N', 'NIF del pagador', 'Ordaintzailearen IFZ', NULL, 101, NULL, NULL),
('PAGADOR', 2, 'NOMBRE', 40, 40, 40, 0, 302, 0, 'STR', 'TEXTO', 'P00TX', NULL, NULL, NULL, 'S', 'N', 'Apellidos y nombre o razón social del pagador', 'Ordaintzailearen abizenak eta izena edo sozietatearen izena', NULL, 102, NULL, NULL),
('PAGADOR', 3, 'SIGLAS', 2, 2, 2, 0, 303, 0, 'STR', 'TEXTO', NULL, NULL, NULL, NULL, 'N', 'N', 'Siglas de la vía', 'Bidearen siglak', NULL, 0, NULL, NULL),
('PAGADOR', 4, 'VIA', 50, 50, 50, 0, 304, 0, 'STR', 'TEXTO', NULL, NULL, NULL, NULL, 'N', 'N', 'Vía pública', 'Bide publikoa', NULL, 0, NULL, NULL),
('PAGADOR', 5, 'NUMERO', 5, 5, 5, 0, 305, 0, 'STR', 'TEXTO', NULL, NULL, NULL, NULL, 'N', 'N', 'Número', 'Zenbakia', NULL, 0, NULL, NULL),
('PAGADOR', 6, 'PISO', 2, 2, 2, 0, 308, 0, 'STR', 'TEXTO', NULL, NULL, NULL, NULL, 'N', 'N', 'Piso', 'Solairua', NULL, 0, NULL, NULL),
('PAGADOR', 7, 'MUNICIPIO', 30, 30, 30, 0, 310, 0, 'STR', 'TEXTO', NULL, NULL, NULL, NULL, 'N', 'N', 'Municipio', 'Udalerria', NULL, 0, NULL, NULL),
('PAGADOR', 8, 'COD_POS', 5, 5, 5, 0, 313, 0, 'STR', 'TEXTO', NULL, NULL, NULL, NULL, 'N', 'N', 'Código postal', 'Posta-kodea', NULL, 0, NULL, NULL),
('PAGADOR', 9, 'FIRMADO_10I', 40, 40, 40, 0, 334, 0, 'STR', 'TEXTO', 'P00TX', NULL, NULL, NULL, 'N', 'N', 'Firmado por', 'Sinatzailea', NULL, 103, NULL, NULL),
('OTROS', 1, 'IMP_VERSION', 20, 20, 20, 0, 901, 0, 'STR', 'TEXTO', NULL, NULL, NULL, NULL, 'N', 'N', 'Versión del programa', 'Programaren bertsioa', NULL, 0, NULL, NULL),
('OTROS', 2, 'IMP_FECHA', 60, 60, 60, 0, 902, 0, 'STR', 'TEXTO', NULL, NULL, NULL, NULL, 'N', 'N', 'Lugar y fecha de la firma', 'Sinaduraren tokia eta data', NULL, 0, NULL, NULL),
('OTROS', 3, 'IMP_EJEMPLAR', 40, 40, 40, 0, 903, 0, 'STR', 'TEXTO', NULL, NULL, NULL, NULL, 'N', 'N', 'Ejemplar', 'Alea', NULL, 0, NULL, NULL);
