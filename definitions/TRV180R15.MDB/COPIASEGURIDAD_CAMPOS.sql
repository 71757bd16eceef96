-- Columns of the backup content report (the user database's view
-- RESUMEN_DECLARANTES, field by field); widths in twips.
INSERT INTO COPIASEGURIDAD_CAMPOS (ORDEN, CAMPO, TIPO, LONGITUD, ALINEACION, DES_CAS, DES_EUS, TIT_CAS, TIT_EUS,
  VISIBLE) VALUES
(1, 'NIF', 'STR', 1200, 'I', 'NIF del declarante', 'Aitortzailearen IFZ', 'NIF', 'IFZ', 'S'),
(2, 'NOMBRE', 'STR', 3300, 'I', 'Nombre del declarante', 'Aitortzailearen izena', 'Nombre o razón social',
 'Izena edo sozietatearen izena', 'S'),
(3, 'PERCEPTORES', 'NUM', 1200, 'D', 'Número de perceptores', 'Hartzaile kopurua', 'Perceptores', 'Hartzaileak', 'S'),
(4, 'DECLARACIONES_115', 'NUM', 1200, 'D', 'Número de declaraciones del modelo 115', '115 ereduko aitorpen kopurua',
 'Modelo 115', '115 eredua', 'S');
