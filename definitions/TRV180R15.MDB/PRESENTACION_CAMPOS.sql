-- Columns of the form-180 selection list (stored query LST04 of the user
-- database): one row per column, in list order. Hidden columns carry the
-- values the presentation reads by name.
INSERT INTO PRESENTACION_CAMPOS (ORDEN, CAMPO, TIPO, LONGITUD, ALINEACION, DES_CAS, DES_EUS, VISIBLE, ORDENABLE,
  ORDEN_INICIAL, CAMPO_TABLA_CAS, CAMPO_TABLA_EUS, TIT_CAS, TIT_EUS, FORMATEO) VALUES
(1, 'NIF', 'STR', 9, 'I', 'NIF del declarante', 'Aitortzailearen IFZ', 'S', 'S', 2, '', '', 'NIF', 'IFZ', ''),
(2, 'NOMBRE', 'STR', 40, 'I', 'Nombre del declarante', 'Aitortzailearen izena', 'S', 'S', 1, '', '', 'Nombre o razón social', 'Izena edo sozietatearen izena', ''),
(3, 'EJERCICIO', 'NUM', 9, 'C', 'Ejercicio', 'Ekitaldia', 'S', 'S', 0, '', '', 'Ejercicio', 'Ekitaldia', ''),
(4, 'NUM_PERCEPTORES', 'NUM', 11, 'D', 'Número de perceptores', 'Hartzaile kopurua', 'S', 'S', 0, '', '', 'Perceptores', 'Hartzaileak', ''),
(5, 'IMPORTE_TOTAL', 'NUM', 18, 'D', 'Importe total', 'Zenbateko osoa', 'S', 'S', 0, '', '', 'Importe total', 'Zenbateko osoa', 'IMPORTE'),
(6, 'DES_DESTINO', 'STR', 14, 'I', 'Presentación', 'Aurkezpena', 'S', 'S', 0, 'DES_DESTINO_CAS', 'DES_DESTINO_EUS', 'Presentación', 'Aurkezpena', ''),
(7, 'FECHA', 'STR', 10, 'C', 'Fecha de presentación', 'Aurkezpen data', 'S', 'N', 0, '', '', 'Fecha', 'Data', ''),
(8, 'DESTINO', 'STR', 1, 'I', 'Código de presentación', 'Aurkezpen kodea', 'N', 'N', 0, '', '', 'Destino', 'Helburua', '');
