-- Columns of the form-115 selection list (stored query LST05 of the user
-- database): one row per column, in list order. Hidden columns carry the
-- values the presentation reads by name; the period sorts by its place in
-- the year (ORDEN_PERIODO), not by its text.
INSERT INTO PRESENTACION_CAMPOS (ORDEN, CAMPO, TIPO, LONGITUD, ALINEACION, DES_CAS, DES_EUS, VISIBLE, ORDENABLE,
  ORDEN_INICIAL, CAMPO_TABLA_CAS, CAMPO_TABLA_EUS, TIT_CAS, TIT_EUS, FORMATEO) VALUES
(1, 'NIF', 'STR', 9, 'I', 'NIF del declarante', 'Aitortzailearen IFZ', 'S', 'S', 3, '', '', 'NIF', 'IFZ', ''),
(2, 'NOMBRE', 'STR', 40, 'I', 'Nombre del declarante', 'Aitortzailearen izena', 'S', 'S', 0, '', '', 'Nombre o razón social', 'Izena edo sozietatearen izena', ''),
(3, 'EJERCICIO', 'NUM', 9, 'C', 'Ejercicio', 'Ekitaldia', 'S', 'S', 1, '', '', 'Ejercicio', 'Ekitaldia', ''),
(4, 'DES_PERIODO', 'STR', 16, 'I', 'Descripción del periodo', 'Aldiaren deskribapena', 'S', 'N', 0, 'DES_PERIODO_CAS', 'DES_PERIODO_EUS', 'Periodo', 'Aldia', ''),
(5, 'ORDEN_PERIODO', 'NUM', 2, 'I', 'Periodo', 'Aldia', 'N', 'S', 2, '', '', 'Orden del periodo', 'Aldiaren ordena', ''),
(6, 'IMPORTE_TOTAL', 'NUM', 18, 'D', 'Importe total', 'Zenbateko osoa', 'S', 'S', 0, '', '', 'Importe total', 'Zenbateko osoa', 'IMPORTE'),
(7, 'DES_DESTINO', 'STR', 14, 'I', 'Presentación', 'Aurkezpena', 'S', 'S', 0, 'DES_DESTINO_CAS', 'DES_DESTINO_EUS', 'Presentación', 'Aurkezpena', ''),
(8, 'FECHA', 'STR', 10, 'C', 'Fecha de presentación', 'Aurkezpen data', 'S', 'N', 0, '', '', 'Fecha', 'Data', ''),
(9, 'PER_COD', 'STR', 3, 'I', 'Código del periodo', 'Aldiaren kodea', 'N', 'N', 0, '', '', 'Periodo', 'Aldia', ''),
(10, 'PERIODO', 'STR', 3, 'I', 'Periodo de la declaración', 'Aitorpenaren aldia', 'N', 'N', 0, '', '', 'Periodo', 'Aldia', ''),
(11, 'CONTADOR', 'NUM', 10, 'I', 'Número de la declaración', 'Aitorpenaren zenbakia', 'N', 'N', 0, '', '', 'Número', 'Zenbakia', ''),
(12, 'ENTIDAD', 'STR', 4, 'I', 'Entidad', 'Entitatea', 'N', 'N', 0, '', '', 'Entidad', 'Entitatea', ''),
(13, 'SUCURSAL', 'STR', 4, 'I', 'Sucursal', 'Bulegoa', 'N', 'N', 0, '', '', 'Sucursal', 'Bulegoa', ''),
(14, 'DIGCONTROL', 'STR', 2, 'I', 'Dígitos de control', 'Kontrol digituak', 'N', 'N', 0, '', '', 'D.C.', 'K.D.', ''),
(15, 'NUMCUENTA', 'STR', 10, 'I', 'Número de cuenta', 'Kontuaren zenbakia', 'N', 'N', 0, '', '', 'Cuenta', 'Kontua', ''),
(16, 'CODIBAN', 'STR', 24, 'I', 'Código IBAN', 'IBAN kodea', 'N', 'N', 0, '', '', 'IBAN', 'IBAN', ''),
(17, 'ENT_DECLARANTE', 'STR', 4, 'I', 'Entidad del declarante', 'Aitortzailearen entitatea', 'N', 'N', 0, '', '', 'Entidad', 'Entitatea', ''),
(18, 'DESTINO', 'STR', 1, 'I', 'Código de presentación', 'Aurkezpen kodea', 'N', 'N', 0, '', '', 'Destino', 'Helburua', '');
